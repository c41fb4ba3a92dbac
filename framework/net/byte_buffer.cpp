/*
 * Grows a block with realloc and frees it whole.
 */
#include "byte_buffer.h"

#include <cstdlib>

namespace framework {

bool ByteBuffer::Reserve(std::size_t size) {
    if (size <= capacity_) return true;
    // Kept apart from data_, because a failed realloc returns null and leaves the old block
    // allocated.
    void* grown = std::realloc(data_, size);
    if (grown == nullptr) return false;
    data_ = static_cast<char*>(grown);
    capacity_ = size;
    return true;
}

void ByteBuffer::Release() {
    std::free(data_);
    data_ = nullptr;
    capacity_ = 0;
}

}  // namespace framework
