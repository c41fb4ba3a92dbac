// Feeds arbitrary bytes to the frame reader of the lesson network, as a peer could send them. However the
// bytes are cut into pieces, the same texts must come out, and framing them again must give back the bytes
// they were read from. The memory the reader holds never passes the largest frame, nor the room it keeps once
// no frame is unfinished.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame_reader.h"

namespace {

struct Reading {
    std::vector<std::string> texts;
    bool whole = true;
    std::size_t pending = 0;
};

Reading read_in_pieces(std::string_view bytes, std::size_t piece) {
    framework::FrameReader reader;
    Reading reading;
    for (std::size_t at = 0; at < bytes.size() && reading.whole; at += piece) {
        reading.whole = reader.Append(
            bytes.data() + at, std::min(piece, bytes.size() - at),
            [&](const char* text, std::size_t size) { reading.texts.emplace_back(text, size); });
        if (reader.Held() > framework::kMaxFrameSize ||
            (reader.Pending() == 0 && reader.Held() > framework::kKeptFrameRoom))
            __builtin_trap();
    }
    reading.pending = reader.Pending();
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Reading at_once = read_in_pieces(bytes, bytes.size() + 1);
    Reading in_pieces = read_in_pieces(bytes, 1 + data[0] % 16);
    if (at_once.texts != in_pieces.texts || at_once.whole != in_pieces.whole) __builtin_trap();
    if (!at_once.whole) return 0;
    std::string framed;
    for (const std::string& text : at_once.texts) {
        std::array<char, 4> header = framework::FrameHeader(static_cast<std::uint32_t>(text.size()));
        framed.append(header.data(), 4).append(text);
    }
    if (framed != bytes.substr(0, bytes.size() - at_once.pending)) __builtin_trap();
    return 0;
}
