/*
 * Holds the condition as a list of text and formula items, breaks it into lines and gives each
 * item its rectangle. BreakLines measures the items and fills the lines, which point at the list's
 * nodes; Layout then walks the lines downwards, positions their items and moves the formula
 * windows. Lines are rebuilt when the available width changes or when forced, so added items need
 * a forced pass, while removals drop the lines and reset the remembered width.
 */
#include "condition_layout.h"

#include <algorithm>

namespace {

const std::string kSpaceItem = "  ";

CConditionTextItem* text_of(ConditionItemNode* node) {
    return std::get_if<CConditionTextItem>(&node->value());
}

// A text's height comes from the rectangle that Measure sets, so it is meaningful once the lines
// have been broken.
int item_height(const ConditionItem& item) {
    if (const auto* text = std::get_if<CConditionTextItem>(&item)) return text->rect.height();
    return std::get<CConditionFormulaItem>(item).height;
}

int line_height(const ConditionLine& line) {
    int height = 0;
    for (const ConditionItemNode* node : line.items) height = std::max(height, item_height(node->value()));
    return height;
}

// A remainder in [0, divisor) whatever the sign of the value: the distance from a coordinate back to the
// grid line at or before it.
std::int32_t floor_mod(std::int32_t value, std::uint32_t divisor) {
    // The value is widened first: in 32 bits it would turn unsigned beside the divisor and lose
    // its sign. For -3 and 10 the remainder is -3 and the result 7. The divisor must not be 0.
    std::int64_t remainder = static_cast<std::int64_t>(value) % divisor;
    return static_cast<std::int32_t>(remainder < 0 ? remainder + divisor : remainder);
}

}  // namespace

// One breaking of the items into lines for an available width.
class CConditionLayout::LineBreaker {
  public:
    LineBreaker(CConditionLayout& layout, int available, TextMetrics& metrics)
        : layout_(layout), available_(available), remaining_(available), metrics_(metrics) {
        layout_.lines_.clear();
        // One line exists from the start, so taking the last line is valid even for an empty
        // condition.
        layout_.lines_.emplace_back();
    }

    void Run() {
        for (ConditionItemNode* node = layout_.items_.head(); node != nullptr;) {
            bool line_break = false;
            int width = Measure(node, &line_break);
            CConditionTextItem* text = text_of(node);
            bool last = node->next() == nullptr;
            // The last item, a line break, a blank or a punctuation mark is placed by itself, with
            // no look at what follows.
            if (last || line_break ||
                (text != nullptr && (IsBreakWord(text->text) || IsSpaceWord(text->text)))) {
                Place(node, width, line_break);
                node = node->next();
                continue;
            }
            // A formula or a word starts a run of the text items that follow it up to the next blank or
            // formula: the run moves to a new line as a whole when it fits there but not here.
            std::vector<std::pair<ConditionItemNode*, int>> run;
            int total = width;
            ConditionItemNode* next = node->next();
            // Typed words consist of one-character items, and this run is what holds them
            // together. Each follower is measured here, because the outer loop resumes behind the
            // run and does not visit it again.
            for (; next != nullptr; next = next->next()) {
                CConditionTextItem* follower = text_of(next);
                if (follower == nullptr || IsSpaceWord(follower->text)) break;
                bool ignored = false;
                int follower_width = Measure(next, &ignored);
                run.emplace_back(next, follower_width);
                total += follower_width;
            }
            // With 100 available and 30 remaining, a word of 25 and a comma of 8 total 33: too
            // much here but less than 100, so the word starts a new line and the comma follows it
            // there. A run too long for any line starts here if its first item fits and wraps item
            // by item.
            Place(node, width, remaining_ < total && total < available_);
            for (auto [follower, follower_width] : run) {
                if (follower_width < remaining_) {
                    Append(follower, follower_width);
                } else {
                    StartLine(follower, follower_width);
                }
            }
            node = next;
        }
        // StartLine closes the line before the one it opens, so the last line still has to be
        // closed.
        CloseLine();
    }

