// What the reader keeps with a term store between reads: the texts it looked up lately and the parser's
// stacks.
#pragma once

#include <array>
#include <cstdint>

#include "parser.h"

namespace ovr::reader {

// A short text in a slot of FoundTexts, and what it found while the store's symbols changed so many times.
struct FoundText {
    static constexpr std::size_t kMaxLength = 22;
    uint64_t symbols_changed = 0;
    uint8_t length = 0;  // 0: an empty slot
    char text[kMaxLength];
    Lexer::Found found;
    const StringCell* infix_text = nullptr;  // the infix text of the mark found by it
};

// Operators and words met in requests are few; each is looked up in the store once while its symbols
// stay the same. The objects found are held by the store's tables, which never let one go.
struct FoundTexts {
    static constexpr int kSlotBits = 7;
    std::array<FoundText, std::size_t{1} << kSlotBits> slots;
};

struct ReaderMemo {
    FoundTexts found_texts;
    Parser::Stacks stacks;
};

// The store's memo, made at its first read.
ReaderMemo& reader_memo_of(TermStore& ts);

}  // namespace ovr::reader
