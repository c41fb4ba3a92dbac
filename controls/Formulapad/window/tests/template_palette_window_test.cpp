// The template palette on the display: buttons by grade, a click of the real pointer reaching the target's
// editor, the target moving between editors, closing, and the pictures of all thirty buttons, which must
// read on their faces whether the mouse is over them or not.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "colour_contrast.h"
#include "messages.h"
#include "template_icons.h"
#include "template_palette.h"
#include "window_testing.h"

namespace formulapad {
namespace {

// An editor that takes the palette's commands.
struct EditorTarget : CToolsDialog::Target {
    CFormulaEditorCore core;
    std::vector<int> commands;
    int closed = 0;
    // Set to false by a test to play a target whose window is gone; such a target is not told of
    // the closing.
    bool has_window = true;

    EditorTarget() { core.UseEditor(); }
    void InsertTemplateCommand(int id) override {
        // Recorded before the core sees the command, so Click notices its arrival whatever the
        // core makes of it.
        commands.push_back(id);
        // The namespace is needed because the member of the same name hides the free function.
        formulapad::InsertTemplateCommand(core, id);
    }
    void ToolsDialogClosed() override { ++closed; }
    bool HasWindow() const override { return has_window; }
};

class TemplatePalette : public ::testing::Test {
  protected:
    void SetUp() override {
        SetMessageLanguage(Language::english);
        SetSchoolGrade(0);
        host_ = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(200, 100), wxSize(300, 200));
        host_->Show();
        // Lets the events of showing the frame run before a test opens the palette over it.
        framework::testing::pump_for(std::chrono::milliseconds(50));
    }
    void TearDown() override {
        // The palette goes first, while its host window and the targets it notifies still exist.
        palette_.DestroyPalettes();
        host_->Destroy();
        SetSchoolGrade(0);
        framework::testing::pump_for(std::chrono::milliseconds(50));
    }
    // Returns what CreateToolsPalette returned: true for a new window, false when an open one was
    // merely given another target. The window reaches the screen only while events are pumped,
    // hence the wait before anyone clicks or takes a shot.
    bool Open(EditorTarget& target) {
        bool opened = palette_.CreateToolsPalette(target, host_);
        framework::testing::pump_until(
            [&] { return palette_.Window() && palette_.Window()->IsShownOnScreen(); });
        framework::testing::pump_for(std::chrono::milliseconds(100));
        return opened;
    }
    // Drives the real pointer: it moves 12 pixels into the button, waits until the button lights
    // up, and only then clicks. The wait afterwards watches the commands of both editors together,
    // because the palette may be aimed at either one; the caller checks which of them received the
    // command.
    void Click(int id) {
        CIconButton* button = palette_.Button(id);
        ASSERT_NE(button, nullptr) << id;
        simulator_.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(12, 12));
        EXPECT_TRUE(framework::testing::pump_until([&] { return button->Lit(); })) << id;
        // Counted before the click, so that commands from earlier clicks do not end the wait at
        // once.
        size_t before = editor_.commands.size() + other_.commands.size();
        simulator_.MouseClick();
        EXPECT_TRUE(framework::testing::pump_until([&] {
            return editor_.commands.size() + other_.commands.size() > before;
        })) << id;
    }

    // Not deleted here: a wxFrame is released through Destroy, which TearDown calls.
    wxFrame* host_ = nullptr;
    // The editors outlive the palette's window, which tells its target when it goes.
    EditorTarget editor_, other_;
    CToolsDialog palette_;
    wxUIActionSimulator simulator_;
};

TEST_F(TemplatePalette, AClickOfTheMouseInsertsTheButtonsTemplateIntoTheTarget) {
    EditorTarget& editor = editor_;
    EXPECT_TRUE(Open(editor));
    framework::testing::save_png(framework::testing::window_shot(palette_.Window()), SCREENSHOT_FOLDER,
                                 "template-palette");
    Click(267);
    EXPECT_EQ(editor.commands, std::vector<int>{267});
    EXPECT_EQ(editor.core.GetLexemText(), "@sqrroot$#");
    Click(264);
    // The list still starts with 267, so each click delivered exactly one command.
    EXPECT_EQ(editor.commands, (std::vector<int>{267, 264}));
}

