// Output procedures: terms in infix notation with their brackets, chains of texts and terms, bare texts,
// mark names, and terms whose shared or cyclic parts are written once under temporary names.
#include "module_services_fixture.h"

namespace ovr::testing {
namespace {

class Output : public ModuleServicesTest {
  protected:
    Output() {
        // "-" groups to the left (flag bit 1); "~" has no associativity.
        source(R"(MARKS lm(2, 50, "-", 1), nm(2, 50, "~");)");
    }
    Handle<node> node_of(const char* mark_text, std::initializer_list<Handle<node>> args) {
        return in.make_node(in.find_mark(mark_text), args);
    }
    Handle<node> pair(const Handle<node>& head, const Handle<node>& tail) {
        return in.make_node(in.mk.APPLMRK, {head, tail});
    }
    // What the procedure wrote for the single argument.
    std::string written(ExtProcedure procedure, const Handle<node>& arg) {
        take_out();
        EXPECT_EQ(call(procedure, {arg}), 1);
        return take_out();
    }
};

TEST_F(Output, TreesAreWrittenWithTheBracketsTheMarksNeed) {
    Handle<node> a = atom("a"), b = atom("b"), c = atom("c");
    in.get_name("v")->set_aryty(3);
    Handle<node> with_empty = read("f(a, a)");
    with_empty->arg(0).release();
    struct Case {
        Handle<node> term;
        const char* text;
    } cases[] = {
        {node_of("lm", {node_of("lm", {a, b}), c}), "a-b-c"},
        {node_of("lm", {a, node_of("lm", {b, c})}), "a-(b-c)"},
        {node_of("nm", {node_of("nm", {a, b}), c}), "(a~b)~c"},
        {node_of("nm", {a, node_of("nm", {b, c})}), "a~b~c"},
        // Under a left-associative mark every right operand but an atom is bracketed.
        {node_of("lm", {a, in.make_int(3)}), "a-(3)"},
        {node_of("f", {in.make_int(-3), in.make_string("x y")}), "f((-3),x y)"},
        {pair(a, b), "a b"},
        {in.make_node(in.mk.COMPLEX, {in.make_int(1), in.make_int(2)}), "complex(1,2)"},
        {node_of("f", {in.make_nil(), in.make_name_node(in.get_name("v"), 2)}), "f((),v[2])"},
        {with_empty, "f(NIL,a)"},
    };
    for (const Case& c : cases) EXPECT_EQ(written(prn_inf_tree, c.term), c.text) << c.text;
    EXPECT_EQ(written(prn_inf_tree, Handle<node>()), "NIL");
}

TEST_F(Output, SharedAndCyclicPartsAreWrittenOnceUnderTemporaryNames) {
    // Each call takes the next free temporary name.
    EXPECT_EQ(written(prn_inf_tree, read("f(a, g(b))")), "f(a,g(b))");
    Handle<node> s = read("g(a)");
    EXPECT_EQ(written(prn_inf_tree, node_of("f", {s, s})), "f($B[0],$B[0])\n$B[0]g(a)");

    Handle<node> loop = read("f(a, a)");
    loop->arg(1) = loop;
    EXPECT_EQ(written(prn_inf_tree, node_of("k", {loop, s})), "k($C[0],g(a))\n$C[0]f(a,$C[0])");
    loop->arg(1) = atom("a");  // so that the cycle is freed
}

TEST_F(Output, ChainsMixTextsAndTerms) {
    Handle<node> s1 = in.make_string("s1 "), s2 = in.make_string(" s2 ");
    Handle<node> x = read("f(a, b)"), y = read("g(c)");
    struct Case {
        Handle<node> chain;
        const char* text;
    } cases[] = {
        {pair(s1, pair(x, pair(s2, y))), "s1 f(a,b) s2 g(c)"},
        {pair(x, s2), "f(a,b) s2 "},
        // A run of terms without a text is printed as the one term it forms.
        {pair(atom("a"), pair(atom("b"), atom("c"))), "a b c"},
        {pair(s1, pair(atom("a"), pair(atom("b"), s2))), "s1 a b \" s2 \""},
        {s1, "s1 "},
        {y, "g(c)"},
    };
    for (const Case& c : cases) EXPECT_EQ(written(put_prog, c.chain), c.text) << c.text;

    // A chain leading back into itself ends: its text once, then the chain printed within the depth limit.
    Handle<node> loop = pair(s1, atom("a"));
    loop->arg(1) = loop;
    std::string text = written(put_prog, loop);
    EXPECT_EQ(text.rfind("s1 \"s1 \" \"s1 \"", 0), 0u) << text.substr(0, 40);
    loop->arg(1) = atom("a");  // so that the cycle is freed
}

TEST_F(Output, TextsMarksAndTheCallItself) {
    EXPECT_EQ(written(outtext, in.make_string("a b")), "a b");
    EXPECT_EQ(written(prt_mrk, read("g(a)")), "\n g");

    std::string dump = written(pref_prn, read("f(a, b)"));
    EXPECT_EQ(dump.rfind("\nEQBEGIN\n", 0), 0u) << dump;
    EXPECT_NE(dump.find("f(a,b)\nEQEND"), std::string::npos) << dump;

    std::string line = written(prt_arg, atom("a"));
    EXPECT_EQ(line.rfind("\n prt_arg\nintrptr = ", 0), 0u) << line;
    EXPECT_NE(line.find("\n num = 1\n args[0] = "), std::string::npos) << line;

    Handle<node> t = node_of("lm", {atom("a"), node_of("lm", {atom("b"), atom("c")})});
    EXPECT_EQ(infprn(&in_, &t), 1);
    EXPECT_EQ(take_out(), "a-(b-c)");
}

TEST_F(Output, MissingOrWrongArgumentsAreReported) {
    struct Case {
        ExtProcedure procedure;
        std::vector<Handle<node>> args;
        const char* message;
    } cases[] = {
        {pref_prn, {}, "pref_prn:: too few parameters"},
        {put_prog, {}, "put:: too few parameters"},
        {outtext, {}, "outtext:: too few parameters"},
        {outtext, {in.make_int(5)}, "outtext:: invalid parameter"},
        {prt_mrk, {}, "prt_mrk:: too few parameters"},
        {prt_mrk, {Handle<node>()}, "prt_mrk:: argument is NULL"},
        {prt_arg, {}, "prt_arg:: too few parameters"},
        {prn_inf_tree, {}, "prn_inf_tree:: too few parameters"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(c.procedure, c.args), 0) << c.message;
        EXPECT_EQ(take_err(), c.message);
    }
}

}  // namespace
}  // namespace ovr::testing
