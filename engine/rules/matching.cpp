// Matching patterns against terms, and building the instances of right-hand sides and conditions.
#include "rule_terms.h"
#include "rules.h"

namespace ovr {
namespace {

using rules::arg_of;
using rules::is_any;
using rules::var_index;

// The argument slots of a binding array; a leaf has none.
std::span<Handle<node>> slots_of(const Handle<node>& array) {
    if (!array || array->aryty() == 0) return {};
    return {&array->args()[0], static_cast<std::size_t>(array->aryty())};
}

class Matcher {
  public:
    Matcher(Interpreter& in, std::span<Handle<node>> slots, std::vector<int>* trail)
        : in_(in),
          slots_(slots),
          trail_(trail),
          // Read once per match: no rule-module code runs while a pattern is matched.
          wildcards_(in.equal_leaf(in.value_of(in.names.skip_key), in.one_node)) {}

    bool match(const Handle<node>& pattern, const Handle<node>& subject) {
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
        for (int i = 0; i < n; ++i)
            if (!match(p->args()[i], s->args()[i])) return false;
        return true;
    }

  private:
    // TermStore::equal_leaf, with different marks and atoms, the common cases, decided in place.
    bool equal_leaf(node* s, node* p, const Handle<node>& subject, const Handle<node>& pattern) const {
        if (s != nullptr && p != nullptr) {
            const mark* m = s->mark().get();
            if (m != p->mark().get()) return false;
            if (m == in_.mk.ATOM.get() && s->aryty() == 0 && p->aryty() == 0)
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
    bool wildcards_;
};

class RhsBuilder {
  public:
    RhsBuilder(Interpreter& in, std::span<const Handle<node>> slots) : in_(in), self_(&in), slots_(slots) {}

    Handle<node> build(const Handle<node>& t) {
        if (int v = var_index(in_, t); v >= 0) return binding(v);
        if (t && t->mark() == in_.marks.quote) return quote_substitute(arg_of(t, 0));
        if (rules::is_application(in_, t)) return application(t);
        Handle<node> copy;
        if (t && t->aryty() > 0) {
            // A fresh node built argument by argument, left to right.
            copy.reset(new node(&in_, t->mark(), t->aryty()));
            copy->set_shape(t->aryty(), t->size());
            for (int i = 0; i < t->aryty(); ++i) copy->args()[i] = build(t->args()[i]);
        } else {
            copy = in_.copy_value(t);
        }
        if (in_.can_driver) in_.can_driver(&self_, &copy);
        return copy;
    }

  private:
    // A copy of the binding: the rewritten term must never share its top node with the subject, which
    // is assigned in place later. An unbound variable yields the unbound marker.
    Handle<node> binding(int v) {
        if (static_cast<std::size_t>(v) >= slots_.size()) {
            report(in_, kError, "build_rhs: variable %d outside the binding array", v);
            return in_.make_nil();
        }
        const Handle<node>& bound = slots_[v];
        return in_.copy_value(bound ? bound : in_.any_node);
    }

    // The quoted term with its variables replaced; nothing in it is executed or canonicalised.
    Handle<node> quote_substitute(const Handle<node>& t) {
        if (int v = var_index(in_, t); v >= 0) return binding(v);
        Handle<node> copy = in_.copy_value(t);
        for (int i = copy->aryty() - 1; i >= 0; --i) copy->args()[i] = quote_substitute(copy->args()[i]);
        return copy;
    }

    Handle<node> application(const Handle<node>& t) {
        Handle<node> f = build(t->arg(0));
        Handle<node> x = build(t->arg(1));
        if (Handle<node> rs = rules::rule_system_of(in_, f)) {
            applr(in_, x, rs);
            return x;
        }
        // What the evaluator cannot execute stays an application.
        Handle<node> call = in_.make_node(in_.mk.APPLMRK, {f, x});
        in_.apply(call);
        return call;
    }

    Interpreter& in_;
    Handle<Interpreter> self_;  // what the can driver receives
    std::span<const Handle<node>> slots_;
};

}  // namespace

bool match_pattern(Interpreter& in, const Handle<node>& pattern, const Handle<node>& subject,
                   std::span<Handle<node>> slots, std::vector<int>* trail) {
    return Matcher(in, slots, trail).match(pattern, subject);
}

Handle<node> do_match(Interpreter& in, const Handle<node>& pattern, const Handle<node>& subject,
                      const Handle<node>& bindings) {
    Handle<node> bound = in.copy_value(bindings);
    if (match_pattern(in, pattern, subject, slots_of(bound))) return bound;
    return in.copy_term(in.zero_node);
}

Handle<node> build_rhs(Interpreter& in, const Handle<node>& term, std::span<const Handle<node>> bindings) {
    return RhsBuilder(in, bindings).build(term);
}

extern "C" int do_match_fun(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!rules::has_arguments(in, count, 3, "do_match_fun")) return 0;
    in.set_out(do_match(in, args[0], args[1], args[2]));
    return 1;
}

extern "C" int vsc_fun(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!rules::has_arguments(in, count, 2, "vsc_fun")) return 0;
    // A private copy of the array: code run while the term is built may assign into the one given.
    Handle<node> bindings = in.copy_value(args[1]);
    in.set_out(build_rhs(in, args[0], slots_of(bindings)));
    return 1;
}

}  // namespace ovr
