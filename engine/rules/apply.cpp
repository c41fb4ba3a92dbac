// Application of rule systems: compilation on first use, the backtracking machine that runs a matching
// program on a term, and the trace around it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "matcher.h"
#include "printer.h"
#include "rule_terms.h"
#include "rules.h"
#include "stack_guard.h"
#include "trace.h"

namespace ovr {
namespace {

using rules::arg_of;

// A node of the subject stack: the sub-terms still to be matched, the top one first. A cell borrows the
// handle it designates (the subject's, or an argument slot of a node above it in the term): while only
// matching runs nothing changes the term, so no count is taken. Code that can change it, a condition,
// first pins every borrowed handle (RuleMachine::pin_cells).
struct SubjectCell {
    const Handle<node>* subject;
    int next;
};

// A pending alternative: the program to try and the machine state to try it in.
struct Choice {
    node* program;
    int top;
    std::size_t cells, trail;
};

// The stacks of the rule machines of one thread. A machine started while another one builds a
// right-hand side uses the part above the outer one's and hands it back when it ends, so the stacks
// grow once and are reused by every application; machines refer to their entries by index only.
struct MachineStacks {
    std::vector<SubjectCell> cells;
    std::vector<Choice> choices;
    std::vector<int> trail;  // indexes of the binding slots bound, undone on backtracking
    std::deque<Handle<node>> pins;  // counted copies that pinned cells designate; a deque never moves them
};
thread_local MachineStacks thread_stacks;

// The binding slots of one application, in place for the usual few variables. Only the slots in use
// are made and released: an application pays for its own variables, not for the spare room.
class BindingSlots {
  public:
    explicit BindingSlots(int n) {
        std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
        if (count > kInPlace) {
            heap_.resize(count);
            slots_ = heap_;
        } else {
            std::uninitialized_value_construct_n(in_place(), count);
            slots_ = std::span(in_place(), count);
        }
    }
    ~BindingSlots() {
        if (heap_.empty()) std::destroy(slots_.begin(), slots_.end());
    }
    BindingSlots(const BindingSlots&) = delete;
    BindingSlots& operator=(const BindingSlots&) = delete;
    std::span<Handle<node>> slots() const { return slots_; }

  private:
    static constexpr std::size_t kInPlace = 8;
    Handle<node>* in_place() { return reinterpret_cast<Handle<node>*>(in_place_); }
    alignas(Handle<node>) std::byte in_place_[kInPlace * sizeof(Handle<node>)];
    std::vector<Handle<node>> heap_;
    std::span<Handle<node>> slots_;
};

// Drops the entries a machine pushed above its base; the entries are plain values.
template <class Stack>
void truncate(Stack& stack, std::size_t base) {
    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(base), stack.end());
}

// Runs a program of ADD, match, test, If and rewrite instructions on a term. The first alternative of
// an ADD is tried first; a failing instruction goes back to the latest pending alternative, undoing the
// bindings made since; the first rewrite reached ends the run.
class RuleMachine {
  public:
    RuleMachine(Interpreter& in, int variables)
        : in_(in),
          stacks_(thread_stacks),
          slots_(variables),
          matcher_(in, slots_.slots(), &stacks_.trail),
          cells_base_(stacks_.cells.size()),
          choices_base_(stacks_.choices.size()),
          trail_base_(stacks_.trail.size()),
          pinned_up_to_(cells_base_) {}
    ~RuleMachine() {
        truncate(stacks_.cells, cells_base_);
        truncate(stacks_.choices, choices_base_);
        truncate(stacks_.trail, trail_base_);
        if (pins_base_) stacks_.pins.resize(*pins_base_);
    }
    RuleMachine(const RuleMachine&) = delete;
    RuleMachine& operator=(const RuleMachine&) = delete;

    // True with the instance of the right-hand side of the rule that applied; false when none did.
    bool run(node* program, const Handle<node>& term, Handle<node>& rewritten) {
        int top = push(term, -1);
        for (node* p = program;;) {
            const mark* m = p != nullptr ? p->mark().get() : nullptr;
            bool binary = p != nullptr && p->aryty() == 2;
            if (binary && m == in_.marks.ADD.get()) {
                stacks_.choices.push_back(
                    {p->args()[1].get(), top, stacks_.cells.size(), stacks_.trail.size()});
                p = p->args()[0].get();
                continue;
            }
            if (binary && m == in_.mk.APPLMRK.get()) {
                if (step(p->args()[0].get(), top)) {
                    p = p->args()[1].get();
                    continue;
                }
            } else if (binary && m == in_.marks.rewrite.get()) {
                rewritten = rewrite(p);
                return true;
            } else if (binary && holds(p->args()[0])) {  // any other instruction is a condition If(c, k)
                p = p->args()[1].get();
                continue;
            }
            if (!backtrack(p, top)) return false;
        }
    }

