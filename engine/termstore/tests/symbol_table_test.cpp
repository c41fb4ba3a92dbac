/*
 * Checks how the store files and finds its marks, atoms and names, and how a name holds its
 * elements. Lookups by text and by infix depend on bucket order and on later declarations, so
 * several tests change the table and ask again. The tests on names resize them, index them and
 * write through leaves that refer to them, watching values, reference counts and warnings.
 */
#include "fixture.h"

namespace ovr::testing {
namespace {

using SymbolTables = TermStoreTest;

// The sum wraps modulo 256. The codes of "abcdefghij" add up to 1015, which leaves 247, and the
// two further letters of the longer text change nothing. The byte E0 counts as -32 and lands in
// bucket 224.
TEST_F(SymbolTables, HashSumsTheFirstTenSignedBytes) {
    const std::pair<std::string, int> cases[] = {
        {"ab", 195}, {"abcdefghij", 247}, {"abcdefghijkl", 247}, {"\xE0", 224}, {"", 0}};
    for (const auto& [text, bucket] : cases) EXPECT_EQ(ts.hash(text), bucket) << text;
}

// A null on either side gives 1, so the result is not antisymmetric there. E0 is negative as a
// signed byte and therefore sorts below "a", and even below the terminating zero of an empty
// string.
TEST_F(SymbolTables, AsciiCompareTakesBytesAsSigned) {
    struct Case {
        const char *a, *b;
        int expected;
    } cases[] = {{"abc", "abd", -1}, {"abd", "abc", 1}, {"ab", "abc", -1}, {"abc", "ab", 1},
                 {"abc", "abc", 0},  {nullptr, "a", 1}, {"a", nullptr, 1}, {"\xE0", "a", -1}, {"\xE0", "", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ascii_compare(c.a, c.b), c.expected) << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
}

TEST_F(SymbolTables, BuiltinMarksAreFoundByTextAndInfix) {
    Handle<mark> rat = ts.find_mark("RAT");
    // An assertion that stops the test, since the lines below dereference the handle.
    ASSERT_TRUE(rat);
    EXPECT_EQ(rat, ts.mk.RAT);
    EXPECT_TRUE(rat->is_infix());
    EXPECT_EQ(rat->priority(), 102);
    EXPECT_STREQ(rat->infix->c_str(), "//");
    EXPECT_EQ(ts.find_mark_by_infix("//"), ts.mk.RAT);
    EXPECT_EQ(ts.find_mark_by_infix("^^"), ts.mk.DEGREE);
    EXPECT_FALSE(ts.find_mark_by_infix("%%"));
    EXPECT_EQ(ts.mk.Sets->aryty(), -1);
    EXPECT_EQ(ts.mk.APPLMRK->priority(), 255);
}

// The lookup by infix is indexed; it must answer as the walk of the table in bucket order would.
TEST_F(SymbolTables, InfixLookupFollowsDeclarationsAndTableOrder) {
    // Calling this again with the same text redefines the existing mark, because get_mark returns
    // the one already in the table. A null op leaves the mark without an infix text.
    auto declare = [&](const char* text, const char* op, uint8_t flags) {
        Handle<mark> m = ts.get_mark(text);
        ts.define_mark(m, 2, 50, flags, op ? TermStore::make_text(op) : Handle<StringCell>());
        return m;
    };
    Handle<mark> plus = declare("plus", "+", mark::kInfix);
    EXPECT_EQ(ts.find_mark_by_infix("+"), plus);
    // "b" hashes below "plus", so the walk meets it first.
    Handle<mark> b = declare("b", "+", mark::kInfix);
    // Guards the premise of the next check: "b" falls in bucket 98 and "plus" in 196 (452 modulo
    // 256). If the hash changed, this would fail first and show why.
    ASSERT_LT(ts.hash("b"), ts.hash("plus"));
    EXPECT_EQ(ts.find_mark_by_infix("+"), b);
    // The text "+" stays on the mark, so only the cleared flag can take it out of the lookup.
    declare("b", "+", 0);  // no longer infix
    EXPECT_EQ(ts.find_mark_by_infix("+"), plus);
    declare("plus", "++", mark::kInfix);  // the text changed
    EXPECT_FALSE(ts.find_mark_by_infix("+"));
    ASSERT_LT(ts.hash("Component"), ts.hash("plus"));
    EXPECT_EQ(ts.find_mark_by_infix("++"), ts.mk.Component);  // the built-in one is met first
    // Changes the flags on the mark itself, without define_mark; the lookup has to notice this
    // route too.
    ts.mk.Component->set_flags(0);
    EXPECT_EQ(ts.find_mark_by_infix("++"), plus);
}

TEST_F(SymbolTables, GetCreatesOnceAndNewerInsertsShadowOlder) {
    Handle<mark> f = ts.get_mark("f");
    EXPECT_EQ(f->aryty(), 1);
    EXPECT_EQ(ts.get_mark("f"), f);
    // Constructing a mark is enough to enter it in the store's table, ahead of the older one with
    // the same text.
    Handle<mark> g(new mark(&ts, 3, TermStore::make_text("f"), 0));
    EXPECT_EQ(ts.find_mark("f"), g);

    // A mark without a text must not turn up when the empty text is looked up.
    Handle<mark> anonymous(new mark(&ts, 2, Handle<StringCell>(), 0));
    EXPECT_FALSE(ts.find_mark(""));
    EXPECT_TRUE(ts.text_of(Handle<mark>()).empty());

    EXPECT_EQ(ts.get_atom("a"), ts.get_atom("a"));
    EXPECT_NE(ts.get_atom("a"), ts.get_atom("b"));
}

TEST_F(SymbolTables, NameFromTextHoldsNil) {
    Handle<name> x = ts.get_name("x");
    EXPECT_EQ(x->aryty(), 1);
    EXPECT_TRUE(ts.is_nil(x->value()));
    EXPECT_EQ(ts.get_name("x"), x);
}

TEST_F(SymbolTables, NameElementOutOfRangeWarnsAndYieldsElementZero) {
    Handle<name> v = ts.get_name("v");
    v->set_aryty(3);
    v->value() = integer(10);
    (*v)[2] = integer(12);
    take_out();
    EXPECT_EQ(ts.int_of((*v)[2])->value, 12);
    EXPECT_EQ(take_out(), "");
    // Arity 3 allows the indices 0 to 2, so 3 yields the value 10 of element zero. The warning's
    // prefix goes to the output stream and its message to the error stream.
    EXPECT_EQ(ts.int_of((*v)[3])->value, 10);
    EXPECT_EQ(take_out(), "\n Skein warning: ");
    EXPECT_EQ(take_err(), "name::[] index is out of range");
}

TEST_F(SymbolTables, ChangingAnArityKeepsTheLeadingElements) {
    Handle<name> v = ts.get_name("v");
    v->set_aryty(5);
    for (int i = 0; i < 5; ++i) (*v)[i] = integer(i);
    Handle<node> kept = (*v)[1], dropped = (*v)[3];
    v->set_aryty(2);
    EXPECT_EQ(ts.int_of((*v)[1])->value, 1);
    EXPECT_EQ((*v)[1], kept);
    // One count belongs to the local handle and one to the name. The element cut off by the shrink
    // is left with the local handle alone.
    EXPECT_EQ(kept->count, 2);     // still held by the name
    EXPECT_EQ(dropped->count, 1);  // released by it
    v->set_aryty(5);
    EXPECT_EQ(ts.int_of((*v)[0])->value, 0);
    EXPECT_EQ(ts.int_of((*v)[1])->value, 1);
    // Slots gained by growing are empty handles, not nil nodes.
    EXPECT_TRUE((*v)[4].empty());
    v->set_aryty(0);
    take_out();
    // With no elements left, value() gives an empty handle and raises no range warning.
    EXPECT_TRUE(v->value().empty());
    EXPECT_EQ(take_out(), "");
}

TEST_F(SymbolTables, NameLeavesAndTheirSlots) {
    Handle<name> v = ts.get_name("v");
    v->set_aryty(3);
    Handle<node> ref = ts.make_name_node(v, 2);
    EXPECT_EQ(ts.name_of(ref), v);
    EXPECT_EQ(ts.name_index_of(ref), 2);
    // The slot is a reference into the name, so the assignment changes v[2] itself.
    ts.name_slot_of(ref) = integer(7);
    EXPECT_EQ(ts.int_of((*v)[2])->value, 7);

    Handle<node> seven = integer(7);
    EXPECT_EQ(ts.name_index_of(seven), -1);
    ts.name_slot_of(seven) = integer(8);  // writes a dummy slot only
    EXPECT_EQ(ts.int_of((*v)[2])->value, 7);
    EXPECT_FALSE(ts.set_value(Handle<name>(), integer(1)));
}

TEST_F(SymbolTables, TemporaryNamesSkipTakenOnes) {
    // Takes all 26 single-letter names, which forces the dump to go on to "$ZA".
    for (char c = 'A'; c <= 'Z'; ++c) ts.get_name(std::string("$") + c);
    std::ostringstream dump;
    ts.set_out_stream(&dump);
    ts.dump_term(atom("a"));
    EXPECT_NE(dump.str().find("TEMPORARY_NAMES $ZA ;"), std::string::npos) << dump.str();
}

}  // namespace
}  // namespace ovr::testing
