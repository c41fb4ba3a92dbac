#include "inplace_window.h"

namespace com {

void InPlaceWindow::attach(wxWindow* window) {
    destroy();
    window_ = window;
    window_->Bind(wxEVT_DESTROY, &InPlaceWindow::on_destroy, this);
}

HRESULT InPlaceWindow::move(const wxRect& rect) {
    if (window_ == nullptr) return E_UNEXPECTED;
    window_->SetSize(rect);
    return S_OK;
}

void InPlaceWindow::destroy() {
    if (wxWindow* window = std::exchange(window_, nullptr)) {
        window->Unbind(wxEVT_DESTROY, &InPlaceWindow::on_destroy, this);
        window->Destroy();
    }
}

void InPlaceWindow::on_destroy(wxWindowDestroyEvent& event) {
    // The event is a command event, so a child's destruction reaches here too; only the window's own counts.
    if (event.GetEventObject() == window_) window_ = nullptr;
    event.Skip();
}

}  // namespace com
