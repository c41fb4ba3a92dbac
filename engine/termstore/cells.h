// The value cells that hold leaf payloads: texts, integers, big integers, floats and function pointers.
#pragma once

#include <gmpxx.h>

#include <cstring>
#include <memory>

#include "handle.h"
#include "node_pool.h"

namespace ovr {

class Interpreter;
class node;

// A canonical-form function of a mark, bound from a library table.
using CanFunction = int (*)(Handle<Interpreter>* interp, Handle<node>* term);

// An owned NUL-terminated text; the buffer may be absent, which differs from an empty text. A short
// text lives in the cell itself, so that most texts cost one allocation instead of two.
class StringCell : public RefCounted {
public:
    StringCell() = default;
    explicit StringCell(const char* text) { set(text); }
    ~StringCell() override { free_heap(); }

    bool has_buffer() const { return text_ != nullptr; }
    const char* c_str() const { return text_ ? text_ : ""; }
    char* data() { return text_; }
    std::size_t length() const { return text_ ? std::strlen(text_) : 0; }

    // A new buffer of n characters plus the terminator; only the terminator is set.
    char* allocate(std::size_t n) {
        char* old = take_buffer(n);
        text_[n] = '\0';
        free_heap(old);
        return text_;
    }
    // Copies the text, which may lie in the cell's own buffer: it is copied before that buffer goes. A null
    // text leaves the cell as it is.
    void set(const char* text) {
        if (text == nullptr) return;
        std::size_t n = std::strlen(text);
        char* old = take_buffer(n);
        std::memmove(text_, text, n);
        text_[n] = '\0';
        free_heap(old);
    }

private:
    // Makes a buffer for n characters and the terminator the cell's text, and answers the old buffer,
    // still intact unless both are the inline one.
    char* take_buffer(std::size_t n) {
        char* old = text_;
        text_ = n < sizeof local_ ? local_ : new char[n + 1];
        return old;
    }
    void free_heap() { free_heap(text_); }
    void free_heap(char* buffer) {
        if (buffer != local_) delete[] buffer;
    }

    char* text_ = nullptr;
    char local_[24];
};

// The text of a text handle; "" for an empty handle or a cell without a buffer.
inline const char* text_or_empty(const Handle<StringCell>& text) { return text ? text->c_str() : ""; }

// An integer in the 32-bit range.
class IntCell : public RefCounted {
public:
    IntCell() = default;
    explicit IntCell(int32_t v) : value(v) {}
    int32_t value = 0;
};

// An integer outside the 32-bit range.
class BigIntCell : public RefCounted {
public:
    BigIntCell() = default;
    explicit BigIntCell(const mpz_class& v) : value(v) {}
    void set_text(const char* decimal) { value.set_str(decimal, 10); }
    mpz_class value;
    // A numerator known to share no factor with this value, recorded when a fraction in lowest terms is
    // made with this cell as its denominator: reading that fraction back then needs no gcd. Cells keep
    // their value once they are in a term, so the knowledge holds while the handle keeps the numerator.
    Handle<BigIntCell> coprime_numerator;
};

// A GMP float.
class FloatCell : public RefCounted {
public:
    // Every float gets its precision explicitly: GMP's default precision is one for the whole process,
    // while each machine keeps a precision of its own (TermStore::float_precision).
    explicit FloatCell(mp_bitcnt_t precision) : value(0, precision) {}
    // Keeps the precision of v.
    explicit FloatCell(const mpf_class& v) : value(v) {}
    mpf_class value;
};

class CanFnCell : public RefCounted {
public:
    CanFnCell() = default;
    explicit CanFnCell(CanFunction f) : fn(f) {}
    // A mark the canonical table has no record for, as of that revision of the table.
    static CanFnCell* absent(uint64_t table_revision) {
        auto* cell = new CanFnCell();
        cell->absent_in_revision = table_revision;
        return cell;
    }
    CanFunction fn = nullptr;
    // Without a function: the revision of the table that was asked in vain.
    uint64_t absent_in_revision = 0;
};

// A value cell made in a store's pool (TermStore::new_cell): its memory goes back there when it ends,
// with no call to the allocator either way. It may outlive its store, as a node may: the pool stays
// until its last block is back.
template <class Cell>
class PooledCell final : public Cell {
public:
    template <class... Args>
    explicit PooledCell(NodePool* pool, Args&&... args) : Cell(std::forward<Args>(args)...), pool_(pool) {}

private:
    void destroy() override {
        NodePool* pool = pool_;
        this->~PooledCell();
        pool->release(this);
    }

    NodePool* pool_;
};

}  // namespace ovr
