// Run-time rebinding of canonical forms, with the library's own table records: the key word finds a
// function, the mark name alone does not; a mark switched to its rule system stays there until unbound.
#include <filesystem>

#include "fixture.h"

namespace ovr::testing {
namespace {

class MarkBindingTest : public AlgebraTest {
  protected:
    MarkBindingTest() {
        in.extensions.library_folder = std::filesystem::path(OVRALG_MODULE).parent_path();
        in.extensions.set_canonicals({{"sum", "add_key", "add_can", "ovralg"},
                                      {"lost", "lost_key", "no_such_export", "ovralg"}});
    }
};

TEST_F(MarkBindingTest, KeyWordFindsTheFunctionAndTheMarkNameDoesNot) {
    EXPECT_NE(in.find_can_function_by_key("add_key"), nullptr);
    EXPECT_EQ(in.find_can_function_by_key("sum"), nullptr);
    EXPECT_EQ(in.find_can_function_by_key("lost_key"), nullptr);
    in.extensions.set_canonicals({});
    EXPECT_EQ(in.find_can_function_by_key("add_key"), nullptr);
}

TEST_F(MarkBindingTest, MarkOnItsRuleSystemIsNotBoundUntilUnbound) {
    Handle<mark> sum = in.get_mark("sum");
    Handle<node> rules = read("rules(a)");
    EXPECT_EQ(in.set_can_procedure(sum, rules), 1);
    EXPECT_EQ(in.can_procedure_of(sum), rules);
    EXPECT_EQ(in.mark_can_by_procedure(sum), 1);
    EXPECT_EQ(in.can_function_of(sum), nullptr);
    EXPECT_TRUE(sum->slot(0).is_marker());
    EXPECT_EQ(in.unbind_can_function(sum), 1);
    EXPECT_NE(in.can_function_of(sum), nullptr);
}

TEST_F(MarkBindingTest, OnlyAnEmptyMarkIsIrreducible) {
    EXPECT_EQ(Interpreter::mark_is_reducible(in.get_mark("plain")), 1);
    EXPECT_EQ(Interpreter::mark_is_reducible(Handle<mark>()), 0);
}

}  // namespace
}  // namespace ovr::testing
