/*
 * Gives each distinct node a block name and a position, the same pair whenever the node comes
 * again. The first block needs new_name before add has to chain a second, which takes its owner
 * from it.
 */
#include "temp_list.h"

#include "term_store.h"

namespace ovr {

TempList::TempList() : name_text_(new StringCell()) { name_text_->allocate(kMaxLetters + 1)[0] = '\0'; }

void TempList::new_name(TermStore* owner) {
    owner_ = owner;
    count_ = 0;
    char* buf = name_text_->data();
    buf[0] = '$';
    for (int p = 1; p <= kMaxLetters; ++p) {
        // Earlier letters stay at Z when a length is used up, so $Z is followed by $ZA, and $ZZ by
        // $ZZA.
        buf[p + 1] = '\0';
        for (char c = 'A'; c <= 'Z'; ++c) {
            buf[p] = c;
            if (!owner->find_name(buf)) {
                owner->get_name(buf);
                return;
            }
        }
    }
    report(*owner, kError, "TempList():: Can't create new temporary name");
}

int TempList::add(const Handle<node>& t, TempName& out) {
    TempList* block = this;
    for (TempList* b = this; b != nullptr; b = b->next_block_.get()) {
        for (int i = 0; i < b->count_; ++i)
            if (b->entries_[i] == t) {
                out.index = i;
                out.text = b->name_text_;
                return 1;
            }
        block = b;
    }
    // Only the last block can have room. The 256th distinct node gets index 0 of a second block.
    if (block->count_ == kEntries) {
        block->next_block_.reset(new TempList());
        block = block->next_block_.get();
        block->new_name(owner_);
    }
    int position = block->count_++;
    block->entries_[position] = t;
    out.index = position;
    out.text = block->name_text_;
    return 1;
}

}  // namespace ovr
