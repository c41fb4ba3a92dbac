#include "base_tab_ctrl.h"

#include <wx/aui/tabart.h>
#include <wx/settings.h>

#include "arrows.h"
#include "module_settings.h"

namespace framework {
namespace {

// Hands the strip's background and each tab to the control; sizes and hit areas stay the generic art's.
class OwnerDrawTabArt : public wxAuiGenericTabArt {
  public:
    explicit OwnerDrawTabArt(CBaseTabCtrl* control) : control_(control) {}

    wxAuiTabArt* Clone() override { return new OwnerDrawTabArt(control_); }

    void DrawBorder(wxDC&, wxWindow*, const wxRect&) override {}

    void DrawBackground(wxDC& dc, wxWindow*, const wxRect& rect) override {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(control_->GetBkColor().value_or(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE))));
        dc.DrawRectangle(rect);
        control_->DrawMainBorder(dc, rect);
    }

    void DrawTab(wxDC& dc, wxWindow* window, const wxAuiNotebookPage& page, const wxRect& in_rect,
                 int /*close_button_state*/, wxRect* out_tab_rect, wxRect* out_button_rect, int* x_extent) override {
        wxSize size = GetTabSize(dc, window, page.caption, page.bitmap, page.active, wxAUI_BUTTON_STATE_HIDDEN,
                                 x_extent);
        wxRect tab(in_rect.x, in_rect.y + in_rect.height - size.y, size.x, size.y);
        *out_tab_rect = tab;
        *out_button_rect = wxRect();
        CBaseTabCtrl::TabItem item;
        item.index = control_->GetPageIndex(page.window);
        item.selected = page.active;
        item.rect = tab;
        item.text = page.caption;
        item.image = page.bitmap.GetBitmapFor(window);
        control_->DrawItem(dc, item);
        control_->DrawItemBorder(dc, item);
    }

    // The scroll buttons in the spin buttons' colours; the others as the generic art draws them.
    void DrawButton(wxDC& dc, wxWindow* window, const wxRect& in_rect, int bitmap_id, int button_state,
                    int orientation, wxRect* out_rect) override {
        if (bitmap_id != wxAUI_BUTTON_LEFT && bitmap_id != wxAUI_BUTTON_RIGHT)
            return wxAuiGenericTabArt::DrawButton(dc, window, in_rect, bitmap_id, button_state, orientation,
                                                  out_rect);
        if (button_state & wxAUI_BUTTON_STATE_HIDDEN) return;
        wxRect rect(orientation == wxLEFT ? in_rect.x : in_rect.GetRight() + 1 - 16, in_rect.y, 16, in_rect.height);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(CModuleSettings::GetColor(1)));
        dc.DrawRectangle(rect);
        wxRect arrow = rect;
        if (button_state & wxAUI_BUTTON_STATE_PRESSED) arrow.Offset(1, 1);
        draw_arrow(dc, arrow, bitmap_id == wxAUI_BUTTON_LEFT ? ArrowDirection::left : ArrowDirection::right);
        *out_rect = rect;
    }

  private:
    CBaseTabCtrl* control_;
};

}  // namespace

CBaseTabCtrl::CBaseTabCtrl(int draw_mode) { SetDrawMode(draw_mode); }

bool CBaseTabCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                          long style) {
    if (!wxAuiNotebook::Create(parent, id, position, size, style)) return false;
    apply_art();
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

wxColour CBaseTabCtrl::GetTabTextColor(bool) const { return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT); }

void CBaseTabCtrl::apply_art() {
    if (owner_drawn()) SetArtProvider(new OwnerDrawTabArt(this));
    else SetArtProvider(new wxAuiGenericTabArt);
    Refresh();
}

}  // namespace framework
