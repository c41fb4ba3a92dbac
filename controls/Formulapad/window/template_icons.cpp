#include "template_icons.h"

#include <wx/dcmemory.h>

#include "wx_drawing_surface.h"

namespace formulapad {
namespace {

// Each gives a contrast of more than 7 to 1 against the palette's light face.
constexpr Colour kInkIn = Rgb(0x0B, 0x3C, 0x8C);
constexpr Colour kInkOut = Rgb(0x1C, 0x22, 0x2C);

// An empty slot is a solid outline through both corners here: a dotted one would fade away at the size
// of an icon.
class IconSurface : public WxDrawingSurface {
  public:
    IconSurface(wxDC& dc, WxFontCache& fonts) : WxDrawingSurface(dc, fonts), dc_(dc) {}
    void DottedRectangle(const Box& box) override {
        dc_.SetPen(wxPen(ToWxColour(TextColour())));
        dc_.SetBrush(*wxTRANSPARENT_BRUSH);
        dc_.DrawRectangle(box.left, box.top, box.width + 1, box.height + 1);
    }

  private:
    wxDC& dc_;
};

wxBitmap DrawIcon(const TemplateCommand& command, const wxColour& background, Colour ink) {
    wxBitmap bitmap(kIconSize, kIconSize);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        WxFontCache fonts;
        IconSurface surface(dc, fonts);
        DrawTemplateIcon(command, surface, ink);
    }
    return bitmap;
}

}  // namespace

IconPair MakeTemplateIcons(const TemplateCommand& command, const wxColour& background) {
    return {DrawIcon(command, background, kInkIn), DrawIcon(command, background, kInkOut)};
}

}  // namespace formulapad
