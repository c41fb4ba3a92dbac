/*
 * Builds a frame around a web view, loads into it the page that version_ supplies for a path, and
 * prints or previews what the view shows. A preview runs in steps: PrintPreview creates a working
 * file, PrintToPdf starts filling it, and a later callback draws its pages into a new
 * PdfPreviewFrame. preview_pdf_ holds the file between those steps. The frame and its preview are
 * reached through weak references, since either window may be destroyed in the meantime.
 */
#include "print_html_view.h"

#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "pdf_printing.h"

namespace framework {
namespace {

// The text under the key, or the key itself while the language file lacks it.
wxString language_text(const LanguageStrings& texts, const char* key) {
    std::string text = texts.GetLanguageString(key);
    return wxString::FromUTF8(text.empty() ? std::string(key) : text);
}

// Pages at 96 pixels per inch, one under the other with a gap.
constexpr double kPreviewScale = 96.0 / 72.0;
constexpr int kPageGap = 8;

}  // namespace

PdfPreviewFrame::PdfPreviewFrame(wxWindow* parent, const wxString& title, std::vector<wxImage> pages)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxSize(900, 700)), pages_(std::move(pages)),
      canvas_(new wxScrolledWindow(this)) {
    // The height starts with one gap and adds a gap after each page, matching the steps of the
    // paint handler. Two pages of 794 by 1123 give 8 + 2 * 1131 = 2270 high and 794 + 16 = 810
    // wide.
    int width = 0, height = kPageGap;
    for (const wxImage& page : pages_) {
        width = std::max(width, page.GetWidth());
        height += page.GetHeight() + kPageGap;
    }
    canvas_->SetBackgroundColour(wxColour(128, 128, 128));
    canvas_->SetVirtualSize(width + 2 * kPageGap, height);
    canvas_->SetScrollRate(10, 10);
    canvas_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(canvas_);
        // Shifts the drawing origin by the scroll position, so that the positions below count from
        // the top of the whole virtual area.
        canvas_->DoPrepareDC(dc);
        int top = kPageGap;
        for (const wxImage& page : pages_) {
            dc.DrawBitmap(wxBitmap(page), kPageGap, top);
            top += page.GetHeight() + kPageGap;
        }
    });
}

// version_ is declared before temp_folder_ in the class, so it receives the temp_folder parameter
// before that is moved from.
CPrintHtmlView::CPrintHtmlView(wxWindow* owner, const LanguageStrings& texts, MessageSink& messages,
                               std::filesystem::path install_folder, std::string module, std::string language,
                               std::filesystem::path temp_folder)
    : wxFrame(owner, wxID_ANY, language_text(texts, "versionPrint"), wxDefaultPosition, wxSize(800, 600),
              wxDEFAULT_FRAME_STYLE | wxMAXIMIZE),
      texts_(texts), messages_(messages),
      version_(std::move(install_folder), std::move(module), std::move(language), messages, texts, temp_folder),
      temp_folder_(std::move(temp_folder)) {
    build_menu();
    view_ = wxWebView::New(this, wxID_ANY, "about:blank");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view_, 1, wxEXPAND);
    SetSizer(sizer);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close that cannot be refused goes on to the default handling, which destroys the
        // frame. Any other is vetoed, and the frame keeps its page for the next showing.
        if (!event.CanVeto()) return event.Skip();
        event.Veto();
        Hide();
    });
}

void CPrintHtmlView::build_menu() {
    auto* file = new wxMenu;
    file->Append(wxID_PRINT, language_text(texts_, "fileMenuPrint"));
    file->Append(wxID_PREVIEW, language_text(texts_, "fileMenuPrintPreView"));
    auto* bar = new wxMenuBar;
    bar->Append(file, language_text(texts_, "MenuPrintPreView"));
    SetMenuBar(bar);
    // The menu uses wxWidgets' standard ids, translated here into the frame's own command numbers
    // so that both ways in share ExecuteCommand.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ExecuteCommand(kCommandPrint); }, wxID_PRINT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ExecuteCommand(kCommandPrintPreview); }, wxID_PREVIEW);
}

// Any other number is ignored.
void CPrintHtmlView::ExecuteCommand(int command) {
    if (command == kCommandPrint) view_->Print();
    if (command == kCommandPrintPreview) PrintPreview();
}

// The result of the load is dropped, so the frame appears even when the path has no printable
// version.
bool CPrintHtmlView::ShowPrintVersion(const std::string& path) {
    Maximize();
    Show();
    LoadPrintVersion(path);
    return true;
}

bool CPrintHtmlView::LoadPrintVersion(const std::string& path) {
    std::optional<std::filesystem::path> page = version_.Load(path);
    // Returns before the view is touched, which is what keeps the earlier page on show.
    if (!page) return false;
    view_->LoadURL(wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(std::filesystem::absolute(*page).string()))));
    return true;
}

void CPrintHtmlView::PrintToPdf(const std::filesystem::path& pdf, std::function<void(bool)> done) {
    // Made absolute because PrintViewToPdf cannot form a file URI from a relative path.
    PrintViewToPdf(*view_, std::filesystem::absolute(pdf), std::move(done));
}

void CPrintHtmlView::PrintPreview() {
    platform::TempFile pdf = platform::TempFile::create("printPreview-", ".pdf", temp_folder_);
    if (!pdf.ok()) {
        messages_.ShowMessage(pdf.error(), "");
        return;
    }
    // Kept in a member because printing goes on after this function returns, and a local would end
    // with it. A new preview replaces the file of the one before.
    preview_pdf_ = std::move(pdf);
    // The callback may run after the frame is destroyed. The weak reference is then null, where a
    // captured this would dangle.
    wxWeakRef<CPrintHtmlView> self(this);
    PrintToPdf(preview_pdf_.path(), [self](bool ok) {
        if (!self) return;
        std::string error;
        std::vector<wxImage> pages = ok ? RenderPdfPages(self->preview_pdf_.path(), kPreviewScale, &error)
                                        : std::vector<wxImage>();
        // Covers a failed print, an unreadable file and a PDF without pages. Only the unreadable
        // file fills error; the others get the general message.
        if (pages.empty()) {
            self->messages_.ShowMessage(error.empty() ? "The page could not be printed for the preview." : error, "");
            return;
        }
        // preview_ is null if the user has already closed the preview. Otherwise the old window
        // goes first, so that one preview at most stays open.
        if (self->preview_) self->preview_->Destroy();
        self->preview_ = new PdfPreviewFrame(self, self->GetTitle(), std::move(pages));
        self->preview_->Show();
    });
}

}  // namespace framework
