// The matcher of patterns against terms, shared by match_pattern and the rule machine, which keeps one
// for a whole application instead of setting one up for every match instruction.
#pragma once

#include <span>

#include "rule_terms.h"
#include "stack_guard.h"

namespace ovr::rules {

// Trail is any stack of binding indexes with push_back.
template <class Trail>
class Matcher {
  public:
    // Variables bind into the slots; each index bound is pushed on the trail when there is one.
    Matcher(Interpreter& in, std::span<Handle<node>> slots, Trail* trail = nullptr)
        : in_(in),
          slots_(slots),
          trail_(trail),
          atom_(in.mk.ATOM.get()),
          integer_(in.mk.INTEGER.get()),
          var_(in.marks.var.get()),
          // Read once: no rule-module code runs while patterns are matched.
          wildcards_(switched_on(in, in.value_of(in.names.skip_key))) {}

    bool match(const Handle<node>& pattern, const Handle<node>& subject) {
        // A variable first, without a call: most match instructions of compiled rules bind one.
        if (!wildcards_)
            if (int v = var_index(var_, integer_, pattern.get()); v >= 0) return bind(v, subject, 0);
        return match(pattern, subject, 0);
    }
    // The trail of the matches that follow; null when their bindings need no undoing.
    void set_trail(Trail* trail) { trail_ = trail; }

  private:
    // TermStore::equal_leaf with the one term, the usual cases (unset, small integers) decided in place.
    static bool switched_on(Interpreter& in, const Handle<node>& key) {
        const Handle<node>& one = in.one_node;
        if (!key || !one || key->mark().get() != one->mark().get()) return false;
        int k = small_int_or(in, key, -1), o = small_int_or(in, one, -2);
        if (k >= 0 && o >= 0) return k == o;
        return in.equal_leaf(key, one);
    }

    // The stack is checked every so many levels of the pattern: one level costs little, and the
    // guard's reserve covers many.
    static constexpr int kLevelsPerCheck = 32;  // a power of two: the test is a mask

    bool match(const Handle<node>& pattern, const Handle<node>& subject, int depth) {
        node* p = pattern.get();
        node* s = subject.get();
        if (wildcards_ && (is_any(in_, p) || is_any(in_, s))) return true;
        if (int v = var_index(var_, integer_, p); v >= 0) return bind(v, subject, depth);
        // The head test: same mark and aryty for a compound subject, equal leaves otherwise.
        if (s != nullptr && s->aryty() > 0) {
            if (p == nullptr || p->mark().get() != s->mark().get() || p->aryty() != s->aryty()) return false;
        } else if (!equal_leaf(s, p, subject, pattern)) {
            return false;
        }
        int n = p != nullptr ? p->aryty() : 0;
        if (n == 0) return true;
        if ((++depth & (kLevelsPerCheck - 1)) == 0) ensure_stack_room("Patterns");
        for (int i = 0; i < n; ++i)
            if (!match(p->args()[i], s->args()[i], depth)) return false;
        return true;
    }

    // TermStore::equal_leaf, with different marks, atoms and small integers, the common cases, decided
    // in place.
    bool equal_leaf(node* s, node* p, const Handle<node>& subject, const Handle<node>& pattern) const {
        if (s != nullptr && p != nullptr) {
            const mark* m = s->mark().get();
            if (m != p->mark().get()) return false;
            if (s->aryty() == 0 && p->aryty() == 0) {
                if (m == atom_) return s->args()[0].raw() == p->args()[0].raw();
                if (m == integer_ && s->size() == 4 && p->size() == 4)
                    return static_cast<const IntCell*>(s->args()[0].raw())->value ==
                           static_cast<const IntCell*>(p->args()[0].raw())->value;
            }
        }
        return in_.equal_leaf(subject, pattern);
    }

    // TermStore::equal_terms, for a variable bound again: a node equals itself, leaves are compared as
    // in matching, and the stack is checked as in matching.
    [[gnu::noinline]] bool equal_terms(const Handle<node>& a, const Handle<node>& b, int depth) {
        node* x = a.get();
        node* y = b.get();
        if (x == y) return true;
        if (x == nullptr || y == nullptr) return false;
        if (x->mark().get() != y->mark().get() || x->aryty() != y->aryty() || x->size() != y->size())
            return false;
        int n = x->aryty();
        if (n == 0) return equal_leaf(x, y, a, b);
        if ((++depth & (kLevelsPerCheck - 1)) == 0) ensure_stack_room("Patterns");
        for (int i = 0; i < n; ++i)
            if (!equal_terms(x->args()[i], y->args()[i], depth)) return false;
        return true;
    }

    bool bind(int v, const Handle<node>& subject, int depth) {
        if (static_cast<std::size_t>(v) >= slots_.size()) {
            report(in_, kError, "match: variable %d outside the binding array", v);
            return false;
        }
        Handle<node>& slot = slots_[v];
        if (slot.empty()) {
            slot = subject;  // the usual first binding: the slot is empty, so nothing is released
        } else {
            if (slot && !in_.is_nil(slot) && !is_any(in_, slot.get())) return equal_terms(slot, subject, depth);
            slot = subject;
        }
        if (trail_ != nullptr) trail_->push_back(v);
        return true;
    }

    Interpreter& in_;
    std::span<Handle<node>> slots_;
    Trail* trail_;
    const mark* atom_;
    const mark* integer_;
    const mark* var_;
    bool wildcards_;
};

}  // namespace ovr::rules
