// Room for bytes that grows without copying where the allocator can extend it in place, and is given back
// whole on Release: the storage of a frame that arrives in pieces.
#pragma once

#include <cstddef>

namespace framework {

class ByteBuffer {
  public:
    ByteBuffer() = default;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ~ByteBuffer() { Release(); }

    // Makes room for at least size bytes, keeping the bytes held; false when the memory is refused, and
    // then the buffer is as it was.
    bool Reserve(std::size_t size);
    // Gives the room back; the buffer is empty afterwards.
    void Release();

    char* data() const { return data_; }
    std::size_t Capacity() const { return capacity_; }

  private:
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
};

}  // namespace framework
