// The framing of texts on a stream socket: each text goes as a 4-byte big-endian length and then its bytes.
// The reader cuts whatever arrives, however TCP cut or joined it, back into the texts.
//
// A peer is outside input: the memory it makes the reader hold grows with the bytes it has sent of its
// unfinished frame, never past that frame's size (at most kMaxFrameSize), and the room of a large frame is
// given back as soon as the frame is whole. A frame that arrives whole in one piece is handed on where it
// lies, without a copy.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "byte_buffer.h"

namespace framework {

// The largest text one frame carries.
inline constexpr std::size_t kMaxFrameSize = 16 * 1024 * 1024;

// The room for a frame's body that the reader keeps for the next frame; a larger one is given back.
inline constexpr std::size_t kKeptFrameRoom = 1024 * 1024;

// The 4 bytes in front of a text of this size.
std::array<char, 4> FrameHeader(std::uint32_t size);

class FrameReader {
  public:
    using TextHandler = std::function<void(const char* text, std::size_t size)>;

    // Takes the bytes and hands on each text made whole by them, in order. False once a frame announces
    // more than kMaxFrameSize, or the system refuses the memory for one: nothing after it can be trusted,
    // and the reader takes nothing more.
    bool Append(const char* bytes, std::size_t size, const TextHandler& text);
    // Bytes of a frame not yet whole, its header included.
    std::size_t Pending() const { return header_fill_ + body_fill_; }
    // Bytes of memory held for frames: for the one not yet whole, or kept from the last one.
    std::size_t Held() const { return body_.Capacity(); }

  private:
    // Room for the body's first size bytes: doubling as the bytes arrive, capped at the announced length.
    bool make_room(std::size_t size);
    // Forgets the frame; its room is given back unless small enough to keep.
    void start_next_frame();

    std::array<char, 4> header_{};
    std::size_t header_fill_ = 0;
    std::size_t length_ = 0;  // of the body, once the header is whole
    ByteBuffer body_;
    std::size_t body_fill_ = 0;
    bool broken_ = false;
};

}  // namespace framework
