/*
 * Edits a condition as a list of items, one for each typed character, line break or formula;
 * current_ is the item just before the caret, and null puts the caret before the first. Typed,
 * loaded and formula input goes in after current_, which then moves to the new item. These edits
 * end in RecalcLayout, which settles the scroll offset, lays the items out and then calls
 * on_layout_. A formula reports its changes while active_ points at it, from the click that picks
 * it until Disconnect. The wheel and the thumb both scroll through ScrollTo.
 */
#include "condition_editor.h"

#include <algorithm>

#include "text_encoding.h"

namespace {

// The trailing space is part of the match: a bare "<math>" does not open an island.
constexpr std::string_view kMathStart = "<math ";
constexpr std::string_view kMathEnd = "</math>";

// Expects a character that typable has passed, since surrogates are not refused here. U+044E takes
// the two-byte branch and gives D1 8E.
std::string utf8_of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Characters that never become text: controls, and the markup characters, so that the condition text
// holds no markup outside its MathML islands. Surrogates and values past Unicode are no characters.
bool typable(char32_t c) {
    return c >= 32 && c != U'&' && c != U'<' && c != U'>' && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

}  // namespace

ConditionEditor::ConditionEditor(ConditionFormulaFactory& factory, TextMetrics& metrics,
                                 ColourRef grid_colour)
    : factory_(factory), metrics_(metrics) {
    layout_.settings.grid_colour = grid_colour;
    layout_.settings.grid_on = false;
    layout_.settings.bottom_margin = 10;
    layout_.SetBackColor(back_colour_);
}

// The active control holds a pointer to this editor as its change handler, so it is cleared while
// the items still exist.
ConditionEditor::~ConditionEditor() { Disconnect(); }

void ConditionEditor::SetClientSize(int width, int height) {
    client_width_ = width;
    client_height_ = height;
    RecalcLayout();
}

bool ConditionEditor::OnChar(char32_t character) {
    if (!typable(character)) return false;
    InsertChar(character);
    RecalcLayout();
    return true;
}

// Leaves the layout to the caller, so that a long text is laid out once. A space becomes one item
// of two blanks, which one Backspace removes whole.
void ConditionEditor::InsertChar(char32_t character) {
    current_ = Insert(CConditionTextItem{{}, character == U' ' ? "  " : utf8_of(character)});
}

void ConditionEditor::OnKeyDown(EditorKey key) {
    const ConditionItems& items = layout_.items();
    switch (key) {
        case EditorKey::back:
            if (current_ != nullptr) {
                ConditionItemNode* removed = current_;
                // The caret steps back first: Remove does not touch current_, which would
                // otherwise keep pointing at the removed node.
                current_ = current_->prev();
                Remove(removed);
                RecalcLayout();
            }
            break;
        case EditorKey::enter:
            current_ = Insert(CConditionTextItem{{}, "\n"});
            RecalcLayout();
            break;
        case EditorKey::end:
            current_ = items.tail();
            break;
        case EditorKey::home:
            current_ = nullptr;
            break;
        case EditorKey::left:
            if (current_ != nullptr) current_ = current_->prev();
            break;
        case EditorKey::right:
            // From before the first item the caret goes to the head. In an empty list current_ and
            // the tail are both null, so nothing moves.
            if (current_ != items.tail()) current_ = current_ != nullptr ? current_->next() : items.head();
            break;
        case EditorKey::del:
            if (current_ != items.tail()) {
                Remove(current_ != nullptr ? current_->next() : items.head());
                RecalcLayout();
            }
            break;
        case EditorKey::up:
        case EditorKey::down:
        case EditorKey::insert:
            break;
    }
}

// Adds at the caret without clearing what is there. A '<' that opens no complete island is dropped
// alone and reading goes on behind it: "a<b" leaves "a" and "b".
void ConditionEditor::SetConditionText(std::string_view text) {
    // One layout at the end: the items are the same as typed one by one.
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '<') {
            std::size_t end = text.compare(at, kMathStart.size(), kMathStart) == 0
                                  ? text.find(kMathEnd, at + kMathStart.size())
                                  : std::string_view::npos;
            if (end == std::string_view::npos) {
                ++at;
                continue;
            }
            end += kMathEnd.size();
            std::string mathml(text.substr(at, end - at));
            InsertFormulaItem(&mathml);
            at = end;
            continue;
        }
        auto [character, length] = platform::decode_utf8(text, at);
        if (length == 0) {
            // Without this step a malformed byte would hold the loop in place for ever.
            ++at;  // a byte of no character
            continue;
        }
        if (typable(character)) InsertChar(character);
        at += length;
    }
    RecalcLayout();
}

