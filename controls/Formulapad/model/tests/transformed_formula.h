// A formula in transformer mode, laid out with fixed metrics, whose tree parts tests name by text.
#pragma once

#include <string>

#include "core_fixture.h"
#include "lexem_predicates.h"

namespace formulapad {

// A formula in transformer mode; parts of its operation tree are named by the lexeme text of their
// element and which distinct element of that text they are, counted in tree order from 0.
struct TransformedFormula : EditedCore {
    explicit TransformedFormula(const std::string& text) : EditedCore(text) { core.UseTransformer(); }

    const CTreeVertex* Find(const std::string& label, int occurrence) const {
        int seen = 0;
        const CLexem* last = nullptr;
        return Search(core.Tree()->Root(), label, occurrence, seen, last);
    }

    static const CTreeVertex* Search(const CTreeVertex* vertex, const std::string& label, int occurrence,
                                     int& seen, const CLexem*& last) {
        const CLexem* element = vertex->Element();
        if (element != nullptr && element != last && !IsPrototypeSign(*element) &&
            element->GetLexemText() == label) {
            if (seen++ == occurrence) return vertex;
            last = element;
        }
        for (const auto& child : vertex->Children()) {
            if (const CTreeVertex* found = Search(child.get(), label, occurrence, seen, last)) return found;
        }
        return nullptr;
    }
};

}  // namespace formulapad
