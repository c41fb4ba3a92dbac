// Compilation of rule systems into matching programs: numbering the rules, turning variables into
// indexed var nodes and rules into match and rewrite instructions, and grouping rules under shared
// matches and head tests.
#include <vector>

#include "printer.h"
#include "rule_terms.h"
#include "rules.h"
#include "stack_guard.h"

namespace ovr {
namespace {

using rules::arg_of;
using rules::has_shape;
using rules::var_index;

// The variable table and the unification slots are sized for this many.
constexpr int kMaxVariables = 100;

// The elements of a comma list in order, its final tail included; none for NIL.
std::vector<Handle<node>> list_elements(Interpreter& in, const Handle<node>& list) {
    std::vector<Handle<node>> elements;
    if (!list || in.is_nil(list)) return elements;
    Handle<node> cell = list;
    for (; has_shape(cell, in.marks.comma, 2); cell = Handle<node>(cell->arg(1)))
        elements.push_back(cell->arg(0));
    elements.push_back(cell);
    return elements;
}

int number_rules(Interpreter& in, const Handle<node>& rs, bool numbered, const char* caller) {
    if (!rules::is_source_rule_system(in, rs)) {
        report(in, kError, "%s: not rs", caller);
        return 0;
    }
    Handle<node> list = rs->arg(1)->arg(1);
    if (rules::is_application(in, list)) list = Handle<node>(list->arg(1));
    int number = 0;
    for (const Handle<node>& rule : list_elements(in, list)) {
        ++number;
        // Only nodes with a left and a right side are rules; anything else is left for equ2match to report.
        if (!rule || rule->aryty() < 2) continue;
        Handle<node> renumbered =
            numbered ? in.make_node(rule->mark(), {rule->arg(0), rule->arg(1), in.make_int(number)})
                     : in.make_node(rule->mark(), {rule->arg(0), rule->arg(1)});
        in.assign(rule, renumbered);
    }
    return 1;
}

// Unification of two patterns whose variables have been numbered apart; it tells whether some term
// could match both.
class Unifier {
  public:
    explicit Unifier(Interpreter& in) : in_(in), slots_(2 * kMaxVariables) {}

    bool unify(Handle<node> a, Handle<node> b) {
        for (;;) {
            if (int i = var_index(in_, a); i >= 0) {
                if (bound(i)) {
                    a = slots_[i];
                    continue;
                }
                if (in_.equal_terms(a, b)) return true;
                if (occurs(b, i)) return false;
                return bind(i, b);
            }
            if (int j = var_index(in_, b); j >= 0) {
                if (bound(j)) {
                    b = slots_[j];
                    continue;
                }
                if (occurs(a, j)) return false;
                return bind(j, a);
            }
            if (!a || !b) return !a && !b;
            if (!(a->mark() == b->mark()) || a->aryty() != b->aryty()) return false;
            if (a->aryty() == 0) return in_.equal_leaf(a, b);
            ensure_stack_room("Patterns");
            for (int k = 0; k < a->aryty(); ++k)
                if (!unify(a->arg(k), b->arg(k))) return false;
            return true;
        }
    }

  private:
    bool bound(int i) const { return static_cast<std::size_t>(i) < slots_.size() && slots_[i]; }
    bool bind(int i, const Handle<node>& t) {
        if (static_cast<std::size_t>(i) >= slots_.size()) return false;
        slots_[i] = t;
        return true;
    }
    bool occurs(const Handle<node>& t, int i) {
        if (int j = var_index(in_, t); j >= 0) return j == i || (bound(j) && occurs(slots_[j], i));
        ensure_stack_room("Patterns");
        for (int k = in_.aryty_of(t) - 1; k >= 0; --k)
            if (occurs(t->arg(k), i)) return true;
        return false;
    }

    Interpreter& in_;
    std::vector<Handle<node>> slots_;
};

class Compiler {
  public:
    explicit Compiler(Interpreter& in) : in_(in) {}

