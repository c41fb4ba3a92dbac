// Matching patterns against terms, and building the instances of right-hand sides and conditions.
#include "matcher.h"
#include "rule_terms.h"
#include "rules.h"
#include "stack_guard.h"

namespace ovr {
namespace {

using rules::arg_of;
using rules::var_index;

// The argument slots of a binding array; a leaf has none.
std::span<Handle<node>> slots_of(const Handle<node>& array) {
    if (!array || array->aryty() == 0) return {};
    return {&array->args()[0], static_cast<std::size_t>(array->aryty())};
}

class RhsBuilder {
  public:
    RhsBuilder(Interpreter& in, std::span<const Handle<node>> slots)
        : in_(in), self_(Handle<Interpreter>::uncounted(&in)), slots_(slots) {}
    ~RhsBuilder() { self_.forget(); }
    RhsBuilder(const RhsBuilder&) = delete;
    RhsBuilder& operator=(const RhsBuilder&) = delete;

    // A variable yields a copy of its binding, here, without a call of the builder for other nodes.
    [[gnu::always_inline]] Handle<node> build(const Handle<node>& t) {
        if (int v = rules::var_index(var_mark(), integer_mark(), t.get()); v >= 0) return binding(v);
        return build_term(t);
    }

    // The instance of a compound template whose new node the can driver would leave as it is, given to
    // the subject by TermStore::assign: its arguments are built apart, then the subject trades them for
    // its own, so no node is made for the instance's root. The subject's old arguments are released
    // only after the new ones are in place. False, with nothing built, for any other template; should
    // the driver come to want the root while the arguments are built, the instance is left in rewritten.
    bool assign_compound(const Handle<node>& subject, const Handle<node>& t, Handle<node>& rewritten) {
        node* r = t.get();
        if (r == nullptr || r->aryty() == 0 || !subject) return false;
        mark* m = r->mark().get();
        if (m == var_mark() || m == quote_mark() || (m == application_mark() && r->aryty() == 2) || !kept(m))
            return false;
        // Read before the arguments are built, as in compound.
        Handle<mark> root_mark = r->mark();
        const int aryty = r->aryty(), size = r->size();
        if (aryty > HandleVector<node>::kInline) [[unlikely]]
            return assign_wide(subject, t, std::move(root_mark), aryty, size, rewritten);
        // Nearly every instance: its arguments fit the subject's inline slots and are built on the stack.
        Handle<node> args[HandleVector<node>::kInline];
        build_arguments(t, args, aryty);
        if (!kept(root_mark.get())) [[unlikely]]
            return rewrite_apart(root_mark, aryty, size, args, rewritten);
        subject->set_mark(std::move(root_mark));
        subject->set_shape(aryty, size);
        HandleVector<node>& slots = subject->args();
        if (slots.is_inline()) [[likely]]
            slots.trade_inline(args, aryty);  // the old arguments end with args
        else
            give_arguments(slots, args, aryty);
        return true;
    }

  private:
    // Any other template node is told apart by its mark alone, read once: a quoted term, an application,
    // or anything else, which is built and passed through the can driver.
    [[gnu::noinline]] Handle<node> build_term(const Handle<node>& t) {
        if (t) {
            const mark* m = t->mark().get();
            if (m == quote_mark()) return quote_substitute(arg_of(t, 0));
            if (m == application_mark() && t->aryty() == 2) return application(t);
            if (t->aryty() > 0) return compound(t);
        }
        return leaf(t);
    }

    // One level deeper into the template, which is as deep as a rule module makes it. The stack is
    // checked every so many levels: one level costs little, and the guard's reserve covers many.
    struct Level {
        static constexpr int kLevelsPerCheck = 32;  // a power of two: the test is a mask
        explicit Level(RhsBuilder& b) : depth(b.depth_) {
            if ((++depth & (kLevelsPerCheck - 1)) == 0) ensure_stack_room("Right-hand sides");
        }
        ~Level() { --depth; }
        int& depth;
    };

    // The marks that set template nodes apart, read where they are compared.
    const mark* var_mark() const { return in_.marks.var.get(); }
    const mark* quote_mark() const { return in_.marks.quote.get(); }
    const mark* application_mark() const { return in_.mk.APPLMRK.get(); }
    const mark* integer_mark() const { return in_.mk.INTEGER.get(); }

    // The can driver sees each new node where the builder returns it: in its parent's slot, or the result.
    // It is not called for a node it would leave as it is, most nodes of most right-hand sides.
    void canonicalise(Handle<node>& copy) {
        CanFunction driver = in_.can_driver;
        if (driver != nullptr && !in_.can_driver_keeps(copy->mark().get())) driver(&self_, &copy);
    }
    bool kept(mark* m) const { return in_.can_driver == nullptr || in_.can_driver_keeps(m); }

    // The arguments of a compound template, built left to right into empty handles.
    void build_arguments(const Handle<node>& t, Handle<node>* to, int aryty) {
        Level level(*this);
        for (int i = 0; i < aryty; ++i) ::new (&to[i]) Handle<node>(build(t->args()[i]));
    }

