#include "frame_reader.h"

namespace framework {
namespace {

std::uint32_t length_of(const char* header) {
    auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(header[i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

}  // namespace

std::array<char, 4> FrameHeader(std::uint32_t size) {
    return {static_cast<char>(size >> 24), static_cast<char>(size >> 16), static_cast<char>(size >> 8),
            static_cast<char>(size)};
}

bool FrameReader::Append(const char* bytes, std::size_t size, const TextHandler& text) {
    if (broken_) return false;
    pending_.append(bytes, size);
    std::size_t used = 0;
    while (pending_.size() - used >= 4) {
        std::uint32_t length = length_of(pending_.data() + used);
        if (length > kMaxFrameSize) {
            broken_ = true;
            pending_.clear();
            return false;
        }
        if (pending_.size() - used - 4 < length) break;
        text(pending_.data() + used + 4, length);
        used += 4 + length;
    }
    pending_.erase(0, used);
    return true;
}

}  // namespace framework
