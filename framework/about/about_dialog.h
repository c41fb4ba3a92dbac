// The about box of the lesson programs: a 450 × 350 picture with the version text at its upper right and,
// in a 350 × 70 window on it, the about text in the renderer's markup rising slowly. Programs show it with
// ShowModal; tests show it without waiting.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/timer.h>

#include <memory>
#include <string>

#include "about_scroll.h"
#include "html_text_renderer.h"
#include "language_strings.h"

namespace framework {

class CAboutDlg : public wxDialog {
  public:
    // The picture (the program's about picture), the texts "aboutTitle", "strabout" and "version" of the
    // table, and the renderer's pictures and strings (may be null).
    CAboutDlg(wxWindow* parent, const wxBitmap& picture, const LanguageStrings& texts,
              const RendererResources* resources = nullptr);

    // One step of the text's rise, as the timer makes it.
    void Tick();
    const AboutScroll& scroll() const { return scroll_; }
    // The dialog's whole picture as it is painted now.
    wxBitmap Compose();
    // The link of the about text under a point of the dialog, as last drawn; null when there is none.
    // The pointer over a link is wx's hand.
    const LinkArea* LinkAt(wxPoint point) const;

  private:
    void on_paint(wxPaintEvent& event);
    void on_motion(wxMouseEvent& event);

    wxBitmap picture_;
    std::string about_text_;
    wxString version_text_;
    wxFont version_font_;
    CHtmlTextRenderer renderer_;
    bool measured_ = false;
    AboutScroll scroll_;
    wxTimer timer_;
};

}  // namespace framework
