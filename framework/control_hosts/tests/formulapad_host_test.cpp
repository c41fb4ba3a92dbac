// The formula editor's host wrapper and event sink on the installed formula editor control, shown in a host
// frame, used as the program modules use them.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

#include "class_loader.h"
#include "control_ids.h"
#include "control_loader.h"
#include "dispatch_call.h"
#include "formulapad_ids.h"
#include "math_editor_ctrl.h"
#include "math_editor_events.h"
#include "scratch_install.h"

namespace {

using control_hosts::DispatchError;

// Overrides a single operation, so the other events end in the base class's empty ones and the
// count is of formula changes alone.
class ChangeCounter : public CMathEditorEventsHandler {
  public:
    void FormulaChanged() override { ++changes; }
    int changes = 0;
};

// Counts every event it receives.
class EventCounter : public CMathEditorEventsHandler {
  public:
    void OperationLClick() override { ++events; }
    void OperationDragDrop(std::int32_t, const char*, const char*) override { ++events; }
    void OperationRClick(std::int32_t, const char*) override { ++events; }
    void OperationDblClick(std::int32_t, const char*) override { ++events; }
    void FormulaTransformed() override { ++events; }
    void FormulaChanged() override { ++events; }
    void ToolsDialogClosed() override { ++events; }
    int events = 0;
};

class FormulapadHostTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        install_ = std::make_unique<ScratchInstall>(SCRATCH_FOLDER, "formulapad-host");
        // The library is added to the scratch install before it is registered, once for the whole
        // suite. The outcome is kept instead of asserted, so that SetUp can fail each test when it
        // is false.
        registered_ = install_->hivetool(HIVETOOL, "register",
                                         install_->add_library(FORMULAPAD_LIBRARY, "Formulapad.so"));
    }
    // Runs after the last fixture is gone, whose settings were built from this install's folder.
    static void TearDownTestSuite() { install_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(registered_);
        frame_ = new wxFrame(nullptr, wxID_ANY, "host");
        ASSERT_TRUE(editor_.Create(loader_, frame_, wxRect(10, 10, 200, 80), 3001)) << editor_.GetLastError();
        // Language, school class and editor mode are set here so that each test starts from the
        // same state.
        editor_.SetLanguge(0);
        editor_.SetSchoolClass(0);
        editor_.UseEditor();
    }
    void TearDown() override {
        // The control goes before the frame, because destroying a wxWidgets frame takes its child
        // windows with it.
        editor_.DestroyControl();
        frame_->Destroy();
    }

    // Reads an object's reference count without changing it: with 3 references held, AddRef makes
    // 4 and Release returns 3.
    static std::uint32_t references(com::IUnknown* object) {
        object->AddRef();
        return object->Release();
    }

    static inline std::unique_ptr<ScratchInstall> install_;
    static inline bool registered_ = false;
    // The program's settings name the install folder the controls are loaded from.
    framework::CModuleSettings settings_{install_->folder(),
                                         platform::Hive(install_->folder() / "user.hive")};
    // The declaration order matters: settings_ needs install_, the loader needs settings_, and
    // loader_ refers to the loader. editor_ comes last and is therefore destroyed first, while the
    // loader still exists.
    std::unique_ptr<com::ClassLoader> controls_ = control_hosts::MakeControlLoader(settings_);
    com::ClassLoader& loader_ = *controls_;
    wxFrame* frame_ = nullptr;
    CMathEditorCtrl editor_;
};

TEST_F(FormulapadHostTest, TheEditorIsMadeInTheHostWindowAndItsTextsGoBothWays) {
    ASSERT_NE(editor_.GetWindow(), nullptr);
    EXPECT_EQ(editor_.GetWindow()->GetParent(), frame_);
    EXPECT_EQ(editor_.GetWindow()->GetId(), 3001);

    editor_.SetLexemText("a+b");
    EXPECT_EQ(editor_.GetLexemText(), "a+b");
    EXPECT_TRUE(editor_.IsFormulaValid());

    // Engine text goes in and lexeme text comes out: in the result each argument follows a $ and a
    // # closes the fraction.
    EXPECT_TRUE(editor_.SetOvlanText("simple_frac(5,6)"));
    EXPECT_EQ(editor_.GetLexemText(), "@simple_frac$5$6#");
    std::string mathml = editor_.GetMathMLText();
    // A search backwards from position 0 can only match at the very start, so this checks the
    // prefix.
    EXPECT_EQ(mathml.rfind("<math", 0), 0u) << mathml;

    // Replaces the fraction first, so that finding it again below proves SetMathMLText restored
    // it.
    editor_.SetLexemText("x");
    EXPECT_TRUE(editor_.SetMathMLText(mathml));
    EXPECT_EQ(editor_.GetLexemText(), "@simple_frac$5$6#");

    std::int32_t width = 0, height = 0;
    editor_.GetOptimalSize(&width, &height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);

    editor_.SetBackColor(0x00E0F0FF);
    EXPECT_EQ(editor_.GetBackColor(), 0x00E0F0FFu);
    editor_.SetEliminateBrackets(true);
    EXPECT_TRUE(editor_.GetEliminateBrackets());
    editor_.SetShowAggregativeSymbol(false);
    EXPECT_FALSE(editor_.GetShowAggregativeSymbol());
}

