#include "wx_drawing_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace formulapad {
namespace {

struct FaceRow {
    const char* face;
    const char* dejavu;
};

// Faces of the model and of the palette; any other face is shown serif like the formula font.
constexpr FaceRow kFaces[] = {
    {"Symbol", "DejaVu Sans"},           {"Arial", "DejaVu Sans"},
    {"MS Sans Serif", "DejaVu Sans"},    {"Courier New", "DejaVu Sans Mono"},
    {"Times New Roman", "DejaVu Serif"},
};

// Fonts are measured at this size and scaled: the line height of a face grows in proportion to its size.
constexpr double kReferencePoints = 40.0;

// The DejaVu face that stands in for a face name the model uses.
wxString DejaVuFace(const std::string& face) {
    for (const auto& row : kFaces) {
        if (face == row.face) return row.dejavu;
    }
    return "DejaVu Serif";
}

wxString ToWx(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

wxFont MakeFont(const FontSpec& spec, double points) {
    wxFontInfo info(points);
    info.FaceName(DejaVuFace(spec.face))
        .Italic(spec.italic)
        .Underlined(spec.underline)
        .Strikethrough(spec.strikeout);
    info.Weight(std::clamp(spec.weight <= 0 ? 400 : spec.weight, 100, 900));
    return wxFont(info);
}

// The angle in degrees, counter-clockwise from three o'clock, of the ray from the centre of the bounds
// through the point, measured on the circle that the ellipse is a squeezed copy of.
double RayAngle(const Box& bounds, int x, int y) {
    double cx = bounds.left + bounds.width / 2.0;
    double cy = bounds.top + bounds.height / 2.0;
    double squeeze = bounds.height != 0 ? double(bounds.width) / bounds.height : 1.0;
    return std::atan2(-(y - cy) * squeeze, x - cx) * 180.0 / std::numbers::pi;
}

wxPen ToWxPen(const PenSpec& pen) {
    return wxPen(ToWxColour(pen.colour), std::max(pen.width, 1),
                 pen.style == PenStyle::dot ? wxPENSTYLE_DOT : wxPENSTYLE_SOLID);
}

}  // namespace

wxColour ToWxColour(Colour colour) {
    return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

Colour FromWxColour(const wxColour& colour) { return Rgb(colour.Red(), colour.Green(), colour.Blue()); }

WxFontCache::Resolved& WxFontCache::Resolve(wxDC& dc, const FontSpec& spec) {
    Key key{spec.face, spec.height, spec.width, spec.weight, spec.italic, spec.underline, spec.strikeout};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;

    // A positive height is the whole line (ascent and descent), a negative one the face's size; both as
    // the model's fonts say them. A zero asks for the formula font's usual height.
    int height = spec.height == 0 ? 20 : std::abs(spec.height);
    wxFont saved = dc.GetFont();
    wxFont font = MakeFont(spec, kReferencePoints);
    wxCoord w = 0, h = 0;
    dc.SetFont(font);
    dc.GetTextExtent("x", &w, &h);
    double points = h > 0 ? kReferencePoints * height / h : kReferencePoints;
    font.SetFractionalPointSize(std::max(points, 1.0));
    dc.SetFont(font);
    dc.GetTextExtent("x", &w, &h);
    dc.SetFont(saved.IsOk() ? saved : wxNullFont);
    double stretch = spec.width > 0 && w > 0 ? double(spec.width) / w : 1.0;
    return fonts_.emplace(key, Resolved{font, stretch, {}}).first->second;
}

WxDrawingSurface::WxDrawingSurface(wxDC& dc, WxFontCache& fonts)
    : dc_(dc),
      fonts_(fonts),
      saved_font_(dc.GetFont()),
      saved_pen_(dc.GetPen()),
      saved_brush_(dc.GetBrush()),
      saved_colour_(dc.GetTextForeground()) {
    dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);  // arcs and outlines are never filled
}

WxDrawingSurface::~WxDrawingSurface() {
    if (saved_font_.IsOk()) dc_.SetFont(saved_font_);
    dc_.SetPen(saved_pen_);
    dc_.SetBrush(saved_brush_);
    dc_.SetTextForeground(saved_colour_);
}

const WxFontCache::Resolved& WxDrawingSurface::UseFont() const {
    const auto& resolved = fonts_.Resolve(dc_, font_);
    dc_.SetFont(resolved.font);
    return resolved;
}

Extent WxDrawingSurface::TextExtent(std::string_view text) const {
    auto& resolved = fonts_.Resolve(dc_, font_);
    auto found = resolved.extents.find(std::string(text));
    if (found != resolved.extents.end()) return found->second;
    dc_.SetFont(resolved.font);
    wxCoord w = 0, h = 0;
    dc_.GetTextExtent(ToWx(text), &w, &h);
    Extent extent{int(std::lround(w * resolved.stretch)), int(h)};
    resolved.extents.emplace(text, extent);
    return extent;
}

void WxDrawingSurface::DrawText(int x, int y, std::string_view text) {
    const auto& resolved = UseFont();
    dc_.SetTextForeground(ToWxColour(colour_));
    if (std::abs(resolved.stretch - 1.0) < 0.02) {
        dc_.DrawText(ToWx(text), x, y);
        return;
    }
    // Stretched sideways: the user scale widens or narrows the glyphs, so the position is divided by it.
    double scale_x = 1, scale_y = 1;
    dc_.GetUserScale(&scale_x, &scale_y);
    wxPoint origin = dc_.GetLogicalOrigin();
    dc_.SetUserScale(scale_x * resolved.stretch, scale_y);
    dc_.DrawText(ToWx(text), wxCoord(std::lround((x - origin.x) / resolved.stretch + origin.x)), y);
    dc_.SetUserScale(scale_x, scale_y);
}

void WxDrawingSurface::DrawTextCentred(const Box& box, std::string_view text) {
    Extent extent = TextExtent(text);
    DrawText(box.left + (box.width - extent.width) / 2, box.top, text);
}

void WxDrawingSurface::Line(int x1, int y1, int x2, int y2) {
    dc_.SetPen(ToWxPen(pen_));
    dc_.DrawLine(x1, y1, x2, y2);
}

void WxDrawingSurface::Arc(const Box& bounds, int start_x, int start_y, int end_x, int end_y) {
    dc_.SetPen(ToWxPen(pen_));
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    dc_.DrawEllipticArc(bounds.left, bounds.top, bounds.width, bounds.height,
                        RayAngle(bounds, start_x, start_y), RayAngle(bounds, end_x, end_y));
}

void WxDrawingSurface::DottedRectangle(const Box& box) {
    dc_.SetPen(wxPen(ToWxColour(colour_), 1, wxPENSTYLE_DOT));
    int right = box.left + box.width;
    int bottom = box.top + box.height;
    wxPoint corners[] = {
        {box.left, box.top}, {right, box.top}, {right, bottom}, {box.left, bottom}, {box.left, box.top}};
    dc_.DrawLines(5, corners);
}

}  // namespace formulapad
