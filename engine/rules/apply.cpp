// Application of rule systems: compilation on first use, the backtracking machine that runs a matching
// program on a term, and the trace around it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "matcher.h"
#include "printer.h"
#include "rhs_builder.h"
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

// A stack of plain values that machines cut back to their base by index. Its storage only grows, so
// after the first applications pushing costs one comparison and cutting back one store.
template <class T>
class ValueStack {
  public:
    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    void push_back(const T& value) {
        if (size_ == capacity_) grow();
        data_[size_++] = value;
    }
    // n entries past the end, uninitialized, for the caller to fill.
    T* extend(std::size_t n) {
        while (size_ + n > capacity_) grow();
        T* added = data_ + size_;
        size_ += n;
        return added;
    }
    void pop_back() { --size_; }
    void cut_to(std::size_t size) { size_ = size; }

  private:
    [[gnu::noinline]] void grow() {
        storage_.resize(storage_.empty() ? 64 : 2 * storage_.size());
        data_ = storage_.data();
        capacity_ = storage_.size();
    }

    std::vector<T> storage_;  // its size is the capacity; the entries past size_ are stale
    // The storage's data and size, kept beside it so that a push reads no vector.
    T* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
};

// The counted copies of the handles that pinned cells designate instead of the slots they borrowed. A
// pinned cell points at its copy here; when the storage moves as it grows, every cell that pointed into
// it is pointed into the new storage, so the copies need no storage of their own that never moves.
class PinStack {
  public:
    std::size_t size() const { return pins_.size(); }
    // The cell goes on designating the node it designated, through a counted copy of its handle.
    void pin(SubjectCell& cell, ValueStack<SubjectCell>& cells) {
        if (pins_.size() == pins_.capacity()) grow(cells);
        pins_.push_back(*cell.subject);
        cell.subject = &pins_.back();
    }
    void cut_to(std::size_t size) {
        while (pins_.size() > size) pins_.pop_back();
    }

  private:
    [[gnu::noinline]] void grow(ValueStack<SubjectCell>& cells) {
        const auto old = reinterpret_cast<std::uintptr_t>(pins_.data());
        const std::size_t count = pins_.size();
        pins_.reserve(std::max<std::size_t>(64, 2 * pins_.capacity()));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto at = reinterpret_cast<std::uintptr_t>(cells[i].subject);
            if (at >= old && at < old + count * sizeof(Handle<node>))
                cells[i].subject = pins_.data() + (at - old) / sizeof(Handle<node>);
        }
    }

    std::vector<Handle<node>> pins_;
};

}  // namespace

// The stacks of the rule machines of one Interpreter. A machine started while another one builds a
// right-hand side uses the part above the outer one's and hands it back when it ends, so the stacks
// grow once and are reused by every application; machines refer to their entries by index only.
struct MachineStacks : RefCounted {
    ValueStack<SubjectCell> cells;
    ValueStack<Choice> choices;
    ValueStack<int> trail;  // indexes of the binding slots bound, undone on backtracking
    PinStack pins;
};

namespace {

[[gnu::noinline]] MachineStacks& make_stacks(Interpreter& in) {
    in.rule_stacks = Handle<MachineStacks>(new MachineStacks());
    return *in.rule_stacks;
}

// The Interpreter's stacks, made by its first application.
inline MachineStacks& stacks_of(Interpreter& in) {
    if (MachineStacks* stacks = in.rule_stacks.get()) return *stacks;
    return make_stacks(in);
}

// The binding slots of one application, in place for the usual few variables. The room in place is
// emptied whole, in a few stores of a size known at compile time rather than a call sized at run time;
// only the slots in use are released.
class BindingSlots {
  public:
    explicit BindingSlots(int n) {
        std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
        if (count > kInPlace) {
            heap_ = std::make_unique<Handle<node>[]>(count);
            slots_ = std::span(heap_.get(), count);
        } else {
            std::uninitialized_value_construct_n(in_place(), kInPlace);
            slots_ = std::span(in_place(), count);
        }
    }
    ~BindingSlots() {
        if (!heap_) std::destroy(slots_.begin(), slots_.end());
    }
    BindingSlots(const BindingSlots&) = delete;
    BindingSlots& operator=(const BindingSlots&) = delete;
    std::span<Handle<node>> slots() const { return slots_; }

