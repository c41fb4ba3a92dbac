// The print view on the virtual display: a task of three steps shown, its text read from the page,
// printed to a PDF without a dialog, and previewed from that PDF without a modal box.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <fstream>

#include "print_fixture.h"
#include "print_html_view.h"
#include "window_testing.h"

namespace framework {
namespace {

using testing::pixel;
using testing::pump_until;

// A pixel counts as dark when red and green are both below 100. Blue is not looked at, so pure
// blue (0, 0, 255) counts as well.
int dark_pixels(const wxImage& image) {
    int dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) dark += image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100;
    return dark;
}

class PrintViewWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        texts.Store("versionPrint", "Print version");
        texts.Store("ERROR_TRANSFORMTION", "The page could not be made printable.");
        frame = new CPrintHtmlView(nullptr, texts, messages, fixture.install(), "kiv.class.7", "ua", fixture.temp());
        frame->view()->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& event) {
            // Only pages from a working file are counted, so a load of any other page cannot
            // satisfy show().
            if (event.GetURL().Contains("navigateTempFile-")) ++loads;
            // Skip passes the event on to the other handlers bound to it.
            event.Skip();
        });
    }
    void TearDown() override {
        frame->Destroy();
        // Destroy puts off the deletion of a top-level window until events are handled, so the
        // loop runs until the list is empty and the next test starts without windows.
        pump_until([] { return wxTopLevelWindows.empty(); });
    }
    bool show(const std::string& relative) {
        // The count is taken before the request, so that only a load finished after it ends the
        // wait. The result is false when 20 seconds pass without one.
        int before = loads;
        frame->ShowPrintVersion(fixture.path(relative));
        return pump_until([&] { return loads > before && !frame->IsLoading(); }, std::chrono::seconds(20));
    }

    testing::PrintFixture fixture;
    LanguageStrings texts;
    CollectingMessageSink messages;
    CPrintHtmlView* frame = nullptr;
    int loads = 0;
};

TEST_F(PrintViewWindowTest, TaskIsShownPrintedAndPreviewed) {
    ASSERT_TRUE(show("tasks/three_steps.xml"));
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Print version");

    wxString text;
    {
        // Silences wxWidgets' log output until the end of this block only.
        wxLogNull quiet;
        ASSERT_TRUE(frame->view()->RunScript("document.body.innerText", &text));
    }
    for (const char* step : {"Open the brackets", "Collect like terms", "Divide both sides by 3"})
        EXPECT_NE(text.find(step), wxString::npos) << step << " in " << text;

    // The web view paints from another process: on a loaded machine that takes a while.
    const auto patience = std::chrono::seconds(30);
    wxImage shot = testing::window_shot(
        frame->view(), [](const wxImage& image) { return dark_pixels(image) > 50; }, patience);
    testing::save_png(shot, SCREENSHOT_FOLDER, "printview");
    EXPECT_GT(dark_pixels(shot), 50);

    const std::filesystem::path pdf = std::filesystem::path(SCREENSHOT_FOLDER) / "three_steps.pdf";
    // A PDF left by an earlier run would otherwise satisfy the checks below.
    std::filesystem::remove(pdf);
    // Empty means that the callback has not run yet, which keeps "still printing" apart from a
    // reported failure.
    std::optional<bool> printed;
    frame->PrintToPdf(pdf, [&](bool ok) { printed = ok; });
    ASSERT_TRUE(pump_until([&] { return printed.has_value(); }, std::chrono::seconds(20)));
    EXPECT_TRUE(*printed);
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);

    frame->PrintPreview();
    // preview() is null until the preview exists, so it must not be used before this wait has
    // succeeded.
    ASSERT_TRUE(pump_until([&] { return frame->preview() != nullptr; }, std::chrono::seconds(20)));
    ASSERT_FALSE(frame->preview()->pages().empty());
    EXPECT_GT(dark_pixels(frame->preview()->pages()[0]), 50);
    wxImage preview = testing::window_shot(
        frame->preview()->canvas(), [](const wxImage& image) { return dark_pixels(image) > 50; }, patience);
    testing::save_png(preview, SCREENSHOT_FOLDER, "printview_preview");
    EXPECT_TRUE(messages.messages.empty());
}

// Neither document yields a page, so the view must stay at the same URL.
TEST_F(PrintViewWindowTest, FailureKeepsThePageShown) {
    ASSERT_TRUE(show("tasks/three_steps.xml"));
    wxString before = frame->view()->GetCurrentURL();
    EXPECT_FALSE(frame->LoadPrintVersion(fixture.path("lessons/lesson.xml")));
    EXPECT_FALSE(frame->LoadPrintVersion(fixture.path("tasks/missing.xml")));
    EXPECT_EQ(frame->view()->GetCurrentURL(), before);
    // Closing only hides the frame.
    frame->Close();
    // The frame is hidden but not on its way to deletion, so TearDown can still destroy it.
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(frame->IsBeingDeleted());
}

}  // namespace
}  // namespace framework
