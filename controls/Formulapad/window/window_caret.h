// The editor's caret on the control's window. The core places and shows it through the caret sink at any
// time; a wx caret exists only while the window has the focus in editor mode, and it shows where the core
// last put it.
#pragma once

#include <wx/window.h>

#include "caret_sink.h"

namespace formulapad {

class WindowCaret final : public CaretSink {
  public:
    ~WindowCaret() override { Detach(); }

    void Attach(wxWindow* window) { window_ = window; }
    void Detach();
    // Gives the window its caret (on focus) or takes it away (on losing the focus).
    void Create();
    void Destroy();

    void Place(int x, int y) override;
    void SetHeight(int height) override;
    void Show() override;
    void Hide() override;

    // Whether a caret is on the window and visible, and where.
    bool Visible() const;
    wxPoint Position() const { return wxPoint(x_, y_); }
    int Height() const { return height_; }

  private:
    void Apply();

    wxWindow* window_ = nullptr;
    bool created_ = false;
    bool shown_ = false;
    int x_ = 0;
    int y_ = 0;
    int height_ = 20;
};

}  // namespace formulapad
