/*
 * Stands in for a formula control with a plain window that stores MathML unchanged and draws only
 * its character data. SetMathMLText keeps both forms, the source for reading back and the stripped
 * text for measuring and painting, so the two must change together. The layout asks GetOptimalSize
 * for the room needed and gives the final rectangle to Place.
 */
#include "formula_island_window.h"

#include <wx/dcbuffer.h>

namespace {

const std::string kEmptyMath = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"></math>";
constexpr int kMargin = 4;

// The characters between the tags, with the five XML entities read.
wxString element_text(const std::string& mathml) {
    static const struct {
        std::string_view entity;
        char character;
    } kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string text;
    bool in_tag = false;
    for (std::size_t at = 0; at < mathml.size(); ++at) {
        char c = mathml[at];
        if (c == '<') {
            in_tag = true;
        } else if (c == '>') {
            in_tag = false;
        } else if (!in_tag) {
            bool read = false;
            for (const auto& e : kEntities) {
                // Compared only at the current position, and a cut-off entity at the end simply
                // fails to match. An entity outside the table is copied character by character.
                if (mathml.compare(at, e.entity.size(), e.entity) == 0) {
                    text += e.character;
                    // The loop's own increment supplies the last step. "&amp;lt;" therefore
                    // becomes "&lt;" and is not decoded a second time.
                    at += e.entity.size() - 1;
                    read = true;
                    break;
                }
            }
            if (!read) text += c;
        }
    }
    return wxString::FromUTF8(text);
}

}  // namespace

FormulaIslandWindow::FormulaIslandWindow(wxWindow* parent, int child_id)
    : wxWindow(parent, child_id, wxPoint(10, 10), wxSize(90, 90)), mathml_(kEmptyMath) {
    // wxAutoBufferedPaintDC requires this style, which leaves the whole background to OnPaint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_PAINT, &FormulaIslandWindow::OnPaint, this);
}

bool FormulaIslandWindow::SetMathMLText(const std::string& mathml) {
    mathml_ = mathml;
    shown_ = element_text(mathml);
    Refresh();
    return true;
}

void FormulaIslandWindow::SetLexemText(const std::string& text) {
    // Other text leaves the formula as it is.
    if (text.empty()) SetMathMLText(kEmptyMath);
}

ItemSize FormulaIslandWindow::GetOptimalSize() const {
    // An empty formula is measured as "M" so that its frame stays visible. An extent of 30 by 16
    // gives 38 by 24, matching the margin OnPaint draws at.
    wxSize extent = GetTextExtent(shown_.empty() ? wxString("M") : shown_);
    return {extent.x + 2 * kMargin, extent.y + 2 * kMargin};
}

void FormulaIslandWindow::SetBackColor(ColourRef colour) {
    // wxColour reads red from the lowest byte, so 0x0000FF is red.
    SetBackgroundColour(wxColour(static_cast<unsigned long>(colour)));
    Refresh();
}

void FormulaIslandWindow::Place(const ItemRect& rect) {
    SetSize(rect.left, rect.top, rect.width(), rect.height());
    Refresh();
}

void FormulaIslandWindow::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(0x80, 0x80, 0x80)));
    // Without a transparent brush the frame would fill over the background just cleared.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    wxSize size = GetClientSize();
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(shown_, kMargin, kMargin);
}