  private:
    static constexpr std::size_t kInPlace = 8;
    Handle<node>* in_place() { return reinterpret_cast<Handle<node>*>(in_place_); }
    alignas(Handle<node>) std::byte in_place_[kInPlace * sizeof(Handle<node>)];
    std::unique_ptr<Handle<node>[]> heap_;
    std::span<Handle<node>> slots_;
};

// Runs a program of ADD, match, test, If and rewrite instructions on a term. The first alternative of
// an ADD is tried first; a failing instruction goes back to the latest pending alternative, undoing the
// bindings made since; the first rewrite reached ends the run.
class RuleMachine {
  public:
    RuleMachine(Interpreter& in, MachineStacks& stacks, int variables)
        : in_(in),
          stacks_(stacks),
          slots_(variables),
          matcher_(in, slots_.slots()),
          match_(in.marks.match.get()),
          cells_base_(stacks_.cells.size()),
          choices_base_(stacks_.choices.size()),
          trail_base_(stacks_.trail.size()),
          pinned_up_to_(cells_base_) {}
    ~RuleMachine() {
        stacks_.cells.cut_to(cells_base_);
        stacks_.choices.cut_to(choices_base_);
        stacks_.trail.cut_to(trail_base_);
        if (pins_base_ != kNoPins) stacks_.pins.cut_to(pins_base_);
    }
    RuleMachine(const RuleMachine&) = delete;
    RuleMachine& operator=(const RuleMachine&) = delete;

    // True when a rule applied, with the instance of its right-hand side, or with an empty handle when
    // the instance was given to the term already; false when none applied.
    bool run(node* program, const Handle<node>& term, Handle<node>& rewritten) {
        // The instruction marks, read once: every step compares its instruction's mark with them.
        const mark* add = in_.marks.ADD.get();
        const mark* then = in_.mk.APPLMRK.get();
        const mark* rewrite_mark = in_.marks.rewrite.get();
        int top = push(term, -1);
        // The choice of an ADD whose first alternative starts with a step is pushed only once that
        // step passed: it often fails at once, and then the second alternative follows with nothing
        // pushed or popped.
        Choice deferred;  // its other fields are set whenever its program is
        deferred.program = nullptr;
        for (node* p = program;;) {
            if (p != nullptr && p->aryty() == 2) {
                const mark* m = p->mark().get();
                if (m == then) {
                    if (step(p->args()[0].get(), top)) {
                        if (deferred.program != nullptr) {
                            stacks_.choices.push_back(deferred);
                            deferred.program = nullptr;
                        }
                        p = p->args()[1].get();
                        continue;
                    }
                    if (deferred.program != nullptr) {
                        // A failed step pushed no subject: only the bindings it made are undone.
                        unbind_to(deferred.trail);
                        if (stacks_.choices.size() == choices_base_) matcher_.set_trail(nullptr);
                        p = deferred.program;
                        deferred.program = nullptr;
                        continue;
                    }
                } else if (m == add) {
                    Choice choice{p->args()[1].get(), top, stacks_.cells.size(), stacks_.trail.size()};
                    matcher_.set_trail(&stacks_.trail);
                    p = p->args()[0].get();
                    if (choice.program != nullptr && p != nullptr && p->aryty() == 2 &&
                        p->mark().get() == then)
                        deferred = choice;
                    else
                        stacks_.choices.push_back(choice);
                    continue;
                } else if (m == rewrite_mark) {
                    rewrite(p, term, rewritten);
                    return true;
                } else if (holds(p->args()[0])) {  // any other instruction is a condition If(c, k)
                    p = p->args()[1].get();
                    continue;
                }
            }
            if (!backtrack(p, top)) return false;
        }
    }

  private:
    static constexpr std::size_t kNoPins = ~std::size_t{0};

    int push(const Handle<node>& subject, int next) {
        stacks_.cells.push_back({&subject, next});
        return static_cast<int>(stacks_.cells.size()) - 1;
    }

    // A condition may assign to nodes of the subject, which would drop or move the handles that cells
    // borrow. Each cell not pinned yet gets a counted copy of its handle to designate instead, so it
    // goes on matching the node it designated, as a counted cell would.
    void pin_cells() {
        // Machines started meanwhile have handed their pins back, so the pins above this size are ours.
        if (pins_base_ == kNoPins) pins_base_ = stacks_.pins.size();
        for (std::size_t i = pinned_up_to_; i < stacks_.cells.size(); ++i)
            stacks_.pins.pin(stacks_.cells[i], stacks_.cells);
        pinned_up_to_ = stacks_.cells.size();
    }

