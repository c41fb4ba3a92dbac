// The operation tree of a formula: every operator sign an operator vertex with operand groups below it,
// every operand a vertex, every row a grouping vertex, every aggregate a vertex with one child per line.
// Transformer mode works on it, and a formula whose tree cannot be built is not well formed.
#pragma once

#include <memory>
#include <vector>

namespace formulapad {

class CLexem;
class CFormulaRoot;

class CTreeVertex;
using VertexList = std::vector<std::unique_ptr<CTreeVertex>>;

// A vertex owns its children; it never owns its element. The element is a formula element, an operator
// prototype of the formula's context (which marks an operand group), or none (the grouping vertex of a
// row, or a product written without a sign).
class CTreeVertex {
  public:
    explicit CTreeVertex(const CLexem* element = nullptr) : element_(element) {}
    // The product of factors written side by side ("2x", "3(x+1)"): no element, the factors as children.
    static std::unique_ptr<CTreeVertex> ImpliedProduct();
    ~CTreeVertex();
    CTreeVertex(const CTreeVertex&) = delete;
    CTreeVertex& operator=(const CTreeVertex&) = delete;

    const CLexem* Element() const { return element_; }
    CTreeVertex* Parent() const { return parent_; }
    int Depth() const { return depth_; }
    const VertexList& Children() const { return children_; }
    int ChildCount() const { return int(children_.size()); }
    CTreeVertex* Child(int index) const { return children_[size_t(index)].get(); }
    bool IsImpliedProduct() const { return implied_product_; }

    // Appends the child and renumbers the depths of its subtree; answers the child.
    CTreeVertex* AddChild(std::unique_ptr<CTreeVertex> child);
    void AttachList(VertexList list);
    // Takes a child out of this vertex, to be moved elsewhere; null when it is no child of this vertex.
    std::unique_ptr<CTreeVertex> DetachChild(const CTreeVertex* child);

    // `other` lies strictly below this vertex.
    bool IsDescendant(const CTreeVertex* other) const;
    bool IsSelfOrDescendant(const CTreeVertex* other) const { return other == this || IsDescendant(other); }

    // The nearest ancestor whose element is neither a row nor a plain aggregate.
    CTreeVertex* ParentOperation() const;
    // The nearest ancestor whose element is a sign; null when a template comes first.
    CTreeVertex* EnclosingSign() const;
    // The nearest ancestor whose element marks an operand group; null when a template comes first.
    CTreeVertex* EnclosingOperandGroup() const;
    CTreeVertex* OperandGroupOf();
    // The nearest ancestor whose element is a written sign; null when a vertex without element comes first.
    CTreeVertex* EnclosingOperator() const;
    CTreeVertex* OperatorOf();
    // The nearest ancestor whose element is a written relation sign.
    CTreeVertex* EnclosingRelation() const;
    // This vertex or the nearest ancestor whose element is a relation sign, written or not; the topmost
    // vertex when there is none.
    CTreeVertex* RelationOrTop();
    // The nearest vertex whose element is an aggregate, starting at this vertex or at its parent.
    CTreeVertex* EnclosingAggregate(bool include_self);
    // Depth first, not entering templates: the first vertex whose element is a sign.
    CTreeVertex* FirstSignBelow();

    // No children, or only a "-" child that carries the minus before the operand.
    bool IsSimpleOperand() const;
    // The children, without a trailing childless "-" child.
    int OperandCount() const;
    bool IsAtomicOperand() const;
    // The element is a horizontal fraction and the point lies in its box within 3 of its bar.
    bool OnFractionBar(int x, int y) const;

  private:
    void Renumber(int depth);

    const CLexem* element_;
    VertexList children_;
    CTreeVertex* parent_ = nullptr;
    int depth_ = 0;
    bool implied_product_ = false;
};

// The vertex the point falls on, searching below `vertex`: a fraction is hit on its bar, a character on its
// box, anything else on its box when nothing below it is hit.
CTreeVertex* HitTestFrom(int x, int y, CTreeVertex* vertex);

class CVertexTree {
  public:
    CTreeVertex* Root() const { return root_.get(); }
    void SetRoot(std::unique_ptr<CTreeVertex> root) { root_ = std::move(root); }
    void Clear() { root_.reset(); }

    // Builds the tree of the formula, whose structure pass the caller has run; a formula that is not well
    // formed leaves the tree empty and answers false.
    bool Rebuild(CFormulaRoot& formula);
    // The vertex under the point, searching from `from` (the root when null); the formula root itself is
    // never the answer.
    CTreeVertex* HitTest(int x, int y, CTreeVertex* from = nullptr) const;
    // The first sign below the root's first child, not inside templates.
    CTreeVertex* FirstSignVertex() const;

  private:
    std::unique_ptr<CTreeVertex> root_;
};

}  // namespace formulapad
