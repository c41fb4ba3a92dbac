// A panel that shows an editor core's formula on white through the wx drawing surface, for window tests.
#pragma once

#include <wx/dcclient.h>
#include <wx/panel.h>

#include "editor_core.h"
#include "wx_drawing_surface.h"

namespace formulapad {

class FormulaPanel : public wxPanel {
  public:
    FormulaPanel(wxWindow* parent, CFormulaEditorCore& core) : wxPanel(parent), core_(core) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            WxDrawingSurface surface(dc, fonts_);
            core_.Draw(surface);
            ++paints_;
        });
    }
    int Paints() const { return paints_; }

  private:
    CFormulaEditorCore& core_;
    WxFontCache fonts_;
    int paints_ = 0;
};

}  // namespace formulapad
