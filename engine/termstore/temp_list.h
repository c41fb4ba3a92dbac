// Temporary names under which the term dump writes shared sub-terms: a chain of blocks, each one
// temporary array name ($A, $B, ..., $ZA, ...) with up to 255 entries.
#pragma once

#include <array>

#include "cells.h"
#include "handle.h"
#include "term.h"

namespace ovr {

class TermStore;

// Where a sub-term is kept: the block's temporary name and the position in it.
class TempName : public RefCounted {
public:
    Handle<StringCell> text;
    int32_t index = -1;
};

class TempList : public RefCounted {
public:
    static constexpr int kEntries = 255;
    static constexpr int kMaxLetters = 19;

    TempList();

    // Gives this block the first temporary name not yet in the owner's name table and registers it.
    void new_name(TermStore* owner);
    // The position of the node (by identity) in the chain, adding it when absent. Yields 0 when no block
    // could be made, with out.index -1.
    int add(const Handle<node>& t, TempName& out);
    // Entry i, or an empty handle at or beyond the count.
    const Handle<node>& entry(int i) const { return i >= 0 && i < count_ ? entries_[i] : fallback_entry_; }
    Handle<StringCell>& name_text() { return name_text_; }
    Handle<TempList>& next_block() { return next_block_; }
    int count() const { return count_; }

private:
    Handle<node> fallback_entry_;
    Handle<TempList> next_block_;
    TermStore* owner_ = nullptr;
    Handle<StringCell> name_text_;
    std::array<Handle<node>, kEntries> entries_;
    int32_t count_ = 0;
};

}  // namespace ovr
