// The message sink of a wx program: a modal message box with an OK button.
#pragma once

#include "language_strings.h"
#include "message_sink.h"

namespace framework {

class MessageBoxSink final : public MessageSink {
  public:
    // A message without a caption of its own is captioned with the program's `messageTitle`.
    explicit MessageBoxSink(const LanguageStrings& texts) : texts_(texts) {}
    void ShowMessage(std::string_view text, std::string_view caption) override;

  private:
    const LanguageStrings& texts_;
};

}  // namespace framework
