// The memory of one term store's nodes and small value cells: blocks of one size kept on a free list and
// handed out again, so that making and dropping nodes and integer cells, a few for every rule
// application, costs no call to the allocator.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace ovr {

class NodePool {
public:
    explicit NodePool(std::size_t block_size);
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    std::size_t block_size() const { return block_size_; }

    void* allocate() {
        ++live_;
        if (free_ == nullptr) return grow();
        FreeBlock* block = free_;
        unpoison(block);
        free_ = block->next;
        return block;
    }
    // Takes back a block whose object is destroyed. An orphaned pool goes with its last block.
    void release(void* memory) {
        if (take_back(memory)) [[unlikely]]
            end();
    }
    // As release, for a caller that makes no call on its usual path: true when the pool is orphaned and
    // this was its last block, and the caller then ends the pool with end().
    bool take_back(void* memory) {
        auto* block = static_cast<FreeBlock*>(memory);
        block->next = free_;
        free_ = block;
        poison(block);
        return --live_ == 0 && orphaned_;
    }
    [[gnu::cold, gnu::noinline]] void end() { delete this; }
    // The store that owns the pool is ending. Nodes may outlive it (a host or a test may still hold
    // one), so the pool goes now only when no block is in use, and otherwise with the last one.
    void orphan() {
        orphaned_ = true;
        if (live_ == 0) end();
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    ~NodePool() = default;
    // A new slab, twice the last one up to a bound; its first block is handed out, the rest freed.
    void* grow();
    // Under AddressSanitizer a block on the free list is poisoned, so a use of a dropped node is still
    // reported as it would be without the pool; in other builds both are nothing.
#if defined(__SANITIZE_ADDRESS__)
    void poison(FreeBlock* block) const;
    void unpoison(FreeBlock* block) const;
#else
    void poison(FreeBlock*) const {}
    void unpoison(FreeBlock*) const {}
#endif

    std::size_t block_size_;
    FreeBlock* free_ = nullptr;
    std::size_t live_ = 0;
    bool orphaned_ = false;
    std::size_t next_slab_blocks_ = 64;
    std::vector<std::unique_ptr<std::byte[]>> slabs_;
};

// A store's hold on its pool: the pool is orphaned when the store ends.
class OwnedNodePool {
public:
    explicit OwnedNodePool(std::size_t block_size) : pool_(new NodePool(block_size)) {}
    ~OwnedNodePool() { pool_->orphan(); }
    OwnedNodePool(const OwnedNodePool&) = delete;
    OwnedNodePool& operator=(const OwnedNodePool&) = delete;
    NodePool* get() const { return pool_; }

private:
    NodePool* pool_;
};

}  // namespace ovr
