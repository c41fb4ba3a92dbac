#include "fixture.h"

namespace ovr::testing {
namespace {

using Evaluation = InterpreterTest;

TEST_F(Evaluation, BuildsANewTermSharingTheNodesNamesDesignate) {
    value("x") = t("k", {atom("a")});
    Handle<node> term = t("f", {ref("x"), t("plus", {integer(1), integer(2)})});
    Handle<node> v = in.evaluate(term);
    EXPECT_EQ(text(v), "f(k(a),3)");
    EXPECT_EQ(v->arg(0), value("x"));  // the designated node itself
    EXPECT_NE(in.evaluate(term), v);
    EXPECT_EQ(text(term), "f(x,plus(1,2))");  // the input is left as it was

    EXPECT_TRUE(in.is_nil(in.evaluate(Handle<node>())));
    Handle<node> quoted = in.make_node(in.marks.quote, {t("plus", {ref("x"), integer(1)})});
    EXPECT_EQ(text(in.evaluate(quoted)), "plus(x,1)");  // a copy, not evaluated
    EXPECT_NE(in.evaluate(quoted)->arg(0), quoted->arg(0)->arg(0));
}

TEST_F(Evaluation, ValueMarks) {
    value("x") = ref("y");
    value("y") = t("plus", {integer(2), integer(2)});
    EXPECT_EQ(text(in.evaluate(ref("x"))), "y");
    EXPECT_EQ(in.evaluate(in.make_node(in.marks.vl, {ref("x")})), value("y"));
    value("z") = t("plus", {integer(1), integer(1)});
    EXPECT_EQ(text(in.evaluate(in.make_node(in.marks.VL, {ref("z")}))),
              "2");  // the value evaluated once more
    EXPECT_EQ(in.deref(ref("x")), value("y"));
}

TEST_F(Evaluation, ATermChangedWhileItIsEvaluatedIsReadSafely) {
    // x holds h(p(1), b) as data; evaluating it runs p, which assigns x in place.
    value("p") = proc(atom("a"), seq({set("x", integer(0)), ret(atom("a"))}));
    value("x") = t("h", {call(ref("p"), integer(1)), atom("b")});
    EXPECT_EQ(text(in.evaluate(in.make_node(in.marks.VL, {ref("x")}))), "h(1,NIL)");
    EXPECT_EQ(value_text("x"), "0");
}

TEST_F(Evaluation, CircularNamesDoNotHang) {
    value("x") = ref("x");
    EXPECT_TRUE(in.is_name(in.deref(ref("x"))));
}

TEST_F(Evaluation, ArgSelectsArgumentsCountedFromOne) {
    value("t") = t("f", {atom("a"), t("g", {atom("b"), atom("c")}), atom("d")});
    value("arr") = t("ARRAYMRK", {atom("e0"), atom("e1")});
    Handle<mark> arg = in.marks.arg;
    struct Case {
        Handle<node> term;
        std::string value;
    } cases[] = {
        {in.make_node(arg, {ref("t"), integer(2)}), "g(b,c)"},
        {in.make_node(arg, {ref("t"), pair(integer(2), integer(1))}), "b"},
        {in.make_node(arg, {ref("t"), integer(4)}), "arg(f(a,g(b,c),d),4)"},
        {in.make_node(arg, {ref("t"), integer(0)}), "arg(f(a,g(b,c),d),0)"},
        {in.make_node(arg, {ref("t"), integer(-1)}), "arg(f(a,g(b,c),d),(-1))"},
        {in.make_node(arg, {ref("t"), in.make_float(mpf_class(2))}), "arg(f(a,g(b,c),d),2)"},
        {in.make_node(arg, {ref("t"), pair(integer(1), integer(1))}),
         "arg(f(a,g(b,c),d),1,1)"},            // a is a leaf
        {call(ref("arr"), integer(2)), "e1"},  // an array applied to an index
        {call(ref("arr"), integer(3)), "(ARRAYMRK(e0,e1)) 3"},
    };
    for (Case& c : cases) EXPECT_EQ(text(in.evaluate(c.term)), c.value) << text(c.term);
    EXPECT_EQ(in.evaluate(in.make_node(arg, {ref("t"), integer(2)})), value("t")->arg(1));  // shared
}

TEST_F(Evaluation, LibraryProceduresGetTheirArgumentsSplitByTheirSpecifier) {
    value("x") = atom("xv");
    in.procedures["lib"] = {+[](Handle<Interpreter>* interp, Handle<node>* args, int count) {
                                auto& in = static_cast<ScriptedInterpreter&>(**interp);
                                std::string line = std::to_string(count) + ":";
                                for (int i = 0; i < count; ++i)
                                    line += " " + term_text(in, args[i]) + (in.is_name(args[i]) ? "@" : "");
                                in.notes.push_back(line);
                                return 1;
                            },
                            ""};
    struct Case {
        const char* specifier;
        Handle<node> argument;
        const char* from_expression;  // what the procedure receives ("" for no call) and the call's value
        const char* value;
        const char* from_statement;
    } cases[] = {
        {"0V", pair(ref("x"), atom("b")), "1: xv,b", "1", "1: xv,b"},  // one parameter takes the whole list
        {"0VV", pair(ref("x"), atom("b")), "2: xv b", "1", "2: xv b"},
        {"0SV", pair(ref("x"), atom("b")), "2: xv b", "1", "2: x@ b"},  // S: a copy of the term, unevaluated
        {"0VVV", pair(ref("x"), atom("b")), "", "lib (xv,b)", ""},
        {"0", atom("b"), "0:", "1", "0:"},
        {"", atom("b"), "", "lib b", ""},
        {"0VX", pair(ref("x"), atom("b")), "2: xv b", "1", ""},  // the letters only matter for statements
    };
    auto received = [](const char* line) {
        return *line ? std::vector<std::string>{line} : std::vector<std::string>{};
    };
    for (Case& c : cases) {
        in.procedures["lib"].specifier = c.specifier;
        in.notes.clear();
        EXPECT_EQ(text(in.evaluate(call(atom("lib"), c.argument))), c.value) << c.specifier;
        EXPECT_EQ(in.notes, received(c.from_expression)) << c.specifier;

        in.notes.clear();
        take_err();
        run(call(atom("lib"), c.argument));
        EXPECT_EQ(in.notes, received(c.from_statement)) << c.specifier;
        EXPECT_EQ(take_err().find("Unrecognized statement") != std::string::npos, !*c.from_statement)
            << c.specifier;
    }
}

TEST_F(Evaluation, RefusedLibraryCallsAreReported) {
    in.procedures["lib"] = {note, ""};
    in.evaluate(call(atom("lib"), atom("a")));
    EXPECT_EQ(take_err(), "Invalid number of parameters in function");
    in.procedures["lib"] = {note, "0VV"};
    in.evaluate(call(atom("lib"), atom("a")));
    EXPECT_EQ(take_err(), "Invalid number of parameters in function");
    in.procedures["lib"] = {note, "0VQ"};
    run(call(atom("lib"), pair(atom("a"), atom("b"))));
    EXPECT_EQ(take_err(), "Invalid parameter specifierUnrecognized statement");
    EXPECT_TRUE(in.notes.empty());
}

TEST_F(Evaluation, ALibraryProcedureHandsItsResultBack) {
    in.procedures["first"] = {+[](Handle<Interpreter>* interp, Handle<node>* args, int) {
                                  (*interp)->result = args[0];
                                  return 0;  // the status is not read
                              },
                              "0VV"};
    Handle<node> v = in.evaluate(t("h", {call(atom("first"), pair(atom("a"), atom("b")))}));
    EXPECT_EQ(text(v), "h(a)");
}

TEST_F(Evaluation, WhatCannotBeAppliedStaysAsData) {
    value("x") = atom("xv");
    EXPECT_EQ(text(in.evaluate(call(atom("unknown"), ref("x")))), "unknown xv");
    EXPECT_EQ(text(in.evaluate(call(ref("x"), t("plus", {integer(1), integer(1)})))), "xv 2");
}

TEST_F(Evaluation, RuleSystemsAreAppliedToTheArgumentValue) {
    std::vector<std::string> applied;
    in.apply_rules = [&](const Handle<node>& term, const Handle<node>& rules) {
        applied.push_back(text(term) + " by " + text(rules));
        in.assign(term, atom("rewritten"));
        return 1;
    };
    value("x") = atom("xv");
    Handle<node> rs = call(atom("rs"), atom("rules"));
    Handle<node> compiled = in.make_node(in.marks.compiled_rs, {atom("source")});
    for (const Handle<node>& system : {rs, compiled}) {
        // An expression rewrites a value of its own, whether the argument's value is shared or new.
        EXPECT_EQ(text(in.evaluate(call(system, ref("x")))), "rewritten");
        EXPECT_EQ(value_text("x"), "xv");
        EXPECT_EQ(text(in.evaluate(call(system, t("g", {ref("x")})))), "rewritten");
        EXPECT_EQ(value_text("x"), "xv");
        run(call(system, ref("x")));  // a statement rewrites the variable's own node
        EXPECT_EQ(value_text("x"), "rewritten");
        value("x") = atom("xv");
    }
    EXPECT_EQ(applied, (std::vector<std::string>{"xv by rs rules", "g(xv) by rs rules", "xv by rs rules",
                                                 "xv by $compiled_rs(source)", "g(xv) by $compiled_rs(source)",
                                                 "xv by $compiled_rs(source)"}));
}

TEST_F(Evaluation, TheCanDriverChoosesFunctionThenRuleSystemThenExtcan) {
    std::vector<std::string> applied;
    int answer = 0;
    in.apply_rules = [&](const Handle<node>& term, const Handle<node>& rules) {
        applied.push_back(text(term) + " by " + text(rules));
        return answer;
    };
    Handle<Interpreter> self = in.self_handle();
    auto drive = [&](Handle<node> term) {
        int status = poly_can(&self, &term);
        return std::to_string(status) + " " + text(term);
    };

    EXPECT_EQ(drive(t("m", {atom("a")})), "0 m(a)");  // nothing binds the mark
    EXPECT_EQ(drive(t("m", {atom("b")})), "0 m(b)");  // now known to have nothing
    EXPECT_EQ(drive(t("plus", {integer(1), integer(2)})), "1 3");
    EXPECT_EQ(drive(t("plus", {atom("a"), integer(2)})), "0 plus(a,2)");  // the function declined

    Handle<mark> by_rules = in.get_mark("byrules");
    by_rules->set_can_slot(Handle<node>::marker(), 0);
    EXPECT_EQ(drive(t("byrules", {atom("a")})), "0 byrules(a)");  // no rule system in slot 1
    by_rules->set_can_slot(atom("canon"), 1);
    answer = 1;
    EXPECT_EQ(drive(t("byrules", {atom("a")})), "1 byrules(a)");

    value("extcan") = atom("ext");
    in.bind_system_names();
    EXPECT_EQ(drive(t("plus", {integer(1), integer(2)})), "1 3");         // the function answered: no extcan
    EXPECT_EQ(drive(t("plus", {atom("a"), integer(2)})), "1 plus(a,2)");  // it declined: extcan
    EXPECT_EQ(drive(t("m", {atom("a")})), "1 m(a)");
    answer = 0;
    EXPECT_EQ(drive(t("byrules", {atom("b")})), "0 byrules(b)");  // the rule system declined, then extcan
    EXPECT_EQ(applied, (std::vector<std::string>{"byrules(a) by canon", "plus(a,2) by ext", "m(a) by ext",
                                                 "byrules(b) by canon", "byrules(b) by ext"}));

    Handle<node> term = atom("a");
    EXPECT_EQ(can0(&self, &term), 1);
    EXPECT_FALSE(in.set_can_driver(nullptr));
    EXPECT_EQ(in.can_driver, &poly_can);
}

}  // namespace
}  // namespace ovr::testing