  private:
    int push(const Handle<node>& subject, int next) {
        stacks_.cells.push_back({&subject, next});
        return static_cast<int>(stacks_.cells.size()) - 1;
    }

    // A condition may assign to nodes of the subject, which would drop or move the handles that cells
    // borrow. Each cell not pinned yet gets a counted copy of its handle to designate instead, so it
    // goes on matching the node it designated, as a counted cell would.
    void pin_cells() {
        // Machines started meanwhile have handed their pins back, so the pins above this size are ours.
        if (!pins_base_) pins_base_ = stacks_.pins.size();
        for (std::size_t i = pinned_up_to_; i < stacks_.cells.size(); ++i) {
            stacks_.pins.push_back(*stacks_.cells[i].subject);
            stacks_.cells[i].subject = &stacks_.pins.back();
        }
        pinned_up_to_ = stacks_.cells.size();
    }

    // match(pattern) pops the top subject when the pattern matches it; test(head) replaces a top
    // subject of that head by its arguments, argument 0 on top.
    bool step(node* instruction, int& top) {
        if (top < 0 || instruction == nullptr || instruction->aryty() == 0) return false;
        const Handle<node>& subject = *stacks_.cells[top].subject;
        int rest = stacks_.cells[top].next;
        if (instruction->mark() == in_.marks.match) {
            if (!matcher_.match(instruction->args()[0], subject)) return false;
            top = rest;
            return true;
        }
        if (!same_head(in_, instruction->args()[0], subject)) return false;
        node* s = subject.get();  // pushing may move the cells, never the node
        top = rest;
        for (int i = in_.aryty_of(subject) - 1; i >= 0; --i) top = push(s->args()[i], top);
        return true;
    }

    bool holds(const Handle<node>& condition) {
        pin_cells();
        return !rules::is_zero(in_, build_rhs(in_, condition, slots_.slots()));
    }

    Handle<node> rewrite(node* p) {
        in_.rule_number = rules::small_int_or(in_, p->args()[1], 0);
        if (in_.trace_flag) rules::trace_rule(in_, in_.rule_number);
        Handle<node> rewritten = build_rhs(in_, p->args()[0], slots_.slots());
        if (in_.trace_flag) rules::trace_new_term(in_, rewritten);
        return rewritten;
    }

    bool backtrack(node*& p, int& top) {
        if (stacks_.choices.size() == choices_base_) return false;
        Choice choice = stacks_.choices.back();
        stacks_.choices.pop_back();
        for (std::span<Handle<node>> slots = slots_.slots(); stacks_.trail.size() > choice.trail;) {
            slots[stacks_.trail.back()].release();
            stacks_.trail.pop_back();
        }
        stacks_.cells.resize(choice.cells);
        pinned_up_to_ = std::min(pinned_up_to_, choice.cells);
        p = choice.program;
        top = choice.top;
        return true;
    }

    Interpreter& in_;
    MachineStacks& stacks_;  // looked up once: a thread-local access costs a call in a shared library
    BindingSlots slots_;
    rules::Matcher matcher_;  // binds into slots_ and onto the trail
    std::size_t cells_base_, choices_base_, trail_base_;
    std::optional<std::size_t> pins_base_;  // known once this machine pins a cell
    std::size_t pinned_up_to_;  // the cells below are pinned
};

// TermStore::assign of the rewritten term to the subject. A rewritten node that nothing else holds hands
// its argument handles over instead of having them copied; the subject's old arguments are released
// only after the new ones are in place, as they may be the very nodes the rewritten term is made of.
void take_contents(Interpreter& in, const Handle<node>& subject, Handle<node> rewritten) {
    if (!subject || !rewritten || rewritten->count != 1) {
        in.assign(subject, rewritten);
        return;
    }
    HandleVector<node>& from = rewritten->args();
    HandleVector<node>& to = subject->args();
    int n = from.count();
    if (n > HandleVector<node>::kInline || to.count() > HandleVector<node>::kInline) {
        in.assign(subject, rewritten);
        return;
    }
    std::array<Handle<node>, HandleVector<node>::kInline> old;
    for (int i = 0; i < to.count(); ++i) old[i] = std::move(to[i]);
    if (to.count() != n) to.resize(n);  // emptied already: a vector of the right size needs no new one
    for (int i = 0; i < n; ++i) to[i] = std::move(from[i]);
    subject->set_mark(rewritten->mark());
    subject->set_shape(rewritten->aryty(), rewritten->size());
}

// Compiles a copy of the source with its rules numbered; empty when it is no rule system.
Handle<node> compile_source(Interpreter& in, const Handle<node>& source) {
    Handle<node> work = in.copy_term(source);
    if (!enum_rules(in, work)) return {};
    Handle<node> compiled = compile_rs(in, work);
    enum_clear(in, work);
    if (!in.equal_leaf(arg_of(compiled, 0), in.Rs_atom_node)) return {};
    return compiled;
}

}  // namespace

