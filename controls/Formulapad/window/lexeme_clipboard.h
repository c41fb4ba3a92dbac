// The system clipboard holding an editor's lexeme text as plain text. Clipboard text is outside input:
// readers of lexeme text check it as any other text. Another program owning the clipboard is never waited
// on beyond the framework's bound.
#pragma once

#include <optional>
#include <string>

namespace formulapad {

// False when the clipboard cannot be opened.
bool PutLexemTextOnClipboard(const std::string& text);
// Nothing when the clipboard holds no text or its owner does not hand it over in time.
std::optional<std::string> LexemTextFromClipboard();
// Whether the context menu offers Paste: asked as the menu opens; an owner that does not say in time what
// it holds is taken to hold text.
bool ClipboardHoldsText();

}  // namespace formulapad
