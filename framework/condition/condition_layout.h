// Lays out a task condition: breaks its words, blanks, line breaks and formulas into lines for a width
// the way a word processor does, keeps a word glued to a formula or to punctuation on one line, centres
// the lines when asked, and places the text rectangles and the formula windows. It neither draws nor
// scrolls: hosts paint the text items into their rectangles and scroll by passing a negative top.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "condition_items.h"
#include "link_list.h"

using ConditionItems = CLinkList<ConditionItem>;
using ConditionItemNode = ConditionItems::Node;

// One laid-out line: the items on it, which it does not own, and the pixels added on both sides of it when
// lines are centred.
struct ConditionLine {
    std::vector<ConditionItemNode*> items;
    std::uint16_t indent = 0;
};

enum class ConditionAlignment { left = 1, centred = 2 };

struct ConditionLayoutSettings {
    bool grid_on = true;  // whether formulas get a background grid aligned to the host's grid
    std::uint32_t grid_cell = 20;
    std::int16_t top_gap = 10;  // above the first line, and added to each line's band
    std::int16_t bottom_margin = 0;
    std::int16_t left_margin = 20;
    std::int16_t right_margin = 20;
    std::int16_t extra_height = 5;  // added to the height BreakLines reports
    ConditionAlignment alignment = ConditionAlignment::left;
    ColourRef grid_colour = 0;
};

class CConditionLayout {
  public:
    CConditionLayout() = default;
    CConditionLayout(const CConditionLayout&) = delete;
    CConditionLayout& operator=(const CConditionLayout&) = delete;

    // Appends the words of a plain text; false for an empty text, which adds nothing.
    bool AddText(std::string_view text);
    // Appends a formula shown in a new viewer window of the factory's host.
    void AddFormula(const std::string& mathml, ConditionFormulaFactory& factory);
    // Stores the colour and gives it to every formula.
    void SetBackColor(ColourRef colour);
    ColourRef back_colour() const { return back_colour_; }
    // The condition as text: a blank as one blank, a line break as a line feed, a formula as its MathML.
    std::string GetText() const;
    // Inserts an item after a node, or at the head when the node is null.
    ConditionItemNode* InsertItem(ConditionItemNode* after, ConditionItem item);
    // Removes one item; the lines are broken again at the next BreakLines, forced or not.
    void RemoveItem(ConditionItemNode* node);
    void RemoveAllItems();

    // Breaks the items into lines for the width unless the width is that of the last breaking (or leaves
    // nothing) and force is false; the height of the content.
    int BreakLines(int width, TextMetrics& metrics, bool force);
    // BreakLines, then places every item with the first line at top; the height of the content.
    int Layout(int width, TextMetrics& metrics, int top, bool force);

    const ConditionItems& items() const { return items_; }
    const std::vector<ConditionLine>& lines() const { return lines_; }

    ConditionLayoutSettings settings;

  private:
    class LineBreaker;

    int ContentHeight() const;

    ConditionItems items_;
    std::vector<ConditionLine> lines_;
    int last_width_ = 0;
    ColourRef back_colour_ = 0xFFFFFF;
};
