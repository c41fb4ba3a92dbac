// Atoms made from atoms: indexed, without the index digit, in lower or upper case; any other argument
// leaves the term as it was.
#include "fixture.h"

namespace ovr::testing {
namespace {

class AtomNamesTest : public AlgebraTest {
  protected:
    AtomNamesTest() { read_source(in, kTextSource, TermStore::make_text("MARKS nm(2), nm1(1); NAMES v;")); }
};

TEST_F(AtomNamesTest, BuildsAtomsFromAtoms) {
    const struct {
        CanFunction f;
        const char *term, *expected;
    } cases[] = {
        {make_index_name, "nm(x, 3)", "x3 ATOM"},
        {make_index_name, "nm(x, -1)", "x-1 ATOM"},
        {make_index_name, "nm(x, 12345678901234567890)", "x12345678901234567890 ATOM"},
        {get_name_withind, "nm1(x3)", "x ATOM"},
        {get_name_withind, "nm1(x12)", "x1 ATOM"},
        {get_name_withind, "nm1(xy)", "nm1(xy) nm1"},
        {make_upper_name, "nm1(abc)", "ABC ATOM"},
        {make_lowwer_name, "nm1(AbC1)", "abc1 ATOM"},
        // Only an ATOM argument 0 is changed.
        {make_upper_name, "nm1(\"abc\")", "nm1(\"abc\") nm1"},
        {make_upper_name, "nm1(v)", "nm1(v) nm1"},
        {make_index_name, "nm(\"x\", 3)", "nm(\"x\",3) nm"},
        {get_name_withind, "nm1(7)", "nm1(7) nm1"},
    };
    for (const auto& c : cases) EXPECT_EQ(apply(c.f, c.term), std::make_pair(0, std::string(c.expected))) << c.term;
}

TEST_F(AtomNamesTest, EqualTextsGiveTheSameAtom) {
    Handle<node> first = read("nm(x, 3)"), second = read("nm(x, 3)");
    make_index_name(&in_, &first);
    make_index_name(&in_, &second);
    EXPECT_EQ(in.atom_of(first), in.atom_of(second));
    EXPECT_EQ(in.atom_of(first), in.find_atom("x3"));
}

TEST_F(AtomNamesTest, EmptyAtomStays) {
    Handle<node> t = in.make_node(in.find_mark("nm1"), {in.make_atom_node(in.get_atom(""))});
    make_upper_name(&in_, &t);
    EXPECT_EQ(in.mark_of(t), in.find_mark("nm1"));
}

// An index that is not an INTEGER was read as one.
TEST_F(AtomNamesTest, IndexThatIsNoIntegerIsRefused) {
    EXPECT_EQ(apply(make_index_name, "nm(x, y)"), std::make_pair(0, std::string("nm(x,y) nm")));
    EXPECT_NE(take_err().find("make_index_name"), std::string::npos);
}

}  // namespace
}  // namespace ovr::testing
