/*
 * Builds one task's window and passes the calls of TaskWindow on to its two formula editor
 * controls. Calls on the controls after creation mostly run inside a guard that turns a refusal
 * into a log entry and a fallback value. Events of the condition editor pass through
 * ConditionEvents, which clears the cached has_condition_ before the main window's handler hears
 * of the change; HasCondition fills the cache again when asked. Create must succeed before the
 * window is used, and MakeSolverTaskWnd sees to that.
 */
#include "solver_task_wnd.h"

#include "dispatch_call.h"
#include "message_sink.h"
#include "task_setup.h"

namespace calcdesk {
namespace {

// A call the control refuses gives the fallback; the refusal goes to the log, since the control shows the
// user its own message where it has one.
template <class Call, class Result = std::invoke_result_t<Call>>
Result guarded(Call call, Result fallback = Result()) {
    // Only DispatchError is absorbed here; other exceptions pass through. Without an explicit
    // fallback the result is value-initialized, so a refused bool call gives false and a refused
    // text call gives an empty string.
    try {
        return call();
    } catch (const control_hosts::DispatchError& error) {
        framework::DefaultMessageSink().ShowMessage(error.what(), "Calcdesk");
        return fallback;
    }
}

template <class Call>
void guarded_void(Call call) {
    // The lambda returns true because guarded needs a result type it can also take as a parameter,
    // which void is not.
    guarded([&] {
        call();
        return true;
    });
}

}  // namespace

// has_condition is the window's own member, held by reference, so clearing it here is what
// HasCondition sees. It must outlive this object.
CSolverTaskWnd::ConditionEvents::ConditionEvents(CMathEditorEventsHandler* handler,
                                                 std::optional<bool>& has_condition)
    : has_condition_(has_condition) {
    handler_.reset(handler);
}

// As in the other event methods, the handler is fetched anew for each event, and the event is
// dropped when there is none.
void CSolverTaskWnd::ConditionEvents::OperationLClick() {
    if (CMathEditorEventsHandler* handler = handler_.get()) handler->OperationLClick();
}
void CSolverTaskWnd::ConditionEvents::OperationDragDrop(std::int32_t vertex, const char* source,
                                                        const char* destination) {
    if (CMathEditorEventsHandler* handler = handler_.get())
        handler->OperationDragDrop(vertex, source, destination);
}
void CSolverTaskWnd::ConditionEvents::OperationRClick(std::int32_t vertex, const char* data) {
    if (CMathEditorEventsHandler* handler = handler_.get()) handler->OperationRClick(vertex, data);
}
void CSolverTaskWnd::ConditionEvents::OperationDblClick(std::int32_t vertex, const char* data) {
    if (CMathEditorEventsHandler* handler = handler_.get()) handler->OperationDblClick(vertex, data);
}
void CSolverTaskWnd::ConditionEvents::FormulaTransformed() {
    // Cleared before forwarding: a handler that asks HasCondition during the event must not get
    // the value from before the change.
    has_condition_.reset();
    if (CMathEditorEventsHandler* handler = handler_.get()) handler->FormulaTransformed();
}
void CSolverTaskWnd::ConditionEvents::FormulaChanged() {
    has_condition_.reset();
    if (CMathEditorEventsHandler* handler = handler_.get()) handler->FormulaChanged();
}
void CSolverTaskWnd::ConditionEvents::ToolsDialogClosed() {
    if (CMathEditorEventsHandler* handler = handler_.get()) handler->ToolsDialogClosed();
}

// Members are built in the order of the header, not of this list: has_condition_ comes before
// condition_events_, which refers to it, and condition_events_ before events_, which is given its
// address. Keep that order when adding members.
CSolverTaskWnd::CSolverTaskWnd(com::ClassLoader& loader, CMathEditorEventsHandler* handler)
    : loader_(loader), condition_events_(handler, has_condition_), events_(&condition_events_) {}

CSolverTaskWnd::~CSolverTaskWnd() {
    // The subscription is ended while the condition control it was made on still exists.
    events_.Unadvise();
    // The controls go before the splitter that holds their windows.
    condition_.DestroyControl();
    answer_.DestroyControl();
}

// On failure the partly built window is left to the caller, which has to destroy it.
bool CSolverTaskWnd::Create(wxWindow* parent, wxWindowID id, const TaskEditorSetup& setup) {
    if (!wxWindow::Create(parent, id, wxDefaultPosition, parent->GetClientSize())) return false;
    splitter_ = new framework::CPaneSplitter(2, 2, 30, 5);
    if (!splitter_->Create(this, framework::CPaneSplitter::kFirstPaneId)) return false;
    const wxRect start(0, 0, 100, 100);
    if (!condition_.Create(loader_, splitter_, start, kConditionId) ||
        !answer_.Create(loader_, splitter_, start, kAnswerId)) {
        // The answer control is not attempted once the condition control fails, so the condition's
        // error is taken first and the answer's only when that one is empty.
        framework::DefaultMessageSink().ShowMessage(
            condition_.GetLastError().empty() ? answer_.GetLastError() : condition_.GetLastError(),
            "Calcdesk");
        return false;
    }
    condition_.GetWindow()->SetName(wxString::FromUTF8(setup.condition_name));
    answer_.GetWindow()->SetName(wxString::FromUTF8(setup.answer_name));
    const std::uint32_t background = framework::CModuleSettings::GetColor(0).GetRGB();
    // One guard spans the whole setup: the first refused call skips the rest and makes ready
    // false, so a half-configured editor fails the creation instead of being used.
    const bool ready = guarded([&] {
        condition_.UseEditor();
        answer_.SetEliminateBrackets(true);
        answer_.UseViewer();
        splitter_->SetPane(0, condition_.GetWindow());
        splitter_->SetPane(1, answer_.GetWindow());
        events_.Advise(&condition_);
        answer_.SetBackColor(background);
        condition_.SetBackColor(background);
        condition_.SetSchoolClass(setup.school_class);
        answer_.SetLanguge(setup.language);
        condition_.SetLanguge(setup.language);
        return true;
    });
    if (!ready) return false;
    // Bound last, so on_size does not run for a window whose panes are not set yet.
    Bind(wxEVT_SIZE, &CSolverTaskWnd::on_size, this);
    return true;
}

void CSolverTaskWnd::on_size(wxSizeEvent& event) {
    // Lets wxWidgets go on with its own handling of the size event.
    event.Skip();
    if (splitter_ != nullptr) splitter_->SetSize(GetClientSize());
}

void CSolverTaskWnd::Activate() {
    if (wxWindow* editor = condition_.GetWindow()) editor->SetFocus();
}

// The text is handed over for an invalid formula too, so the result must be checked before the
// text is used. When the control refuses either call, the result is false and the argument keeps
// its old content.
bool CSolverTaskWnd::GetCondition(std::string& engine_text) {
    return guarded([&] {
        const bool valid = condition_.IsFormulaValid();
        engine_text = condition_.GetOvlanText();
        return valid;
    });
}

std::string CSolverTaskWnd::GetConditionText() {
    return guarded([&] { return condition_.GetOvlanText(); });
}

void CSolverTaskWnd::SetAnswer(std::string_view engine_text) {
    // The string_view is copied into a string for the call, so the caller's buffer need not end
    // with a null character.
    guarded_void([&] { answer_.SetOvlanText(std::string(engine_text)); });
    // The viewer changes only here: what it shows is read once, not on every update pass.
    has_answer_ = !engine_text.empty() && !GetAnswerText().empty();
}

std::string CSolverTaskWnd::GetAnswerText() {
    return guarded([&] { return answer_.GetOvlanText(); });
}

// A refused read counts as an empty condition, and that false stays cached until the next change
// clears it.
bool CSolverTaskWnd::HasCondition() {
    // Built once after each change, not on every update pass.
    if (!has_condition_) has_condition_ = !GetConditionText().empty();
    return *has_condition_;
}

bool CSolverTaskWnd::HasAnswer() { return has_answer_; }

void CSolverTaskWnd::ShowTools() {
    guarded_void([&] { condition_.CreateToolsDialog(); });
}
void CSolverTaskWnd::HideTools() {
    guarded_void([&] { condition_.DestroyToolsDialog(); });
}
// The editor tells no change for an undo or a redo.
void CSolverTaskWnd::Undo() {
    has_condition_.reset();
    guarded_void([&] { condition_.Undo(); });
}
void CSolverTaskWnd::Redo() {
    has_condition_.reset();
    guarded_void([&] { condition_.Redo(); });
}
bool CSolverTaskWnd::CanUndo() {
    return guarded([&] { return condition_.CanUndo(); });
}
bool CSolverTaskWnd::CanRedo() {
    return guarded([&] { return condition_.CanRedo(); });
}
void CSolverTaskWnd::CopyAnswer() {
    guarded_void([&] { answer_.CopyAll(); });
}
void CSolverTaskWnd::PasteCondition() {
    guarded_void([&] { condition_.Paste(); });
}

// Valid only after Create has made the splitter. The division drops an odd pixel: a height of 301
// gives 150 and 150.
void CSolverTaskWnd::SplitEvenly(int height) { splitter_->SetPaneSizes({height / 2, height / 2}); }

}  // namespace calcdesk

namespace calcdesk {

// With the module "kiv.class.9" and the language "ua" the editors get grade 9 and language 2. The
// two names become the window names of the controls.
TaskEditorSetup TaskEditorSetupOf(const framework::CModuleSettings& settings,
                                  const framework::LanguageStrings& texts) {
    return {SchoolClassOfModule(settings.GetModule()), EditorLanguageOf(settings.GetLanguage()),
            texts.GetLanguageString("nameCondition"), texts.GetLanguageString("nameAnswer")};
}

TaskWindow* MakeSolverTaskWnd(wxWindow* parent, CMathEditorEventsHandler& handler, com::ClassLoader& loader,
                              const TaskEditorSetup& setup) {
    // A raw pointer, because the parent window deletes its children in wxWidgets; the caller must
    // not delete the result.
    auto* window = new CSolverTaskWnd(loader, &handler);
    if (window->Create(parent, CSolverTaskWnd::kTaskWindowId, setup)) return window;
    // A window is ended through Destroy and not with a plain delete, which also takes along the
    // child windows made before the failure.
    window->Destroy();
    return nullptr;
}

}  // namespace calcdesk
