// The system clipboard holding an editor's lexeme text as plain text. Clipboard text is outside input:
// readers of lexeme text check it as any other text.
#pragma once

#include <optional>
#include <string>

namespace formulapad {

// Each answers false, or nothing, when the clipboard cannot be opened.
bool PutLexemTextOnClipboard(const std::string& text);
std::optional<std::string> LexemTextFromClipboard();
// Whether the clipboard offers text (what the Paste command needs to be enabled).
bool ClipboardHoldsText();

}  // namespace formulapad