void ConditionEditor::InsertFormula(const std::string* mathml) {
    InsertFormulaItem(mathml);
    RecalcLayout();
}

// Null makes an empty formula. The control is in editor mode while it is filled, even in a
// read-only condition; the final mode is chosen afterwards.
void ConditionEditor::InsertFormulaItem(const std::string* mathml) {
    CConditionFormulaItem formula(factory_);
    formula.control().UseEditor();
    if (mathml != nullptr) {
        formula.control().SetMathMLText(*mathml);
        formula.ReadOptimalSize();
    } else {
        formula.SetLexemText("", false);
    }
    formula.control().SetBackColor(back_colour_);
    if (read_only_) {
        formula.control().UseViewer();
    } else {
        formula.control().UseEditor();
    }
    // Its events are connected when the user clicks it.
    current_ = Insert(std::move(formula));
}

ConditionItemNode* ConditionEditor::Insert(ConditionItem item) {
    return layout_.InsertItem(current_, std::move(item));
}

void ConditionEditor::Remove(ConditionItemNode* node) {
    // A formula's events must not outlive its window.
    if (active_ != nullptr && std::get_if<CConditionFormulaItem>(&node->value()) == active_) Disconnect();
    layout_.RemoveItem(node);
}

// Reads through active_, so it must run before the active formula's item is destroyed. Calling it
// again does nothing.
void ConditionEditor::Disconnect() {
    if (active_ != nullptr) active_->control().SetChangeHandler(nullptr);
    active_ = nullptr;
}

void ConditionEditor::SetBackColor(ColourRef colour) {
    back_colour_ = colour;
    layout_.SetBackColor(colour);
}

void ConditionEditor::SetReadOnly(bool read_only) {
    read_only_ = read_only;
    for (const ConditionItemNode* node = layout_.items().head(); node != nullptr; node = node->next()) {
        if (const auto* formula = std::get_if<CConditionFormulaItem>(&node->value())) {
            if (read_only) {
                formula->control().UseViewer();
            } else {
                formula->control().UseEditor();
            }
        }
    }
    caret_shown_ = false;
}

void ConditionEditor::RemoveAllItems() {
    Disconnect();
    layout_.RemoveAllItems();
    current_ = nullptr;
}

void ConditionEditor::RecalcLayout() {
    // The offset is zero or negative. With content 500 and client 200, an offset of -400 is pulled
    // back to -300; content shorter than the window ends at 0. The height used is the previous
    // layout's, as Layout returns the new one afterwards.
    if (content_height_ + scroll_offset_ < client_height_) scroll_offset_ = client_height_ - content_height_;
    scroll_offset_ = std::min(scroll_offset_, 0);
    content_height_ = layout_.Layout(client_width_, metrics_, scroll_offset_, true);
    if (on_layout_) on_layout_();
}

void ConditionEditor::Click(int x, int y) {
    if (read_only_) return;
    // A click that hits no item still ends the previous formula's connection, but leaves the
    // caret's place as it was.
    Disconnect();
    caret_shown_ = true;
    for (ConditionItemNode* node = layout_.items().head(); node != nullptr; node = node->next()) {
        auto* formula = std::get_if<CConditionFormulaItem>(&node->value());
        const ItemRect& rect =
            formula != nullptr ? formula->rect : std::get<CConditionTextItem>(node->value()).rect;
        if (!rect.Contains(x, y)) continue;
        current_ = node;
        if (formula != nullptr) {
            formula->control().SetChangeHandler(this);
            active_ = formula;
        }
        return;
    }
}

