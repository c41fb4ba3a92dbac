/*
 * Paints tabs from colours worked out on each call: the process-wide look, the selected state and
 * a palette read afresh go into the free colour functions, and the results feed fill, text and
 * edges. The look also takes part in choosing the tab art, which happens in Create and
 * SetDrawMode, so with draw mode 0 it has to be set before one of them to bring in this drawing.
 * Edges are lighter and darker shades of the tab's own colour.
 */
#include "en_tab_ctrl.h"

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/settings.h>

#include "module_settings.h"

namespace framework {
namespace {

// Shared by all coloured tab controls of the process, as the look is one for all of them.
int g_look = 0;

constexpr int kTextInset = 3;
constexpr int kImageWidth = 19;

}  // namespace

void CEnTabCtrl::SetLook(bool enable, int flags) { g_look = enable ? flags : 0; }

int CEnTabCtrl::GetLook() { return g_look; }

TabPalette CEnTabCtrl::palette() {
    return {wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT),
            CModuleSettings::GetColor(0), CModuleSettings::GetColor(1)};
}

// The qualification reaches the free function; the bare name would find this member.
wxColour CEnTabCtrl::GetTabColor(bool selected) const { return framework::GetTabColor(g_look, selected, palette()); }

wxColour CEnTabCtrl::GetTabTextColor(bool selected) const {
    return framework::GetTabTextColor(g_look, selected, GetBkColor(), palette());
}

void CEnTabCtrl::DrawItem(wxDC& dc, const TabItem& item) {
    const wxColour tab = GetTabColor(item.selected);
    const wxRect& rect = item.rect;
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (item.selected && selected_tab_graded(g_look, wxDisplayDepth())) {
        const wxColour frame = CModuleSettings::GetColor(1);
        // Bands of two rows; a height of 21 ends with a band of one row, cut off by the min.
        for (int offset = 0; offset < rect.height; offset += 2) {
            dc.SetBrush(wxBrush(selected_band_colour(tab, frame, offset, rect.height)));
            dc.DrawRectangle(rect.x, rect.y + offset, rect.width, std::min(2, rect.height - offset));
        }
    } else {
        dc.SetBrush(wxBrush(tab));
        dc.DrawRectangle(rect);
    }

    // A tab of 100 by 24 leaves 94 by 18 for the text, one row lower when selected. An image takes
    // 19 of that width whatever its own size, leaving 75.
    wxRect text_area(rect.x + kTextInset, rect.y + kTextInset + (item.selected ? 1 : 0),
                     rect.width - 2 * kTextInset, rect.height - 2 * kTextInset);
    if (item.image.IsOk()) {
        dc.DrawBitmap(item.image, text_area.GetPosition(), true);
        text_area.x += kImageWidth;
        text_area.width -= kImageWidth;
    }
    // The font must be set before shortening, as the candidates are measured with this dc.
    dc.SetFont(GetFont());
    wxString text = ShortenWithEllipsis(item.text.Left(99), text_area.width,
                                        [&dc](const wxString& candidate) { return dc.GetTextExtent(candidate).x; });
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(GetTabTextColor(item.selected));
    wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, text_area.x + (text_area.width - extent.x) / 2, text_area.y);
}

void CEnTabCtrl::DrawItemBorder(wxDC& dc, const TabItem& item) {
    const wxColour tab = GetTabColor(item.selected);
    const wxColour light = Lighter(tab, 1.5), dark = Darker(tab, 0.75);
    const wxRect& rect = item.rect;
    int bottom = rect.GetBottom();
    if (item.selected || (g_look & kLookFullBorders)) {
        dc.SetPen(wxPen(light));
        dc.DrawLine(rect.x, bottom, rect.x, rect.y);
        dc.DrawLine(rect.x, rect.y, rect.GetRight(), rect.y);
        dc.SetPen(wxPen(dark));
        // DrawLine leaves out its end point, so bottom + 1 includes the last row.
        dc.DrawLine(rect.GetRight(), rect.y, rect.GetRight(), bottom + 1);
    } else {
        dc.SetPen(wxPen(dark));
        dc.DrawLine(rect.x - 1, rect.y, rect.x - 1, bottom + 1);
        dc.DrawLine(rect.GetRight(), rect.y, rect.GetRight(), bottom + 1);
    }
}

void CEnTabCtrl::DrawMainBorder(wxDC& dc, const wxRect& strip) {
    const wxColour unselected = GetTabColor(false);
    dc.SetPen(wxPen(Lighter(unselected, 1.5)));
    // The border fills the strip's last two rows, light above dark.
    dc.DrawLine(strip.x, strip.GetBottom() - 1, strip.GetRight() + 1, strip.GetBottom() - 1);
    dc.SetPen(wxPen(Darker(unselected, 0.75)));
    dc.DrawLine(strip.x, strip.GetBottom(), strip.GetRight() + 1, strip.GetBottom());
}

}  // namespace framework