TEST_F(FormulapadHostTest, ATextTheEditorRefusesThrowsInTheCallerAndKeepsTheFormula) {
    editor_.SetLexemText("a+b");
    try {
        // Unlike the lexeme text of the fraction in the test above, this one has no closing #.
        // FAIL() is reached only if the write passes without an exception.
        editor_.SetLexemText("@hor_frac$1");
        FAIL() << "no exception";
    } catch (const DispatchError& error) {
        EXPECT_EQ(error.code(), com::E_INVALIDARG);
        EXPECT_EQ(error.member(), formulapad::ids::member::LexemText);
    }
    EXPECT_EQ(editor_.GetLexemText(), "a+b");
}

TEST_F(FormulapadHostTest, AReceiverOfChangesOnlyHearsEachChange) {
    ChangeCounter counter;
    CMathEditorEvents sink(&counter);
    sink.Advise(&editor_);
    ASSERT_TRUE(sink.IsConnected());
    // Each of the two accepted texts must raise a single change, which makes 2.
    EXPECT_TRUE(editor_.SetOvlanText("1 +! 2"));
    EXPECT_TRUE(editor_.SetOvlanText("3"));
    EXPECT_EQ(counter.changes, 2);
}

TEST_F(FormulapadHostTest, AdviseTwiceChangesNothingNotEvenTheHandler) {
    CMathEditorCtrl other;
    ASSERT_TRUE(other.Create(loader_, frame_, wxRect(10, 100, 200, 80), 3002));
    ChangeCounter first, second;
    CMathEditorEvents sink(&first);
    sink.Advise(&editor_);
    std::uint32_t cookie = sink.GetCookie();
    // Taken after the first Advise, so it includes what the connected sink holds; the later calls
    // must add nothing to it.
    std::uint32_t held = references(editor_.GetControl());

    sink.Advise(&editor_, &second);
    // A different editor is refused as well: being connected at all is what counts, not to which
    // control.
    sink.Advise(&other, &second);
    EXPECT_EQ(sink.GetCookie(), cookie);
    EXPECT_EQ(sink.GetHandler(), &first);
    EXPECT_EQ(references(editor_.GetControl()), held);

    // The sink still listens to editor_ with the first receiver, so only the first text is
    // counted; the text set in `other` reaches nobody.
    editor_.SetOvlanText("1");
    other.SetOvlanText("2");
    EXPECT_EQ(first.changes, 1);
    EXPECT_EQ(second.changes, 0);
}

TEST_F(FormulapadHostTest, UnadviseCutsTheEventsAndDoesNothingWhenUnconnected) {
    EventCounter counter;
    CMathEditorEvents sink(&counter);
    // Nothing is connected yet, so this call must return without touching anything.
    sink.Unadvise();
    EXPECT_FALSE(sink.IsConnected());

    std::uint32_t before = references(editor_.GetControl());
    sink.Advise(&editor_);
    sink.Unadvise();
    // The second call must not release again, or the count compared below would be lower than
    // before Advise.
    sink.Unadvise();
    EXPECT_EQ(references(editor_.GetControl()), before);
    editor_.SetOvlanText("1");
    EXPECT_EQ(counter.events, 0);
}

TEST_F(FormulapadHostTest, NoEventReachesADestroyedReceiverOrSink) {
    auto counter = std::make_unique<EventCounter>();
    CMathEditorEvents sink(counter.get());
    sink.Advise(&editor_);
    // The receiver goes while the sink is still connected, so the next event does reach Deliver,
    // which has to find the handler null.
    counter.reset();
    editor_.SetOvlanText("1");  // a call into the freed receiver would be reported by the address sanitizer

    auto kept = std::make_unique<ChangeCounter>();
    auto gone = std::make_unique<CMathEditorEvents>(kept.get());
    gone->Advise(&editor_);
    // Now the reverse: the sink goes while its receiver lives on, and a count of 0 shows that its
    // destructor disconnected it.
    gone.reset();
    editor_.SetOvlanText("2");
    EXPECT_EQ(kept->changes, 0);
}

TEST_F(FormulapadHostTest, TheSinkFollowsTheEditorItIsAdvisedToNext) {
    CMathEditorCtrl other;
    ASSERT_TRUE(other.Create(loader_, frame_, wxRect(10, 100, 200, 80), 3002));
    ChangeCounter counter;
    CMathEditorEvents sink(&counter);
    sink.Advise(&editor_);
    // Needed before the next Advise, which would do nothing while the sink is connected. That
    // Advise passes no handler, so the counter given at construction stays in use.
    sink.Unadvise();
    sink.Advise(&other);
    editor_.SetOvlanText("1");
    EXPECT_EQ(counter.changes, 0);
    other.SetOvlanText("2");
    EXPECT_EQ(counter.changes, 1);
}

}  // namespace
