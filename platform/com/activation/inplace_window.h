// The control's side of in-place activation: the one window a control shows in its host's window.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include "result.h"
#include "variant.h"

namespace com {

class InPlaceWindow {
  public:
    InPlaceWindow() = default;
    InPlaceWindow(const InPlaceWindow&) = delete;
    InPlaceWindow& operator=(const InPlaceWindow&) = delete;
    ~InPlaceWindow() { destroy(); }

    // Takes the window the control has just made as a child of its host's window. When wx destroys it
    // with its parent, this forgets it.
    void attach(wxWindow* window);
    wxWindow* get() const { return window_; }
    // The window as the stock hWND property gives it: a pointer-sized handle, 0 without a window.
    Handle handle() const { return Handle{reinterpret_cast<std::intptr_t>(window_)}; }
    HRESULT move(const wxRect& rect);
    void destroy();

  private:
    void on_destroy(wxWindowDestroyEvent& event);

    wxWindow* window_ = nullptr;
};

}  // namespace com
