// What one program hands another: a task text with the sending window and the hand-over kind, or a request
// to raise the receiver's window. Programs find each other by the class name of their main window; each
// name is the endpoint of one socket in the runtime folder.
//
// On the socket a message is one frame: a 4-byte big-endian length, then the body: a type byte, the sender
// (8 bytes, big-endian), the kind (4 bytes, big-endian, signed) and the text. The receiver answers with one
// byte: kAccepted once the message is queued, kRefused when it cannot take it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class HandoverType : std::uint8_t {
    task = 1,      // a text to load; the receiver's window thread handles it later
    activate = 2,  // raise the window of the running instance (a second instance was started)
};

struct HandoverMessage {
    HandoverType type = HandoverType::task;
    std::uint64_t sender = 0;  // the sending program's window, as a pointer-sized value
    std::int32_t kind = 0;     // the hand-over kind
    std::string text;

    bool operator==(const HandoverMessage&) const = default;
};

// A program that receives hand-overs: its endpoint (its main window's class name) and the program file
// below the install folder that the sender starts when none runs; empty when it is never started.
struct HandoverEndpoint {
    std::string_view name;
    std::string_view program;
};

inline constexpr HandoverEndpoint kStepdeskEndpoint{"Stepdesk_Kiv_10_WindowClassName",
                                                    "kernel\\bin\\Stepdesk.exe"};
inline constexpr HandoverEndpoint kPlotdeskEndpoint{"Graph_Kiv_10_WindowClassName",
                                                    "kernel\\bin\\Plotdesk.exe"};
inline constexpr HandoverEndpoint kPlandeskEndpoint{"Plandesk_Kiv_10_WindowClassName",
                                                    "kernel\\bin\\Plandesk.exe"};
inline constexpr HandoverEndpoint kClassdeskEndpoint{"Classdesk_Kiv_10_WindowClassName",
                                                     "kernel\\bin\\Classdesk.exe"};
// The trace window of the lesson programs: sent to when it runs, never started.
inline constexpr HandoverEndpoint kTraceEndpoint{"IPCTrace", ""};
inline constexpr std::int32_t kTraceKind = 31337;

// The largest frame body, as on the lesson network's channel; the text may take all of it but the header.
inline constexpr std::size_t kMaxHandoverFrame = 16 * 1024 * 1024;
inline constexpr std::size_t kHandoverHeaderSize = 1 + 8 + 4;
inline constexpr std::size_t kMaxHandoverText = kMaxHandoverFrame - kHandoverHeaderSize;

inline constexpr std::uint8_t kHandoverAccepted = 1;
inline constexpr std::uint8_t kHandoverRefused = 0;

// The whole frame, length included; the text must not exceed kMaxHandoverText.
std::string encode_handover(const HandoverMessage& message);
// The frame body's length from its 4-byte prefix; none when it is below the header or above the bound.
std::optional<std::size_t> handover_body_size(const unsigned char (&prefix)[4]);
// The message of a frame body; none when the type is unknown or the body is shorter than the header.
std::optional<HandoverMessage> decode_handover(std::string_view body);

// True for a name that may name an endpoint or a lock file: 1 to 100 letters, digits, '_', '-' and '.',
// not starting with '.', so that it stays a single file of the runtime folder.
bool plain_handover_name(std::string_view name);

}  // namespace platform
