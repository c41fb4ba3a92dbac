// A tab control that can draw itself completely: a wxAuiNotebook whose tab art hands the drawing of the
// strip and of each tab to the control's drawing operations (GTK's own notebook cannot be owner-drawn).
#pragma once

#include <wx/aui/auibook.h>

#include <optional>

namespace framework {

class CBaseTabCtrl : public wxAuiNotebook {
  public:
    // Draw modes: 0 the default tab art, 1 and 2 the control's own drawing.
    explicit CBaseTabCtrl(int draw_mode = 0);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxAUI_NB_TOP | wxAUI_NB_SCROLL_BUTTONS);

    // False, changing nothing, for a mode outside 0 to 2.
    bool SetDrawMode(int mode);
    int GetDrawMode() const { return draw_mode_; }
    // The background of the tab strip; none for the system's button face.
    void SetBkColor(std::optional<wxColour> colour);
    const std::optional<wxColour>& GetBkColor() const { return background_; }

    // One tab as the drawing operations get it.
    struct TabItem {
        int index = 0;
        bool selected = false;
        wxRect rect;
        wxString text;
        wxBitmap image;
    };
    virtual void DrawItem(wxDC& /*dc*/, const TabItem& /*item*/) {}
    virtual void DrawItemBorder(wxDC& /*dc*/, const TabItem& /*item*/) {}
    virtual void DrawMainBorder(wxDC& /*dc*/, const wxRect& /*strip*/) {}
    virtual wxColour GetTabColor(bool selected) const;
    virtual wxColour GetTabTextColor(bool selected) const;

  protected:
    int DoModifySelection(size_t page, bool events) override;
    // Whether the control's own drawing is in force.
    virtual bool owner_drawn() const { return draw_mode_ != 0; }
    // Puts the tab art that the draw mode (and look) asks for in place.
    void apply_art();

  private:
    friend class MeasuredTabArt;
    // Called by the tab art as it starts painting the strip.
    void strip_painted(wxAuiTabCtrl& strip);

    int draw_mode_ = 0;
    std::optional<wxColour> background_;
    // The selection or the size changed since the selected tab was last scrolled into view.
    bool show_selected_ = false;
    bool selected_check_queued_ = false;
};

}  // namespace framework
