// A test control that fills its window with its BackColor (0x00BBGGRR).
#include <wx/dcbuffer.h>
#include <wx/window.h>

#include "inplace_control.h"
#include "inplace_window.h"
#include "object.h"
#include "server.h"
#include "swatch_ids.h"

namespace {

// The object serves scripts through IDispatch and its host through IInPlaceControl. Both work on
// the same window_, which is empty before Activate and again once the window is destroyed; the
// colour lives apart from it and can be set at any time.
class Swatch final : public com::DispatchObject<Swatch, com::IDispatch, com::IInPlaceControl> {
  public:
    static const com::ClassInfo class_info;

    com::HRESULT get_BackColor(std::uint32_t* colour) { return *colour = colour_, com::S_OK; }
    com::HRESULT put_BackColor(std::uint32_t colour) {
        colour_ = colour;
        // Only asks for a repaint; the new colour appears when the paint event is handled.
        if (window_.get() != nullptr) window_.get()->Refresh();
        return com::S_OK;
    }
    com::HRESULT get_hWND(com::Handle* window) { return *window = window_.handle(), com::S_OK; }

    com::HRESULT Activate(wxWindow* parent, const wxRect& rect, int id) override {
        // A second Activate is refused while a window exists; after Deactivate it works again.
        if (window_.get() != nullptr || parent == nullptr) return com::E_UNEXPECTED;
        auto* window = new wxWindow(parent, id, rect.GetPosition(), rect.GetSize());
        // wxAutoBufferedPaintDC requires this style, which leaves the whole background to the
        // paint handler.
        window->SetBackgroundStyle(wxBG_STYLE_PAINT);
        // Capturing this holds because window_ destroys the window along with the object. The
        // colour is read at each paint, not when the handler is bound.
        window->Bind(wxEVT_PAINT, [this, window](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(window);
            // The lowest byte is red: 0x0000FF gives red 255, green 0, blue 0.
            wxColour fill(colour_ & 0xFF, (colour_ >> 8) & 0xFF, (colour_ >> 16) & 0xFF);
            dc.SetBackground(wxBrush(fill));
            dc.Clear();
        });
        window_.attach(window);
        return com::S_OK;
    }
    com::HRESULT Move(const wxRect& rect) override { return window_.move(rect); }
    com::HRESULT Deactivate() override {
        window_.destroy();
        return com::S_OK;
    }
    wxWindow* Window() override { return window_.get(); }

  private:
    std::uint32_t colour_ = 0xFFFFFF;
    com::InPlaceWindow window_;
};

const com::MemberInfo swatch_members[] = {
    com::property<&Swatch::get_BackColor, &Swatch::put_BackColor>(com::dispid::back_color, "BackColor"),
    com::readonly_property<&Swatch::get_hWND>(com::dispid::hwnd, "hWND"),
};

}  // namespace

const com::ClassInfo Swatch::class_info = {
    .clsid = swatch::clsid,
    .prog_id = swatch::prog_id,
    .version_independent_prog_id = "ComTest.Swatch",
    .description = "Swatch Control",
    .dispatch_iid = swatch::dispatch_iid,
    .members = swatch_members,
    .events_iid = {},
    .events = {},
    .create = &com::create_object<Swatch>,
};

namespace {
const com::ClassInfo* const server_classes[] = {&Swatch::class_info};
}

COM_SERVER_ENTRY_POINTS(server_classes)
