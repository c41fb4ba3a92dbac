/*
 * Puts a start-up picture with two texts on the display and keeps them current while no event loop
 * runs. Create makes the hidden frame and has to come first, since SetBitmap refuses without one;
 * SetBitmap then places and shapes the frame, and Show brings it up, optionally fading. Setters
 * store their value and go through redraw, which paints a shown frame directly instead of waiting
 * for a paint event. The frame points back to its CSplashScreen, and both close and the destructor
 * cut that pointer before Destroy, because the frame may outlive the object.
 */
#include "splash_screen.h"

#include <gtk/gtk.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/region.h>
#include <wx/settings.h>

namespace framework {

namespace {

// Each duration is split over kFadeSteps sleeps, 50 ms a step in and 20 ms a step out, and the
// calling thread is blocked meanwhile.
constexpr int kFadeInMs = 500;
constexpr int kFadeOutMs = 200;
constexpr int kFadeSteps = 10;
// Sends what was drawn to the display at once: the main window's creation holds the event loop.
void flush_display() { gdk_display_flush(gdk_display_get_default()); }

// Dividing by 10.0 keeps the fraction, so 85 becomes 8.5 points; style 3 gives bold and italic.
wxFont make_font(const wxString& face, int tenths, int style) {
    wxFontInfo info(tenths / 10.0);
    info.FaceName(face).Bold(style & 1).Italic(style & 2).Underlined(style & 4);
    return wxFont(info);
}

// The X server fills a window that comes up with its background until the program paints it: with the
// picture as that background the splash shows its picture from its first frame.
void set_background_picture(wxWindow& window, const wxBitmap& picture) {
    GtkWidget* widget = window.GetHandle();
    // A widget that was never shown has no GdkWindow until it is realized, and the background must
    // be set before the first show.
    gtk_widget_realize(widget);
    GdkWindow* native = gtk_widget_get_window(widget);
    if (native == nullptr) return;
    cairo_surface_t* surface =
        gdk_window_create_similar_surface(native, CAIRO_CONTENT_COLOR, picture.GetWidth(), picture.GetHeight());
    cairo_t* cairo = cairo_create(surface);
    gdk_cairo_set_source_pixbuf(cairo, picture.GetPixbuf(), 0, 0);
    cairo_paint(cairo);
    cairo_destroy(cairo);
    // The pattern holds its own reference to the surface, and GDK holds one to the pattern, so the
    // local references can be dropped afterwards.
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_set_background_pattern(native, pattern);
    G_GNUC_END_IGNORE_DEPRECATIONS
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
}

}  // namespace

// The splash's window: paints through its owner, closes on the timer, and on input when asked to.
class CSplashScreen::Window : public wxFrame {
  public:
    // wxFRAME_SHAPED is what lets SetShape work later, and wxFRAME_FLOAT_ON_PARENT is added only
    // with a parent because wxWidgets requires one for it.
    Window(CSplashScreen& owner, wxWindow* parent)
        : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                  wxFRAME_SHAPED | wxBORDER_NONE | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP |
                      (parent != nullptr ? wxFRAME_FLOAT_ON_PARENT : 0)),
          owner_(&owner), timer_(this) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        // The wxPaintDC is made even after the owner is gone, since a paint handler has to create
        // one to validate the window.
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            if (owner_ != nullptr) owner_->paint(dc);
        });
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            timer_.Stop();
            if (owner_ != nullptr) owner_->close();
        });
        // The style is read once, here, so Create must have stored style_ before it constructs the
        // window.
        if (owner.style_ & kSplashCloseOnInput) {
            auto on_click = [this](wxMouseEvent&) { close_on_input(); };
            Bind(wxEVT_LEFT_DOWN, on_click);
            Bind(wxEVT_RIGHT_DOWN, on_click);
            Bind(wxEVT_MIDDLE_DOWN, on_click);
            Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent&) { close_on_input(); });
            Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent&) { close_on_input(); });
        }
    }

    // Called before Destroy: events that still reach the frame then find no owner and do nothing.
    void detach() { owner_ = nullptr; }
    wxTimer& timer() { return timer_; }

  private:
    void close_on_input() {
        if (owner_ != nullptr) owner_->close();
    }

    CSplashScreen* owner_;
    wxTimer timer_;
};

CSplashScreen::~CSplashScreen() {
    // window_ is a weak reference, so it is null here if the parent has already destroyed the
    // frame. The cast holds because Create assigns nothing but a Window.
    if (Window* window = static_cast<Window*>(window_.get())) {
        window->detach();
        window->timer().Stop();
        // Off the display now: a destroyed window lingers until the event loop is idle again.
        window->wxFrame::Hide();
        window->Destroy();
    }
}

// Refuses while a window exists; after close a new one can be made. Both fonts are reset to the
// system default, so SetTextFont and SetTitleFont have to follow this call.
bool CSplashScreen::Create(wxWindow* parent, const wxString& title, int timeout_ms, int style) {
    if (window_) return false;
    parent_ = parent;
    title_.text = title;
    timeout_ms_ = timeout_ms;
    style_ = style;
    text_.font = title_.font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    auto* window = new Window(*this, parent);
    window_ = window;
    return true;
}

