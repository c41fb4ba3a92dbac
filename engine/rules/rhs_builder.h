// The builder of the instances of right-hand sides and conditions. The rule machine builds each rewrite
// with it inline, and the builder calls the can driver last, in a jump: a right-hand side that applies
// rules again then nests one frame a level, the rule machine's, and deep nesting stays within the
// processor's return predictions.
#pragma once

#include <new>
#include <span>

#include "rule_terms.h"
#include "rules.h"
#include "stack_guard.h"

namespace ovr::rules {

class RhsBuilder {
  public:
    RhsBuilder(Interpreter& in, std::span<const Handle<node>> slots)
        : in_(in), self_(Handle<Interpreter>::uncounted(&in)), slots_(slots) {}
    ~RhsBuilder() { self_.forget(); }
    RhsBuilder(const RhsBuilder&) = delete;
    RhsBuilder& operator=(const RhsBuilder&) = delete;

    // The instance of a template (see build_rhs).
    Handle<node> build(const Handle<node>& t) {
        Handle<node> instance;
        build_into(t, instance);
        return instance;
    }

    // The instance of a compound template whose new node the can driver would leave as it is, given to
    // the subject by TermStore::assign: its arguments are built apart, then the subject trades them for
    // its own, so no node is made for the instance's root. The subject's old arguments are released
    // only after the new ones are in place. False, with nothing built, for any other template; should
    // the driver come to want the root while the arguments are built, the instance is left in rewritten.
    [[gnu::always_inline]] bool assign_compound(const Handle<node>& subject, const Handle<node>& t,
                                                Handle<node>& rewritten) {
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
    // The instance of the template, made in the empty handle `to`, which is where the can driver sees it:
    // a compound's driver call is then the builder's last step, a jump, and a rewrite nested in it returns
    // straight to the builder of its parent. A variable yields a copy of its binding, here, without a call
    // of the builder for other nodes.
    [[gnu::always_inline]] void build_into(const Handle<node>& t, Handle<node>& to) {
        if (int v = var_index(var_mark(), integer_mark(), t.get()); v >= 0)
            ::new (&to) Handle<node>(binding(v));
        else
            build_term(t, to);
    }

    // Any other template node is told apart by its mark alone, read once: a quoted term, an application,
    // or anything else, which is built and passed through the can driver.
    [[gnu::noinline]] void build_term(const Handle<node>& t, Handle<node>& to) {
        if (t) {
            const mark* m = t->mark().get();
            if (m == quote_mark()) {
                ::new (&to) Handle<node>(quote_substitute(arg_of(t, 0)));
                return;
            }
            if (m == application_mark() && t->aryty() == 2) {
                ::new (&to) Handle<node>(application(t));
                return;
            }
            if (t->aryty() > 0) {
                compound(t, to);
                return;
            }
        }
        ::new (&to) Handle<node>(shallow_copy(t));
        canonicalise(to);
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

    // The can driver sees each new node where the builder makes it: in its parent's slot, or the result.
    // It is not called for a node it would leave as it is, most nodes of most right-hand sides.
    void canonicalise(Handle<node>& copy) {
        CanFunction driver = in_.can_driver;
        if (driver != nullptr && !in_.can_driver_keeps(copy->mark().get())) driver(&self_, &copy);
    }
    bool kept(mark* m) const { return in_.can_driver == nullptr || in_.can_driver_keeps(m); }

    // The arguments of a compound template, built left to right into empty handles.
    [[gnu::always_inline]] void build_arguments(const Handle<node>& t, Handle<node>* to, int aryty) {
        Level level(*this);
        for (int i = 0; i < aryty; ++i) build_into(t->args()[i], to[i]);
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

    // A fresh node in `to`, built argument by argument, left to right; the can driver is called last.
    [[gnu::always_inline]] void compound(const Handle<node>& t, Handle<node>& to) {
        const int aryty = t->aryty();
        ::new (&to) Handle<node>(in_.new_node(t->mark(), aryty));
        to->set_shape(aryty, t->size());
        // The fresh node's slots are empty: each argument is built straight into its slot. The template's
        // slots are read anew for each argument, as code run meanwhile may assign to it. Nothing but this
        // builder sees the fresh node, so its slots stay where they are.
        build_arguments(t, to->args().begin(), aryty);
        canonicalise(to);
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
                               var_index(var_mark(), integer_mark(), t->arg(1).get()) >= 0;
        Handle<node> rs = looked_up ? rule_system_of(in_, head) : Handle<node>();
        if (rs) {
            Handle<node> x = build(t->arg(1));
            applr(in_, x, rs);
            return x;
        }
        Handle<node> f = build(t->arg(0));
        Handle<node> x = build(t->arg(1));
        if (!looked_up) rs = rule_system_of(in_, f);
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

// The instance of a right-hand side for a rewrite of the subject. A compound instance whose root the
// can driver would leave as it is goes straight to the subject, as TermStore::assign would give it, and
// rewritten stays empty; any other instance is left in rewritten, the subject unchanged.
[[gnu::always_inline]] inline void build_rewrite(Interpreter& in, const Handle<node>& subject,
                                                 const Handle<node>& term,
                                                 std::span<const Handle<node>> bindings,
                                                 Handle<node>& rewritten) {
    RhsBuilder builder(in, bindings);
    if (!builder.assign_compound(subject, term, rewritten)) rewritten = builder.build(term);
}

}  // namespace ovr::rules