  private:
    // A text item's extent (a line break is 0 wide) sets its rectangle; a formula has its stored width.
    int Measure(ConditionItemNode* node, bool* line_break) {
        CConditionTextItem* text = text_of(node);
        if (text == nullptr) return std::get<CConditionFormulaItem>(node->value()).width;
        ItemSize extent = metrics_.TextExtent(text->text);
        *line_break = text->text == "\n";
        int width = *line_break ? 0 : extent.width;
        // Just the size matters at this stage; Layout moves the rectangle and keeps its width and
        // height.
        text->rect = ItemRect{0, 0, width, extent.height};
        return width;
    }

    // A width equal to what remains does not fit; an item is never split.
    void Place(ConditionItemNode* node, int width, bool force) {
        if (width < remaining_ && !force) {
            Append(node, width);
        } else {
            StartLine(node, width);
        }
    }

    void Append(ConditionItemNode* node, int width) {
        layout_.lines_.back().items.push_back(node);
        remaining_ -= width;
    }

    // If the very first item does not fit, the first line stays empty; its height is 0, so it
    // takes no space. An item wider than the available width leaves a negative remainder, which
    // sends the next item to a new line.
    void StartLine(ConditionItemNode* node, int width) {
        CloseLine();
        layout_.lines_.emplace_back();
        layout_.lines_.back().items.push_back(node);
        remaining_ = available_ - width;
    }

    // Must run before the remainder is reset for the next line: 41 left over gives an indent of
    // 20. An overfull line gets 0.
    void CloseLine() {
        if (layout_.settings.alignment == ConditionAlignment::centred)
            layout_.lines_.back().indent = static_cast<std::uint16_t>(std::max(remaining_, 0) / 2);
    }

    CConditionLayout& layout_;
    const int available_;
    int remaining_;
    TextMetrics& metrics_;
};

// Appends to the end of the list: " a b\nc" becomes blank, a, blank, b, blank, c. A text of blanks
// alone adds a single blank item, and an empty text adds nothing and returns false.
bool CConditionLayout::AddText(std::string_view text) {
    if (text.empty()) return false;
    if (text.front() == ' ') items_.AddTail(CConditionTextItem{{}, kSpaceItem});
    // Tokens as a tokenizer cuts them: the first at blanks only, every further one at blanks and line feeds;
    // runs of delimiters count as one.
    bool appended = false;
    std::string_view delimiters = " ";
    std::size_t at = 0;
    while (true) {
        std::size_t start = text.find_first_not_of(delimiters, at);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find_first_of(delimiters, start);
        if (end == std::string_view::npos) end = text.size();
        items_.AddTail(CConditionTextItem{{}, std::string(text.substr(start, end - start))});
        items_.AddTail(CConditionTextItem{{}, kSpaceItem});
        appended = true;
        at = end;
        delimiters = " \n";
    }
    // Each token brought a blank after it; the last of them stays only if the text itself ended
    // with a blank.
    if (appended && text.back() != ' ') items_.RemoveTail();
    return true;
}

// The MathML is set before the size is read, since the size depends on it. The result is not
// examined: an unreadable formula still adds an item, showing what the control kept. The colour is
// set here because SetBackColor reaches just the items already in the list.
void CConditionLayout::AddFormula(const std::string& mathml, ConditionFormulaFactory& factory) {
    CConditionFormulaItem formula(factory);
    formula.control().SetMathMLText(mathml);
    formula.ReadOptimalSize();
    formula.control().SetBackColor(back_colour_);
    formula.control().ShowAggregativeSymbol(false);
    items_.AddTail(std::move(formula));
}

void CConditionLayout::SetBackColor(ColourRef colour) {
    back_colour_ = colour;
    for (ConditionItemNode* node = items_.head(); node != nullptr; node = node->next())
        if (auto* formula = std::get_if<CConditionFormulaItem>(&node->value()))
            formula->control().SetBackColor(colour);
}

std::string CConditionLayout::GetText() const {
    std::string out;
    for (const ConditionItemNode* node = items_.head(); node != nullptr; node = node->next()) {
        if (const auto* text = std::get_if<CConditionTextItem>(&node->value())) {
            for (std::size_t at = 0; at < text->text.size(); ++at) {
                out += text->text[at];
                // A pair of blanks is written as one and its second half skipped, which undoes the
                // doubling of AddText: "a  b" comes back as "a b".
                if (text->text.compare(at, 2, "  ") == 0) ++at;
            }
        } else {
            out += std::get<CConditionFormulaItem>(node->value()).control().GetMathMLText();
        }
    }
    return out;
}

