/*
 * Puts a table in front of the generic art's tab measuring. GetTabSize builds a key from its
 * inputs and measures when the key is new; a change of font or flags empties the table. Painting
 * the background also notifies the control, which may then scroll the selected tab into view.
 */
#include "measured_tab_art.h"

#include <wx/aui/auibook.h>

#include <algorithm>

#include "base_tab_ctrl.h"

namespace framework {
namespace {

// Captions of removed or renamed tabs stay in the table until it holds this many, or twice the tabs.
constexpr size_t kRememberedSizes = 256;

}  // namespace

wxSize MeasuredTabArt::GetTabSize(wxDC& dc, wxWindow* window, const wxString& caption,
                                  const wxBitmapBundle& bitmap, bool active, int close_button_state,
                                  int* x_extent) {
    const bool fixed = (m_flags & wxAUI_NB_TAB_FIXED_WIDTH) != 0;
    // The active state is left out of the key, so a tab keeps its entry when it is selected.
    Key key{fixed ? wxString() : caption,
            bitmap.IsOk() ? bitmap.GetPreferredLogicalSizeFor(window) : wxSize(),
            close_button_state != wxAUI_BUTTON_STATE_HIDDEN, fixed ? m_fixedTabWidth : 0};
    auto found = sizes_.find(key);
    if (found == sizes_.end()) {
        // 200 tabs raise the limit to 400, so tabs in use do not keep emptying the table. Clearing
        // comes before the insertion, which makes found valid again.
        if (sizes_.size() >= std::max(kRememberedSizes, 2 * tab_count_)) sizes_.clear();
        Size measured;
        measured.size = wxAuiGenericTabArt::GetTabSize(dc, window, caption, bitmap, active,
                                                       close_button_state, &measured.x_extent);
        found = sizes_.emplace(std::move(key), measured).first;
    }
    *x_extent = found->second.x_extent;
    return found->second.size;
}

void MeasuredTabArt::SetMeasuringFont(const wxFont& font) {
    wxAuiGenericTabArt::SetMeasuringFont(font);
    sizes_.clear();
}

void MeasuredTabArt::SetFlags(unsigned int flags) {
    wxAuiGenericTabArt::SetFlags(flags);
    sizes_.clear();
}

void MeasuredTabArt::SetSizingInfo(const wxSize& strip, size_t tab_count, wxWindow* window) {
    wxAuiGenericTabArt::SetSizingInfo(strip, tab_count, window);
    // The table can stay: a new fixed width is part of the key.
    tab_count_ = tab_count;
}

void MeasuredTabArt::DrawBackground(wxDC& dc, wxWindow* window, const wxRect& rect) {
    strip_painted(window);
    wxAuiGenericTabArt::DrawBackground(dc, window, rect);
}

void MeasuredTabArt::strip_painted(wxWindow* window) {
    if (auto* strip = dynamic_cast<wxAuiTabCtrl*>(window)) control_->strip_painted(*strip);
}

}  // namespace framework
