/*
 * Draws the renderer's text, fills, lines and pictures on a borrowed wxDC and measures text in the
 * fonts it makes. set_font picks an entry of the font cache, and later metrics and extents are
 * read from that entry, so it has to come before measuring. Drawing calls set the pen, brush or
 * text colours they need themselves; the font and the clipping region carry over from call to
 * call. The destructor gives the context its first font back.
 */
#include "wx_canvas.h"

#include <wx/bitmap.h>
#include <wx/settings.h>

namespace framework {

wxColour to_wx(Colour colour) { return wxColour(colour.red, colour.green, colour.blue); }

Colour from_wx(const wxColour& colour) { return Colour{colour.Red(), colour.Green(), colour.Blue()}; }

Colour wx_system_colour(int index) {
    // wx numbers its system colours as the system colour table does.
    if (index < 0 || index >= wxSYS_COLOUR_MAX) return Colour{};
    return from_wx(wxSystemSettings::GetColour(static_cast<wxSystemColour>(index)));
}

WxCanvas::WxCanvas(wxDC& dc) : dc_(dc), saved_font_(dc.GetFont()) {}

WxCanvas::~WxCanvas() {
    dc_.SetFont(saved_font_.IsOk() ? saved_font_ : wxNullFont);
    dc_.SetPen(wxNullPen);
    dc_.SetBrush(wxNullBrush);
    dc_.DestroyClippingRegion();
}

int WxCanvas::width() const { return dc_.GetSize().x; }

int WxCanvas::height() const { return dc_.GetSize().y; }

// Falls back to 96 when the context reports no resolution, so callers get a positive number.
int WxCanvas::pixels_per_inch() const {
    int ppi = dc_.GetPPI().y;
    return ppi > 0 ? ppi : 96;
}

void WxCanvas::set_font(const FontSpec& spec) {
    // The markup sets the font after every tag; most tags leave it as it was.
    if (current_ != nullptr && current_->spec == spec) return;
    // Cleared so that a null pointer after the search means the font has still to be made.
    current_ = nullptr;
    for (const MadeFont& made : fonts_)
        if (made.spec == spec) current_ = &made;
    if (current_ == nullptr) {
        // A size given in pixels with width 0 lets wx choose the width for that height. Height is
        // held at 1 or more, since the spec may carry zero or less.
        wxFontInfo info(wxSize(0, std::max(spec.height, 1)));
        info.FaceName(wxString::FromUTF8(spec.family))
            .Weight(std::clamp(spec.weight, 100, 900))
            .Italic(spec.italic)
            .Underlined(spec.underline)
            .Strikethrough(spec.strikeout);
        MadeFont made{spec, wxFont(info), {}, {}};
        // Selected before measuring, because GetTextExtent uses the context's current font.
        dc_.SetFont(made.font);
        wxCoord width = 0, height = 0, descent = 0;
        dc_.GetTextExtent("x", &width, &height, &descent);
        // The second figure is the distance from the top to the baseline: height 16 with descent 3
        // gives 13.
        made.metrics = {height, height - descent};
        fonts_.push_back(std::move(made));
        current_ = &fonts_.back();
    }
    dc_.SetFont(current_->font);
    metrics_ = current_->metrics;
}

wxSize WxCanvas::text_extent(std::string_view text) const {
    if (current_ == nullptr) return dc_.GetTextExtent(wxString::FromUTF8(text.data(), text.size()));
    // One lookup both finds and reserves the entry; only a new one is measured. Extents are kept
    // per font, as the same text differs in size between fonts, and stay until the canvas goes.
    auto [entry, added] = current_->extents.try_emplace(std::string(text));
    if (added) entry->second = dc_.GetTextExtent(wxString::FromUTF8(text.data(), text.size()));
    return entry->second;
}

void WxCanvas::draw_text(std::string_view text, wxPoint at, Colour colour, std::optional<Colour> background) {
    dc_.SetTextForeground(to_wx(colour));
    // The background mode stays on the context, so both branches set it; otherwise a solid
    // background would carry over to the next text.
    if (background) {
        dc_.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        dc_.SetTextBackground(to_wx(*background));
    } else {
        dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    }
    dc_.DrawText(wxString::FromUTF8(text.data(), text.size()), at);
}

void WxCanvas::fill_rect(const wxRect& rect, Colour colour) {
    // DrawRectangle also outlines with the current pen; without this, the pen of an earlier
    // draw_line would frame the fill.
    dc_.SetPen(*wxTRANSPARENT_PEN);
    dc_.SetBrush(wxBrush(to_wx(colour)));
    dc_.DrawRectangle(rect);
}

void WxCanvas::draw_line(wxPoint from, wxPoint to, Colour colour, int width, LineDash dash) {
    wxPenStyle style = dash == LineDash::dashed ? wxPENSTYLE_SHORT_DASH
                       : dash == LineDash::dotted ? wxPENSTYLE_DOT
                                                  : wxPENSTYLE_SOLID;
    wxPen pen(to_wx(colour), width, style);
    // Butt caps end the line at its end points; wx's default round caps would extend a wide line
    // beyond them.
    pen.SetCap(wxCAP_BUTT);
    dc_.SetPen(pen);
    dc_.DrawLine(from, to);
}

void WxCanvas::draw_image(const wxImage& image, wxPoint at) {
    if (image.IsOk()) dc_.DrawBitmap(wxBitmap(image), at, true);
}

wxImage WxCanvas::read_area(const wxRect& rect) const {
    // All or nothing: on a 400 by 200 context, a rectangle at x 390 with width 20 is cut to 10,
    // differs from the request and yields an invalid image. Callers must check IsOk.
    wxRect inside = rect.Intersect(wxRect(wxPoint(0, 0), dc_.GetSize()));
    if (inside != rect || rect.IsEmpty()) return wxImage();
    wxBitmap bitmap = dc_.GetAsBitmap(&inside);
    return bitmap.IsOk() ? bitmap.ConvertToImage() : wxImage();
}

void WxCanvas::set_clip(std::optional<wxRect> rect) {
    // wx intersects a new region with the one in force, so the old one goes first; otherwise
    // successive clips could only shrink.
    dc_.DestroyClippingRegion();
    if (rect) dc_.SetClippingRegion(*rect);
}

}  // namespace framework
