// The calculator's messages to the user: every box is captioned with the program's title.
#pragma once

#include <string_view>

#include "language_strings.h"
#include "message_sink.h"

namespace calcdesk {

// Shows a fixed text.
void ShowCalcMessage(framework::MessageSink& messages, const framework::LanguageStrings& texts,
                     std::string_view text);
// Shows the text of a language key.
void ShowCalcMessageOf(framework::MessageSink& messages, const framework::LanguageStrings& texts,
                       std::string_view key);

}  // namespace calcdesk
