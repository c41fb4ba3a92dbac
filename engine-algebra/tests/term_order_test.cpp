// The canonical term order and the merging of sums and disjunctions, with the ac_list a rule module
// declares: S a sum whose like members pair as W(x, multiplicity), P a product with absorbing 0, OR a
// disjunction whose complementary members x and ~x give True.
#include <gmpxx.h>

#include <random>

#include "fixture.h"
#include "term_order.h"

namespace ovr::testing {
namespace {

class TermOrderTest : public AlgebraTest {
  protected:
    TermOrderTest() {
        read_source(in, kTextSource,
                    TermStore::make_text("MARKS S(2), P(2), W(2), OR(2), E(2), C(2), L(3), g(2), mrg(1), ord(1), "
                                         "cmp(2), dis(2);"));
        in.marks.ADD->set_can_slot(Handle<node>::from_raw(new CanFnCell(add_can)), 0);
        Handle<node> disjunction =
            in.make_node(in.find_mark("E"), {read("OR(0, 0)"), in.make_node(in.find_mark("C"), {tilde(read("0")),
                                                                                                read("C(False, C(Never, True))")})});
        Handle<node> list = in.make_node(in.find_mark("L"), {read("E(S(0, 0), C(W(0, 0), C(0, C(Never, 0))))"),
                                                             read("E(P(0, 0), C(W(0, 0), C(1, C(0, 0))))"), disjunction});
        in.set_value(in.get_name("ac_list"), list);
    }
    Handle<node> tilde(const Handle<node>& t) { return in.make_node(in.get_mark("~"), {t}); }
    // The export applied to the term; the term it left, printed.
    std::string run(CanFunction f, const Handle<node>& t) {
        Handle<node> h = t;
        EXPECT_EQ(f(&in_, &h), 1) << text(t);
        return text(h);
    }
    int compared(CanFunction f, const Handle<node>& a, const Handle<node>& b) {
        Handle<node> t = in.make_node(in.find_mark("cmp"), {a, b});
        f(&in_, &t);
        EXPECT_TRUE(in.is_int(t)) << text(t);
        return static_cast<int>(TermStore::int_to_mpz(t).get_si());
    }
    int compared(const std::string& a, const std::string& b) { return compared(cmp_can, read(a), read(b)); }
};

TEST_F(TermOrderTest, ComparesMarksByCreationThenPayloadsThenArguments) {
    const struct {
        const char *a, *b;
        int expected;
    } cases[] = {
        {"2", "\"a\"", -1},  // INTEGER is made before STRING
        {"\"ab\"", "\"b\"", -1},
        {"b", "a", 1},
        {"S(x, y)", "P(x, y)", -1},
        {"S(x, b)", "S(x, a)", 1},
        {"S(x, a)", "S(x, a)", 0},
        {"2.5", "2.5", 0},
        // Values of different sizes: the answer is reduced to -1 or 1 whatever the limbs are.
        {"5", "1180591620717411303424", -1},
        {"1180591620717411303424", "-1180591620717411303424", 1},
        {"-5", "0", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compared(c.a, c.b), c.expected) << c.a << " : " << c.b;
        EXPECT_EQ(compared(c.b, c.a), -c.expected) << c.b << " : " << c.a;
    }
}

TEST_F(TermOrderTest, OneNodeAgainstItselfIsEqual) {
    Handle<node> x = read("S(x, 2)");
    EXPECT_EQ(compared(cmp_can, x, x), 0);
}

// A mark that heads terms of different lengths: reading only the first term's arguments answered 0 one
// way and 1 the other.
TEST_F(TermOrderTest, ShorterTermOfOneMarkComesFirst) {
    Handle<mark> h = in.get_mark("h");
    Handle<node> shorter = in.make_node(h, {read("a")}), longer = in.make_node(h, {read("a"), read("b")});
    EXPECT_EQ(compared(cmp_can, shorter, longer), -1);
    EXPECT_EQ(compared(cmp_can, longer, shorter), 1);
}

TEST_F(TermOrderTest, LiteralsRankByTheirAtomAndNumbersBelowThem) {
    EXPECT_EQ(compared(cmp_dis_can, tilde(read("a")), read("a")), 0);
    EXPECT_EQ(compared(cmp_dis_can, read("1"), read("a")), -1);
    EXPECT_EQ(compared(cmp_dis_can, read("a"), tilde(read("b"))), -1);
}

TEST_F(TermOrderTest, ComparisonWithoutTwoOperandsIsRefused) {
    auto [answer, left] = apply(cmp_can, "mrg(x)");
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(left, "mrg(x) mrg");
    EXPECT_NE(take_err().find("cmp_can"), std::string::npos);
}

TEST_F(TermOrderTest, MergesLikeMembersAndOrdersChains) {
    const struct {
        CanFunction f;
        const char *term, *expected;
    } cases[] = {
        {mrg_can, "mrg(S(x, x))", "W(x,2)"},
        {mrg_can, "mrg(S(W(x, 1), W(x, -1)))", "0"},
        {mrg_can, "mrg(S(W(x, 2), W(x, -1)))", "x"},
        {mrg_can, "mrg(S(x, 0))", "x"},
        {mrg_can, "mrg(g(b, a))", "g(b,a)"},  // no ac_list entry
        {ord_fun, "ord(S(2, x))", "S(x,2)"},
        {ord_fun, "ord(S(2, S(y, S(x, S(y, 3)))))", "S(W(y,2),S(x,S(3,2)))"},
        {ord_fun, "ord(S(x, S(y, W(x, -1))))", "y"},
        {ord_fun, "ord(P(x, P(0, y)))", "0"},
        {ord_fun, "ord(g(S(1, a), S(a, a)))", "g(S(a,1),W(a,2))"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.f, read(c.term)), c.expected) << c.term;
}

TEST_F(TermOrderTest, ComplementaryLiteralsGiveTheDeclaredValue) {
    Handle<mark> disjunction = in.find_mark("OR"), merge = in.find_mark("mrg");
    EXPECT_EQ(run(mrg_can, in.make_node(merge, {in.make_node(disjunction, {read("x"), tilde(read("x"))})})), "True");
    EXPECT_EQ(run(mrg_can, in.make_node(merge, {in.make_node(disjunction, {read("x"), read("x")})})), "x");
}

// The merge rewrites chains in place; it used to do so on the operand itself, which a rule module may
// still hold.
TEST_F(TermOrderTest, OperandsStayAsTheyWere) {
    for (CanFunction f : {mrg_can, ord_fun}) {
        Handle<node> operand = read("S(2, S(x, S(x, 0)))");
        run(f, in.make_node(in.find_mark("mrg"), {operand}));
        EXPECT_EQ(text(operand), "S(2,S(x,S(x,0)))");
    }
}

TEST_F(TermOrderTest, TraceWritesTheChainBeforeAndAfter) {
    in.set_value(in.get_name("indpl"), in.one_node);
    run(mrg_can, read("mrg(S(x, x))"));
    std::string written = out.str();
    EXPECT_EQ(written.find("\n\n    in = S(x,x)\n\n    in = S(x,x)\n              t= S(x,x)"), 0u) << written;
    EXPECT_NE(written.find("\n    out = W(x,2)"), std::string::npos) << written;
}

// Random small terms: the order is total (antisymmetric, transitive), and merging a sum keeps its value
// and leaves its members strictly descending.
class TermOrderProperties : public TermOrderTest {
  protected:
    Handle<node> random_term(int depth) {
        static const char* leaves[] = {"a", "b", "c", "0", "1", "-2", "3", "\"a\"", "\"b\"", "2.5"};
        std::uniform_int_distribution<int> pick(0, depth > 0 ? 13 : 9);
        int k = pick(rng);
        if (k < 10) return read(leaves[k]);
        static const char* marks[] = {"S", "P", "g", "W"};
        return in.make_node(in.find_mark(marks[k - 10]), {random_term(depth - 1), random_term(depth - 1)});
    }
    // A sum of atoms, the neutral 0 and W(atom, multiplicity) members. Equal numbers are left out: they
    // pair as W(n, k), which no longer ranks among the numbers.
    Handle<node> random_sum(int members) {
        static const char* items[] = {"a", "b", "c", "0", "W(c, 3)", "W(b, 2)", "W(a, 2)", "W(b, -1)", "W(c, 1)", "W(a, -2)"};
        std::uniform_int_distribution<int> pick(0, 9);
        Handle<node> sum = read(items[pick(rng)]);
        for (int i = 1; i < members; ++i) sum = in.make_node(in.find_mark("S"), {read(items[pick(rng)]), sum});
        return sum;
    }
    // The value with a = 5, b = 7, c = 11 (no other member occurs).
    mpz_class value(const Handle<node>& t) {
        if (in.is_int(t)) return TermStore::int_to_mpz(t);
        if (in.is_atom(t)) return mpz_class(atom_values[in.text_of(in.atom_of(t))->c_str()[0] - 'a']);
        if (t->mark() == in.find_mark("W")) return value(t->arg(0)) * value(t->arg(1));
        return value(t->arg(0)) + value(t->arg(1));
    }
    static constexpr int atom_values[] = {5, 7, 11};
    std::mt19937 rng{20240611};
};

TEST_F(TermOrderProperties, OrderIsTotal) {
    mrg_handler order(in);
    for (int round = 0; round < 300; ++round) {
        Handle<node> t[3] = {random_term(2), random_term(2), random_term(2)};
        int ab = order.compare(t[0], t[1]), bc = order.compare(t[1], t[2]), ac = order.compare(t[0], t[2]);
        std::string inputs = text(t[0]) + " ; " + text(t[1]) + " ; " + text(t[2]);
        for (int r : {ab, bc, ac}) ASSERT_TRUE(r >= -1 && r <= 1) << inputs;
        ASSERT_EQ(order.compare(t[1], t[0]), -ab) << inputs;
        if (ab <= 0 && bc <= 0) {
            ASSERT_LE(ac, std::min(ab, bc)) << inputs;
        }
        if (ab >= 0 && bc >= 0) {
            ASSERT_GE(ac, std::max(ab, bc)) << inputs;
        }
    }
}

TEST_F(TermOrderProperties, OrderingASumKeepsItsValue) {
    for (int round = 0; round < 200; ++round) {
        Handle<node> sum = random_sum(1 + round % 7);
        std::string input = text(sum);
        Handle<node> t = in.make_node(in.find_mark("ord"), {sum});
        ASSERT_EQ(ord_fun(&in_, &t), 1) << input;
        ASSERT_EQ(value(t), value(sum)) << input << " gave " << text(t);
        mrg_handler order(in);
        Handle<mark> sum_mark = in.find_mark("S");
        ASSERT_TRUE(order.find_ac_entry(sum_mark));
        for (Handle<node> c = t; c->mark() == sum_mark; c = c->arg(1)) {
            Handle<node> next = c->arg(1)->mark() == sum_mark ? c->arg(1)->arg(0) : c->arg(1);
            ASSERT_GT(order.compare_chain_items(c->arg(0), next), 0) << input << " gave " << text(t);
        }
    }
}

}  // namespace
}  // namespace ovr::testing
