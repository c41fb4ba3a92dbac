#include "fixture.h"
#include "reader.h"

namespace ovr::testing {
namespace {

// dot(array, k): element k of the array, as the rule module's canonical function of dot would give it.
int select_entry(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> entries = (*term)->arg(0);
    int k = in.is_small_int((*term)->arg(1)) ? in.int_of((*term)->arg(1))->value : 0;
    if (!entries || !(entries->mark() == in.mk.ARRAYMRK) || k < 1 || k > entries->aryty()) return 0;
    in.assign(*term, entries->arg(k - 1));
    return 1;
}

// Three entry procedures: a pair swapped, a term wrapped through a local, and a sum computed in a loop.
constexpr const char* kModule = R"(
MARKS ASS(2, 10, ":=", 0), LL(2, 5, ";", 0), while(2), f(1);
NAMES swap;
swap := proc (a, b) (return (b, a));
EXTERNFUNCS := ARRAY(
    VAL swap,
    proc (t) loc (r) (r := f(t); return r),
    proc (n) loc (i, s) (i := 0; s := 0; while(less(i, n), (i := plus(i, 1); s := plus(s, i))); return s));
)";

class Requests : public InterpreterTest {
protected:
    void load(const char* source) {
        set_can("dot", select_entry);
        ASSERT_TRUE(read_source(in, kTextSource, TermStore::make_text(source)));
    }
    std::string answer(int solve_type, const char* task) {
        std::string printed = "an earlier answer";
        in.get_result(solve_type, TermStore::make_text(task), printed);
        return printed;
    }
    // The text a failed request throws.
    std::string failure(const std::function<void()>& request) {
        try {
            request();
        } catch (const request_error& e) {
            return e.what();
        }
        return "no failure";
    }
};

TEST_F(Requests, EachSolveTypeIsAnsweredByItsEntryProcedure) {
    load(kModule);
    EXPECT_EQ(answer(1, "1, 2"), "2,1");
    EXPECT_EQ(answer(2, "x"), "f(x)");
    EXPECT_EQ(answer(3, "4"), "10");
    // Again: the entries compiled by the first requests answer the same.
    EXPECT_EQ(answer(1, "a, b"), "b,a");
    EXPECT_EQ(answer(2, "y"), "f(y)");
    EXPECT_TRUE(in.is_nil(in.statement_stack));
    EXPECT_TRUE(in.is_nil(value("_n_parstack")));
}

TEST_F(Requests, AnUnresolvedSolveTypeIsNamed) {
    EXPECT_EQ(failure([&] { answer(7, "x"); }), "Can't allocate procedure with id = 7");  // no dot at all
    load(kModule);
    EXPECT_EQ(failure([&] { answer(7, "x"); }), "Can't allocate procedure with id = 7");
    EXPECT_EQ(failure([&] { answer(0, "x"); }), "Can't allocate procedure with id = 0");
    // The dot made after the first request is found.
    EXPECT_EQ(answer(1, "1, 2"), "2,1");
}

TEST_F(Requests, AnEntryThatCannotBeAppliedFails) {
    load("EXTERNFUNCS := ARRAY(5, unknown);");
    EXPECT_EQ(failure([&] { answer(1, "x"); }), "\nError function call in GetResult ");
    EXPECT_EQ(failure([&] { answer(2, "x"); }), "\nError function call in GetResult ");
    std::string printed;
    EXPECT_EQ(failure([&] { in.get_result(1, {}, printed); }), "Null argument in GetResult");
}

TEST_F(Requests, ARuleSystemEntryAnswersTheTermItRewrote) {
    load("EXTERNFUNCS := ARRAY(rs rules);");
    in.apply_rules = [&](const Handle<node>& term, const Handle<node>&) {
        in.assign(term, t("done", {in.copy_value(term)}));
        return 1;
    };
    EXPECT_EQ(answer(1, "x"), "done(x)");
}

TEST_F(Requests, ANamedProcedureAnswersItsArgumentText) {
    load(kModule);
    auto named = [&](const char* procedure, const char* argument) {
        return in.get_named_result(TermStore::make_text(procedure), TermStore::make_text(argument));
    };
    EXPECT_STREQ(named("swap", "1, 2")->c_str(), "2,1");
    EXPECT_FALSE(named("nothing", "1"));
    EXPECT_EQ(take_out(), "Can't allocate procedure nothing");
    // SETNOCANFUNC exists from set-up with no procedure in it.
    EXPECT_EQ(failure([&] { named("SETNOCANFUNC", "1"); }), "Error function call in GetResult ");
    EXPECT_EQ(failure([&] { in.get_named_result({}, TermStore::make_text("1")); }),
              "Null argument in GetResult");
}

}  // namespace
}  // namespace ovr::testing
