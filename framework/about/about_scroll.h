// The about box's picture plan and its slowly rising text: the text rectangle inside an off-screen text
// picture moves up one pixel a tick and starts again once it has left. No window here.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

namespace framework {

struct AboutLayout {
    static inline const wxSize kPicture{450, 350};
    static inline const wxRect kTextWindow{wxPoint(20, 275), wxPoint(369, 344)};  // 350 × 70 on the picture
    static inline const wxPoint kScrollOffset{0, 3};  // the text picture's point shown at the window's corner
    static inline const wxRect kVersionRect{wxPoint(250, 10), wxPoint(449, 39)};
    static inline const wxColour kTextBackground{204, 214, 224};
    static constexpr int kTimerId = 100;
    static constexpr int kTimerMs = 120;
};

class AboutScroll {
  public:
    // Where the renderer draws in the text picture: it starts 70 pixels down, so the text enters from below.
    static inline const wxRect kStart{wxPoint(5, 70), wxPoint(339, 549)};

    const wxRect& text_rect() const { return rect_; }
    // One pixel up; back to the start once the rectangle's bottom has passed above the picture's top.
    void tick() {
        rect_.y -= 1;
        if (rect_.y + rect_.height < 0) rect_ = kStart;
    }

  private:
    wxRect rect_ = kStart;
};

}  // namespace framework