    // Rs (template, program), or the rule system itself after a message.
    Handle<node> convert(const Handle<node>& rs) {
        if (!rules::is_source_rule_system(in_, rs)) {
            in_.out_stream() << "\nError: ovlan2rem: not rs!\n" << std::flush;
            return rs;
        }
        variables_ = list_elements(in_, rs->arg(1)->arg(0));
        if (variables_.size() > static_cast<std::size_t>(kMaxVariables)) {
            report(in_, kError, "ovlan2rem: %zu variables, at most %d", variables_.size(), kMaxVariables);
            return rs;
        }
        int n = static_cast<int>(variables_.size());
        Handle<node> bindings = in_.new_node(in_.get_mark("array"), n);
        for (int i = 0; i < n; ++i) bindings->arg(i) = in_.make_atom_node(in_.atoms.any);
        Handle<node> body = equ2match(index_subterms(rs->arg(1)->arg(1)));
        return in_.make_node(in_.mk.APPLMRK, {in_.make_atom_node(in_.atoms.Rs),
                                              in_.make_node(in_.mk.APPLMRK, {bindings, body})});
    }

    Handle<node> compile_rules(const Handle<node>& x) {
        if (!rules::is_alternative(in_, x) || !is_match(x->arg(0))) return x;
        const Handle<node>& p = pattern_of(x->arg(0));
        bool leaf = var_index(in_, p) >= 0 || in_.aryty_of(p) == 0;
        return finish_rules(leaf ? group_leaf_rules(x) : group_compound_rules(x));
    }

  private:
    // Leaves equal to a variable become var(i), in place.
    Handle<node> index_subterms(const Handle<node>& t) {
        if (!t) return t;
        if (t->aryty() > 0) {
            ensure_stack_room("Rules");
            for (int i = 0; i < t->aryty(); ++i) t->arg(i) = index_subterms(t->arg(i));
            return t;
        }
        for (std::size_t i = 0; i < variables_.size(); ++i)
            if (in_.equal_leaf(t, variables_[i])) return var(static_cast<int>(i));
        return t;
    }

    Handle<node> var(int i) { return in_.make_node(in_.marks.var, {in_.make_int(i)}); }

    // Rules become match and rewrite instructions; the rule list a chain of alternatives in source order.
    Handle<node> equ2match(const Handle<node>& rule_list) {
        std::vector<Handle<node>> each = list_elements(in_, rule_list);
        if (each.empty()) return rule_list;
        Handle<node> program = rule_instructions(each.back());
        for (std::size_t i = each.size() - 1; i-- > 0;)
            program = alternative(rule_instructions(each[i]), program);
        return program;
    }

    Handle<node> rule_instructions(const Handle<node>& rule) {
        if (in_.is_nil(rule)) return rule;
        if (is_rule(rule)) return match_then(rule->arg(0), rewrite(rule->arg(1), rule));
        if (rule && rule->mark() == in_.marks.IF && rule->aryty() >= 2 && is_rule(rule->arg(1))) {
            const Handle<node>& equation = rule->arg(1);
            Handle<node> guarded =
                in_.make_node(in_.marks.If, {rule->arg(0), rewrite(equation->arg(1), rule)});
            return match_then(equation->arg(0), guarded);
        }
        report(in_, kError, "equ2match: not rs");
        return rule;
    }

    bool is_rule(const Handle<node>& t) const { return t && t->mark() == in_.marks.EQU && t->aryty() >= 2; }

    // The rule number is the rule's third argument; an unnumbered rule gets the default integer.
    Handle<node> rewrite(const Handle<node>& rhs, const Handle<node>& rule) {
        const Handle<node>& number = arg_of(rule, 2);
        int n = in_.is_small_int(number) ? in_.int_of(number)->value : in_.default_int;
        return in_.make_node(in_.marks.rewrite, {rhs, in_.make_int(n)});
    }

