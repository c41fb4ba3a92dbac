/*
 * Keeps the operation tree of a formula and answers questions about it. A vertex owns its children
 * and points back at its parent, and AddChild and DetachChild keep that link and the depths in
 * step whenever a subtree moves. The upward queries climb the parent links and differ in which
 * element ends the climb. CVertexTree holds the root, swaps in a new tree when a build succeeds,
 * and passes hit tests to the recursive HitTestFrom.
 */
#include "vertex_tree.h"

#include <algorithm>

#include "characters.h"
#include "lexem_predicates.h"
#include "templates.h"
#include "tree_builder.h"

namespace formulapad {
namespace {

// A prototype is a sign too, but it marks an operand group, so a written operator has to be told
// apart from it.
bool IsRealSign(const CLexem* element) {
    auto* sign = SignOf(element);
    return sign != nullptr && !sign->IsPrototype();
}

bool IsTemplate(const CLexem* element) { return element != nullptr && element->Kind() == kTemplateKind; }

// A "-" leaf that carries the minus standing before an operand.
bool IsCarriedMinus(const CTreeVertex& vertex) {
    return IsMinusSign(vertex.Element()) && vertex.ChildCount() == 0;
}

}  // namespace

CTreeVertex::~CTreeVertex() = default;

std::unique_ptr<CTreeVertex> CTreeVertex::ImpliedProduct() {
    auto vertex = std::make_unique<CTreeVertex>();
    vertex->implied_product_ = true;
    return vertex;
}

CTreeVertex* CTreeVertex::AddChild(std::unique_ptr<CTreeVertex> child) {
    child->parent_ = this;
    // The subtree may come with depths of its own: a vertex at 0 with a child at 1, put below a
    // vertex at depth 2, becomes 3 and 4.
    child->Renumber(depth_ + 1);
    children_.push_back(std::move(child));
    // The answer stays valid when the vector grows, because only the owning pointers move, not the
    // vertices.
    return children_.back().get();
}

void CTreeVertex::AttachList(VertexList list) {
    for (auto& vertex : list) AddChild(std::move(vertex));
}

std::unique_ptr<CTreeVertex> CTreeVertex::DetachChild(const CTreeVertex* child) {
    // Only direct children are compared, by address; a deeper descendant gives null and nothing
    // changes.
    auto found =
        std::find_if(children_.begin(), children_.end(), [&](const auto& own) { return own.get() == child; });
    if (found == children_.end()) return nullptr;
    // Ownership leaves the slot before the erase, which would otherwise destroy the whole subtree.
    std::unique_ptr<CTreeVertex> taken = std::move(*found);
    children_.erase(found);
    taken->parent_ = nullptr;
    // The taken vertex is now the top of a tree of its own, so its depths start at 0 again.
    taken->Renumber(0);
    return taken;
}

void CTreeVertex::Renumber(int depth) {
    depth_ = depth;
    for (auto& child : children_) child->Renumber(depth + 1);
}

bool CTreeVertex::IsDescendant(const CTreeVertex* other) const {
    // Climbing from the other vertex costs its depth, not the size of this subtree. Starting at
    // its parent excludes the vertex itself, and null gives false.
    for (const CTreeVertex* up = other ? other->parent_ : nullptr; up != nullptr; up = up->parent_) {
        if (up == this) return true;
    }
    return false;
}

CTreeVertex* CTreeVertex::ParentOperation() const {
    for (CTreeVertex* up = parent_; up != nullptr; up = up->parent_) {
        const CLexem* element = up->element_;
        if (element != nullptr && element->Kind() != kRowKind && element->Subkind() != kAggregat) return up;
    }
    return nullptr;
}

CTreeVertex* CTreeVertex::EnclosingSign() const {
    for (CTreeVertex* up = parent_; up != nullptr; up = up->parent_) {
        // Operand group prototypes count as signs here, unlike in EnclosingOperator.
        if (SignOf(up->element_)) return up;
        if (IsTemplate(up->element_)) return nullptr;
    }
    return nullptr;
}

CTreeVertex* CTreeVertex::EnclosingOperandGroup() const {
    for (CTreeVertex* up = parent_; up != nullptr; up = up->parent_) {
        if (up->element_ != nullptr && IsPrototypeSign(*up->element_)) return up;
        if (IsTemplate(up->element_)) return nullptr;
    }
    return nullptr;
}

CTreeVertex* CTreeVertex::OperandGroupOf() {
    if (element_ != nullptr && IsPrototypeSign(*element_)) return this;
    return EnclosingOperandGroup();
}

CTreeVertex* CTreeVertex::EnclosingOperator() const {
    for (CTreeVertex* up = parent_; up != nullptr; up = up->parent_) {
        // The grouping vertex of a row and the product in "2x" both end the search here. Templates
        // do not.
        if (up->element_ == nullptr) return nullptr;
        if (IsRealSign(up->element_)) return up;
    }
    return nullptr;
}

CTreeVertex* CTreeVertex::OperatorOf() { return IsRealSign(element_) ? this : EnclosingOperator(); }

CTreeVertex* CTreeVertex::EnclosingRelation() const {
    // Neither templates nor vertices without element stop this climb.
    for (CTreeVertex* up = parent_; up != nullptr; up = up->parent_) {
        if (IsRealSign(up->element_) && SignOf(up->element_)->Priority() == kRelationLevel) return up;
    }
    return nullptr;
}

CTreeVertex* CTreeVertex::RelationOrTop() {
    CTreeVertex* vertex = this;
    // The test for a missing parent comes before the step up, so the loop ends at the top vertex
    // and the answer is never null.
    for (;; vertex = vertex->parent_) {
        auto* sign = SignOf(vertex->element_);
        if ((sign && sign->Priority() == kRelationLevel) || vertex->parent_ == nullptr) return vertex;
    }
}

CTreeVertex* CTreeVertex::EnclosingAggregate(bool include_self) {
    for (CTreeVertex* up = include_self ? this : parent_; up != nullptr; up = up->parent_) {
        if (up->element_ != nullptr && IsAggregate(*up->element_)) return up;
    }
    return nullptr;
}

CTreeVertex* CTreeVertex::FirstSignBelow() {
    if (IsTemplate(element_)) return nullptr;
    if (SignOf(element_)) return this;
    // All direct children are tested before any of them is entered: a sign that is the second
    // child wins over one lying deeper in the first.
    for (auto& child : children_) {
        if (SignOf(child->element_)) return child.get();
    }
    for (auto& child : children_) {
        if (CTreeVertex* found = child->FirstSignBelow()) return found;
    }
    return nullptr;
}

bool CTreeVertex::IsSimpleOperand() const {
    return children_.empty() || (children_.size() == 1 && IsMinusSign(children_.front()->element_));
}

int CTreeVertex::OperandCount() const {
    int count = ChildCount();
    // A lone "-" still counts as an operand: an operand followed by a carried minus gives 1, and
    // the minus alone gives 1 as well.
    if (count >= 2 && IsCarriedMinus(*children_.back())) --count;
    return count;
}

bool CTreeVertex::IsAtomicOperand() const {
    size_t count = children_.size();
    // After the carried minus is set aside, no child or one plain child is atomic. A single sign
    // child is not, unless it is a "-" with fewer than two children, a negation rather than a
    // difference.
    if (count > 0 && IsCarriedMinus(*children_.back())) --count;
    if (count == 0) return true;
    if (count > 1) return false;
    const CTreeVertex& only = *children_.front();
    if (only.element_ == nullptr) return only.ChildCount() < 2;
    if (IsTemplate(only.element_) || !SignOf(only.element_)) return true;
    return IsMinusSign(only.element_) && only.ChildCount() < 2;
}

bool CTreeVertex::OnFractionBar(int x, int y) const {
    if (element_ == nullptr || element_->Kind() != kTemplateKind || element_->Subkind() != kHorFrac)
        return false;
    int axis = element_->Axis();
    // Both limits are strict: with the axis at 40, y from 38 to 42 is on the bar.
    return element_->Contains(x, y) && axis - 3 < y && y < axis + 3;
}

CTreeVertex* HitTestFrom(int x, int y, CTreeVertex* vertex) {
    // The bar is tested before the children, so it wins where a child's box reaches over it.
    if (vertex->OnFractionBar(x, y)) return vertex;
    for (const auto& child : vertex->Children()) {
        const CLexem* element = child->Element();
        if (element != nullptr && element->Kind() == kCharacterKind && !IsPrototypeSign(*element) &&
            element->Contains(x, y)) {
            return child.get();
        }
        CTreeVertex* found = HitTestFrom(x, y, child.get());
        // A find that is the formula root does not count, and the search goes on with the next
        // child.
        if (found != nullptr && dynamic_cast<const CFormulaRoot*>(found->Element()) == nullptr) return found;
    }
    const CLexem* own = vertex->Element();
    // The own box comes last, so the innermost element under the point is the answer.
    if (own != nullptr && !IsPrototypeSign(*own) && own->Contains(x, y)) return vertex;
    return nullptr;
}

bool CVertexTree::Rebuild(CFormulaRoot& formula) {
    BuildContext context;
    auto root = BuildTree(formula, context);
    if (context.error || root == nullptr) {
        Clear();
        return false;
    }
    // The old tree is destroyed here, so vertex pointers taken from it before the rebuild must not
    // be used any more.
    root_ = std::move(root);
    return true;
}

CTreeVertex* CVertexTree::HitTest(int x, int y, CTreeVertex* from) const {
    if (from == nullptr) from = root_.get();
    if (from == nullptr) return nullptr;
    CTreeVertex* found = HitTestFrom(x, y, from);
    // HitTestFrom may answer the vertex it started from, so the formula root is filtered out once
    // more.
    if (found != nullptr && dynamic_cast<const CFormulaRoot*>(found->Element()) != nullptr) return nullptr;
    return found;
}

CTreeVertex* CVertexTree::FirstSignVertex() const {
    if (root_ == nullptr || root_->ChildCount() == 0) return nullptr;
    return root_->Child(0)->FirstSignBelow();
}

}  // namespace formulapad
