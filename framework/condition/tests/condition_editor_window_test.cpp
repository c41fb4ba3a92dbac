// The condition editor in a frame on the virtual display: Ukrainian text typed, Alt+M for a formula,
// Return for a line break, a MathML island set as text; what the screen shows and what the editor gives
// back.
#include <gtest/gtest.h>
#include <wx/frame.h>
// wx/caret.h needs wxWindow declared first.
#include <wx/caret.h>

#include "condition_editor_ctrl.h"
#include "window_testing.h"

namespace {

using framework::testing::pump_until;

const std::string kEmptyMath = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"></math>";
const std::string kIsland =
    "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>y</mi><mo>=</mo><mn>5</mn></math>";

class EditorFrame : public wxFrame {
  public:
    EditorFrame() : wxFrame(nullptr, wxID_ANY, "condition", wxPoint(0, 0), wxSize(420, 240)) {
        editor = new CConditionEditorCtrl(this, wxID_ANY);
    }
    CConditionEditorCtrl* editor;
};

void send_key(wxWindow* target, wxEventType type, int key_code, wxChar character, bool alt = false) {
    wxKeyEvent event(type);
    event.m_keyCode = key_code;
    event.m_uniChar = character;
    event.m_altDown = alt;
    event.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(event);
}

void type(wxWindow* target, const wxString& text) {
    for (wxUniChar c : text) {
        wxChar character = c.GetValue();
        send_key(target, wxEVT_CHAR,
                 character < 128 ? static_cast<int>(character) : static_cast<int>(WXK_NONE), character);
    }
}

bool dark(const wxColour& colour) {
    return colour.Red() < 100 && colour.Green() < 100 && colour.Blue() < 100;
}

int count_pixels(const wxImage& image, const wxRect& area, bool (*wanted)(const wxColour&)) {
    int count = 0;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (wanted(framework::testing::pixel(image, x, y))) ++count;
    return count;
}

class ConditionEditorWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new EditorFrame;
        frame->Show();
        ASSERT_TRUE(pump_until([&] { return frame->IsShownOnScreen() && frame->editor->GetSize().x > 0; }));
    }
    void TearDown() override {
        frame->Destroy();
        pump_until([] { return wxTopLevelWindows.empty(); });
    }

    EditorFrame* frame = nullptr;
};

TEST_F(ConditionEditorWindowTest, TypedTextFormulasAndLineBreaksAreShownAndGivenBack) {
    CConditionEditorCtrl* editor = frame->editor;
    const wxString task = wxString::FromUTF8("Розв'яжіть рівняння ");
    type(editor, task);
    send_key(editor, wxEVT_KEY_DOWN, 'M', 'M', true);  // Alt+M: a new, empty formula
    send_key(editor, wxEVT_KEY_DOWN, WXK_RETURN, WXK_RETURN);
    type(editor, "x = 2 ");
    editor->SetConditionText(kIsland);
    send_key(editor, wxEVT_CHAR, '&', '&');  // markup characters are never typed

    EXPECT_EQ(editor->GetConditionText(), std::string(task.utf8_str()) + kEmptyMath + "\nx = 2 " + kIsland);

    // The first line holds the words and the empty formula, the second "x = 2" and the island.
    const auto& lines = editor->editor().layout().lines();
    ASSERT_EQ(lines.size(), 2u);
    std::vector<const CConditionFormulaItem*> formulas;
    for (const auto* node = editor->editor().layout().items().head(); node != nullptr; node = node->next())
        if (const auto* formula = std::get_if<CConditionFormulaItem>(&node->value()))
            formulas.push_back(formula);
    ASSERT_EQ(formulas.size(), 2u);

    wxImage shot = framework::testing::window_shot(editor, [&](const wxImage& image) {
        wxRect first_line(20, 10, 150, 20);
        return count_pixels(image, first_line.Intersect(wxRect(image.GetSize())), dark) > 40;
    });
    framework::testing::save_png(shot, SCREENSHOT_FOLDER, "condition_editor");
    ASSERT_TRUE(shot.IsOk());
    // Words in the text colour on the first line, the island's frame and text where the layout put it.
    EXPECT_GT(count_pixels(shot, wxRect(20, 10, 150, 20), dark), 40);
    const ItemRect island = formulas[1]->rect;
    wxRect island_area(island.left, island.top, island.width(), island.height());
    ASSERT_TRUE(wxRect(shot.GetSize()).Contains(island_area));
    EXPECT_GT(count_pixels(shot, island_area.Deflate(3), dark), 10);
    EXPECT_TRUE(framework::testing::near(
        framework::testing::pixel(shot, island.left, island.top + island.height() / 2),
        wxColour(0x80, 0x80, 0x80), 40));
    // Nothing below the content but the background.
    EXPECT_EQ(count_pixels(shot, wxRect(0, 150, 400, 40), dark), 0);
}

TEST_F(ConditionEditorWindowTest, ReadOnlyTakesNoKeysAndClicksMoveTheCaret) {
    CConditionEditorCtrl* editor = frame->editor;
    editor->SetConditionText("ab");
    editor->SetReadOnly(true);
    type(editor, "c");
    send_key(editor, wxEVT_KEY_DOWN, WXK_BACK, WXK_BACK);
    EXPECT_EQ(editor->GetConditionText(), "ab");

    editor->SetReadOnly(false);
    const ItemRect a = std::get<CConditionTextItem>(editor->editor().layout().items().head()->value()).rect;
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint(a.left + 1, a.top + 1));
    editor->GetEventHandler()->ProcessEvent(click);
    type(editor, "c");
    EXPECT_EQ(editor->GetConditionText(), "acb");
    ASSERT_NE(editor->GetCaret(), nullptr);
    EXPECT_TRUE(editor->GetCaret()->IsVisible());
}

}  // namespace