// A null node means insertion before the first item. The new item belongs to no line until the
// next breaking.
ConditionItemNode* CConditionLayout::InsertItem(ConditionItemNode* after, ConditionItem item) {
    return after != nullptr ? items_.InsertAfter(after, std::move(item)) : items_.AddHead(std::move(item));
}

void CConditionLayout::RemoveItem(ConditionItemNode* node) {
    // The lines point at the items: they are dropped, and the next breaking is done whatever the width.
    lines_.clear();
    last_width_ = 0;
    items_.RemoveAt(node);
}

void CConditionLayout::RemoveAllItems() {
    last_width_ = 0;
    lines_.clear();
    items_.RemoveAll();
}

int CConditionLayout::BreakLines(int width, TextMetrics& metrics, bool force) {
    int available = width - settings.left_margin - settings.right_margin;
    // Forcing works even when the margins leave no width: nothing fits then, and each item gets
    // its own line. Without force, such a width keeps the earlier lines.
    if (force || (available != last_width_ && available > 0)) {
        last_width_ = available;
        LineBreaker(*this, available, metrics).Run();
    }
    return settings.top_gap + ContentHeight() + settings.extra_height;
}

int CConditionLayout::ContentHeight() const {
    int height = 0;
    for (const ConditionLine& line : lines_) height += line_height(line);
    return height;
}

// The top may be negative when the content is scrolled, and the returned height does not depend on
// it. The gap counts twice: with gap 4, bottom margin 6 and lines of 20 and 30, y ends 54 below
// top and the result is 64.
int CConditionLayout::Layout(int width, TextMetrics& metrics, int top, bool force) {
    BreakLines(width, metrics, force);
    const int gap = settings.top_gap;
    int y = top + gap;
    for (const ConditionLine& line : lines_) {
        const int h = line_height(line);
        int left = settings.left_margin + line.indent;
        const int right = width - settings.right_margin - line.indent;
        int advance = 0;
        for (ConditionItemNode* node : line.items) {
            if (auto* text = text_of(node)) {
                int w = text->rect.width();
                int item_h = text->rect.height();
                // A blank or line break that begins a line hangs into the margin, so that the line's
                // visible text starts at the margin.
                if (advance == 0 && IsSpaceWord(text->text)) left -= w;
                // Items of a line share one middle: in a line of 30 with gap 4, an item of 20
                // starts 7 below y and one of 30 starts 2 below.
                int item_top = y + (h + gap - item_h) / 2;
                text->rect = ItemRect{left, item_top, left + w, item_top + item_h};
                // A line break is 0 wide, so a blank right after it hangs too: with a left margin
                // of 10, a blank of 8 covers 2 to 10 and the next word starts at 10.
                advance = w;
            } else {
                auto& formula = std::get<CConditionFormulaItem>(node->value());
                // A formula wider than the room is cut at the right edge; its stored width is
                // untouched, so a wider window shows more of it again.
                int shown = std::min(formula.width, right - left);
                int item_top = y + (h + gap - formula.height) / 2;
                formula.rect = ItemRect{left, item_top, left + shown, item_top + formula.height};
                formula.control().Place(formula.rect);
                if (settings.grid_on && settings.grid_cell != 0) {
                    const std::uint32_t cell = settings.grid_cell;
                    auto offset = [cell](std::int32_t at) {
                        // Distance from the formula's corner to the next grid line, counted from
                        // the host's origin: with cell 10, a left of 23 gives 7 and a left of 20
                        // gives 0, as the outer remainder turns a full cell into 0.
                        return static_cast<std::int32_t>((cell - floor_mod(at, cell)) % cell);
                    };
                    formula.control().SetGridData(
                        FormulaGrid{offset(left), offset(item_top), static_cast<std::int32_t>(cell),
                                    static_cast<std::int32_t>(cell), true, true, settings.grid_colour});
                }
                advance = shown;
            }
            left += advance;
        }
        y += h;
    }
    return gap + settings.bottom_margin + (y - top);
}
