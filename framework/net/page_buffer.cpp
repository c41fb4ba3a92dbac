/*
 * Holds a buffer in whole pages, mapped at first use and grown by mremap, which may move it and so
 * invalidate pointers taken from data() earlier.
 */
#include "page_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

namespace framework {

bool PageBuffer::Reserve(std::size_t size) {
    if (size <= capacity_) return true;
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with 4096-byte pages, 5000 bytes become 8192.
    const std::size_t pages = (size + page - 1) / page * page;
    void* mapped = data_ == nullptr
                       ? ::mmap(nullptr, pages, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                       : ::mremap(data_, capacity_, pages, MREMAP_MAYMOVE);
    if (mapped == MAP_FAILED) return false;
    data_ = static_cast<char*>(mapped);
    capacity_ = pages;
    return true;
}

void PageBuffer::Release() {
    if (data_ != nullptr) ::munmap(data_, capacity_);
    data_ = nullptr;
    capacity_ = 0;
}

}  // namespace framework
