#include "fixture.h"

namespace ovr::testing {
namespace {

class Matching : public RulesTest {
  protected:
    // The bindings a match leaves in four fresh slots, or "no" when it fails.
    std::string match(const std::string& p, const std::string& s) {
        std::vector<Handle<node>> slots(4);
        if (!match_pattern(in, pattern(p), term(s), slots)) return "no";
        std::string bound;
        for (const Handle<node>& b : slots) bound += (bound.empty() ? "" : " ") + (b ? text(b) : "-");
        return bound;
    }
};

TEST_F(Matching, VariablesBindSubtermsAndRepeatedOnesMustBeEqual) {
    struct Case {
        const char* pattern;
        const char* subject;
        const char* bound;
    } cases[] = {
        {"f(X, X)", "f(a, a)", "a - - -"},
        {"f(X, X)", "f(a, b)", "no"},
        {"f(X, X)", "f(g(a), g(a))", "g(a) - - -"},  // structurally equal is enough
        {"f(X, X)", "f(g(k(a, 2)), g(k(a, 3)))", "no"},
        {"f(X, X)", "f(2, 2.0)", "no"},
        {"f(X, X)", "f(123456789012345678901, 123456789012345678901)", "123456789012345678901 - - -"},
        {"f(X, X)", "f(\"ab\", \"ab\")", "\"ab\" - - -"},
        {"f(X, X)", "f(g(a), g(a, a))", "no"},
        {"f(X, Y)", "f(a, b)", "a b - -"},
        {"f(X, g(Y))", "f(a, g(b))", "a b - -"},
        {"f(X, g(Y))", "f(a, b)", "no"},
        {"g(a)", "g(a, b)", "no"},  // another aryty
        {"g(a)", "k(a)", "no"},     // another mark
        {"2", "2", "- - - -"},
        {"2", "3", "no"},
        {"2", "2.0", "no"},
        {"2", "g(2)", "no"},
        {"X", "f(a, b)", "f(a,b) - - -"},
        {"f(_, b)", "f(c, b)", "no"},  // without skip_key the atom _ stands for itself
        {"f(_, b)", "f(_, b)", "- - - -"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(match(c.pattern, c.subject), c.bound) << c.pattern << " ~ " << c.subject;
}

TEST_F(Matching, WithSkipKeyTheAtomUnderscoreMatchesAnything) {
    value("skip_key") = in.make_int(1);
    EXPECT_EQ(match("f(_, b)", "f(c, b)"), "- - - -");
    EXPECT_EQ(match("f(a, b)", "f(_, b)"), "- - - -");
    EXPECT_EQ(match("f(X, b)", "f(_, b)"), "- - - -");  // nothing is bound
    EXPECT_EQ(match("f(_, b)", "f(c, d)"), "no");
    value("skip_key") = in.make_int(2);
    EXPECT_EQ(match("f(_, b)", "f(c, b)"), "no");
}

TEST_F(Matching, ARepeatedVariableMatchesTheVeryNodeItBoundAgain) {
    Handle<node> shared = term("g(a)");
    std::vector<Handle<node>> slots(1);
    EXPECT_TRUE(
        match_pattern(in, pattern("f(X, X)"), in.make_node(in.get_mark("f"), {shared, shared}), slots));
    EXPECT_EQ(slots[0], shared);
}

TEST_F(Matching, BindingsShareTheSubjectsNodes) {
    Handle<node> subject = term("f(g(a), b)");
    std::vector<Handle<node>> slots(1);
    ASSERT_TRUE(match_pattern(in, pattern("f(X, b)"), subject, slots));
    EXPECT_EQ(slots[0], subject->arg(0));
}

TEST_F(Matching, AVariableOutsideTheBindingArrayFailsLoudly) {
    std::vector<Handle<node>> slots(1);
    EXPECT_FALSE(match_pattern(in, pattern("f(X, Y)"), term("f(a, b)"), slots));
    EXPECT_NE(take_err().find("variable 1 outside the binding array"), std::string::npos);
    // An array that is a leaf has no slots: its payload is never written.
    Handle<node> leaf = in.make_int(7);
    EXPECT_EQ(text(do_match(in, pattern("X"), term("a"), leaf)), "0");
    EXPECT_EQ(text(leaf), "7");
}

TEST_F(Matching, DoMatchFunLeavesTheGivenArrayUnchanged) {
    source("NAMES arr; arr := array(_, _);");
    Handle<node> arr = value("arr");
    Handle<Interpreter> self(&in);
    Handle<node> args[] = {pattern("f(X, Y)"), term("f(a, b)"), arr};
    EXPECT_EQ(do_match_fun(&self, args, 3), 1);
    EXPECT_EQ(value_text("out"), "array(a,b)");
    EXPECT_EQ(text(arr), "array(_,_)");

    args[0] = pattern("f(X, X)");
    EXPECT_EQ(do_match_fun(&self, args, 3), 1);
    EXPECT_EQ(value_text("out"), "0");
    EXPECT_NE(value("out"), in.zero_node);  // a copy: assigning to it cannot change $_zero
    EXPECT_EQ(text(arr), "array(_,_)");
    EXPECT_EQ(do_match_fun(&self, args, 2), 0);
    EXPECT_NE(take_err().find("do_match_fun: 3 argument(s) expected, 2 given"), std::string::npos);
}

class RightHandSides : public RulesTest {
  protected:
    // The instance of the term under the bindings given as texts.
    std::string build(const Handle<node>& t, std::initializer_list<const char*> bound) {
        std::vector<Handle<node>> slots;
        for (const char* b : bound) slots.push_back(b ? term(b) : Handle<node>());
        return text(build_rhs(in, t, slots));
    }
};

TEST_F(RightHandSides, VariablesBecomeCopiesOfTheirBindings) {
    std::vector<Handle<node>> slots{term("g(a)")};
    Handle<node> built = build_rhs(in, pattern("f(X, X)"), slots);
    EXPECT_EQ(text(built), "f(g(a),g(a))");
    EXPECT_NE(built->arg(0), slots[0]);                              // a new top node...
    EXPECT_EQ(built->arg(0)->arg(0), slots[0]->arg(0));              // ...sharing what lies below
    EXPECT_EQ(build(pattern("f(X, Y)"), {"a", nullptr}), "f(a,_)");  // unbound: the marker
    EXPECT_EQ(build(pattern("add(X, 2)"), {"3"}), "5");              // every new node is canonicalised
}

TEST_F(RightHandSides, EveryShapeOfBindingIsCopiedWhole) {
    // NIL has no slot, leaves carry their payload, wide nodes keep their slots outside the node.
    std::vector<Handle<node>> bindings{in.make_nil()};
    for (const char* bound : {"a", "7", "\"text\"", "g(a)", "g(a, b)", "h(a, b, c)", "k(a, g(b), c, d, e)"})
        bindings.push_back(term(bound));
    for (const Handle<node>& bound : bindings) {
        std::vector<Handle<node>> slots{bound};
        Handle<node> built = build_rhs(in, pattern("f(X)"), slots);
        Handle<node> copy = built->arg(0);
        const std::string shown = text(bound);
        EXPECT_EQ(text(copy), shown);
        EXPECT_NE(copy, bound) << shown;
        EXPECT_EQ(copy->mark(), bound->mark()) << shown;
        EXPECT_EQ(copy->aryty(), bound->aryty()) << shown;
        EXPECT_EQ(copy->size(), bound->size()) << shown;
        ASSERT_EQ(copy->args().count(), bound->args().count()) << shown;
        for (int i = 0; i < copy->args().count(); ++i) EXPECT_EQ(copy->args()[i], bound->args()[i]) << shown;
    }
}

TEST_F(RightHandSides, AQuotedApplicationIsCopiedNotExecuted) {
    Handle<node> call_note = in.make_node(in.mk.APPLMRK, {atom("note"), pattern("add(X, 1)")});
    Handle<node> quoted = in.make_node(in.marks.quote, {in.make_node(in.get_mark("g"), {call_note})});
    EXPECT_EQ(build(quoted, {"4"}), "g(note add(4,1))");
    EXPECT_TRUE(in.notes.empty());
    EXPECT_EQ(build(call_note, {"4"}), "5");  // unquoted it runs, its argument canonical first
    EXPECT_EQ(in.notes, std::vector<std::string>{"5"});
}

TEST_F(RightHandSides, ACanonicalFormBoundBetweenBuildsTakesEffectAtOnce) {
    source("NAMES Ext; Ext := rs (x, y) (k(x, y) = done(x));");
    const Handle<node> rhs = pattern("k(X, 2)");
    EXPECT_EQ(build(rhs, {"3"}), "k(3,2)");  // the mark is known to have no function now
    set_can("k", small_arithmetic);
    EXPECT_EQ(build(rhs, {"3"}), "5");
    in.unbind_can_function(in.get_mark("k"));
    EXPECT_EQ(build(rhs, {"3"}), "k(3,2)");
    value("extcan") = value("Ext");
    in.bind_system_names();
    EXPECT_EQ(build(rhs, {"3"}), "done(3)");  // a mark without a function goes to extcan
}

TEST_F(RightHandSides, ArgumentsAreBuiltLeftToRight) {
    source("NAMES R; R := rs (x) (x = done(x));");
    Handle<node> rhs = term("h(note 1, R note 2, note 3)");
    EXPECT_EQ(text(build_rhs(in, rhs, {})), "h(1,done(2),3)");
    EXPECT_EQ(in.notes, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(text(build_rhs(in, term("unknown a"), {})), "unknown a");  // nothing to execute: stays
}

TEST_F(RightHandSides, ANameAppliedToAVariableUsesWhatTheNameHoldsAtEachBuild) {
    source("NAMES R, N; R := rs (x) (g(x) = done(x)); N := 7;");
    const Handle<node> rhs = pattern("R X");
    std::vector<Handle<node>> slots{term("g(a)")};
    EXPECT_EQ(text(build_rhs(in, rhs, slots)), "done(a)");
    EXPECT_EQ(text(slots[0]), "g(a)");  // the rule system rewrote a copy, not the binding
    EXPECT_EQ(build(rhs, {"b"}), "b");  // no rule applied: the copy as it was
    source("R := rs (x) (x = done(done(x)));");
    EXPECT_EQ(build(rhs, {"b"}), "done(done(b))");
    EXPECT_EQ(build(pattern("N X"), {"b"}), "N b");  // no rule system: the application stays
    EXPECT_EQ(build(pattern("R g(X)"), {"b"}), "done(done(g(b)))");
}

// A can driver that keeps the Interpreter handle it is given, then leaves the term to poly_can.
Handle<Interpreter> kept_by_driver;
int keeping_driver(Handle<Interpreter>* interp, Handle<node>* term) {
    kept_by_driver = *interp;
    return poly_can(interp, term);
}

TEST_F(RightHandSides, TheCanDriverMayKeepTheInterpreterItIsGiven) {
    // The builder's handle on the Interpreter takes no count of its own: a copy the driver keeps
    // holds one, and the builder gives up its handle without releasing one.
    in.set_can_driver(keeping_driver);
    const int32_t count = in.count;
    EXPECT_EQ(build(pattern("f(X, add(X, 1))"), {"2"}), "f(2,3)");
    in.set_can_driver(poly_can);
    ASSERT_EQ(kept_by_driver.get(), &in);
    EXPECT_EQ(in.count, count + 1);
    kept_by_driver.release();
    EXPECT_EQ(in.count, count);
}

TEST_F(RightHandSides, VscFunBuildsUnderAGivenArray) {
    source("NAMES arr; arr := array(a, g(b));");
    Handle<Interpreter> self(&in);
    Handle<node> args[] = {pattern("f(Y, X)"), value("arr")};
    EXPECT_EQ(vsc_fun(&self, args, 2), 1);
    EXPECT_EQ(value_text("out"), "f(g(b),a)");
    EXPECT_EQ(in.result, value("out"));
}

}  // namespace
}  // namespace ovr::testing