    Handle<node> match_then(const Handle<node>& pattern, const Handle<node>& k) {
        return in_.make_node(in_.mk.APPLMRK, {in_.make_node(in_.marks.match, {pattern}), k});
    }

    bool is_instruction(const Handle<node>& t, const Handle<mark>& kind) const {
        return rules::is_application(in_, t) && has_shape(t->arg(0), kind, 1);
    }
    bool is_match(const Handle<node>& t) const { return is_instruction(t, in_.marks.match); }
    bool is_test(const Handle<node>& t) const { return is_instruction(t, in_.marks.test); }
    static const Handle<node>& pattern_of(const Handle<node>& instruction) {
        return instruction->arg(0)->arg(0);
    }

    // Grouping walks the chain of alternatives recursively, one level per rule.
    Handle<node> finish_rules(const Handle<node>& y) {
        ensure_stack_room("Rule systems");
        if (rules::is_alternative(in_, y)) {
            y->arg(0) = finish_rules(y->arg(0));
            y->arg(1) = compile_rules(y->arg(1));
        } else if (is_match(y) || is_test(y)) {
            y->arg(1) = compile_rules(y->arg(1));
        }
        return y;
    }

    Handle<node> alternative(const Handle<node>& a, const Handle<node>& b) {
        return in_.make_node(in_.marks.ADD, {a, b});
    }

    // The first rule K, the next rule L and the rules M after it, when x has that shape.
    struct Split {
        Handle<node> K, L, M;
    };
    bool split(const Handle<node>& x, Split& s) const {
        if (!rules::is_alternative(in_, x)) return false;
        s.K = x->arg(0);
        const Handle<node>& rest = x->arg(1);
        if (rules::is_alternative(in_, rest)) {
            s.L = rest->arg(0);
            s.M = rest->arg(1);
        } else {
            s.L = rest;
            s.M = Handle<node>();
        }
        return rules::is_application(in_, s.K) && is_match(s.L);
    }

    // K and L share one match of their equal patterns; their continuations become alternatives.
    Handle<node> share_match(const Split& s) {
        Handle<node> K = match_then(pattern_of(s.K), turn_right(in_, alternative(s.K->arg(1), s.L->arg(1))));
        return s.M ? alternative(K, s.M) : K;
    }

    Handle<node> group_compound_rules(Handle<node> x) {
        ensure_stack_room("Rule systems");
        for (Split s; split(x, s);) {
            const Handle<node>& l2 = pattern_of(s.L);
            if (is_match(s.K)) {
                const Handle<node>& l1 = pattern_of(s.K);
                if (in_.equal_terms(l1, l2)) {
                    x = share_match(s);
                    continue;
                }
                if (var_index(in_, l2) >= 0) return x;
                if (same_head(in_, l2, l1)) {
                    Handle<node> head = in_.make_node_with_mark(l1->mark(), l1->aryty());
                    x = alternative(head_test(head, build_arg_matches(l1, s.K->arg(1))), x->arg(1));
                    continue;
                }
            } else if (is_test(s.K) && var_index(in_, l2) < 0) {
                const Handle<node>& head = pattern_of(s.K);
                if (same_head(in_, head, l2)) {
                    Handle<node> K = head_test(
                        head, turn_right(in_, alternative(s.K->arg(1), build_arg_matches(l2, s.L->arg(1)))));
                    x = s.M ? alternative(K, s.M) : K;
                    continue;
                }
            } else {
                return x;
            }
            // Different heads: no term matches both, so L may follow the group formed without it.
            if (!s.M) return x;
            return merge_alternative(s.L, group_compound_rules(alternative(s.K, s.M)));
        }
        return x;
    }