TEST_F(TemplatePalette, TheGradeDecidesWhichButtonsOpen) {
    struct Case {
        int grade;
        int buttons;
    } cases[] = {{7, 9}, {8, 11}, {9, 23}, {0, 30}};
    for (const auto& c : cases) {
        SetSchoolGrade(c.grade);
        // True is expected in every round, which holds only because the previous window was
        // destroyed at the end of the loop.
        EXPECT_TRUE(Open(editor_));
        int shown = 0;
        for (const TemplateCommand* command : AllPaletteButtons())
            shown += palette_.Button(command->id) != nullptr;
        // Button gives null for a command the grade does not offer, so the sum counts the buttons
        // that really exist.
        EXPECT_EQ(shown, c.buttons) << "grade " << c.grade;
        EXPECT_EQ(palette_.Window()->GetClientSize(), wxSize(kPaletteWidth, PaletteHeight(c.grade)));
        palette_.DestroyPalettes();
    }
    // The loop ended with grade 0, so this palette has both buttons whose tooltips are read.
    Open(editor_);
    ASSERT_NE(palette_.Button(267)->GetToolTip(), nullptr);
    EXPECT_EQ(palette_.Button(267)->GetToolTip()->GetTip(), "Square root(Alt+R)");
    EXPECT_EQ(palette_.Button(275)->GetToolTip()->GetTip(), "Union sign (Alt+A)");
}

TEST_F(TemplatePalette, OpensCentredOnTheMouseYetWhollyOnTheDisplay) {
    wxRect screen = wxDisplay(0u).GetClientArea();
    // At the two corners, centring alone would push the palette off the display, so it has to be
    // moved back inside; the third point leaves it room on both sides.
    for (wxPoint mouse :
         {screen.GetTopLeft(), screen.GetBottomRight(), wxPoint(screen.width / 2, screen.height / 2)}) {
        simulator_.MouseMove(mouse);
        // The simulated move takes effect while events are pumped, and the palette is placed by
        // the position of the mouse, so opening it earlier would use the old point.
        framework::testing::pump_until([&] { return wxGetMousePosition() == mouse; });
        Open(editor_);
        wxRect palette = palette_.Window()->GetScreenRect();
        EXPECT_TRUE(screen.Contains(palette)) << mouse.x << "," << mouse.y;
        // The mouse must lie inside the palette only where centring needs no correction: at the
        // middle point, and with a palette shorter than half the display.
        if (palette.height < screen.height / 2 && mouse.y == screen.height / 2) {
            EXPECT_TRUE(palette.Contains(mouse));
        }
        palette_.DestroyPalettes();
    }
}

TEST_F(TemplatePalette, OneWindowServesTheEditorThatHadTheFocusLast) {
    EditorTarget& first = editor_;
    EditorTarget& second = other_;
    EXPECT_TRUE(Open(first));
    wxWindow* window = palette_.Window();
    // False because the window is already open: the call only passes it to the second editor, as
    // the unchanged pointer on the next line confirms.
    EXPECT_FALSE(palette_.CreateToolsPalette(second, host_));
    EXPECT_EQ(palette_.Window(), window);
    Click(279);
    EXPECT_TRUE(first.commands.empty());
    EXPECT_EQ(second.commands, std::vector<int>{279});
    palette_.SetTarget(&first);  // the first editor got the focus back
    Click(211);
    EXPECT_EQ(first.commands, std::vector<int>{211});
}

TEST_F(TemplatePalette, ClosingTellsATargetThatHasAWindow) {
    EditorTarget& editor = editor_;
    Open(editor);
    palette_.Window()->Close();
    // Close takes effect through the event loop, so the pointer turns null only after some
    // pumping.
    EXPECT_TRUE(framework::testing::pump_until([&] { return palette_.Window() == nullptr; }));
    EXPECT_EQ(editor.closed, 1);
    EXPECT_EQ(palette_.GetTarget(), nullptr);

    Open(editor);
    palette_.DestroyPalettes();
    // DestroyPalettes notifies the target too, and before it returns: the count is read here
    // without pumping.
    EXPECT_EQ(editor.closed, 2);

    EditorTarget& windowless = other_;
    windowless.has_window = false;
    Open(windowless);
    palette_.Window()->Close();
    EXPECT_TRUE(framework::testing::pump_until([&] { return palette_.Window() == nullptr; }));
    // The window closed as before, but a target that reports no window is left alone.
    EXPECT_EQ(windowless.closed, 0);
}

using framework::testing::contrast_ratio;
using framework::testing::pixel;

// Returns the raw bytes, three per pixel, so that images can be compared and kept in a set. The
// length is passed explicitly because a black pixel is made of zero bytes, which would end a C
// string.
std::string Pixels(const wxImage& image) {
    return std::string(reinterpret_cast<const char*>(image.GetData()),
                       image.GetWidth() * image.GetHeight() * 3);
}

