// The print view of the lesson programs: a frame with a web view that shows the printable version of a
// page, prints it through the web view (with the print dialog for a user, straight to a PDF for a command
// or a test) and previews it without a modal box: the page is printed to a working PDF whose pages a
// preview window draws. Closing the frame only hides it; it lives as long as its owner.
#pragma once

#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/webview.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <vector>

#include "print_version.h"

namespace framework {

// The pages of a PDF file, one under the other.
class PdfPreviewFrame : public wxFrame {
  public:
    PdfPreviewFrame(wxWindow* parent, const wxString& title, std::vector<wxImage> pages);
    const std::vector<wxImage>& pages() const { return pages_; }
    wxWindow* canvas() const { return canvas_; }

  private:
    std::vector<wxImage> pages_;
    wxScrolledWindow* canvas_;
};

class CPrintHtmlView : public wxFrame {
  public:
    enum : int { kCommandPrint = 40002, kCommandPrintPreview = 32859 };

    // Created hidden; `texts` and `messages` must outlive the frame.
    CPrintHtmlView(wxWindow* owner, const LanguageStrings& texts, MessageSink& messages,
                   std::filesystem::path install_folder, std::string module, std::string language,
                   std::filesystem::path temp_folder = {});

    // Shows the frame maximized, then the printable version of the path; always true.
    bool ShowPrintVersion(const std::string& path);
    // Shows the printable version; false, leaving the page shown before, when there is none.
    bool LoadPrintVersion(const std::string& path);

    // The frame's commands: 40002 prints through the web view's print dialog, 32859 previews.
    void ExecuteCommand(int command);

    // Prints the shown page into the file without a dialog; `done` tells whether the file is complete.
    void PrintToPdf(const std::filesystem::path& pdf, std::function<void(bool)> done);
    // Prints the shown page to a working PDF and shows its pages in a preview window.
    void PrintPreview();
    PdfPreviewFrame* preview() const { return preview_.get(); }

    wxWebView* view() const { return view_; }
    // True from a page's start of loading to its end.
    bool IsLoading() const { return view_->IsBusy(); }

  private:
    void build_menu();

    const LanguageStrings& texts_;
    MessageSink& messages_;
    PrintVersion version_;
    std::filesystem::path temp_folder_;
    wxWebView* view_ = nullptr;
    wxWeakRef<PdfPreviewFrame> preview_;
    platform::TempFile preview_pdf_;
};

}  // namespace framework
