/*
 * Measures template depth on both sides of an insertion point: it climbs containers outward from a
 * row and recurses through parts inward from new elements, then holds the sum against the reader's
 * bound.
 */
#include "template_nesting.h"

#include <algorithm>

#include "lex_reader.h"
#include "templates.h"

namespace formulapad {

int EnclosingTemplates(const CLexem& element) {
    int depth = 0;
    // The climb starts at the container, so for a row in a fraction inside a bracket on a root
    // line the answer is 2.
    for (const CLexem* c = element.Container(); c != nullptr; c = c->Container()) {
        if (dynamic_cast<const CTemplate*>(c) != nullptr && dynamic_cast<const CFormulaRoot*>(c) == nullptr)
            ++depth;
    }
    return depth;
}

int TemplateNesting(const CLexem& element) {
    auto* as_template = dynamic_cast<const CTemplate*>(&element);
    if (as_template == nullptr) return 0;
    int deepest = 0;
    for (const CRow* part : as_template->Parts()) {
        for (const CLexem* inner : part->Elements()) deepest = std::max(deepest, TemplateNesting(*inner));
    }
    return deepest + 1;
}

int TemplateNesting(const LexList& elements) {
    int deepest = 0;
    for (const auto& element : elements) {
        if (element != nullptr) deepest = std::max(deepest, TemplateNesting(*element));
    }
    return deepest;
}

bool FitsReaderNesting(const CLexem& row, int nesting) {
    return EnclosingTemplates(row) + nesting <= CLexTranslator::kMaxNesting;
}

}  // namespace formulapad
