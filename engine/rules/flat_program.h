// The matching program of a compiled rule system as a flat array of instructions. The program term is
// read once: an application then follows indexes instead of testing every instruction's mark and shape
// again. Each machine keeps the arrays it has made, keyed by the compiled node they were made from.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "interpreter.h"
#include "rule_terms.h"

namespace ovr::rules {

struct Instruction {
    enum Kind : std::uint8_t { kAlternative, kMatch, kTest, kCondition, kRewrite, kFail };
    Kind kind = kFail;
    int next = -1;   // what runs when this instruction succeeds; an alternative's first choice
    int other = -1;  // an alternative's second choice
    int rule_number = 0;
    // The program node whose argument 0 is the pattern, the head, the condition or the right-hand side.
    node* owner = nullptr;

    // That argument, read when the instruction runs; empty when the node has lost its arguments since.
    const Handle<node>& term() const { return owner->aryty() > 0 ? owner->args()[0] : kNoArgument; }
};

// The instructions of Rs (template, program), the first at index 0; none when the program is missing.
// Programs that share sub-programs, or loop back into themselves, share the instructions made for them.
// The program term is read once: the array holds every node it was made from, so a program node changed
// in place later is never freed under it, but the change is seen only by the patterns, conditions and
// right-hand sides, which are read at every run; a replaced template or program is made anew.
class FlatProgram : public RefCounted {
  public:
    FlatProgram(Interpreter& in, const Handle<node>& compiled);

    bool empty() const { return code_.empty(); }
    const Instruction& at(int i) const { return code_[i]; }
    // True while the compiled node still holds the template and program this array was made from.
    bool made_from(node* compiled) const {
        return compiled == compiled_.get() && compiled->aryty() == 2 &&
               compiled->args()[1].get() == program_ && compiled->args()[0].get() == template_;
    }
    // True when nothing but this array holds the compiled node any more.
    bool orphaned() const { return compiled_->count == 1; }

  private:
    int add(node* p);
    void read(const Interpreter& in, node* p, Instruction& op, node*& first, node*& second);

    Handle<node> compiled_;
    std::vector<Handle<node>> nodes_;  // every node an instruction was read from
    node* template_ = nullptr;
    node* program_ = nullptr;
    std::vector<Instruction> code_;
    // While making: the instruction made for each program node, and the node of each instruction.
    std::unordered_map<node*, int> index_;
    std::vector<node*> node_of_;
};

// The flat programs one machine has made.
class ProgramCache : public RefCounted {
  public:
    // The flat form of a compiled rule system, made on its first use or when its program was replaced.
    Handle<FlatProgram> program_of(Interpreter& in, const Handle<node>& compiled);

  private:
    // Forgets the programs nothing else holds. Sweeping only once the cache has doubled since the last
    // sweep keeps the cost per insertion constant.
    void sweep();

    // The programs used last, looked up without hashing: an application of a rule system usually comes
    // right after one of the same few systems.
    struct Recent {
        const node* compiled = nullptr;
        FlatProgram* program = nullptr;  // held by programs_
    };
    Recent& recent(const node* compiled) {
        auto bits = reinterpret_cast<std::uintptr_t>(compiled);
        return recent_[((bits >> 4) ^ (bits >> 10)) % recent_.size()];
    }

    std::unordered_map<const node*, Handle<FlatProgram>> programs_;
    std::array<Recent, 8> recent_;
    std::size_t sweep_at_ = 64;
};

}  // namespace ovr::rules
