// Condition formulas shown by the installed formula editor control: the change events reach the condition
// only while it is connected, and the condition editor's formulas are such controls, connected by a click
// and cut off when their item goes.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

#include "class_loader.h"
#include "condition_editor_ctrl.h"
#include "editor_formula.h"
#include "formula_island_window.h"
#include "scratch_install.h"
#include "window_testing.h"

namespace {

// The MathML of y=5; the tests read it back as the lexem text "y=5" or as this same string.
const std::string kIsland =
    "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>y</mi><mo>=</mo><mn>5</mn></math>";

// A formula may hold the counter's address while connected, so a test has to disconnect before its
// counter goes out of scope.
class ChangeCounter : public FormulaChangeHandler {
  public:
    void FormulaChanged() override { ++changes; }
    int changes = 0;
};

// The install folder and the registration serve the whole suite, while each test gets its own
// loader and frame. The loader is a fixture member, so it outlives the controls that TearDown
// destroys together with the frame.
class EditorFormulaTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        install_ = std::make_unique<ScratchInstall>(SCRATCH_FOLDER, "condition-formulas");
        // Kept in a static so that SetUp can fail each test when the registration did not succeed.
        registered_ = install_->hivetool(HIVETOOL, "register",
                                         install_->add_library(FORMULAPAD_LIBRARY, "Formulapad.so"));
    }
    static void TearDownTestSuite() { install_.reset(); }
    void SetUp() override {
        ASSERT_TRUE(registered_);
        frame_ = new wxFrame(nullptr, wxID_ANY, "condition", wxPoint(0, 0), wxSize(420, 240));
    }
    void TearDown() override {
        frame_->Destroy();
        // Destroy only queues a top-level window for deletion, so events are pumped until the
        // frame has really gone and the next test starts with no window.
        framework::testing::pump_until([] { return wxTopLevelWindows.empty(); });
    }

    // The items in list order. The editor gives only const access to its layout, hence the cast.
    // The pointers lead into the list's nodes and hold only until their item is removed.
    static std::vector<CConditionFormulaItem*> formulas(const CConditionEditorCtrl& editor) {
        std::vector<CConditionFormulaItem*> found;
        for (auto* node = editor.editor().layout().items().head(); node != nullptr; node = node->next())
            if (const auto* formula = std::get_if<CConditionFormulaItem>(&node->value()))
                found.push_back(const_cast<CConditionFormulaItem*>(formula));
        return found;
    }

    static inline std::unique_ptr<ScratchInstall> install_;
    static inline bool registered_ = false;
    com::ClassLoader loader_{install_->folder(), {"Formulapad"}};
    wxFrame* frame_ = nullptr;
};

TEST_F(EditorFormulaTest, ChangesReachTheHandlerOnlyWhileConnected) {
    std::unique_ptr<EditorFormula> formula = EditorFormula::Create(loader_, frame_, kConditionFormulaId);
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(formula->GetWindow()->GetId(), kConditionFormulaId);
    formula->UseEditor();

    ChangeCounter counter;
    formula->SetChangeHandler(&counter);
    // With two connections the single edit below would count 2 instead of 1.
    formula->SetChangeHandler(&counter);  // connecting again keeps one connection
    formula->SetLexemText("x+1");
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(formula->GetLexemText(), "x+1");

    formula->SetChangeHandler(nullptr);
    formula->SetLexemText("x+2");
    EXPECT_EQ(counter.changes, 1);

    // A text the control refuses leaves the formula; nothing is thrown into the layout.
    formula->SetLexemText("@hor_frac$1");
    EXPECT_EQ(formula->GetLexemText(), "x+2");

    EXPECT_TRUE(formula->SetMathMLText(kIsland));
    EXPECT_EQ(formula->GetLexemText(), "y=5");
    ItemSize size = formula->GetOptimalSize();
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
    // ItemRect takes edges and wxRect an origin with a size, so right is 20 + width here and plain
    // width in the check.
    formula->Place(ItemRect{20, 30, 20 + size.width, 30 + size.height});
    EXPECT_EQ(formula->GetWindow()->GetRect(), wxRect(20, 30, size.width, size.height));
}

TEST_F(EditorFormulaTest, TheConditionEditorShowsItsFormulasInEditorControls) {
    auto* editor = new CConditionEditorCtrl(frame_, wxID_ANY, wxDefaultPosition, wxSize(400, 200), &loader_);
    const std::string words = "Знайти ";
    editor->SetConditionText(words + kIsland + ".");
    std::vector<CConditionFormulaItem*> found = formulas(*editor);
    ASSERT_EQ(found.size(), 1u);
    // The cast tells the installed control from the island window that stands in when no control
    // can be made.
    auto* formula = dynamic_cast<EditorFormula*>(&found[0]->control());
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(formula->GetLexemText(), "y=5");
    EXPECT_EQ(formula->GetWindow()->GetParent(), editor);
    EXPECT_EQ(formula->GetWindow()->GetRect().GetLeft(), found[0]->rect.left);

    // What the editor gives back holds the formula's MathML, which reads back into the same formula.
    std::string text = editor->GetConditionText();
    // rfind from position 0 can match only at the start, so this checks a prefix; the MathML the
    // control writes need not equal kIsland.
    ASSERT_EQ(text.rfind(words + "<math", 0), 0u) << text;
    auto* copy = new CConditionEditorCtrl(frame_, wxID_ANY, wxDefaultPosition, wxSize(400, 200), &loader_);
    copy->SetConditionText(text);
    EXPECT_EQ(copy->GetConditionText(), text);

    // A click into the formula connects it: a longer formula widens its item.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    // The click goes straight to the window's event handler, so the test needs neither a real
    // pointer nor a shown frame.
    click.SetPosition(wxPoint(2, 2));
    click.SetEventObject(formula->GetWindow());
    formula->GetWindow()->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(editor->editor().active_formula(), found[0]);
    // Read before the edit, because no events are pumped afterwards: the item must have its new
    // width by the time SetLexemText returns.
    std::int32_t width = found[0]->width;
    formula->SetLexemText("y=5555555");
    EXPECT_GT(found[0]->width, width);

    // Removing the active formula's item disconnects it before its control goes.
    wxKeyEvent back(wxEVT_KEY_DOWN);
    // The key code is set through the field, as wxKeyEvent has no setter for it. Once the key is
    // processed, formula and found[0] point to destroyed objects, so the checks below ask the
    // editor again.
    back.m_keyCode = WXK_BACK;
    editor->GetEventHandler()->ProcessEvent(back);
    EXPECT_EQ(editor->editor().active_formula(), nullptr);
    EXPECT_TRUE(formulas(*editor).empty());
    EXPECT_EQ(editor->GetConditionText(), words + ".");
}

TEST_F(EditorFormulaTest, WithoutTheControlFormulasKeepTheirMathMLInIslands) {
    // The folder holds no server library, so the control cannot be created and the editor has to
    // fall back to an island window.
    com::ClassLoader nothing_installed(install_->folder() / "elsewhere", {"Formulapad"});
    auto* editor =
        new CConditionEditorCtrl(frame_, wxID_ANY, wxDefaultPosition, wxSize(400, 200), &nothing_installed);
    editor->SetConditionText(kIsland);
    std::vector<CConditionFormulaItem*> found = formulas(*editor);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(dynamic_cast<FormulaIslandWindow*>(&found[0]->control()), nullptr);
    // An island returns the MathML it was given, so here the whole text is compared and not just
    // its beginning.
    EXPECT_EQ(editor->GetConditionText(), kIsland);
}

}  // namespace
