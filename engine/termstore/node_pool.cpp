#include "node_pool.h"

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace ovr {
namespace {

constexpr std::size_t kMaxSlabBlocks = 4096;

}  // namespace

NodePool::NodePool(std::size_t block_size)
    : block_size_((std::max(block_size, sizeof(FreeBlock)) + alignof(std::max_align_t) - 1) &
                  ~(alignof(std::max_align_t) - 1)) {}

void* NodePool::grow() {
    std::size_t blocks = next_slab_blocks_;
    try {
        // operator new[] of std::byte gives memory aligned for any object of fundamental alignment.
        slabs_.push_back(std::make_unique_for_overwrite<std::byte[]>(blocks * block_size_));
    } catch (...) {
        --live_;  // allocate counted the block it could not hand out
        throw;
    }
    next_slab_blocks_ = std::min(2 * blocks, kMaxSlabBlocks);
    std::byte* slab = slabs_.back().get();
    for (std::size_t i = blocks - 1; i >= 1; --i) {
        auto* block = reinterpret_cast<FreeBlock*>(slab + i * block_size_);
        block->next = free_;
        free_ = block;
        poison(block);
    }
    return slab;
}

#if defined(__SANITIZE_ADDRESS__)
void NodePool::poison(FreeBlock* block) const {
    // The link stays readable: the list is walked by the pool itself.
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<std::byte*>(block) + sizeof(FreeBlock), block_size_ - sizeof(FreeBlock));
}
void NodePool::unpoison(FreeBlock* block) const { ASAN_UNPOISON_MEMORY_REGION(block, block_size_); }
#endif

}  // namespace ovr
