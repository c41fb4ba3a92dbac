/*
 * Both functions end in a single ShowMessage call on the sink: the key variant resolves its text
 * first, and the caption is looked up afresh for each box.
 */
#include "calc_messages.h"

namespace calcdesk {

void ShowCalcMessage(framework::MessageSink& messages, const framework::LanguageStrings& texts,
                     std::string_view text) {
    messages.ShowMessage(text, texts.GetLanguageString("appTitle"));
}

void ShowCalcMessageOf(framework::MessageSink& messages, const framework::LanguageStrings& texts,
                       std::string_view key) {
    ShowCalcMessage(messages, texts, texts.GetLanguageString(key));
}

}  // namespace calcdesk
