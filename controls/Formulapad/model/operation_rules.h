// The drag rules of transformer mode: what dropping one vertex of the operation tree onto another means,
// and the moves the editor carries out itself as lexeme-text edits through row selections.
#pragma once

#include <string>

#include "editor_core.h"
#include "vertex_tree.h"

namespace formulapad {

// What a drop of a source vertex onto a target vertex does.
enum MoveKind : int {
    kMoveNone = 0,
    // A term goes in front of another sign of the same operation.
    kMoveWithinOperation = 1,
    // Two operands of one operation are combined by the host.
    kMoveCombineOperands = 2,
    // A term goes to the other side of a relation, in front of a "+" or "-" sign there.
    kMoveAcrossToSign = 4,
    // A term goes to the other side of a relation dropped on the relation sign.
    kMoveAcrossRelation = 6,
    // Two relations that are lines of one system are combined by the host.
    kMoveCombineLines = 7,
    // A variable is replaced by the other side of its defining equation in another line of the system.
    kMoveSubstitute = 8,
};

// Questions about a vertex that the drag rules ask; each walks parents upwards from the vertex.
bool IsFirstChild(const CTreeVertex& vertex);
const CTreeVertex* LowestCommonAncestor(const CTreeVertex* u, const CTreeVertex* v);
// Every sign but "-", "/", ":" and "^".
bool IsCommutativeSign(const CLexem* element);
bool IsMovableTerm(const CTreeVertex& vertex);
// No division or power above the vertex splits it from the nearest template or the root.
bool IsFreeOfDivision(const CTreeVertex& vertex);
// A letter, or a letter with a lower index only, perhaps with its own minus.
bool IsVariable(const CTreeVertex& vertex);

class COperationRules {
  public:
    explicit COperationRules(CFormulaEditorCore& core) : core_(core) {}

    MoveKind Classify(const CTreeVertex* source, const CTreeVertex* target) const;
    // Carries out a move the editor makes itself (kinds 1, 4, 6 and 8): `applied` is then true and the answer
    // true; a move that would nest templates deeper than the lexeme-text reader takes shows message 1035 and
    // changes nothing (`applied` false). Kinds 2 and 7 answer false, for the host computes them; kind 0
    // answers true, nothing applied.
    // The tree is stale after a move; the caller rebuilds it.
    bool Apply(const CTreeVertex* source, const CTreeVertex* target, bool& applied, MoveKind& kind);
    // Removes superfluous plain round brackets one by one, rebuilding the core's tree after each; nothing
    // happens without a root.
    void EliminateBrackets(const CTreeVertex* root);
    // Whether a result (engine text or lexeme text) that replaces the vertex must go in round brackets.
    bool ResultNeedsBrackets(const CTreeVertex* vertex, const std::string& result, bool engine_text) const;

  private:
    bool IsMoveWithinOperation(const CTreeVertex& s, const CTreeVertex& t) const;
    bool IsMoveAcrossToSign(const CTreeVertex& s, const CTreeVertex& t) const;
    bool IsMoveAcrossRelation(const CTreeVertex& s, const CTreeVertex& t) const;
    bool IsSubstitution(const CTreeVertex& s, const CTreeVertex& t) const;
    bool MoveWithinOperation(const CTreeVertex& s, const CTreeVertex& t);
    bool MoveAcrossToSign(const CTreeVertex& s, const CTreeVertex& t);
    bool MoveAcrossRelation(const CTreeVertex& s, const CTreeVertex& t);
    bool Substitute(const CTreeVertex& s, const CTreeVertex& t);

    CFormulaEditorCore& core_;
};

}  // namespace formulapad