    // match(pattern) pops the top subject when the pattern matches it; test(head) replaces a top
    // subject of that head by its arguments, argument 0 on top.
    bool step(node* instruction, int& top) {
        if (top < 0 || instruction == nullptr || instruction->aryty() == 0) return false;
        const Handle<node>& subject = *stacks_.cells[top].subject;
        int rest = stacks_.cells[top].next;
        const Handle<node>& pattern = instruction->args()[0];
        if (instruction->mark().get() == match_) {
            if (!matcher_.match(pattern, subject)) return false;
            top = rest;
            return true;
        }
        node* s = subject.get();  // pushing may move the cells, never the node
        if (!same_head(pattern, s, subject)) return false;
        // The arguments go on the stack in one piece, the last lowest, each cell linked to the one below; an
        // empty slot passed as an empty head has none.
        int n = s != nullptr ? s->aryty() : 0;
        int base = static_cast<int>(stacks_.cells.size());
        if (n == 0) {
            top = rest;
            return true;
        }
        SubjectCell* cells = stacks_.cells.extend(static_cast<std::size_t>(n));
        const Handle<node>* last = &s->args()[n - 1];
        cells[0] = {last, rest};
        for (int i = 1; i < n; ++i) cells[i] = {last - i, base + i - 1};
        top = base + n - 1;
        return true;
    }

    // The head test: the same mark and aryty for a compound head, an equal leaf otherwise.
    bool same_head(const Handle<node>& head, node* s, const Handle<node>& subject) const {
        node* h = head.get();
        if (h != nullptr && h->aryty() > 0)
            return s != nullptr && h->mark().get() == s->mark().get() && h->aryty() == s->aryty();
        return in_.equal_leaf(head, subject);
    }

    bool holds(const Handle<node>& condition) {
        pin_cells();
        return !rules::is_zero(in_, build_rhs(in_, condition, slots_.slots()));
    }

    // Untraced, a compound instance goes straight to the subject; any other is left in rewritten.
    void rewrite(node* p, const Handle<node>& subject, Handle<node>& rewritten) {
        in_.rule_number = rules::small_int_or(in_, p->args()[1], 0);
        const Handle<node>& rhs = p->args()[0];
        if (!in_.trace_flag) {
            rules::build_rewrite(in_, subject, rhs, slots_.slots(), rewritten);
            return;
        }
        rules::trace_rule(in_, in_.rule_number);
        rewritten = build_rhs(in_, rhs, slots_.slots());
        rules::trace_new_term(in_, rewritten);
    }

    // Goes back to the latest pending choice, undoing the bindings and subjects made since.
    bool backtrack(node*& p, int& top) {
        if (stacks_.choices.size() == choices_base_) return false;
        Choice choice = stacks_.choices.back();
        stacks_.choices.pop_back();
        if (stacks_.choices.size() == choices_base_) matcher_.set_trail(nullptr);
        unbind_to(choice.trail);
        stacks_.cells.cut_to(choice.cells);
        pinned_up_to_ = std::min(pinned_up_to_, choice.cells);
        p = choice.program;
        top = choice.top;
        return true;
    }

    void unbind_to(std::size_t trail) {
        for (std::span<Handle<node>> slots = slots_.slots(); stacks_.trail.size() > trail;) {
            slots[stacks_.trail.back()].release();
            stacks_.trail.pop_back();
        }
    }

