/*
 * Forwards each call unchanged to the framework's clipboard functions; the form of the text is
 * left to the callers.
 */
#include "lexeme_clipboard.h"

#include "clipboard_text.h"

namespace formulapad {

bool PutLexemTextOnClipboard(const std::string& text) { return framework::PutTextOnClipboard(text); }

std::optional<std::string> LexemTextFromClipboard() { return framework::ReadClipboardText(); }

bool ClipboardHoldsText() { return framework::ClipboardMayHoldText(); }

}  // namespace formulapad