// The colour that most of a button shows: its face.
wxColour Face(const wxImage& button) {
    // Counts how often each colour occurs, keyed by its value packed into one number, which SetRGB
    // turns back into a colour below.
    std::map<unsigned long, int> counts;
    for (int y = 0; y < button.GetHeight(); ++y) {
        for (int x = 0; x < button.GetWidth(); ++x) ++counts[pixel(button, x, y).GetRGB()];
    }
    auto most = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    wxColour face;
    face.SetRGB(most->first);
    return face;
}

// The picture in the middle of a button's shot, once checked to read there: its darkest pixels stand out
// from the face as much as body text must from its page, and they make at least a stroke half as long as
// the picture is wide. The frame of a lit button lies outside the picture.
wxImage LegiblePicture(const wxImage& button, const std::string& which) {
    // Deflate takes the same margin off all four sides, which leaves the centred square of
    // kIconSize.
    wxImage picture = button.GetSubImage(wxRect(button.GetSize()).Deflate((kButtonSize - kIconSize) / 2));
    wxColour face = Face(button);
    int strong = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x)
            strong += contrast_ratio(pixel(picture, x, y), face) >= 4.5;
    }
    // A non-fatal check, because the fatal ones of Google Test return without a value and cannot
    // be used in a function that returns an image.
    EXPECT_GE(strong, kIconSize / 2) << which;
    return picture;
}

TEST_F(TemplatePalette, EveryPictureReadsOnItsFaceDarkAndLitAndNoTwoAreAlike) {
    Open(editor_);
    // One shot of the buttons' parent serves all the dark pictures: GetRect is relative to that
    // parent, so it cuts each button straight out of the shot.
    wxImage dark = framework::testing::window_shot(palette_.Button(264)->GetParent());
    wxImage lit = dark.Copy();
    std::set<std::string> dark_pictures, lit_pictures;
    for (const TemplateCommand* command : AllPaletteButtons()) {
        CIconButton* button = palette_.Button(command->id);
        ASSERT_NE(button, nullptr) << command->id;
        wxRect rect = button->GetRect();
        wxImage dark_button = dark.GetSubImage(rect);
        dark_pictures.insert(Pixels(LegiblePicture(dark_button, std::to_string(command->id))));

        simulator_.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(12, 12));
        EXPECT_TRUE(framework::testing::pump_until([&] { return button->Lit(); })) << command->id;
        // A button may report itself lit before it is repainted, so the predicate accepts only a
        // shot that differs from the dark one.
        wxImage lit_button = framework::testing::window_shot(
            button, [&](const wxImage& shot) { return Pixels(shot) != Pixels(dark_button); });
        lit_pictures.insert(Pixels(LegiblePicture(lit_button, std::to_string(command->id) + " lit")));
        lit.Paste(lit_button, rect.x, rect.y);
    }
    framework::testing::save_png(dark, SCREENSHOT_FOLDER, "template-palette-dark");
    framework::testing::save_png(lit, SCREENSHOT_FOLDER, "template-palette-lit");
    // Equal pictures would collapse in the set, so the full size proves that no two buttons look
    // alike; the lit ones are compared separately.
    EXPECT_EQ(dark_pictures.size(), AllPaletteButtons().size());
    EXPECT_EQ(lit_pictures.size(), AllPaletteButtons().size());
}

TEST(TemplateIcons, ThirtyDistinctPairsThatAreNotBlank) {
    SetSchoolGrade(0);
    std::set<std::string> pictures;
    wxColour background = CToolsDialog::kBackground;
    // Every pair side by side, kept in the build tree for a look.
    wxImage sheet(2 * kIconSize, 30 * kIconSize);
    int row = 0;
    for (const TemplateCommand* command : AllPaletteButtons()) {
        IconPair icons = MakeTemplateIcons(*command, background);
        for (const wxBitmap* bitmap : {&icons.in, &icons.out}) {
            wxImage image = bitmap->ConvertToImage();
            sheet.Paste(image, bitmap == &icons.in ? 0 : kIconSize, row * kIconSize);
            ASSERT_EQ(image.GetSize(), wxSize(kIconSize, kIconSize));
            // Pixels close to the background do not count as drawn, so a picture that is blank or
            // barely visible fails the check below.
            int drawn = kIconSize * kIconSize - framework::testing::count_near(image, {}, background, 24);
            EXPECT_GT(drawn, 12) << command->id;
            pictures.insert(Pixels(image));
        }
        ++row;
    }
    framework::testing::save_png(sheet, SCREENSHOT_FOLDER, "template-icons");
    // 30 commands with two pictures each: the two of a pair must differ from one another as well
    // as from all the others.
    EXPECT_EQ(pictures.size(), 60u);
}

}  // namespace
}  // namespace formulapad