bool CSplashScreen::SetBitmap(const wxBitmap& bitmap, int red, int green, int blue) {
    if (!bitmap.IsOk() || !window_) return false;
    bitmap_ = bitmap;
    wxRect work_area = wxDisplay(static_cast<unsigned>(0)).GetClientArea();
    wxRect parent_rect = parent_ != nullptr ? parent_->GetScreenRect() : wxRect();
    position_ = splash_position(style_, bitmap.GetSize(), work_area, parent_rect);
    window_->SetSize(wxRect(position_, bitmap.GetSize()));
    // The shape is the union of the one-row runs to keep, in picture pixels, which match window
    // pixels because the window was just given the picture's size.
    if (auto transparent = transparent_colour(red, green, blue)) {
        wxRegion shape;
        for (const wxRect& run : opaque_runs(bitmap.ConvertToImage(), *transparent)) shape.Union(run);
        window_->SetShape(shape);
    }
    redraw();
    return true;
}

// Unlike the text, rectangle and colour setters, the font setters do not redraw; on a shown splash
// the new font appears with the next paint.
void CSplashScreen::SetTextFont(const wxString& face, int tenths, int style) { text_.font = make_font(face, tenths, style); }

void CSplashScreen::SetTitleFont(const wxString& face, int tenths, int style) {
    title_.font = make_font(face, tenths, style);
}

void CSplashScreen::SetText(const wxString& text) {
    text_.text = text;
    redraw();
}

void CSplashScreen::SetTextRect(const wxRect& rect) {
    text_.rect = rect;
    redraw();
}

void CSplashScreen::SetTitleRect(const wxRect& rect) {
    title_.rect = rect;
    redraw();
}

void CSplashScreen::SetTitleColor(const wxColour& colour) {
    title_.colour = colour;
    redraw();
}

void CSplashScreen::SetTextColor(const wxColour& colour) {
    text_.colour = colour;
    redraw();
}

void CSplashScreen::Show() {
    Window* window = static_cast<Window*>(window_.get());
    if (window == nullptr) return;
    // Without a valid picture the window keeps the size it has.
    window->SetSize(wxRect(position_, bitmap_.IsOk() ? bitmap_.GetSize() : window->GetSize()));
    bool fade = (style_ & kSplashFadeIn) && window->CanSetTransparent();
    // Opacity drops to 0 before the window is shown, otherwise it would flash up fully opaque
    // ahead of the fade.
    if (fade) window->SetTransparent(0);
    if (bitmap_.IsOk()) set_background_picture(*window, bitmap_);
    window->ShowWithoutActivating();
    paint_now();
    if (fade) {
        // Opacity climbs 25, 51, 76 and so on; the last step gives 255 * 10 / 10 = 255, so the
        // fade ends exactly opaque.
        for (int step = 1; step <= kFadeSteps; ++step) {
            wxMilliSleep(kFadeInMs / kFadeSteps);
            window->SetTransparent(static_cast<wxByte>(255 * step / kFadeSteps));
            flush_display();
        }
    }
    // Started after the fade, so the timeout does not include it. The timer can fire only once the
    // event loop runs.
    if (timeout_ms_ != 0) window->timer().StartOnce(timeout_ms_);
}

void CSplashScreen::Hide() { close(); }

bool CSplashScreen::IsTimerRunning() const {
    Window* window = static_cast<Window*>(window_.get());
    return window != nullptr && window->timer().IsRunning();
}

// The single way to close, shared by Hide, the timer and input; a second call finds window_ null
// and returns.
void CSplashScreen::close() {
    Window* window = static_cast<Window*>(window_.get());
    if (window == nullptr) return;
    if ((style_ & kSplashFadeOut) && window->IsShown() && window->CanSetTransparent()) {
        // Starts at step 9 (229), as the window is already at 255, and ends at 0.
        for (int step = kFadeSteps - 1; step >= 0; --step) {
            window->SetTransparent(static_cast<wxByte>(255 * step / kFadeSteps));
            flush_display();
            wxMilliSleep(kFadeOutMs / kFadeSteps);
        }
    }
    window->wxFrame::Hide();
    window->detach();
    window->timer().Stop();
    window->Destroy();
    // The weak reference would clear itself only when the frame is really deleted, which Destroy
    // defers; clearing it now makes window() null at once.
    window_ = nullptr;
}

// Before Show this only queues a paint, so the setters can be called in a row without drawing each
// time.
void CSplashScreen::redraw() {
    if (!window_) return;
    window_->Refresh();
    if (window_->IsShown()) paint_now();
}

void CSplashScreen::paint_now() {
    // GTK paints only from the event loop, which the main window's creation holds while the splash is up:
    // the picture and texts go to the display straight away, and the next paint draws the same.
    {
        // The inner scope ends the DC before the flush, so its drawing is finished when the
        // display is flushed.
        wxClientDC dc(window_.get());
        paint(dc);
    }
    flush_display();
}

void CSplashScreen::paint(wxDC& dc) const {
    if (bitmap_.IsOk()) dc.DrawBitmap(bitmap_, 0, 0);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // The title comes second and so lies over the status text where their rectangles overlap.
    for (const Text* text : {&text_, &title_}) {
        if (text->text.empty()) continue;
        // The font must be set before place_text runs, because its measuring callback uses the
        // DC's current font.
        dc.SetFont(text->font);
        dc.SetTextForeground(text->colour);
        wxDCClipper clip(dc, text->rect);
        for (const PlacedLine& line :
             place_text(text->text, text->rect, text->format, [&dc](const wxString& s) { return dc.GetTextExtent(s); }))
            dc.DrawText(line.text, line.at);
    }
}

}  // namespace framework
