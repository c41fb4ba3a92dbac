/*
 * Tracks one drag over the formula, from Begin through Enter and Over to Drop or Cancel. Enter and
 * Over store their effect in last_effect_, and Drop answers from that stored effect rather than
 * from its own point. Source and target are plain pointers kept beside the tree version taken at
 * Begin, so once the tree is rebuilt their accessors answer null instead of a dangling vertex.
 */
#include "drag_session.h"

#include "editor_core.h"
#include "operation_rules.h"

namespace formulapad {

void CDragSession::Begin(const CTreeVertex* source) {
    active_ = true;
    accepting_ = false;
    source_ = source;
    target_ = nullptr;
    version_ = core_.TreeVersion();
}

bool CDragSession::ReadyForFeedback() const {
    return core_.Mode() == EditorMode::transformer && core_.Tree() != nullptr;
}

const CTreeVertex* CDragSession::Held(const CTreeVertex* vertex) const {
    return version_ == core_.TreeVersion() ? vertex : nullptr;
}

const CTreeVertex* CDragSession::VertexAt(int x, int y) const {
    return core_.Tree() != nullptr ? core_.Tree()->HitTest(x, y) : nullptr;
}

DropEffect CDragSession::Enter(int x, int y) {
    if (!ReadyForFeedback()) return last_effect_ = kDropNone;
    // When this point hits no vertex, the later Over calls refuse too, wherever the mouse goes.
    accepting_ = VertexAt(x, y) != nullptr;
    return last_effect_ = accepting_ ? kDropMove : kDropNone;
}

DropEffect CDragSession::Over(int x, int y, bool& redraw) {
    redraw = false;
    if (!accepting_ || !ReadyForFeedback() || core_.Selection() == nullptr) return last_effect_ = kDropNone;
    const CTreeVertex* vertex = VertexAt(x, y);
    const CTreeVertex* source = Source();
    if (vertex == nullptr || source == nullptr)
        return last_effect_ = core_.Root().Contains(x, y) ? kDropMove : kDropNone;
    core_.Selection()->SelectVertex(vertex);
    const CTreeVertex* last = Held(last_hovered_);
    // A first hover asks for a redraw as well: last is null then, which differs from both
    // vertices.
    redraw = last != source && last != vertex;
    last_hovered_ = vertex;
    switch (COperationRules(core_).Classify(source, vertex)) {
        case kMoveWithinOperation:
        case kMoveAcrossToSign:
        case kMoveAcrossRelation:
        case kMoveCombineLines:
            return last_effect_ = kDropLink;
        case kMoveCombineOperands:
            return last_effect_ = kDropCopy;
        default:
            return last_effect_ = kDropMove;
    }
}

bool CDragSession::Drop(int x, int y) {
    // A drag whose last feedback refused the drop ends as if the mouse had left.
    bool dropped = active_ && last_effect_ != kDropNone;
    active_ = false;
    accepting_ = false;
    last_effect_ = kDropNone;
    // Can be null although the drop is accepted, when the point lies in the formula's box but on
    // no vertex.
    target_ = dropped ? VertexAt(x, y) : nullptr;
    return dropped;
}

void CDragSession::Cancel() {
    active_ = false;
    accepting_ = false;
    last_effect_ = kDropNone;
}

void CDragSession::Reset() {
    accepting_ = false;
    source_ = nullptr;
    last_hovered_ = nullptr;
    drop_kind_ = 0;
}

}  // namespace formulapad
