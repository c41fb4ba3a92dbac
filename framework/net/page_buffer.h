// Bytes in an anonymous mapping of their own, for the large buffers of the receiving threads. The mapping
// grows in place where the system can, and goes back to the system the moment it is released: a peer that
// held a large unfinished frame leaves nothing behind in the allocator's per-thread arenas once it is gone.
#pragma once

#include <cstddef>

namespace framework {

class PageBuffer {
  public:
    PageBuffer() = default;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;
    ~PageBuffer() { Release(); }

    // Makes room for at least size bytes (whole pages), keeping the bytes held; false when the system
    // refuses, and then the buffer is as it was.
    bool Reserve(std::size_t size);
    // Gives the pages back; the buffer is empty afterwards.
    void Release();

    char* data() const { return data_; }
    std::size_t Capacity() const { return capacity_; }

  private:
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
};

}  // namespace framework
