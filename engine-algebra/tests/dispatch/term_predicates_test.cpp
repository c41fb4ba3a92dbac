// Predicates, parts of terms and machine values that rule modules bind to marks of their own.
#include "dispatch_fixture.h"

namespace ovr::testing {
namespace {

using TermPredicates = DispatchTest;

// One call of a canonical function on a term read from text but not evaluated. The name is kept
// beside the pointer so that a failure message can say which function was called.
struct Case {
    CanFunction f;
    const char* name;
    const char* term;
    const char* after;  // the term as typed() shows it afterwards
};

// The verdict is written over the term, while the return value is 1 for both outcomes, so a caller
// must read the term to learn the answer. For is_type_can two compound terms match when their
// marks do, whatever their arguments, but two atoms match only when they are the same atom.
TEST_F(TermPredicates, AnswerOneOrZero) {
    const Case cases[] = {
        {isnum_can, "isnum_can", "q(1.5)", "1 INTEGER"},
        {isnum_can, "isnum_can", "q(COMPLEX(1, 2))", "1 INTEGER"},
        {isnum_can, "isnum_can", "q(x)", "0 INTEGER"},
        {isint_can, "isint_can", "q(7)", "1 INTEGER"},
        {isint_can, "isint_can", "q(7.0)", "0 INTEGER"},
        {isatom_can, "isatom_can", "q(x)", "1 INTEGER"},
        {isatom_can, "isatom_can", "q(\"x\")", "0 INTEGER"},
        {isstring_can, "isstring_can", "q(\"x\")", "1 INTEGER"},
        {isname_can, "isname_can", "q(x)", "0 INTEGER"},
        {var_can, "var_can", "q(x)", "1 INTEGER"},
        {var_can, "var_can", "q(True)", "0 INTEGER"},
        {var_can, "var_can", "q(EmptySet)", "0 INTEGER"},
        {var_can, "var_can", "q(5)", "0 INTEGER"},
        {equ_can, "equ_can", "p(g(a, 2, c), g(a, 2, c))", "1 INTEGER"},
        {equ_can, "equ_can", "p(g(a, 2, c), g(a, 3, c))", "0 INTEGER"},
        {is_type_can, "is_type_can", "p(g(a, b, c), g(x, y, z))", "1 INTEGER"},
        {is_type_can, "is_type_can", "p(q(a), f(a))", "0 INTEGER"},
        {is_type_can, "is_type_can", "p(x, x)", "1 INTEGER"},
        {is_type_can, "is_type_can", "p(x, y)", "0 INTEGER"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(apply(c.f, c.term), std::make_pair(1, std::string(c.after))) << c.name << " " << c.term;
    // A one-argument predicate reads no second argument, which would be reported as out of range.
    EXPECT_EQ(take_err(), "");

    // Built by hand because q(x), read from text, holds an atom, for which isname_can gives 0
    // above.
    Handle<node> name_ref = in.make_name_node(in.get_name("v"), 0);
    Handle<node> t = in.make_node(in.find_mark("q"), {name_ref});
    isname_can(&in_, &t);
    EXPECT_EQ(text(t), "1");
}

// The operands of equ_node are arguments 1 and 2, so argument 0 is filled with a number that plays
// no part. Two separate nodes of 2 give 0, and the same node twice gives 1.
TEST_F(TermPredicates, SameNodeIsIdentityNotEquality) {
    Handle<node> two = in.make_int(2), other_two = in.make_int(2);
    struct Identity {
        Handle<node> a, b;
        const char* after;
    } cases[] = {{two, other_two, "0"}, {two, two, "1"}};
    for (const Identity& c : cases) {
        Handle<node> t = in.make_node(in.find_mark("r"), {in.make_int(0), c.a, c.b});
        EXPECT_EQ(equ_node(&in_, &t), 1);
        EXPECT_EQ(text(t), c.after);
    }
    // The same two nodes count as equal for equ_can, which compares their contents.
    Handle<node> t = in.make_node(in.find_mark("p"), {two, other_two});
    equ_can(&in_, &t);
    EXPECT_EQ(text(t), "1");
}

// Arguments are counted from 1, so 2 picks b out of g(a, b, c), and 4 is out of range and leaves
// the term as it was, still with the answer 1. type_can keeps the mark and the number of arguments
// but puts NIL in each place; a number comes back as itself.
TEST_F(TermPredicates, PartsOfTerms) {
    const Case cases[] = {
        {ART_can, "ART_can", "q(g(a, b, c))", "3 INTEGER"},
        {ART_can, "ART_can", "q(x)", "0 INTEGER"},
        {mark_can, "mark_can", "q(g(a, b, c))", "\"g\" STRING"},
        {copy_can, "copy_can", "q(g(a, b, c))", "g(a,b,c) g"},
        {new_can, "new_can", "q(p(x, 1))", "p(x,1) p"},
        {type_can, "type_can", "q(p(x, q(y)))", "p(NIL,NIL) p"},
        {type_can, "type_can", "q(5)", "5 INTEGER"},
        {arg_can, "arg_can", "p(g(a, b, c), 2)", "b ATOM"},
        {arg_can, "arg_can", "p(g(a, b, c), 4)", "p(g(a,b,c),4) p"},
        {can_can, "can_can", "q(plus(2, 3))", "5 INTEGER"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(apply(c.f, c.term), std::make_pair(1, std::string(c.after))) << c.name << " " << c.term;

    // A term of a built-in form gives the name of its mark just as a declared one does.
    Handle<node> monomial = in.make_node(in.find_mark("q"), {sample("Factor")});
    EXPECT_EQ(mark_can(&in_, &monomial), 1);
    EXPECT_EQ(typed(monomial), "\"Factor\" STRING");
}

// Both psub and caten take arguments 1 and 2. psub stops at zero, so 7 and 3 give 4 but 3 and 7
// give 0. Operands of the wrong kind leave the term unchanged with the answer 1. The factorial of
// a negative number is 1, and that of 25 no longer fits in 64 bits, so the result has to be a big
// integer.
TEST_F(TermPredicates, MachineValues) {
    const Case cases[] = {
        {fct, "fct", "q(5)", "120 INTEGER"},
        {fct, "fct", "q(0)", "1 INTEGER"},
        {fct, "fct", "q((-4))", "1 INTEGER"},
        {fct, "fct", "q(25)", "15511210043330985984000000 INTEGER"},
        {psub, "psub", "r(0, 7, 3)", "4 INTEGER"},
        {psub, "psub", "r(0, 3, 7)", "0 INTEGER"},
        {psub, "psub", "r(0, 3, 3)", "0 INTEGER"},
        {psub, "psub", "r(0, 10000000000, 1)", "9999999999 INTEGER"},
        {psub, "psub", "r(0, x, 1)", "r(0,x,1) r"},
        {caten, "caten", "r(0, \"ab\", \"cd\")", "\"abcd\" STRING"},
        {caten, "caten", "r(0, \"ab\", 5)", "r(0,\"ab\",5) r"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(apply(c.f, c.term), std::make_pair(1, std::string(c.after))) << c.name << " " << c.term;
}

// The limit is 10000: 10001 is refused with -1, an untouched term and a message. The second number
// does not fit in 64 bits, so it must be refused as well and not cut down to a small one first.
TEST_F(TermPredicates, FactorialOfAHugeNumberIsRefusedNotComputed) {
    for (const char* term : {"q(10001)", "q(100000000000000000000)"}) {
        EXPECT_EQ(apply(fct, term), std::make_pair(-1, typed(read(term)))) << term;
        EXPECT_NE(take_err().find("Invalid argument in fct"), std::string::npos) << term;
    }
    // An atom is not an error: the answer is 0 and nothing is computed.
    EXPECT_EQ(apply(fct, "q(x)"), std::make_pair(0, std::string("q(x) q")));
    // The largest argument that is accepted; only the answer is checked, as the number itself has
    // tens of thousands of digits.
    EXPECT_EQ(apply(fct, "q(10000)").first, 1);
}

// Operands may be shared with other terms, so a function may replace the term it is given but not
// write into the nodes below it. The expected text stays empty here because the operands are
// checked and not the result.
TEST_F(TermPredicates, NoMemberChangesItsOperands) {
    const Case cases[] = {
        {mark_can, "mark_can", "q(g(a, b, c))", ""},
        {copy_can, "copy_can", "q(g(a, b, c))", ""},
        {type_can, "type_can", "q(p(x, q(y)))", ""},
        {can_can, "can_can", "q(p(plus(2, 3), 1))", ""},
        {ccan, "ccan", "p(0, p(plus(2, 3), 1))", ""},
        {is_type_can, "is_type_can", "p(q(a), q(b))", ""},
        {fct, "fct", "q(6)", ""},
        {psub, "psub", "r(0, 7, 3)", ""},
        {caten, "caten", "r(0, \"ab\", \"cd\")", ""},
        {arg_can, "arg_can", "p(g(a, b, c), 2)", ""},
        {check_order_state, "check_order_state", "q(p(x, 0))", ""},
    };
    for (const Case& c : cases) {
        Handle<node> t = read(c.term);
        // The handles keep hold of the operand nodes, since the call may leave t without them.
        std::vector<std::pair<Handle<node>, std::string>> operands;
        for (int i = 0; i < t->aryty(); ++i) operands.emplace_back(t->arg(i), text(t->arg(i)));
        c.f(&in_, &t);
        for (const auto& [operand_node, before] : operands) EXPECT_EQ(text(operand_node), before) << c.name;
    }
}

}  // namespace
}  // namespace ovr::testing
