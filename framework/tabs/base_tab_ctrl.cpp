/*
 * Connects a notebook with an art provider that calls back into it. apply_art installs either the
 * measuring art or the owner-drawing one, and the latter turns the strip's paint requests into the
 * control's virtual drawing operations: background and main border, then a tab and its border.
 * Painting also drives scrolling: a change of selection or size sets a flag, and the next painted
 * background queues the check that brings the selected tab into view.
 */
#include "base_tab_ctrl.h"

#include <wx/aui/tabart.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include "arrows.h"
#include "measured_tab_art.h"
#include "module_settings.h"

namespace framework {
namespace {

// Hands the strip's background and each tab to the control; sizes and hit areas stay the generic art's.
class OwnerDrawTabArt : public MeasuredTabArt {
  public:
    using MeasuredTabArt::MeasuredTabArt;

    // The notebook clones its art for its tab strips, so a copy of the base class here would lose
    // the owner drawing. The copy starts with an empty size table.
    wxAuiTabArt* Clone() override { return new OwnerDrawTabArt(control()); }

    void DrawBorder(wxDC&, wxWindow*, const wxRect&) override {}

    void DrawBackground(wxDC& dc, wxWindow* window, const wxRect& rect) override {
        // This override replaces the base version that reports the painting, so it has to report
        // it itself.
        strip_painted(window);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(
            wxBrush(control()->GetBkColor().value_or(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE))));
        dc.DrawRectangle(rect);
        control()->DrawMainBorder(dc, rect);
    }

    void DrawTab(wxDC& dc, wxWindow* window, const wxAuiNotebookPage& page, const wxRect& in_rect,
                 int /*close_button_state*/, wxRect* out_tab_rect, wxRect* out_button_rect,
                 int* x_extent) override {
        wxSize size = GetTabSize(dc, window, page.caption, page.bitmap, page.active,
                                 wxAUI_BUTTON_STATE_HIDDEN, x_extent);
        // Tabs stand on the bottom of the strip: one 24 high in a strip of 30 starts 6 pixels
        // down.
        wxRect tab(in_rect.x, in_rect.y + in_rect.height - size.y, size.x, size.y);
        *out_tab_rect = tab;
        *out_button_rect = wxRect();
        CBaseTabCtrl::TabItem item;
        item.index = control()->GetPageIndex(page.window);
        item.selected = page.active;
        item.rect = tab;
        item.text = page.caption;
        item.image = page.bitmap.GetBitmapFor(window);
        control()->DrawItem(dc, item);
        control()->DrawItemBorder(dc, item);
    }

    // The scroll buttons in the spin buttons' colours; the others as the generic art draws them.
    void DrawButton(wxDC& dc, wxWindow* window, const wxRect& in_rect, int bitmap_id, int button_state,
                    int orientation, wxRect* out_rect) override {
        if (bitmap_id != wxAUI_BUTTON_LEFT && bitmap_id != wxAUI_BUTTON_RIGHT)
            return wxAuiGenericTabArt::DrawButton(dc, window, in_rect, bitmap_id, button_state, orientation,
                                                  out_rect);
        if (button_state & wxAUI_BUTTON_STATE_HIDDEN) return;
        // GetRight is the last column inside, so in a width of 200 starting at 0 a right-hand
        // button covers 184 to 199.
        wxRect rect(orientation == wxLEFT ? in_rect.x : in_rect.GetRight() + 1 - 16, in_rect.y, 16,
                    in_rect.height);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(CModuleSettings::GetColor(1)));
        dc.DrawRectangle(rect);
        wxRect arrow = rect;
        if (button_state & wxAUI_BUTTON_STATE_PRESSED) arrow.Offset(1, 1);
        draw_arrow(dc, arrow, bitmap_id == wxAUI_BUTTON_LEFT ? ArrowDirection::left : ArrowDirection::right);
        *out_rect = rect;
    }
};

}  // namespace

// No window exists yet, so this just stores the mode; Create installs the matching art. A mode out
// of range leaves 0.
CBaseTabCtrl::CBaseTabCtrl(int draw_mode) { SetDrawMode(draw_mode); }

bool CBaseTabCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                          long style) {
    if (!wxAuiNotebook::Create(parent, id, position, size, style)) return false;
    apply_art();
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skip lets the notebook handle the new size as well; without it the strip would not be
        // laid out again.
        event.Skip();
        show_selected_ = true;
    });
    return true;
}

bool CBaseTabCtrl::SetDrawMode(int mode) {
    if (mode < 0 || mode > 2) return false;
    draw_mode_ = mode;
    if (GetHandle() != nullptr) apply_art();
    return true;
}

void CBaseTabCtrl::SetBkColor(std::optional<wxColour> colour) {
    background_ = colour;
    if (GetHandle() != nullptr) Refresh();
}

wxColour CBaseTabCtrl::GetTabColor(bool) const { return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE); }

wxColour CBaseTabCtrl::GetTabTextColor(bool) const {
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
}

void CBaseTabCtrl::apply_art() {
    if (owner_drawn())
        SetArtProvider(new OwnerDrawTabArt(this));
    else
        SetArtProvider(new MeasuredTabArt(this));
    Refresh();
}

int CBaseTabCtrl::DoModifySelection(size_t page, bool events) {
    const int previous = wxAuiNotebook::DoModifySelection(page, events);
    show_selected_ = true;
    return previous;
}

// The notebook scrolls a newly selected tab into view only once the strip has been laid out with it, so a
// tab that is added and selected at once stayed beyond the right edge. After the strip's next painting
// its layout is known and the selected tab is scrolled into view.
void CBaseTabCtrl::strip_painted(wxAuiTabCtrl& strip) {
    if (!show_selected_ || selected_check_queued_) return;
    selected_check_queued_ = true;
    // Deferred so that the scroll position does not change in the middle of painting. The weak
    // reference turns null if the strip is destroyed before the call runs.
    CallAfter([this, strip = wxWeakRef<wxAuiTabCtrl>(&strip)] {
        selected_check_queued_ = false;
        // Cleared before scrolling, so that the repaint it causes queues nothing further.
        show_selected_ = false;
        const int selected = GetSelection();
        if (!strip || selected == wxNOT_FOUND) return;
        // In a split notebook the selected page may belong to another strip; then nothing scrolls
        // here.
        const int index = strip->GetIdxFromWindow(GetPage(selected));
        if (index != wxNOT_FOUND) strip->MakeTabVisible(index, strip.get());
    });
}

}  // namespace framework
