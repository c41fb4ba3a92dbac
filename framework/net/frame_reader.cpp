/*
 * Cuts a byte stream into length-prefixed texts. Append first fills the 4-byte header, then either
 * hands a body lying whole in the input straight to the handler or gathers it in body_ across
 * calls. start_next_frame resets the counters after each frame, and after a failure broken_ makes
 * later calls return false at once.
 */
#include "frame_reader.h"

#include <algorithm>
#include <cstring>

namespace framework {
namespace {

// The first room taken for a body that arrives in pieces; frames of the lesson protocol are mostly smaller.
constexpr std::size_t kFirstRoom = 64 * 1024;

// The cast through unsigned char keeps bytes from 0x80 up from sign-extending; the header 00 01 00
// 02 gives 65538.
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
    while (size > 0) {
        if (header_fill_ < header_.size()) {
            std::size_t take = std::min(header_.size() - header_fill_, size);
            std::memcpy(header_.data() + header_fill_, bytes, take);
            header_fill_ += take;
            bytes += take;
            size -= take;
            if (header_fill_ < header_.size()) break;
            length_ = length_of(header_.data());
            if (length_ > kMaxFrameSize) {
                broken_ = true;
                start_next_frame();
                return false;
            }
        }
        // An empty frame passes here too, as size >= 0 holds, so its handler call comes even when
        // the header ended the input.
        if (body_fill_ == 0 && size >= length_) {
            text(bytes, length_);
            bytes += length_;
            size -= length_;
            start_next_frame();
            continue;
        }
        if (size == 0) break;
        std::size_t take = std::min(length_ - body_fill_, size);
        if (!make_room(body_fill_ + take)) {
            broken_ = true;
            start_next_frame();
            return false;
        }
        std::memcpy(body_.data() + body_fill_, bytes, take);
        body_fill_ += take;
        bytes += take;
        size -= take;
        if (body_fill_ == length_) {
            text(body_.data(), length_);
            start_next_frame();
        }
    }
    return true;
}

// With 65536 bytes of room and 70000 needed of a 100000-byte frame, the doubled 131072 is capped
// at 100000.
bool FrameReader::make_room(std::size_t size) {
    if (size <= body_.Capacity()) return true;
    // Doubling keeps the copies few; the cap keeps the room within the frame the header announced.
    return body_.Reserve(std::min(length_, std::max({size, 2 * body_.Capacity(), kFirstRoom})));
}

void FrameReader::start_next_frame() {
    header_fill_ = 0;
    length_ = 0;
    body_fill_ = 0;
    if (body_.Capacity() > kKeptFrameRoom) body_.Release();
}

}  // namespace framework
