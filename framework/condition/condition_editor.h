// The condition editor without its window: a task condition typed character by character, with line
// breaks and formulas, a caret between items, vertical scrolling by wheel and by the thumb of a scroll
// indicator, and the exchange of the content as text in which every formula is a MathML island
// ("<math " ... "</math>"). The window forwards its events here and draws what this holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "condition_layout.h"

enum class EditorKey { back, enter, end, home, left, up, right, down, insert, del };

struct CaretPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CaretPoint&) const = default;
};

// The thumb of the scroll indicator, shown while the content is higher than the window.
struct ScrollThumb {
    bool shown = false;
    int top = 0;
    int length = 0;
};

class ConditionEditor : public FormulaChangeHandler {
  public:
    // Formulas are made by the factory; text is measured with the metrics, which must outlive the editor.
    // The grid colour is handed to the layout.
    ConditionEditor(ConditionFormulaFactory& factory, TextMetrics& metrics, ColourRef grid_colour);
    ConditionEditor(const ConditionEditor&) = delete;
    ConditionEditor& operator=(const ConditionEditor&) = delete;
    // Disconnects the active formula before the items go.
    ~ConditionEditor() override;

    // Called after every new layout, for the window to move its caret and repaint.
    void SetLayoutHandler(std::function<void()> handler) { on_layout_ = std::move(handler); }

    void SetClientSize(int width, int height);
    void SetCaretHeight(int height) { caret_height_ = height; }

    // A typed character: below 32, "&", "<" and ">" are ignored (false); a blank becomes a space item,
    // anything else a one-character item, inserted after the caret.
    bool OnChar(char32_t character);
    void OnKeyDown(EditorKey key);
    // Appends the text at the caret: characters as typed (so line feeds are dropped), MathML islands as
    // formulas, any other "<" skipped.
    void SetConditionText(std::string_view text);
    // Words, blanks as one blank, line breaks as line feeds, formulas as their MathML.
    std::string GetConditionText() const { return layout_.GetText(); }
    // Inserts a formula after the caret: read from the MathML, or empty when there is none.
    void InsertFormula(const std::string* mathml);
    void SetBackColor(ColourRef colour);
    ColourRef back_colour() const { return back_colour_; }
    // Formulas become viewers (or editors again); the caret is hidden until the next click.
    void SetReadOnly(bool read_only);
    bool read_only() const { return read_only_; }
    void RemoveAllItems();
    // Keeps the scroll offset within the content, then lays it out with every item measured.
    void RecalcLayout();

    // A left click: the item under the point becomes current, and a formula hit is connected as the
    // active formula. Nothing while read-only.
    void Click(int x, int y);
    // A turn of the wheel by the delta (120 a notch).
    void Wheel(int delta);
    // The scroll indicator: the strip at the right edge, its thumb, and dragging the thumb.
    bool InIndicator(int x) const { return x >= client_width_ - kIndicatorWidth; }
    ScrollThumb Thumb() const;
    void StartThumbDrag(int y);
    void DragThumb(int y);
    void EndThumbDrag() { dragging_ = false; }
    bool dragging() const { return dragging_; }

    // Where the caret stands: after the current item, or before the first one.
    CaretPoint CaretPosition() const;
    bool caret_shown() const { return caret_shown_; }

    void FormulaChanged() override;

    const CConditionLayout& layout() const { return layout_; }
    const ConditionItemNode* current() const { return current_; }
    const CConditionFormulaItem* active_formula() const { return active_; }
    int scroll_offset() const { return scroll_offset_; }
    int content_height() const { return content_height_; }
    bool Scrollable() const;

    static constexpr int kIndicatorWidth = 10;

  private:
    void InsertChar(char32_t character);
    void InsertFormulaItem(const std::string* mathml);
    ConditionItemNode* Insert(ConditionItem item);
    void Remove(ConditionItemNode* node);
    void Disconnect();
    void ScrollTo(std::int64_t offset);

    ConditionFormulaFactory& factory_;
    TextMetrics& metrics_;
    CConditionLayout layout_;
    std::function<void()> on_layout_;
    int client_width_ = 0;
    int client_height_ = 0;
    int caret_height_ = 0;
    int content_height_ = 0;
    int scroll_offset_ = 0;  // 0 or negative
    int grab_offset_ = 0;
    bool dragging_ = false;
    bool read_only_ = false;
    bool caret_shown_ = false;
    ColourRef back_colour_ = 0xFFFFFF;
    ConditionItemNode* current_ = nullptr;
    CConditionFormulaItem* active_ = nullptr;
};
