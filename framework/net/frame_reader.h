// The framing of texts on a stream socket: each text goes as a 4-byte big-endian length and then its bytes.
// The reader cuts whatever arrives, however TCP cut or joined it, back into the texts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace framework {

// The largest text one frame carries.
inline constexpr std::size_t kMaxFrameSize = 16 * 1024 * 1024;

// The 4 bytes in front of a text of this size.
std::array<char, 4> FrameHeader(std::uint32_t size);

class FrameReader {
  public:
    using TextHandler = std::function<void(const char* text, std::size_t size)>;

    // Takes the bytes and hands on each text made whole by them, in order. False once a frame announces
    // more than kMaxFrameSize: nothing after it can be trusted, and the reader takes nothing more.
    bool Append(const char* bytes, std::size_t size, const TextHandler& text);
    // Bytes of a frame not yet whole.
    std::size_t Pending() const { return pending_.size(); }

  private:
    std::string pending_;
    bool broken_ = false;
};

}  // namespace framework
