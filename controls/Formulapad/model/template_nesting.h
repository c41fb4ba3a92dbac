// How deeply templates nest in a formula. The lexeme-text reader takes at most CLexTranslator::kMaxNesting
// nested templates, so the editor builds nothing deeper: every formula it holds writes a text that reads
// back. Every way elements enter the formula asks FitsReaderNesting before it changes anything.
#pragma once

#include "lexem.h"

namespace formulapad {

// The message that refuses an edit nesting too deep: "Cannot insert lexeme. There are too many ... levels."
inline constexpr int kMessageTooDeep = 1035;

// The templates round the element, the formula root not counted.
int EnclosingTemplates(const CLexem& element);
// How deeply templates nest in the element, itself counted.
int TemplateNesting(const CLexem& element);
// The deepest nesting among the elements of the list (line breaks are null entries).
int TemplateNesting(const LexList& elements);
// Whether elements whose templates nest `nesting` deep may go into the row within the reader's bound.
bool FitsReaderNesting(const CLexem& row, int nesting);

}  // namespace formulapad
