/*
 * Position, height and the shown flag live here whether or not a wx caret exists; each setter
 * stores its value and Apply pushes them all, so a Place or Show that comes before Create takes
 * effect once Create runs.
 */
#include "window_caret.h"

#include <wx/caret.h>

namespace formulapad {

void WindowCaret::Detach() {
    // Must come before the pointer is cleared, since Destroy needs the window to take the caret
    // off.
    Destroy();
    window_ = nullptr;
}

void WindowCaret::Create() {
    if (window_ == nullptr) return;
    created_ = true;
    // The window owns the new caret and deletes it when another or null is set. A wx caret starts
    // hidden, so Apply has to follow.
    window_->SetCaret(new wxCaret(window_, kWidth, height_));
    Apply();
}

void WindowCaret::Destroy() {
    if (created_ && window_ != nullptr) window_->SetCaret(nullptr);
    created_ = false;
}

void WindowCaret::Place(int x, int y) {
    x_ = x;
    y_ = y;
    Apply();
}

void WindowCaret::SetHeight(int height) {
    height_ = height > 0 ? height : 1;
    Apply();
}

void WindowCaret::Show() {
    shown_ = true;
    Apply();
}

void WindowCaret::Hide() {
    shown_ = false;
    Apply();
}

bool WindowCaret::Visible() const { return created_ && shown_; }

void WindowCaret::Apply() {
    wxCaret* caret = created_ && window_ != nullptr ? window_->GetCaret() : nullptr;
    if (caret == nullptr) return;
    caret->Move(x_, y_);
    caret->SetSize(kWidth, height_);
    caret->Show(shown_);
}

}  // namespace formulapad