int ensure_compiled(Interpreter& in, const Handle<node>& rs) {
    if (rs && rs->mark() == in.marks.compiled_rs) {
        if (rs->aryty() < 2) return 0;
        if (rs->arg(1) && !in.is_nil(rs->arg(1))) return 1;
        Handle<node> compiled = compile_source(in, rs->arg(0));
        if (!compiled) return 0;
        rs->arg(1) = compiled;
        return 1;
    }
    Handle<node> compiled = compile_source(in, rs);
    if (!compiled) return 0;
    // The term that held the source now holds the compiled system, so it is compiled only once.
    Handle<node> holder = in.make_node_with_mark(in.marks.compiled_rs, 20);
    holder->arg(0) = in.copy_value(rs);
    holder->arg(1) = compiled;
    in.assign(rs, holder);
    return 1;
}

int run_rule_program(Interpreter& in, const Handle<node>& term, const Handle<node>& compiled) {
    in.rule_number = 0;
    // Both held: the caller's handles may lie in nodes that conditions and right-hand sides assign to.
    Handle<node> subject = term;
    Handle<node> program = arg_of(compiled, 1);
    Handle<node> body = arg_of(program, 1);
    Handle<node> rewritten;
    bool applied = false;
    if (body && !in.is_nil(body)) {
        RuleMachine machine(in, in.aryty_of(arg_of(program, 0)));
        applied = machine.run(body.get(), subject, rewritten);
    }
    if (applied) take_contents(in, subject, std::move(rewritten));
    // yes never holds the one or zero node itself: assigning to yes would change $_one or $_zero. A
    // number node that only yes holds is changed in place, as nothing else can see it change.
    Handle<node>& yes = in.name_slot_of(in.yes_ref);
    const Handle<node>& answer = applied ? in.one_node : in.zero_node;
    if (yes && yes->count == 1 && in.is_small_int(yes) && in.is_small_int(answer)) {
        if (yes->args()[0].raw() != answer->args()[0].raw()) in.assign(yes, answer);
    } else {
        yes = in.copy_term(answer);
    }
    return 1;
}

int applr(Interpreter& in, const Handle<node>& term, const Handle<node>& rs) {
    if (in.timed_out()) throw kTimeOutCode;
    ensure_stack_room("Rule systems");
    if (!term) {
        report(in, kError, "applr: no term");
        return 0;
    }
    rules::TraceScope scope(in);
    if (in.traced_count > 0 && !rules::is_zero(in, in.value_of(in.get_name("indprn")))) {
        if (Handle<StringCell> name = rs_display_name(in, rs)) {
            in.trace_flag = 1;
            in.trace_name = name;
            in.traced_rs = rs;
            rules::trace_application(in, term);
        }
    }
    if (!ensure_compiled(in, rs)) {
        report(in, kError, "applr: not rs!\n");
        return 0;
    }
    if (!in.trace_flag) return run_rule_program(in, term, rs->arg(1));
    in.trace_indent += 2;
    run_rule_program(in, term, rs->arg(1));
    rules::trace_pause(in);
    in.trace_indent -= 2;
    if (rules::is_zero(in, in.name_slot_of(in.yes_ref))) {
        rules::trace_not_applicable(in);
        rules::trace_pause(in);
    }
    return 1;
}

int Interpreter::call_procedure(const Handle<node>& term, const Handle<node>& rule_system) {
    return applr(*this, term, rule_system);
}

extern "C" int applr_fun(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!rules::has_arguments(in, count, 2, "applr_fun")) return 0;
    return applr(in, args[0], args[1]);
}

}  // namespace ovr
