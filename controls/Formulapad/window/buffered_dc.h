// Drawing that reaches the screen in one step: a memory bitmap of the target's clip box is drawn on and
// copied to the target when the object goes. A printing target is drawn on directly.
#pragma once

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <memory>

namespace formulapad {

class CBufferedDC {
  public:
    explicit CBufferedDC(wxDC& target);
    ~CBufferedDC();
    CBufferedDC(const CBufferedDC&) = delete;
    CBufferedDC& operator=(const CBufferedDC&) = delete;

    // Where to draw, in the target's coordinates.
    wxDC& Dc() { return memory_ ? *memory_ : target_; }
    bool Buffered() const { return memory_ != nullptr; }

  private:
    wxDC& target_;
    wxRect clip_;
    wxBitmap bitmap_;
    std::unique_ptr<wxMemoryDC> memory_;
};

}  // namespace formulapad
