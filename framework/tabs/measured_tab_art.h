// The tab art of the framework's tab controls: the generic art's sizes, each measured once. The generic art
// measures a tab's caption with Pango whenever the strip is laid out, painted or scrolled, every tab each
// time, so adding or selecting among n tabs cost n measurements; here a size is measured on first use and
// then read from a table, and the control hears when the strip is painted.
#pragma once

#include <wx/aui/tabart.h>
#include <wx/hashmap.h>

#include <unordered_map>

namespace framework {

class CBaseTabCtrl;

class MeasuredTabArt : public wxAuiGenericTabArt {
  public:
    // The control outlives its art: the notebook deletes its art providers.
    explicit MeasuredTabArt(CBaseTabCtrl* control) : control_(control) {}

    wxAuiTabArt* Clone() override { return new MeasuredTabArt(control_); }

    wxSize GetTabSize(wxDC& dc, wxWindow* window, const wxString& caption, const wxBitmapBundle& bitmap,
                      bool active, int close_button_state, int* x_extent) override;

    // What the sizes depend on besides the caption; a change forgets them.
    void SetMeasuringFont(const wxFont& font) override;
    void SetFlags(unsigned int flags) override;
    void SetSizingInfo(const wxSize& strip, size_t tab_count, wxWindow* window = nullptr) override;

    void DrawBackground(wxDC& dc, wxWindow* window, const wxRect& rect) override;

  protected:
    // Tells the control that the strip `window` is being painted (see CBaseTabCtrl::strip_painted).
    void strip_painted(wxWindow* window);
    CBaseTabCtrl* control() const { return control_; }

  private:
    // Everything the generic art's size of a tab depends on.
    struct Key {
        wxString caption;  // empty for tabs of fixed width, whose size does not depend on it
        wxSize bitmap;     // the bitmap's logical size; zero when the tab has none
        bool close_button = false;
        int fixed_width = 0;  // the width every tab gets, or 0
        bool operator==(const Key& other) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return wxStringHash()(key.caption) ^ (static_cast<size_t>(key.bitmap.x) << 8) ^
                   (static_cast<size_t>(key.bitmap.y) << 20) ^ (static_cast<size_t>(key.fixed_width) << 32) ^
                   static_cast<size_t>(key.close_button);
        }
    };
    struct Size {
        wxSize size;
        int x_extent = 0;
    };

    CBaseTabCtrl* control_;
    std::unordered_map<Key, Size, KeyHash> sizes_;
    size_t tab_count_ = 0;
};

}  // namespace framework
