// The start-up window of the program modules: a borderless tool window with a picture, a title and a
// changing status text, optionally shaped by a transparent colour of the picture, faded in and out where
// the window manager allows, closed by a timer, by a click or key (style 32), by Hide, or with the object.
//
// The object belongs to its creator (a main frame keeps it on its stack while it builds itself); the
// window it shows is destroyed with it at the latest.
#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>

#include "splash_layout.h"

namespace framework {

class CSplashScreen {
  public:
    CSplashScreen() = default;
    CSplashScreen(const CSplashScreen&) = delete;
    CSplashScreen& operator=(const CSplashScreen&) = delete;
    ~CSplashScreen();

    // Makes the window (hidden), owned by the parent frame when one is given. A timeout of 0 starts no
    // timer. False when the window cannot be made.
    bool Create(wxWindow* parent, const wxString& title, int timeout_ms, int style);
    // Takes the picture and its size as the window's, places the window by the style, and shapes it by the
    // transparent colour unless one of red, green and blue is -1. False for a picture that is not valid.
    bool SetBitmap(const wxBitmap& bitmap, int red = -1, int green = -1, int blue = -1);

    // Fonts: face, size in tenths of a point, style bits 1 bold, 2 italic, 4 underlined.
    void SetTextFont(const wxString& face, int tenths, int style);
    void SetTitleFont(const wxString& face, int tenths, int style);
    // These redraw at once, on the display before they return while the window is shown.
    void SetText(const wxString& text);
    void SetTextRect(const wxRect& rect);
    void SetTitleRect(const wxRect& rect);
    void SetTitleColor(const wxColour& colour);
    void SetTextColor(const wxColour& colour);
    void SetTextFormat(int format) { text_.format = format; }
    void SetTitleFormat(int format) { title_.format = format; }

    // Shows the window at its place without taking the focus, faded in with style 1 where the window
    // manager allows, and starts the timer. The picture and texts are on the display when it returns, and
    // so are the texts set later, although the event loop does not run while the main window builds itself.
    void Show();
    // Closes the splash: faded out with style 2 where allowed, then destroyed.
    void Hide();

    // The window while it exists, else null.
    wxFrame* window() const { return window_.get(); }
    wxPoint position() const { return position_; }
    bool IsTimerRunning() const;
    int style() const { return style_; }

  private:
    struct Text {
        wxString text;
        wxRect rect;
        int format = kTextCentre | kTextMiddle | kTextSingleLine;
        wxColour colour = *wxBLACK;
        wxFont font;
    };
    class Window;

    void redraw();
    // Draws the shown window at once, outside the event loop's paints.
    void paint_now();
    void paint(wxDC& dc) const;
    void close();

    wxWeakRef<wxFrame> window_;
    wxWindow* parent_ = nullptr;
    wxBitmap bitmap_;
    int style_ = 0;
    int timeout_ms_ = 2000;
    wxPoint position_;
    Text text_;
    Text title_;
};

}  // namespace framework
