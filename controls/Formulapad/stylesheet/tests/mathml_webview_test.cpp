// A stored formula shown in a web view on the virtual display: the editor's MathML of a fraction and a root,
// turned into standard MathML, is laid out by the browser's MathML engine, not shown as plain text.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/webview.h>

#include <fstream>

#include "lex_reader.h"
#include "mathml_writer.h"
#include "standard_mathml.h"
#include "temp_folder.h"
#include "templates.h"
#include "window_testing.h"

namespace formulapad {
namespace {

using framework::testing::pump_until;

int DarkPixels(const wxImage& image) {
    int dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            dark += image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100;
    }
    return dark;
}

// Whether the fraction stands taller than its numerator (numerator over denominator) and the root is wider
// than its radicand (the radical sign drawn before it).
constexpr const char* kLayoutCheck = R"(
(function() {
  var f = document.querySelector('mfrac'), r = document.querySelector('msqrt');
  if (!f || !r) return 'missing';
  var fraction = f.getBoundingClientRect(), numerator = f.querySelector('mn').getBoundingClientRect();
  var root = r.getBoundingClientRect(), radicand = r.querySelector('mi').getBoundingClientRect();
  return (fraction.height > 1.6 * numerator.height) + ',' + (root.width > radicand.width + 5);
})())";

TEST(MathMLWebView, DrawsAConvertedFractionAndRoot) {
    std::string error;
    auto stylesheet = StandardMathML::Load(EDITOR_MATHML_XSL, &error);
    ASSERT_TRUE(stylesheet) << error;
    auto formula = CLexTranslator().ReadFormula("@simple_frac$1$2#+@sqrroot$x#");
    auto converted = stylesheet->Convert(MathMLWriter::WriteDocument(*formula), &error);
    ASSERT_TRUE(converted) << error;

    platform::testing::TempFolder folder;
    auto page = folder.path() / "formula.html";
    std::ofstream(page) << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
                           "<body style=\"font-size:48px;background:white\">"
                        << *converted << "</body></html>";

    auto* frame = new wxFrame(nullptr, wxID_ANY, "formula", wxDefaultPosition, wxSize(400, 300));
    wxWebView* view = wxWebView::New(frame, wxID_ANY, "about:blank");
    bool loaded = false;
    view->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent& event) {
        loaded = event.GetURL().Contains("formula.html");
        event.Skip();
    });
    frame->Show();
    view->LoadURL("file://" + wxString::FromUTF8(page.string()));
    ASSERT_TRUE(pump_until([&] { return loaded && !view->IsBusy(); }, std::chrono::seconds(20)));

    wxString layout;
    {
        wxLogNull quiet;
        ASSERT_TRUE(view->RunScript(kLayoutCheck, &layout));
    }
    EXPECT_EQ(layout, "true,true");

    wxImage shot =
        framework::testing::window_shot(view, [](const wxImage& image) { return DarkPixels(image) > 50; });
    framework::testing::save_png(shot, SCREENSHOT_FOLDER, "converted_formula");
    EXPECT_GT(DarkPixels(shot), 50);

    frame->Destroy();
    pump_until([] { return wxTopLevelWindows.empty(); });
}

}  // namespace
}  // namespace formulapad
