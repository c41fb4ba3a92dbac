// The parser that a row runs over its elements to build its part of the operation tree: relations, sums,
// products, quotients and percentages, products written without a sign, and membership in sets.
#pragma once

#include "lexem.h"
#include "tree_builder.h"

namespace formulapad {

class CSymbolLexem;

class CRowParser {
  public:
    // Errors go into the context; its relations-allowed flag tells whether the row may hold a relation.
    CRowParser(CRow& row, BuildContext& context) : row_(row), context_(context) {}

    // The vertices of the elements in [from, to): one relation vertex, the operator vertices of an
    // expression (a chain such as a - b + c gives one vertex per sign), a single operand, or a membership.
    VertexList ParseRelation(CRow::Node from, CRow::Node to);

  private:
    using Node = CRow::Node;
    // Vertices built from the start of a range, and the node at which building stopped. `failed` tells that
    // the range holds what the arithmetic parse does not take (a set operation, a relation where none is
    // allowed): the caller may try the set-expression parse instead.
    struct Parsed {
        VertexList vertices;
        Node stop;
        bool failed = false;
    };

    Parsed ParseLevel(int level, Node from, Node to);
    Parsed ParsePercent(Node from, Node end, const std::vector<Node>& signs);
    Parsed ParseOperand(Node from, Node to);
    Parsed ParseSet(Node from, Node to);
    Parsed ParseSetLevel(int level, Node from, Node to);
    Parsed ParseSetOperand(Node from, Node to);
    // One operator vertex per sign in `signs`, each with operand groups holding the parse, one level down,
    // of the segments beside it. A set expression passes `set`: no unary signs and no minus rule there.
    Parsed ParseChain(int level, Node from, Node end, const std::vector<Node>& signs, bool set);
    // The parse of the whole range at the level, or the stop that left part of the range unparsed.
    bool ParseWhole(int level, Node from, Node to, Parsed& out, bool set);

    std::unique_ptr<CTreeVertex> Group(int level, VertexList members);
    // An operand that follows a minus carries that minus as a child vertex.
    void ApplyMinusRule(CTreeVertex& group, const CTreeVertex& op, const CTreeVertex* previous, bool left);
    std::unique_ptr<CTreeVertex> Operand(CLexem& element);
    bool RelationsAllowed() const;
    Parsed Error(Node at);

    CRow& row_;
    BuildContext& context_;
};

}  // namespace formulapad
