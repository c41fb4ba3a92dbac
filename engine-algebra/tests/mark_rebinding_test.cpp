// Rebinding marks' canonical forms by key word, by rule systems in variables, by the binding of another
// mark, and through bindings saved in variables, with the library's own table records.
#include <filesystem>

#include "module_services_fixture.h"

namespace ovr::testing {
namespace {

class Rebinding : public ModuleServicesTest {
  protected:
    Rebinding() {
        in.extensions.library_folder = std::filesystem::path(OVRALG_MODULE).parent_path();
        in.extensions.set_canonicals({{"sum", "add_key", "add_can", "ovralg"}});
        source(R"(MARKS sum(2);
NAMES Pairs, Empty, Five, B, S;
Pairs := rs x (k(x, x) = done(x), sum(x, x) = done(x));
Five := 5;)");
    }
    // The term evaluated as a rule module's expression would be, printed.
    std::string evaluated(const std::string& term_text) { return text(in.evaluate(read(term_text))); }
    Handle<mark> k() { return in.find_mark("k"); }
};

TEST_F(Rebinding, AKeyWordOrAVariableHoldingARuleSystemBindsTheMark) {
    EXPECT_EQ(evaluated("k(2, 3)"), "k(2,3)");
    struct Case {
        const char* why;
        Handle<node> binding;
        int answer;
        const char* k_2_2;  // k(2, 2) evaluated after the call
    } cases[] = {
        {"a mark name is no key word", atom("sum"), 0, "k(2,2)"},
        {"a key word the table lacks", atom("no_key"), 0, "k(2,2)"},
        {"the key word of a record", atom("add_key"), 1, "4"},
        {"a variable holding NIL", variable("Empty"), 0, "4"},
        {"a variable holding no rule system", variable("Five"), 0, "4"},
        {"a variable holding a rule system", variable("Pairs"), 1, "done(2)"},
        {"neither an atom nor a variable", read("g(a)"), 0, "done(2)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(ov_mark_can, {read("k(0, 0)"), c.binding}), c.answer) << c.why;
        EXPECT_EQ(evaluated("k(2, 2)"), c.k_2_2) << c.why;
    }
}

TEST_F(Rebinding, DroppedBindingsComeFromTheTableAgain) {
    ASSERT_EQ(call(ov_mark_can, {read("sum(0, 0)"), variable("Pairs")}), 1);
    EXPECT_EQ(evaluated("sum(2, 2)"), "done(2)");
    EXPECT_EQ(call(old_mark_can, {read("sum(0, 0)")}), 1);
    EXPECT_TRUE(in.find_mark("sum")->slot(1).empty());
    EXPECT_EQ(evaluated("sum(2, 2)"), "4");  // bound by its own name through the table
}

TEST_F(Rebinding, AMarkTakesTheBindingOfTheTermAVariableHolds) {
    value("B") = read("sum(0, 0)");
    EXPECT_EQ(call(change_mark_can, {read("k(0, 0)"), variable("B")}), 1);
    EXPECT_EQ(evaluated("k(2, 3)"), "5");

    // A mark without a table function gives its rule system.
    Handle<mark> f = in.find_mark("f");
    in.mark_can_by_procedure(f);
    in.set_can_procedure(f, value("Pairs"));
    value("B") = read("f(0, 0)");
    EXPECT_EQ(call(change_mark_can, {read("k(0, 0)"), variable("B")}), 1);
    EXPECT_EQ(evaluated("k(2, 2)"), "done(2)");
}

TEST_F(Rebinding, ABindingSavedInAVariableIsRestoredThroughTheTable) {
    // Native: kept as the mark name the table binds, never as an address.
    EXPECT_EQ(call(change_mark_can, {variable("S"), read("sum(0, 0)")}), 1);
    EXPECT_EQ(text(value("S")), "saved_can(\"sum\")");
    call(ov_mark_can, {read("k(0, 0)"), variable("Pairs")});
    EXPECT_EQ(call(change_mark_can, {read("k(0, 0)"), variable("S")}), 1);
    EXPECT_EQ(evaluated("k(2, 3)"), "5");

    // A rule system: kept itself.
    call(ov_mark_can, {read("sum(0, 0)"), variable("Pairs")});
    EXPECT_EQ(call(change_mark_can, {variable("S"), read("sum(0, 0)")}), 1);
    call(old_mark_can, {read("sum(0, 0)")});
    EXPECT_EQ(evaluated("sum(2, 2)"), "4");
    EXPECT_EQ(call(change_mark_can, {read("sum(0, 0)"), variable("S")}), 1);
    EXPECT_EQ(evaluated("sum(2, 2)"), "done(2)");

    // Nothing bound: the mark keeps no canonical function.
    EXPECT_EQ(call(change_mark_can, {variable("S"), read("h(a, b, c)")}), 1);
    EXPECT_EQ(text(value("S")), "saved_can(NIL)");
    EXPECT_EQ(call(change_mark_can, {read("k(0, 0)"), variable("S")}), 1);
    EXPECT_EQ(evaluated("k(2, 3)"), "k(2,3)");
}

TEST_F(Rebinding, AForgedSavedBindingBindsNothingTheTableDoesNotOffer) {
    call(ov_mark_can, {read("k(0, 0)"), atom("add_key")});
    Handle<mark> saved = in.get_mark("saved_can");
    for (Handle<node> forged : {in.make_node(saved, {in.make_string("no_such_mark")}),
                                in.make_node(saved, {in.mpz_to_node(mpz_class("140737488355328"))})}) {
        value("S") = forged;
        EXPECT_EQ(call(change_mark_can, {read("k(0, 0)"), variable("S")}), 1);
        EXPECT_EQ(evaluated("k(2, 3)"), "5") << text(forged);
    }
}

TEST_F(Rebinding, AProcedureLocalVariableGivesItsRuleSystemItself) {
    in.names.n_loc->set_aryty(2);
    in.element_of(in.names.n_loc, 1) = value("Pairs");
    Handle<node> local = in.make_name_node(in.names.n_loc, 1);
    EXPECT_EQ(call(change_mark_can, {read("k(0, 0)"), local}), 1);
    // The rule system, not the variable, which is gone once its procedure returns.
    EXPECT_EQ(in.can_procedure_of(k()), value("Pairs"));
    in.element_of(in.names.n_loc, 1) = value("Five");
    EXPECT_EQ(evaluated("k(2, 2)"), "done(2)");

    EXPECT_EQ(call(change_mark_can, {read("k(0, 0)"), local}), 1);  // now holding no rule system
    EXPECT_TRUE(k()->slot(0).is_marker());
    EXPECT_TRUE(in.can_procedure_of(k()).empty());
}

TEST_F(Rebinding, WithoutATermThereIsNoMarkToRebind) {
    struct Case {
        ExtProcedure procedure;
        std::vector<Handle<node>> args;
        const char* message;
    } cases[] = {
        {ov_mark_can, {Handle<node>(), atom("add_key")}, "ov_mark_can:: Can't get mark from term"},
        {ov_mark_can, {}, "ov_mark_can:: Can't get mark from term"},
        {old_mark_can, {Handle<node>()}, "old_mark_can:: Can't get mark from term"},
        {change_mark_can, {Handle<node>(), variable("B")}, "get_mark_can:: Can't get mark from term"},
        {change_mark_can, {variable("S"), Handle<node>()}, "get_mark_can:: Can't get mark from term"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(c.procedure, c.args), 0) << c.message;
        EXPECT_EQ(take_err(), c.message);
    }
    EXPECT_EQ(text(value("S")), "NULL");  // nothing saved
}

}  // namespace
}  // namespace ovr::testing
