// Truth values and propositional formulas. A formula is held as a decision tree AA(key, if-true,
// if-false) whose keys decrease along every path, so that two trees combine branch by branch.
#include <utility>

#include "comparisons.h"
#include "line_sets.h"
#include "ovralg.h"

namespace ovr {
namespace {

// The values index the rows of texts in logic_mark, so both must keep the same order.
enum LogicKind { kNot, kOr, kAnd };

bool is_aa(const TermStore& ts, const Handle<node>& t) { return t && t->mark() == ts.mk.AA && t->aryty() == 3; }
bool is_nonzero(const TermStore& ts, const Handle<node>& t) { return ts.int_differs(t, 0); }

// The external mark of a connective: the rule module's own, else the plain one, else APPLMRK.
Handle<mark> logic_mark(Interpreter& in, LogicKind kind) {
    static const char* const texts[][2] = {{"mrkNot", "~"}, {"mrkOr", "OR"}, {"mrkAnd", "AND"}};
    for (const char* text : texts[kind])
        if (Handle<mark> m = in.find_mark(text)) return m;
    return in.mk.APPLMRK;
}

// or_can and and_can: truth values first, decision trees next, sets last.
struct Connective {
    const char* name;
    bool dominant;  // the truth value that decides alone: 1 for or, 0 for and
    CanFunction trees, sets;
};

// A truth value on either side settles the term without looking into the other operand. Otherwise
// one decision tree is enough to choose the tree function, and the set function gets what remains.
int connective(Handle<Interpreter>* interp, Handle<node>* term, const Connective& c) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (!a || !b) {
        report(in, kMessage, "\n %s with invalid arguments", c.name);
        return 0;
    }
    for (auto [x, other] : {std::pair{a, b}, std::pair{b, a}}) {
        if (!in.is_int(x)) continue;
        // Any nonzero integer counts as true. The dominant value wins alone, the other one yields
        // the other operand: or(5, b) gives 1, or(0, b) gives b, and(0, b) gives 0.
        in.assign(*term, is_nonzero(in, x) == c.dominant ? truth(in, c.dominant) : other);
        return 1;
    }
    return (is_aa(in, a) || is_aa(in, b) ? c.trees : c.sets)(interp, term);
}

// bulalg_or and bulalg_and: a 0 or 1 against a tree, or two trees joined under the larger key.
struct TreeOp {
    const char* name;
    const char* operation;  // "or" or "and", as the messages name them
    bool dominant;
    CanFunction branch;
};

// Joins two trees key by key. For or of AA(p, 1, 0) and AA(q, 1, 0) with p below q, the key is q,
// the true branch or(a, 1) = 1 and the false branch or(a, 0) = a, so the result is AA(q, 1, AA(p,
// 1, 0)).
int tree_op(Handle<Interpreter>* interp, Handle<node>* term, const TreeOp& f) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    // After the swap a number, if there is one, sits in b, and one test covers both orders of the
    // operands.
    if (in.is_number(a)) std::swap(a, b);
    if (in.is_number(b)) {
        bool zero = value_eq(in, b, in.zero_node) == 1, one = value_eq(in, b, in.one_node) == 1;
        if (!zero && !one) {
            report(in, kMessage, "Invalid arguments in %s(0,1 %s any)", f.name, f.operation);
            return 0;
        }
        // For or, 1 gives the number and 0 the tree; for and, 0 gives the number and 1 the tree.
        in.assign(*term, one == f.dominant ? b : a);
        return 1;
    }
    if (!is_aa(in, a) || !is_aa(in, b)) {
        report(in, kMessage, "Invalid arguments in %s", f.name);
        return 0;
    }
    Handle<node> key, t1 = a->arg(1), f1 = a->arg(2), t2 = b->arg(1), f2 = b->arg(2);
    if (value_eq(in, a->arg(0), b->arg(0)) == 1) {
        key = a->arg(0);
    } else if (compare_values(in, a->arg(0), b->arg(0)) == -1) {
        // b has the larger key. Keys decrease downwards, so a does not contain it and goes whole
        // into both branches, once as a copy because the two branches are then rewritten
        // separately.
        key = b->arg(0);
        t1 = in.copy_term(a);
        f1 = a;
    } else {
        key = a->arg(0);
        t2 = in.copy_term(b);
        f2 = b;
    }
    // The branch function is or_can or and_can, which settles truth values and comes back to
    // tree_op for trees. Each round goes down at least one level in one of the trees, so the
    // recursion ends.
    auto branch = [&](const Handle<node>& x, const Handle<node>& y) {
        Handle<node> op = in.make_node((*term)->mark(), {x, y});
        call_can(in, f.branch, op);
        return op;
    };
    // Branches that came out equal make the key irrelevant.
    Handle<node> tree = in.make_node(in.mk.AA, {in.copy_term(key), branch(t1, t2), branch(f1, f2)});
    call_can(in, bulalg_can, tree);
    in.assign(*term, tree);
    return 1;
}

