/*
 * Converts hand-over messages to and from byte frames and checks endpoint names. A reader first
 * passes the prefix to handover_body_size, then the body without that prefix to decode_handover.
 * The decoder reads fixed offsets, so it must change together with the encoder's field order.
 */
#include "handover_message.h"

#include <algorithm>

namespace platform {

namespace {

void put(std::string& out, std::uint64_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift));
}

std::uint64_t get(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    // Without the unsigned cast, a byte such as 0xFF could sign-extend and overwrite the higher
    // bytes. The caller checks the range.
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(in[at + i]);
    return value;
}

}  // namespace

std::string encode_handover(const HandoverMessage& message) {
    std::string frame;
    frame.reserve(4 + kHandoverHeaderSize + message.text.size());
    // The length leaves out its own four bytes: text "abc" gives 13 + 3 = 16 in a 20-byte frame.
    put(frame, kHandoverHeaderSize + message.text.size(), 4);
    put(frame, static_cast<std::uint8_t>(message.type), 1);
    put(frame, message.sender, 8);
    put(frame, static_cast<std::uint32_t>(message.kind), 4);
    frame += message.text;
    return frame;
}

std::optional<std::size_t> handover_body_size(const unsigned char (&prefix)[4]) {
    // Widening before the shift keeps a first byte of 0x80 or more out of int's sign bit.
    std::size_t size = (std::size_t{prefix[0]} << 24) | (std::size_t{prefix[1]} << 16) |
                       (std::size_t{prefix[2]} << 8) | std::size_t{prefix[3]};
    if (size < kHandoverHeaderSize || size > kMaxHandoverFrame) return std::nullopt;
    return size;
}

std::optional<HandoverMessage> decode_handover(std::string_view body) {
    if (body.size() < kHandoverHeaderSize) return std::nullopt;
    auto type = static_cast<HandoverType>(body[0]);
    if (type != HandoverType::task && type != HandoverType::activate) return std::nullopt;
    // Sender starts after the type byte, kind at 1 + 8 = 9; the remaining text may be empty.
    return HandoverMessage{type, get(body, 1, 8), static_cast<std::int32_t>(get(body, 9, 4)),
                           std::string(body.substr(kHandoverHeaderSize))};
}

bool plain_handover_name(std::string_view name) {
    return !name.empty() && name.size() <= 100 && name[0] != '.' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
           });
}

}  // namespace platform