    Interpreter& in_;
    MachineStacks& stacks_;
    BindingSlots slots_;
    // Binds into slots_, and onto the trail only while an alternative is pending: a binding made
    // under none is never undone by backtracking.
    rules::Matcher<ValueStack<int>> matcher_;
    const mark* match_;  // the match instruction's mark; any other step is a head test
    std::size_t cells_base_, choices_base_, trail_base_;
    std::size_t pins_base_ = kNoPins;  // known once this machine pins a cell
    std::size_t pinned_up_to_;         // the cells below are pinned
};

// TermStore::assign of the rewritten term to the subject. A rewritten node that nothing else holds
// trades its arguments for the subject's instead of having them copied; the subject's old arguments
// are released only after the new ones are in place, as they may be the very nodes the rewritten term
// is made of.
void take_contents(Interpreter& in, const Handle<node>& subject, Handle<node> rewritten) {
    if (!subject || !rewritten || rewritten->count != 1) {
        in.assign(subject, rewritten);
        return;
    }
    swap(subject->args(), rewritten->args());
    subject->set_mark(rewritten->mark());
    subject->set_shape(rewritten->aryty(), rewritten->size());
    for (Handle<node>& old : rewritten->args()) old.release();
    rewritten->set_shape(0, 0);  // nothing left to drop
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

// A compiled rule system whose program is made: the usual case, decided without a call.
bool holds_program(const Interpreter& in, const Handle<node>& rs) {
    if (!rs || rs->mark().get() != in.marks.compiled_rs.get() || rs->aryty() < 2) return false;
    const Handle<node>& program = rs->args()[1];
    return program && !in.is_nil(program);
}

// yes never holds the one or zero node itself: assigning to yes would change $_one or $_zero. A number
// node that only yes holds is changed in place, as nothing else can see it change: both are small
// integers, so only the payload differs.
void set_yes(Interpreter& in, bool applied) {
    Handle<node>& yes = in.name_slot_of(in.yes_ref);
    const Handle<node>& answer = applied ? in.one_node : in.zero_node;
    if (yes && yes->count == 1 && in.is_small_int(yes) && in.is_small_int(answer)) {
        Handle<node>& payload = yes->args()[0];
        if (payload.raw() != answer->args()[0].raw()) payload = answer->args()[0];
    } else {
        yes = in.copy_term(answer);
    }
}

// The rule number belongs to one application: a nested one gives the caller's back, also when a request
// ends by an exception inside it; run_rule_program leaves the number of the rule applied.
class RuleNumberScope {
  public:
    RuleNumberScope(Interpreter& in, bool gives_back)
        : in_(in), rule_(in.rule_number), gives_back_(gives_back) {}
    ~RuleNumberScope() {
        if (gives_back_) in_.rule_number = rule_;
    }
    RuleNumberScope(const RuleNumberScope&) = delete;
    RuleNumberScope& operator=(const RuleNumberScope&) = delete;

  private:
    Interpreter& in_;
    int rule_;
    bool gives_back_;
};

// run_rule_program on the Interpreter's stacks, looked up once by the caller, giving the caller's rule
// number back at the end when asked to. applr has it given back here rather than in a scope of its own,
// so that it ends in a jump to the program: each nested application returns through one frame fewer,
// and deep nesting runs out of the processor's return predictions later.
int run_program(Interpreter& in, MachineStacks& stacks, const Handle<node>& term,
                const Handle<node>& compiled, bool gives_rule_number_back) {
    RuleNumberScope scope(in, gives_rule_number_back);
    in.rule_number = 0;
    const Handle<node>& program = arg_of(compiled, 1);
    const Handle<node>& instructions = arg_of(program, 1);
    bool applied = false;
    if (instructions && !in.is_nil(instructions)) {
        // Both held: the caller's handles may lie in nodes that conditions and right-hand sides assign
        // to. The instructions hold all of the program the machine runs.
        Handle<node> subject = term;
        Handle<node> body = instructions;
        Handle<node> rewritten;
        {
            RuleMachine machine(in, stacks, in.aryty_of(arg_of(program, 0)));
            applied = machine.run(body.get(), subject, rewritten);
        }
        if (applied && rewritten) take_contents(in, subject, std::move(rewritten));
    }
    set_yes(in, applied);
    return 1;
}

}  // namespace

int ensure_compiled(Interpreter& in, const Handle<node>& rs) {
    if (holds_program(in, rs)) return 1;
    if (rs && rs->mark() == in.marks.compiled_rs) {
        if (rs->aryty() < 2) return 0;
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
    return run_program(in, stacks_of(in), term, compiled, false);
}

namespace {

// The application of a rule system while a system is traced: the trace fields belong to it, and the
// system applied writes its trace when it is one of the traced systems.
[[gnu::noinline]] int traced_application(Interpreter& in, MachineStacks& stacks, const Handle<node>& term,
                                         const Handle<node>& rs) {
    rules::TraceScope scope(in);
    if (in.traced_count > 0 && !rules::is_zero(in, in.value_of(in.get_name("indprn")))) {
        if (Handle<StringCell> name = rs_display_name(in, rs)) {
            in.trace_flag = 1;
            in.trace_name = name;
            in.traced_rs = rs;
            rules::trace_application(in, term);
        }
    }
    if (!holds_program(in, rs) && !ensure_compiled(in, rs)) {
        report(in, kError, "applr: not rs!\n");
        return 0;
    }
    if (!in.trace_flag) return run_program(in, stacks, term, rs->args()[1], false);
    in.trace_indent += 2;
    run_program(in, stacks, term, rs->args()[1], false);
    rules::trace_pause(in);
    in.trace_indent -= 2;
    if (rules::is_zero(in, in.name_slot_of(in.yes_ref))) {
        rules::trace_not_applicable(in);
        rules::trace_pause(in);
    }
    return 1;
}

}  // namespace

int applr(Interpreter& in, const Handle<node>& term, const Handle<node>& rs) {
    if (in.timed_out()) throw kTimeOutCode;
    MachineStacks& stacks = stacks_of(in);
    in.ensure_room("Rule systems");
    if (!term) {
        report(in, kError, "applr: no term");
        return 0;
    }
    if (in.traced_count > 0 || in.trace_flag != 0) return traced_application(in, stacks, term, rs);
    // Nothing traced: of the trace fields only the rule number changes, given back by run_program.
    if (!holds_program(in, rs) && !ensure_compiled(in, rs)) {
        report(in, kError, "applr: not rs!\n");
        return 0;
    }
    return run_program(in, stacks, term, rs->args()[1], true);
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
