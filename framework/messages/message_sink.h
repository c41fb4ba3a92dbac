// Where a program's messages to the user go: a message box in a wx application, the log otherwise, so that
// a headless host or a test is never blocked by a modal box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace framework {

class MessageSink {
  public:
    virtual ~MessageSink() = default;
    // Shows the text with the caption (empty for the program's default caption).
    virtual void ShowMessage(std::string_view text, std::string_view caption) = 0;
};

// Writes each message as one line to standard error.
class LogMessageSink final : public MessageSink {
  public:
    void ShowMessage(std::string_view text, std::string_view caption) override;
};

// Keeps the messages, for tests and for hosts that show them later.
class CollectingMessageSink final : public MessageSink {
  public:
    void ShowMessage(std::string_view text, std::string_view /*caption*/) override {
        messages.emplace_back(text);
    }

    std::vector<std::string> messages;
};

// The sink of a process with no window: the log.
MessageSink& DefaultMessageSink();

}  // namespace framework
