#include "splash_screen.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/region.h>
#include <wx/settings.h>

namespace framework {

namespace {

constexpr int kFadeInMs = 500;
constexpr int kFadeOutMs = 200;
constexpr int kFadeSteps = 10;

wxFont make_font(const wxString& face, int tenths, int style) {
    wxFontInfo info(tenths / 10.0);
    info.FaceName(face).Bold(style & 1).Italic(style & 2).Underlined(style & 4);
    return wxFont(info);
}

}  // namespace

// The splash's window: paints through its owner, closes on the timer, and on input when asked to.
class CSplashScreen::Window : public wxFrame {
  public:
    Window(CSplashScreen& owner, wxWindow* parent)
        : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                  wxFRAME_SHAPED | wxBORDER_NONE | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP |
                      (parent != nullptr ? wxFRAME_FLOAT_ON_PARENT : 0)),
          owner_(&owner), timer_(this) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            if (owner_ != nullptr) owner_->paint(dc);
        });
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            timer_.Stop();
            if (owner_ != nullptr) owner_->close();
        });
        if (owner.style_ & kSplashCloseOnInput) {
            auto on_click = [this](wxMouseEvent&) { close_on_input(); };
            Bind(wxEVT_LEFT_DOWN, on_click);
            Bind(wxEVT_RIGHT_DOWN, on_click);
            Bind(wxEVT_MIDDLE_DOWN, on_click);
            Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent&) { close_on_input(); });
            Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent&) { close_on_input(); });
        }
    }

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
    if (Window* window = static_cast<Window*>(window_.get())) {
        window->detach();
        window->timer().Stop();
        window->Destroy();
    }
}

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
    if (auto transparent = transparent_colour(red, green, blue)) {
        wxRegion shape;
        for (const wxRect& run : opaque_runs(bitmap.ConvertToImage(), *transparent)) shape.Union(run);
        window_->SetShape(shape);
    }
    redraw();
    return true;
}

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
    window->SetSize(wxRect(position_, bitmap_.IsOk() ? bitmap_.GetSize() : window->GetSize()));
    bool fade = (style_ & kSplashFadeIn) && window->CanSetTransparent();
    if (fade) window->SetTransparent(0);
    window->ShowWithoutActivating();
    if (fade) {
        // Raised in steps while the event loop runs, so that the first picture shows at once.
        for (int step = 1; step <= kFadeSteps; ++step) {
            window->Update();
            wxMilliSleep(kFadeInMs / kFadeSteps);
            window->SetTransparent(static_cast<wxByte>(255 * step / kFadeSteps));
        }
    }
    window->Update();
    if (timeout_ms_ != 0) window->timer().StartOnce(timeout_ms_);
}

void CSplashScreen::Hide() { close(); }

bool CSplashScreen::IsTimerRunning() const {
    Window* window = static_cast<Window*>(window_.get());
    return window != nullptr && window->timer().IsRunning();
}

void CSplashScreen::close() {
    Window* window = static_cast<Window*>(window_.get());
    if (window == nullptr) return;
    if ((style_ & kSplashFadeOut) && window->IsShown() && window->CanSetTransparent()) {
        for (int step = kFadeSteps - 1; step >= 0; --step) {
            window->SetTransparent(static_cast<wxByte>(255 * step / kFadeSteps));
            window->Update();
            wxMilliSleep(kFadeOutMs / kFadeSteps);
        }
    }
    window->wxFrame::Hide();
    window->detach();
    window->timer().Stop();
    window->Destroy();
    window_ = nullptr;
}

void CSplashScreen::redraw() {
    if (!window_) return;
    window_->Refresh();
    window_->Update();
}

void CSplashScreen::paint(wxDC& dc) const {
    if (bitmap_.IsOk()) dc.DrawBitmap(bitmap_, 0, 0);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (const Text* text : {&text_, &title_}) {
        if (text->text.empty()) continue;
        dc.SetFont(text->font);
        dc.SetTextForeground(text->colour);
        wxDCClipper clip(dc, text->rect);
        for (const PlacedLine& line :
             place_text(text->text, text->rect, text->format, [&dc](const wxString& s) { return dc.GetTextExtent(s); }))
            dc.DrawText(line.text, line.at);
    }
}

}  // namespace framework