    Handle<node> group_leaf_rules(Handle<node> x) {
        ensure_stack_room("Rule systems");
        for (Split s; split(x, s) && is_match(s.K);) {
            const Handle<node>& l1 = pattern_of(s.K);
            const Handle<node>& l2 = pattern_of(s.L);
            if (in_.equal_terms(l1, l2)) {
                x = share_match(s);
                continue;
            }
            if (!s.M || unifiable(l1, l2)) return x;
            return merge_alternative(s.L, group_leaf_rules(alternative(s.K, s.M)));
        }
        return x;
    }

    Handle<node> head_test(const Handle<node>& head, const Handle<node>& k) {
        return in_.make_node(in_.mk.APPLMRK, {in_.make_node(in_.marks.test, {head}), k});
    }

    // Matches of the pattern's arguments in order 0, 1, ...: the head test pushes them argument 0 on top.
    Handle<node> build_arg_matches(const Handle<node>& p, Handle<node> k) {
        for (int i = p->aryty() - 1; i >= 0; --i) k = match_then(p->arg(i), k);
        return k;
    }

    // The moved rule lands right after the group formed without it, before the rules that followed it.
    Handle<node> merge_alternative(const Handle<node>& x, const Handle<node>& y) {
        if (rules::is_alternative(in_, y)) return alternative(y->arg(0), alternative(x, y->arg(1)));
        return alternative(y, x);
    }

    bool unifiable(const Handle<node>& l1, const Handle<node>& l2) {
        Handle<node> a = in_.copy_term(l1), b = in_.copy_term(l2);
        renumber_var_indexes(a, 0);
        renumber_var_indexes(b, 1);
        return Unifier(in_).unify(a, b);
    }

    // Index i becomes base + 2i, so that the variables of two patterns are told apart.
    void renumber_var_indexes(const Handle<node>& t, int base) {
        if (int i = var_index(in_, t); i >= 0) {
            t->arg(0) = in_.make_int(base + 2 * i);
            return;
        }
        ensure_stack_room("Patterns");
        for (int k = 0; k < in_.aryty_of(t); ++k) renumber_var_indexes(t->arg(k), base);
    }

    Interpreter& in_;
    std::vector<Handle<node>> variables_;
};

}  // namespace

int enum_rules(Interpreter& in, const Handle<node>& rs) { return number_rules(in, rs, true, "enum_rules"); }

int enum_clear(Interpreter& in, const Handle<node>& rs) { return number_rules(in, rs, false, "enum_clear"); }

Handle<node> compile_rs(Interpreter& in, const Handle<node>& rs) {
    Compiler compiler(in);
    Handle<node> compiled = compiler.convert(rs);
    if (compiled == rs) return rs;
    Handle<node>& program = compiled->arg(1)->arg(1);
    program = compiler.compile_rules(program);
    return compiled;
}

Handle<node> turn_right(Interpreter& in, const Handle<node>& t) {
    if (in.aryty_of(t) != 2) return t;
    const Handle<mark> m = t->mark();
    Handle<node> r = t;
    while (has_shape(r, m, 2)) {
        Handle<node> inner = r->arg(0);
        if (!has_shape(inner, m, 2)) {
            r = Handle<node>(r->arg(1));
            continue;
        }
        // r = m(m(a, b), c) becomes m(a, m(b, c)), the inner node reused for m(b, c).
        Handle<node> a = inner->arg(0), b = inner->arg(1), c = r->arg(1);
        inner->arg(0) = b;
        inner->arg(1) = c;
        r->arg(0) = a;
        r->arg(1) = inner;
    }
    return t;
}

extern "C" int compile_rs_fun(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!rules::has_arguments(in, count, 1, "compile_rs_fun")) return 0;
    in.set_out(compile_rs(in, in.copy_term(args[0])));
    return 1;
}

extern "C" int turn_right_fun(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!rules::has_arguments(in, count, 1, "turn_right_fun")) return 0;
    in.set_out(turn_right(in, args[0]));
    return 1;
}

}  // namespace ovr
