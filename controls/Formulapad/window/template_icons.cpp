#include "template_icons.h"

#include <wx/dcmemory.h>

#include <algorithm>

#include "wx_drawing_surface.h"

namespace formulapad {
namespace {

// The template is drawn large on a canvas, cut to its ink and brought down to the icon: a sign then fills
// its icon as a fraction does.
constexpr int kCanvas = 160;
constexpr int kCanvasMargin = 8;
// Room left around the ink inside the icon.
constexpr int kInset = 1;
// A small sign is not drawn larger than half its size on the canvas.
constexpr double kMostScaled = 0.5;
// The paler the grey, the plainer a button that the mouse is not over.
constexpr int kOutLightness = 150;

// An empty slot is a filled box here: a dotted outline would fade away when the picture is made small.
class IconSurface : public WxDrawingSurface {
  public:
    IconSurface(wxDC& dc, WxFontCache& fonts) : WxDrawingSurface(dc, fonts), dc_(dc) {}
    void DottedRectangle(const Box& box) override {
        dc_.SetPen(*wxTRANSPARENT_PEN);
        dc_.SetBrush(wxBrush(kSlotColour));
        dc_.DrawRectangle(box.left, box.top, box.width, box.height);
        dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    }

  private:
    inline static const wxColour kSlotColour{0x8C, 0x9C, 0xB4};
    wxDC& dc_;
};

wxImage DrawLarge(const TemplateCommand& command, const wxColour& background) {
    CFormulaEditorCore core;
    core.UseEditor();
    core.Root().SetBarShown(false);
    core.Context().Settings().formula_font.height = 40;
    core.Context().Settings().formula_font.width = 20;
    core.Context().Settings().bar_pen.width = 4;
    InsertTemplate(core, command);
    core.SetOrigin(kCanvasMargin, kCanvasMargin);

    wxBitmap canvas(kCanvas, kCanvas);
    {
        wxMemoryDC dc(canvas);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        WxFontCache fonts;
        IconSurface surface(dc, fonts);
        Box box = (core.Layout(surface), core.Root().GetBox());
        double fit = std::min({1.0, double(kCanvas - 2 * kCanvasMargin) / std::max(box.width, 1),
                               double(kCanvas - 2 * kCanvasMargin) / std::max(box.height, 1)});
        dc.SetUserScale(fit, fit);
        core.Draw(surface);
    }
    return canvas.ConvertToImage();
}

// The smallest rectangle holding every pixel that is not the background; the whole image when none is.
wxRect Ink(const wxImage& image, const wxColour& background) {
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            bool ink = image.GetRed(x, y) != background.Red() || image.GetGreen(x, y) != background.Green() ||
                       image.GetBlue(x, y) != background.Blue();
            if (!ink) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return wxRect(image.GetSize());
    return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

}  // namespace

IconPair MakeTemplateIcons(const TemplateCommand& command, const wxColour& background) {
    wxImage large = DrawLarge(command, background);
    wxRect ink = Ink(large, background);
    int room = kIconSize - 2 * kInset;
    double scale = std::min({kMostScaled, double(room) / ink.width, double(room) / ink.height});
    wxImage inked =
        large.GetSubImage(ink).Rescale(std::max(1, int(ink.width * scale + 0.5)),
                                       std::max(1, int(ink.height * scale + 0.5)), wxIMAGE_QUALITY_HIGH);
    wxImage icon(kIconSize, kIconSize);
    icon.SetRGB(wxRect(0, 0, kIconSize, kIconSize), background.Red(), background.Green(), background.Blue());
    icon.Paste(inked, (kIconSize - inked.GetWidth()) / 2, (kIconSize - inked.GetHeight()) / 2);
    wxImage out = icon.ConvertToGreyscale().ChangeLightness(kOutLightness);
    return {wxBitmap(icon), wxBitmap(out)};
}

}  // namespace formulapad