    // assign_compound for a template wider than a node's inline slots.
    [[gnu::noinline]] bool assign_wide(const Handle<node>& subject, const Handle<node>& t,
                                       Handle<mark> root_mark, int aryty, int size, Handle<node>& rewritten) {
        HandleVector<node> args(aryty);
        build_arguments(t, args.begin(), aryty);
        if (!kept(root_mark.get())) [[unlikely]] {
            rewritten = in_.new_node(root_mark, aryty);
            rewritten->set_shape(aryty, size);
            swap(rewritten->args(), args);
            canonicalise(rewritten);
            return true;
        }
        subject->set_mark(std::move(root_mark));
        subject->set_shape(aryty, size);
        swap(subject->args(), args);  // the old arguments end with args
        return true;
    }

    // The built arguments, at most a node's inline slots, become those of a new node, which goes
    // through the can driver.
    [[gnu::noinline]] bool rewrite_apart(const Handle<mark>& root_mark, int aryty, int size,
                                         Handle<node> (&args)[HandleVector<node>::kInline],
                                         Handle<node>& rewritten) {
        rewritten = in_.new_node(root_mark, aryty);
        rewritten->set_shape(aryty, size);
        rewritten->args().trade_inline(args, aryty);
        canonicalise(rewritten);
        return true;
    }

    // A subject whose slots lie outside it takes the built arguments into a new vector; its old ones are
    // released once it holds them.
    [[gnu::noinline]] static void give_arguments(HandleVector<node>& slots, Handle<node>* args, int aryty) {
        HandleVector<node> given(aryty);
        for (int i = 0; i < aryty; ++i) given[i].swap(args[i]);
        swap(slots, given);
    }

    // A fresh node built argument by argument, left to right.
    Handle<node> compound(const Handle<node>& t) {
        const int aryty = t->aryty();
        Handle<node> copy = in_.new_node(t->mark(), aryty);
        copy->set_shape(aryty, t->size());
        {
            Level level(*this);
            // The fresh node's slots are empty: each argument is built straight into its slot. The
            // template's slots are read anew for each argument, as code run meanwhile may assign to it.
            Handle<node>* to = copy->args().begin();
            for (int i = 0; i < aryty; ++i) ::new (&to[i]) Handle<node>(build(t->args()[i]));
        }
        canonicalise(copy);
        return copy;
    }

    Handle<node> leaf(const Handle<node>& t) {
        Handle<node> copy = shallow_copy(t);
        canonicalise(copy);
        return copy;
    }
    // Interpreter::copy_value: a new node with the same mark, shape and argument handles.
    Handle<node> shallow_copy(const Handle<node>& t) { return t ? in_.copy_node(t) : in_.make_nil(); }

    // A copy of the binding: the rewritten term must never share its top node with the subject, which
    // is assigned in place later. An unbound variable yields the unbound marker.
    [[gnu::always_inline]] Handle<node> binding(int v) {
        if (static_cast<std::size_t>(v) >= slots_.size()) [[unlikely]] {
            report(in_, kError, "build_rhs: variable %d outside the binding array", v);
            return in_.make_nil();
        }
        if (const Handle<node>& bound = slots_[v]) return in_.copy_node(bound);
        return shallow_copy(in_.any_node);
    }

    // The quoted term with its variables replaced; nothing in it is executed or canonicalised.
    [[gnu::noinline]] Handle<node> quote_substitute(const Handle<node>& t) {
        if (int v = var_index(in_, t); v >= 0) return binding(v);
        if (in_.aryty_of(t) > 0) ensure_stack_room("Quoted terms");
        Handle<node> copy = shallow_copy(t);
        for (int i = copy->aryty() - 1; i >= 0; --i) copy->args()[i] = quote_substitute(copy->args()[i]);
        return copy;
    }

    [[gnu::noinline]] Handle<node> application(const Handle<node>& t) {
        Level level(*this);
        // A leaf the can driver keeps applied to a variable, the usual application: the leaf's copy would
        // only be looked up and dropped unseen, and copying the binding runs no code that could change the
        // leaf meanwhile, so the rule system is looked up through the template's leaf itself.
        const Handle<node>& head = t->arg(0);
        const bool looked_up = head && head->aryty() == 0 && kept(head->mark().get()) &&
                               rules::var_index(var_mark(), integer_mark(), t->arg(1).get()) >= 0;
        Handle<node> rs = looked_up ? rules::rule_system_of(in_, head) : Handle<node>();
        if (rs) {
            Handle<node> x = build(t->arg(1));
            applr(in_, x, rs);
            return x;
        }
        Handle<node> f = build(t->arg(0));
        Handle<node> x = build(t->arg(1));
        if (!looked_up) rs = rules::rule_system_of(in_, f);
        if (rs) {
            applr(in_, x, rs);
            return x;
        }
        // What the evaluator cannot execute stays an application.
        Handle<node> call = in_.make_node(in_.mk.APPLMRK, {f, x});
        in_.apply(call);
        return call;
    }

    Interpreter& in_;
    // What the can driver receives. It takes no count: whoever called the builder holds the Interpreter.
    Handle<Interpreter> self_;
    std::span<const Handle<node>> slots_;
    int depth_ = 0;
};

}  // namespace

bool match_pattern(Interpreter& in, const Handle<node>& pattern, const Handle<node>& subject,
                   std::span<Handle<node>> slots, std::vector<int>* trail) {
    return rules::Matcher(in, slots, trail).match(pattern, subject);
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

void build_rewrite(Interpreter& in, const Handle<node>& subject, const Handle<node>& term,
                   std::span<const Handle<node>> bindings, Handle<node>& rewritten) {
    RhsBuilder builder(in, bindings);
    if (!builder.assign_compound(subject, term, rewritten)) rewritten = builder.build(term);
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