void ConditionEditor::Wheel(int delta) {
    // The delta is taken as a signed 16-bit value, so 65416 counts as -120 and scrolls 30 pixels
    // down. Division drops fractions: a delta of 3 moves nothing.
    ScrollTo(std::int64_t{scroll_offset_} + static_cast<std::int16_t>(delta) / 4);
}

void ConditionEditor::ScrollTo(std::int64_t offset) {
    scroll_offset_ = static_cast<int>(std::clamp<std::int64_t>(offset, -content_height_, 0));
    RecalcLayout();
}

bool ConditionEditor::Scrollable() const {
    // The track is the client height less 4 pixels: a window no higher than that has none.
    return content_height_ > client_height_ && client_height_ > 4;
}

// For client 204, content 400 and offset -100 the track is 200: the thumb starts at 2 + 50 = 52
// and is 200 - 98 = 102 high. Scrollable has ruled out a zero divisor.
ScrollThumb ConditionEditor::Thumb() const {
    if (!Scrollable()) return {};
    const std::int64_t h = client_height_, c = content_height_, o = scroll_offset_;
    return {true, static_cast<int>(2 + (h - 4) * -o / c), static_cast<int>((h - 4) - (c - h) * (h - 4) / c)};
}

void ConditionEditor::StartThumbDrag(int y) {
    if (!Scrollable()) return;
    dragging_ = true;
    const std::int64_t h = client_height_, c = content_height_, o = scroll_offset_;
    const std::int64_t track = h - 4;
    const std::int64_t p = -(track * o / c);
    const std::int64_t t = track - (c - h) * track / c;
    if (y > p && y < p + t) {
        // grab_offset_ turns the pointer's y into the thumb's top for the whole drag. With p = 50
        // and a press at 60 it is -9, giving top 51 and, for content 400 on a track of 200, offset
        // -102.
        grab_offset_ = static_cast<int>(p - y + 1);
    } else {
        // A press off the thumb brings its nearer edge to the pointer: the top for a press above,
        // the bottom for one below.
        grab_offset_ = (y - p) < (p + t - y) ? 0 : static_cast<int>(-t);
    }
    ScrollTo(-(c * (y + grab_offset_) / track));
}

void ConditionEditor::DragThumb(int y) {
    // Content or window may have changed since the press, so Scrollable is asked again before
    // dividing by the track.
    if (!dragging_ || !Scrollable()) return;
    ScrollTo(-((std::int64_t{y} + grab_offset_) * content_height_ / (client_height_ - 4)));
}

void ConditionEditor::FormulaChanged() {
    if (active_ == nullptr) return;
    // The new size is read before the layout that has to make room for it.
    active_->ReadOptimalSize();
    RecalcLayout();
}

CaretPoint ConditionEditor::CaretPosition() const {
    auto beside = [this](const ConditionItemNode* node, bool after) {
        if (const auto* text = std::get_if<CConditionTextItem>(&node->value()))
            return CaretPoint{after ? text->rect.right : text->rect.left, text->rect.top};
        const ItemRect& rect = std::get<CConditionFormulaItem>(node->value()).rect;
        // Beside a formula the caret is centred on its height: top 100, height 60 and a caret of
        // 20 give 120. Beside text it starts at the item's top.
        return CaretPoint{after ? rect.right : rect.left, rect.top + (rect.height() - caret_height_) / 2};
    };
    if (current_ != nullptr) return beside(current_, true);
    if (const ConditionItemNode* first = layout_.items().head()) return beside(first, false);
    return {layout_.settings.left_margin, layout_.settings.top_gap};
}
