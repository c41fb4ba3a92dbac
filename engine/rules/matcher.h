// The matcher of patterns against terms, shared by match_pattern and the rule machine, which keeps one
// for a whole application instead of setting one up for every match instruction.
#pragma once

#include <span>
#include <vector>

#include "rule_terms.h"
#include "stack_guard.h"

namespace ovr::rules {

class Matcher {
  public:
    // Variables bind into the slots; each index bound is pushed on the trail when there is one.
    Matcher(Interpreter& in, std::span<Handle<node>> slots, std::vector<int>* trail)
        : in_(in),
          slots_(slots),
          trail_(trail),
          atom_(in.mk.ATOM.get()),
          // Read once: no rule-module code runs while patterns are matched.
          wildcards_(switched_on(in, in.value_of(in.names.skip_key))) {}

    bool match(const Handle<node>& pattern, const Handle<node>& subject) {
        return match(pattern, subject, 0);
    }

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
    static constexpr int kLevelsPerCheck = 32;

    bool match(const Handle<node>& pattern, const Handle<node>& subject, int depth) {
        node* p = pattern.get();
        node* s = subject.get();
        if (wildcards_ && (is_any(in_, p) || is_any(in_, s))) return true;
        if (int v = var_index(in_, p); v >= 0) return bind(v, subject);
        // The head test: same mark and aryty for a compound subject, equal leaves otherwise.
        if (s != nullptr && s->aryty() > 0) {
            if (p == nullptr || p->mark().get() != s->mark().get() || p->aryty() != s->aryty()) return false;
        } else if (!equal_leaf(s, p, subject, pattern)) {
            return false;
        }
        int n = p != nullptr ? p->aryty() : 0;
        if (n == 0) return true;
        if (++depth % kLevelsPerCheck == 0) ensure_stack_room("Patterns");
        for (int i = 0; i < n; ++i)
            if (!match(p->args()[i], s->args()[i], depth)) return false;
        return true;
    }

    // TermStore::equal_leaf, with different marks and atoms, the common cases, decided in place.
    bool equal_leaf(node* s, node* p, const Handle<node>& subject, const Handle<node>& pattern) const {
        if (s != nullptr && p != nullptr) {
            const mark* m = s->mark().get();
            if (m != p->mark().get()) return false;
            if (m == atom_ && s->aryty() == 0 && p->aryty() == 0)
                return s->args()[0].raw() == p->args()[0].raw();
        }
        return in_.equal_leaf(subject, pattern);
    }

    bool bind(int v, const Handle<node>& subject) {
        if (static_cast<std::size_t>(v) >= slots_.size()) {
            report(in_, kError, "match: variable %d outside the binding array", v);
            return false;
        }
        Handle<node>& slot = slots_[v];
        if (slot && !in_.is_nil(slot) && !is_any(in_, slot.get())) return in_.equal_terms(slot, subject);
        slot = subject;
        if (trail_ != nullptr) trail_->push_back(v);
        return true;
    }

    Interpreter& in_;
    std::span<Handle<node>> slots_;
    std::vector<int>* trail_;
    const mark* atom_;
    bool wildcards_;
};

}  // namespace ovr::rules
