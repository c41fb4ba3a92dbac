// The flat, coloured tabs of the program modules: colours from the settings' table and one look for the
// whole process (the programs use 14 with draw mode 2 and the background in colour kind 1).
#pragma once

#include "base_tab_ctrl.h"
#include "tab_colours.h"

namespace framework {

class CEnTabCtrl : public CBaseTabCtrl {
  public:
    CEnTabCtrl() : CBaseTabCtrl(0) {}

    // The look of every coloured tab control: the flags when enabled, else 0.
    static void SetLook(bool enable, int flags);
    static int GetLook();

    void DrawItem(wxDC& dc, const TabItem& item) override;
    void DrawItemBorder(wxDC& dc, const TabItem& item) override;
    void DrawMainBorder(wxDC& dc, const wxRect& strip) override;
    wxColour GetTabColor(bool selected) const override;
    wxColour GetTabTextColor(bool selected) const override;

  protected:
    bool owner_drawn() const override { return GetDrawMode() != 0 || GetLook() != 0; }

  private:
    static TabPalette palette();
};

}  // namespace framework
