/*
 * Redirects drawing into a bitmap the size of the clip box and copies it to the target in the
 * destructor, so the object must go before the target does.
 */
#include "buffered_dc.h"

#include <wx/dcprint.h>
#include <wx/dcps.h>

namespace formulapad {
namespace {

bool IsPrinting(wxDC& dc) {
    return dynamic_cast<wxPrinterDC*>(&dc) != nullptr || dynamic_cast<wxPostScriptDC*>(&dc) != nullptr;
}

}  // namespace

CBufferedDC::CBufferedDC(wxDC& target) : target_(target) {
    if (IsPrinting(target)) return;
    target.GetClippingBox(clip_);
    if (clip_.IsEmpty()) clip_ = wxRect(target.GetSize());
    if (clip_.IsEmpty() || !bitmap_.Create(clip_.GetSize())) return;  // unbuffered, but still drawn
    memory_ = std::make_unique<wxMemoryDC>(bitmap_);
    // With the clip box at x 100, a point drawn at 100 lands in bitmap column 0.
    memory_->SetDeviceOrigin(-clip_.x, -clip_.y);
}

CBufferedDC::~CBufferedDC() {
    if (!memory_) return;
    target_.Blit(clip_.x, clip_.y, clip_.width, clip_.height, memory_.get(), clip_.x, clip_.y);
    memory_->SelectObject(wxNullBitmap);
}

}  // namespace formulapad
