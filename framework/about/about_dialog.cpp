/*
 * Shows an about box in which text scrolls over a picture. A timer advances the scroll position
 * and asks for a repaint, and each paint composes the whole picture afresh in memory before it
 * reaches the window. Mouse positions are mapped back through the same scroll offset that the
 * drawing uses, so that the hand cursor matches the links as displayed.
 */
#include "about_dialog.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include "module_settings.h"
#include "wx_canvas.h"

namespace framework {

// An invalid picture is replaced by a blank bitmap of the layout's size, so the client area, which
// is sized from the picture, always has sensible dimensions.
CAboutDlg::CAboutDlg(wxWindow* parent, const wxBitmap& picture, const LanguageStrings& texts,
                     const RendererResources* resources)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(texts.GetLanguageString("aboutTitle"))),
      picture_(picture.IsOk() ? picture : wxBitmap(AboutLayout::kPicture.x, AboutLayout::kPicture.y)),
      about_text_(texts.GetLanguageString("strabout")),
      version_text_(wxString::FromUTF8(texts.GetLanguageString("version"))),
      version_font_(wxFontInfo(wxSize(0, 18)).FaceName("Times New Roman").Family(wxFONTFAMILY_ROMAN).AntiAliased()),
      renderer_(resources, wx_system_colour), timer_(this, AboutLayout::kTimerId) {
    SetClientSize(picture_.GetSize());
    // wxAutoBufferedPaintDC requires this style. It also keeps the system from erasing the
    // background before each paint, which would flicker at the timer's rate.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CAboutDlg::on_paint, this);
    Bind(wxEVT_MOTION, &CAboutDlg::on_motion, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); }, AboutLayout::kTimerId);
    timer_.Start(AboutLayout::kTimerMs);
}

void CAboutDlg::Tick() {
    scroll_.tick();
    // Passes false because the paint covers the whole client area and needs no erasing first.
    Refresh(false);
}

wxBitmap CAboutDlg::Compose() {
    wxBitmap whole(picture_.GetSize());
    wxMemoryDC dc(whole);
    dc.DrawBitmap(picture_, 0, 0);
    dc.SetFont(version_font_);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(CModuleSettings::GetColor(1));
    const wxRect& version = AboutLayout::kVersionRect;
    wxSize extent = dc.GetTextExtent(version_text_);
    dc.DrawText(version_text_, version.x, version.y + (version.height - extent.y) / 2);

    const wxRect& window = AboutLayout::kTextWindow;
    wxBitmap text_picture(window.GetSize());
    {
        // The inner block ends this DC's hold on the bitmap before source selects it below;
        // wxWidgets allows a bitmap in only one memory DC at a time.
        wxMemoryDC text_dc(text_picture);
        text_dc.SetBackground(wxBrush(AboutLayout::kTextBackground));
        text_dc.Clear();
        WxCanvas canvas(text_dc);
        // Measuring needs a canvas, so it waits for the first paint. It must come before Draw and
        // is done once, as the text does not change.
        if (!measured_) {
            renderer_.Measure(canvas, about_text_);
            measured_ = true;
        }
        renderer_.Draw(canvas, about_text_, scroll_.text_rect());
    }
    // The text picture from the scroll offset: the rows below the picture's end stay the background.
    const wxPoint& offset = AboutLayout::kScrollOffset;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(AboutLayout::kTextBackground));
    // Fills the full window first, because the copy below is narrower and shorter by the offset
    // and would leave strips of the picture showing at the right and bottom.
    dc.DrawRectangle(window);
    wxMemoryDC source(text_picture);
    dc.Blit(window.x, window.y, window.width - offset.x, window.height - offset.y, &source, offset.x, offset.y);
    // Releases the bitmap so that the caller can draw it.
    dc.SelectObject(wxNullBitmap);
    return whole;
}

const LinkArea* CAboutDlg::LinkAt(wxPoint point) const {
    const wxRect& window = AboutLayout::kTextWindow;
    if (!window.Contains(point)) return nullptr;
    // Reverses the copy in Compose: the window's top left pixel shows the text picture's pixel at
    // the scroll offset, so that offset is added after the window's origin is subtracted.
    return renderer_.LinkAt(point - window.GetPosition() + AboutLayout::kScrollOffset);
}

void CAboutDlg::on_motion(wxMouseEvent& event) {
    SetCursor(LinkAt(event.GetPosition()) != nullptr ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
    // Lets the default handling of the mouse event go on.
    event.Skip();
}

void CAboutDlg::on_paint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.DrawBitmap(Compose(), 0, 0);
}

}  // namespace framework
