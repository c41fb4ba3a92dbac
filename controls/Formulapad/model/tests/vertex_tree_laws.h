// The laws every built operation tree keeps, shared by the property test and the fuzz target.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "lexem_predicates.h"
#include "templates.h"
#include "tree_builder.h"
#include "vertex_tree.h"

namespace formulapad {
namespace tree_laws {

inline void CollectElements(const CTreeVertex& vertex, std::set<const CLexem*>& elements) {
    elements.insert(vertex.Element());
    for (const auto& child : vertex.Children()) CollectElements(*child, elements);
}

inline std::string BrokenLaw(const CTreeVertex& vertex, const std::set<const CLexem*>& elements,
                             const CLexem& root) {
    for (const auto& child : vertex.Children()) {
        if (child->Parent() != &vertex || child->Depth() != vertex.Depth() + 1) return "a broken link";
        std::string broken = BrokenLaw(*child, elements, root);
        if (!broken.empty()) return broken;
    }
    const CLexem* element = vertex.Element();
    if (element == nullptr) return {};
    if (!IsPrototypeSign(*element)) {
        const CLexem* up = element;
        while (up->Container() != nullptr) up = up->Container();
        if (up != &root) return "a vertex for an element outside the formula: " + element->GetLexemText();
    }
    // A leaf template (a mixed number, an interval) may still carry the minus before it.
    bool leaf = std::all_of(vertex.Children().begin(), vertex.Children().end(), [](const auto& child) {
        return child->ChildCount() == 0 && IsMinusSign(child->Element());
    });
    auto* owner = dynamic_cast<const CTemplate*>(element);
    if (owner == nullptr || leaf || owner->Code() == kBrRowFigur) return {};
    std::vector<CRow*> parts = owner->Parts();
    if (owner->Code() == kProgmem) parts.erase(parts.begin());
    for (const CRow* part : parts) {
        if (dynamic_cast<const CNumberRow*>(part) != nullptr) {
            if (!elements.count(part)) return "no vertex for the number " + part->GetLexemText();
            continue;
        }
        for (const CLexem* inside : part->Elements()) {
            if (inside->Kind() != kPlaceholderKind && !elements.count(inside)) {
                return "no vertex for " + inside->GetLexemText() + " in " + part->GetLexemText();
            }
        }
    }
    return {};
}

}  // namespace tree_laws

// Empty when the tree keeps the laws, else what broke them: every child knows its parent and lies one
// deeper; every element of a row that was parsed has a vertex, so nothing of the formula is silently left
// out (a range stands for its items, the base of a progression member is a name and has none); every
// element that is no operator prototype lies inside the formula. An empty tree keeps them.
inline std::string BrokenTreeLaw(const CVertexTree& tree, const CFormulaRoot& formula) {
    if (tree.Root() == nullptr) return {};
    std::set<const CLexem*> elements;
    tree_laws::CollectElements(*tree.Root(), elements);
    return tree_laws::BrokenLaw(*tree.Root(), elements, formula);
}

}  // namespace formulapad
