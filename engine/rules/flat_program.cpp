// Reading a matching program term into its flat array of instructions, and the machine's cache of them.
#include "flat_program.h"

#include <algorithm>

#include "rule_terms.h"

namespace ovr::rules {

FlatProgram::FlatProgram(Interpreter& in, const Handle<node>& compiled) : compiled_(compiled) {
    if (!compiled_ || compiled_->aryty() != 2) return;
    template_ = compiled_->args()[0].get();
    program_ = compiled_->args()[1].get();
    if (program_ == nullptr || in.is_nil(compiled_->args()[1])) return;
    // Made breadth first, the array itself being the list of instructions still to read, so a program
    // of many rules takes no stack.
    add(program_);
    for (std::size_t done = 0; done < code_.size(); ++done) {
        node *first = nullptr, *second = nullptr;
        // code_ may grow while its own element is filled in: work on a copy.
        Instruction op = code_[done];
        read(in, node_of_[done], op, first, second);
        if (op.kind == Instruction::kAlternative || op.kind == Instruction::kMatch ||
            op.kind == Instruction::kTest || op.kind == Instruction::kCondition)
            op.next = add(first);
        if (op.kind == Instruction::kAlternative) op.other = add(second);
        code_[done] = op;
    }
    index_ = {};
    node_of_.clear();
    node_of_.shrink_to_fit();
}

int FlatProgram::add(node* p) {
    auto [it, made] = index_.try_emplace(p, static_cast<int>(code_.size()));
    if (made) {
        code_.emplace_back();
        node_of_.push_back(p);
        if (p != nullptr) nodes_.emplace_back(p);
    }
    return it->second;
}

// The instruction a program node stands for, as the rule machine reads it: ADD(p1, p2) tries p1, then
// p2; APPLMRK(match(pattern), k) and APPLMRK(test(head), k) (any other instruction of one argument is a
// test) go on with k; rewrite(rhs, number) ends the run; any other binary node is a condition If(c, k);
// whatever else fails.
void FlatProgram::read(const Interpreter& in, node* p, Instruction& op, node*& first, node*& second) {
    op.kind = Instruction::kFail;
    if (p == nullptr || p->aryty() != 2) return;
    const mark* m = p->mark().get();
    Handle<node>* args = &p->args()[0];
    if (m == in.marks.ADD.get()) {
        op.kind = Instruction::kAlternative;
        first = args[0].get();
        second = args[1].get();
    } else if (m == in.mk.APPLMRK.get()) {
        node* instruction = args[0].get();
        if (instruction == nullptr || instruction->aryty() == 0) return;
        op.kind = instruction->mark() == in.marks.match ? Instruction::kMatch : Instruction::kTest;
        op.owner = instruction;
        nodes_.emplace_back(instruction);
        first = args[1].get();
    } else if (m == in.marks.rewrite.get()) {
        op.kind = Instruction::kRewrite;
        op.owner = p;
        op.rule_number = small_int_or(in, args[1], 0);
    } else {
        op.kind = Instruction::kCondition;
        op.owner = p;
        first = args[1].get();
    }
}

Handle<FlatProgram> ProgramCache::program_of(Interpreter& in, const Handle<node>& compiled) {
    Recent& last = recent(compiled.get());
    if (last.compiled == compiled.get() && last.program->made_from(compiled.get()))
        return Handle<FlatProgram>(last.program);
    Handle<FlatProgram>& slot = programs_[compiled.get()];
    // A replaced program gets a new array; a machine still running the old one keeps it alive.
    if (!slot || !slot->made_from(compiled.get())) slot = Handle<FlatProgram>(new FlatProgram(in, compiled));
    Handle<FlatProgram> program = slot;
    if (programs_.size() >= sweep_at_) sweep();
    recent(compiled.get()) = {compiled.get(), program.get()};
    return program;
}

void ProgramCache::sweep() {
    std::erase_if(programs_, [](const auto& entry) { return entry.second->orphaned(); });
    recent_.fill({});
    sweep_at_ = std::max<std::size_t>(64, 2 * programs_.size());
}

}  // namespace ovr::rules