void ext2int(Interpreter& in, const Handle<node>& t) {
    if (in.is_atom(t)) {
        // The atom becomes the key of the tree that replaces it in place. Without the copy the new
        // node would contain itself.
        Handle<node> variable = in.copy_term(t);
        in.assign(t, in.make_node(in.mk.AA, {variable, truth(in, true), truth(in, false)}));
        // Returning here keeps the walk out of the new tree, whose key is again an atom and would
        // be wrapped without end.
        return;
    }
    for (int i = 0; i < t->aryty(); ++i) ext2int(in, t->arg(i));
}

void int2ext(Interpreter& in, const Handle<node>& term) {
    // Children first, so that both branches are already formulas or truth values when this node is
    // rewritten.
    for (int i = 0; i < term->aryty(); ++i) int2ext(in, term->arg(i));
    if (!is_aa(in, term)) return;
    Handle<node> k = term->arg(0), t = term->arg(1), f = term->arg(2);
    auto is = [&in](const Handle<node>& x, bool v) { return value_eq(in, x, v ? in.one_node : in.zero_node) == 1; };
    auto NOT = [&in](const Handle<node>& x) { return in.make_node(logic_mark(in, kNot), {x}); };
    auto AND = [&in](const Handle<node>& x, const Handle<node>& y) {
        return in.make_node(logic_mark(in, kAnd), {x, y});
    };
    auto OR = [&in](const Handle<node>& x, const Handle<node>& y) { return in.make_node(logic_mark(in, kOr), {x, y}); };
    Handle<node> formula;
    // Pairs of constants come before the tests of a single branch: AA(k, 1, 0) would otherwise
    // turn into AND(k, 1). For AA(p, 1, q) the result is OR(p, AND(NOT(p), q)). Where k occurs
    // twice, one occurrence is a copy, so the formula does not share a node.
    if (is(t, true) && is(f, false))
        formula = k;
    else if (is(t, false) && is(f, true))
        formula = NOT(k);
    else if (is(f, false))
        formula = AND(k, t);
    else if (is(t, false))
        formula = AND(NOT(k), f);
    else if (is(f, true))
        formula = OR(AND(k, t), NOT(in.copy_term(k)));
    else if (is(t, true))
        formula = OR(in.copy_term(k), AND(NOT(k), f));
    else
        formula = OR(AND(k, t), AND(NOT(in.copy_term(k)), f));
    in.assign(term, formula);
}

}  // namespace

extern "C" int or_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return connective(interp, term, {"or_can", true, bulalg_or, sets_unification});
}

extern "C" int and_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return connective(interp, term, {"and_can", false, bulalg_and, sets_intersection});
}

extern "C" int not_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0);
    if (!a) {
        report(in, kMessage, "\n not_can with invalid arguments");
        return 0;
    }
    if (in.is_int(a)) {
        in.assign(*term, truth(in, !is_nonzero(in, a)));
        return 1;
    }
    // An operand that is neither an integer nor a tree gives 0 and keeps the term as it is.
    return is_aa(in, a) ? bulalg_not(interp, term) : 0;
}

extern "C" int iff_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (!a || !b) {
        report(in, kMessage, "\n iff_can with invalid arguments");
        return 0;
    }
    // Only integers are decided here; trees and other operands leave the term unchanged. Truth
    // values are compared rather than numbers, so iff(2, 5) gives 1.
    if (!in.is_int(a) || !in.is_int(b)) return 0;
    in.assign(*term, truth(in, is_nonzero(in, a) == is_nonzero(in, b)));
    return 1;
}

extern "C" int bulalg_or(Handle<Interpreter>* interp, Handle<node>* term) {
    return tree_op(interp, term, {"bulalg_or", "or", true, or_can});
}

extern "C" int bulalg_and(Handle<Interpreter>* interp, Handle<node>* term) {
    return tree_op(interp, term, {"bulalg_and", "and", false, and_can});
}

extern "C" int bulalg_not(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0);
    if (!is_aa(in, a)) {
        report(in, kMessage, "Invalid arguments in bulalg_not");
        return 0;
    }
    auto negated = [&](const Handle<node>& x) {
        Handle<node> op = in.make_node((*term)->mark(), {x});
        call_can(in, not_can, op);
        return op;
    };
    // The key stays and the negation moves down to the leaves: AA(p, 1, 0) becomes AA(p, 0, 1).
    // not_can calls back here for a branch that is itself a tree.
    in.assign(*term, in.make_node(in.mk.AA, {in.copy_term(a->arg(0)), negated(a->arg(1)), negated(a->arg(2))}));
    return 1;
}

extern "C" int bulalg_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> t = *term;
    // AA(p, 1, 1) becomes 1, since p no longer matters. The branch gets a handle of its own before
    // the node that holds it is overwritten. Other terms pass unchanged, also with answer 1.
    if (is_aa(in, t) && value_eq(in, t->arg(1), t->arg(2)) == 1) in.assign(t, Handle<node>(t->arg(1)));
    return 1;
}

extern "C" int bulalg_ext2int(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    for (int i = 0; i < count; ++i) ext2int(**interp, args[i]);
    return 1;
}

extern "C" int bulalg_int2ext(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    for (int i = 0; i < count; ++i) int2ext(**interp, args[i]);
    return 1;
}

}  // namespace ovr
