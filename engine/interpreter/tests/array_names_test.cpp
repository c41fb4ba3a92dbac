#include "fixture.h"
#include "reader.h"

namespace ovr::testing {
namespace {

class ArrayNames : public InterpreterTest {};

// NAMES v[3] declares the elements v[1] to v[3]; the last one is as good as the first.
TEST_F(ArrayNames, EveryElementUpToTheLastIsReadAndAssigned) {
    ASSERT_TRUE(read_source(in, kTextSource, TermStore::make_text(R"(
MARKS ASS(2, 10, ":=", 0), LL(2, 5, ";", 0);
NAMES task, v[3], first, middle, last;
task := (v[1] := 10; v[2] := 20; v[3] := 30; first := v[1]; middle := v[2]; last := v[3]);
)")));
    run(value("task"));
    EXPECT_EQ(value_text("first"), "10");
    EXPECT_EQ(value_text("middle"), "20");
    EXPECT_EQ(value_text("last"), "30");
    Handle<name> v = in.find_name("v");
    ASSERT_TRUE(v);
    EXPECT_EQ(text((*v)[2]), "30");  // stored from index 0
    EXPECT_EQ(take_err(), "");
}

}  // namespace
}  // namespace ovr::testing
