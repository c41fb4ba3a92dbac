// Printing a web view's page straight to a PDF file through WebKit, without a dialog, and drawing the pages
// of a PDF file into pictures with poppler.
#pragma once

#include <wx/image.h>
#include <wx/webview.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace framework {

// Starts printing the view's page into the file (an absolute path); `done` runs on the window thread once
// the file is complete (true) or the printing failed (false). The view must be a WebKit view.
void PrintViewToPdf(wxWebView& view, const std::filesystem::path& pdf, std::function<void(bool)> done);

// The pages of the PDF file drawn at the scale (1 = 72 pixels per inch) on white; empty with *error set
// when the file cannot be read.
std::vector<wxImage> RenderPdfPages(const std::filesystem::path& pdf, double scale, std::string* error);

}  // namespace framework
