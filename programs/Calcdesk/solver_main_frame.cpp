/*
 * Builds the main window and routes its commands to the task tabs and the engine dialogue. Create
 * makes the parts in order and binds the handlers last. From then on a menu item, toolbar button
 * or key arrives as one wx id, which on_command turns back into a CommandId for RunCommand. Both
 * RunCommand and the update handler ask the same rules, fed by a snapshot from inputs(). Editor
 * events come in through the handler interface and go on to the task list.
 */
#include "solver_main_frame.h"

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <filesystem>

#include "calc_dialogs.h"
#include "pane_splitter.h"
#include "splash_screen.h"
#include "toolbar_images.h"

namespace calcdesk {
namespace {

// The menu: each top-level title's key, then its items (0: a separator).
struct MenuColumn {
    const char* title_key;
    int items[6];
};
constexpr MenuColumn kMenu[] = {
    {"mnFile", {kExit}},
    {"mnEdit", {kUndo, kRedo, 0, kCopy, kPaste}},
    {"mnView", {kToolsPanel, kStatusBar, kEditPanel, kExactCalc, kApproxCalc}},
    {"mnAction", {kCalc, 0, kNewTask, kRemoveTask}},
    {"mnHelp", {kHelp}},
};
// The toolbar's buttons in order; 0: a separator.
constexpr int kToolbar[] = {kCopy, kPaste, 0, kCalc, kNewTask, kRemoveTask};

// The commands with a check mark.
bool checkable(int id) {
    // Shared by build_menu and on_update_ui, which must agree: wx allows a check only on an item
    // made as wxITEM_CHECK. A command that gains a checked state in the rules has to be added here
    // too.
    return id == kToolsPanel || id == kExactCalc || id == kApproxCalc || id == kEditPanel || id == kStatusBar;
}

// The splash's picture among the install folder's resources.
constexpr const char* kSplashPicture = "kernel/data/res/136.bmp";

}  // namespace

// The dialogue keeps a reference to *kernel_, so kernel_ has to stay declared before dialogue_:
// members are initialised in declaration order and destroyed in reverse. The kernel is not started
// until Create.
CSolverMainFrame::CSolverMainFrame(SolverFrameParts parts)
    : texts_(parts.texts),
      messages_(parts.messages),
      settings_(parts.settings),
      kernel_(std::move(parts.kernel)),
      dialogue_(std::make_unique<EngineDialogue>(*kernel_, texts_, messages_)),
      make_task_window_(std::move(parts.make_task_window)) {
    show_exact_dialog = [this](ExactDialogModel& model) { return ShowExactDialog(this, model); };
    show_name_dialog = [this](NameDialogModel& model) { return ShowNameDialog(this, model); };
    confirm_remove = [this] {
        return wxMessageBox(text_of("removeAsk"), text_of("appTitle"), wxOK | wxCANCEL | wxICON_EXCLAMATION,
                            this) == wxOK;
    };
}

wxString CSolverMainFrame::text_of(const char* key) const {
    return wxString::FromUTF8(texts_.GetLanguageString(key));
}

// The tabs, toolbar and status bar must exist before the first task is added and before any
// handler is bound. On false the window may be half built, and the caller destroys it.
bool CSolverMainFrame::Create() {
    if (!wxFrame::Create(nullptr, wxID_ANY, text_of("appTitle"), wxDefaultPosition,
                         wxSize(kMinWidth, kMinHeight))) {
        return false;
    }
    SetMinSize(wxSize(kMinWidth, kMinHeight));

    // Shown while the window builds itself, gone when it is done either way.
    framework::CSplashScreen splash;
    const std::filesystem::path picture = std::filesystem::path(settings_.GetInstallPath()) / kSplashPicture;
    // The tests run left to right, so without the picture file no splash is created, and startup
    // goes on without one.
    if (std::filesystem::is_regular_file(picture) && splash.Create(this, text_of("appTitle"), 0, 1 | 2 | 8) &&
        splash.SetBitmap(wxBitmap(wxString::FromUTF8(picture.string()), wxBITMAP_TYPE_BMP))) {
        splash.SetTextFormat(framework::kTextSingleLine | framework::kTextBottom | framework::kTextCentre);
        splash.SetTextFont("Arial", 80, 0);
        // wxRect takes two corners and includes both, so this area is 450 wide and 140 high; the
        // title's below is 150 by 130.
        splash.SetTextRect(wxRect(wxPoint(0, 200), wxPoint(449, 339)));
        splash.SetTitleFormat(framework::kTextWordBreak | framework::kTextCentre);
        splash.SetTitleFont("Times", 130, 1);
        splash.SetTitleColor(*wxWHITE);
        splash.SetTitleRect(wxRect(wxPoint(250, 20), wxPoint(399, 149)));
        splash.SetText(text_of("createMainFrame"));
        splash.Show();
    }

    // The tab control becomes a child of this frame, which then deletes it; tabs_ is only a plain
    // pointer to it. Each task window is made with this frame as its editor's event handler.
    tabs_ = new CSolverTabCtrl(texts_, messages_,
                               [this](wxWindow* parent) { return make_task_window_(parent, *this); });
    if (!tabs_->Create(this, framework::CPaneSplitter::kFirstPaneId)) return false;
    if (!build_toolbar()) return false;
    wxStatusBar* status = CreateStatusBar(4);
    if (status == nullptr) return false;
    // A negative width is flexible in wx: the first field takes what the three 40-pixel fields
    // leave, giving the prompts the most room.
    const int widths[] = {-1, 40, 40, 40};
    status->SetStatusWidths(4, widths);
    SetStatusText(text_of("sbmReady"));

    splash.SetText(text_of("loadServer"));
    // The result is dropped on purpose of flow: an engine that does not start has already shown
    // its message, and the window opens all the same. Calculate repeats the reason later.
    StartSolverKernel(*kernel_, settings_.GetModule(), texts_, messages_);

    splash.SetText(text_of("loadMenu"));
    build_menu();
    build_accelerators();

    // True adds the first task without asking for a name, so no modal box appears during startup.
    tabs_->AddTask(true);
    // Armed before on_size is bound below, so the first size event the handler sees splits the
    // panes of the task just added.
    first_size_ = true;
    tabs_->SetDrawMode(2);
    framework::CEnTabCtrl::SetLook(true, 14);
    tabs_->SetBkColor(framework::CModuleSettings::GetColor(1));

    for (const CalcCommand& command : kCalcCommands) {
        // The ids are bound in their shifted form: kCalc, 32795, is bound as 12795. Menu items,
        // tools and accelerators must use WxIdOf as well, or their events would not reach these
        // handlers.
        Bind(wxEVT_MENU, &CSolverMainFrame::on_command, this, WxIdOf(command.id));
        Bind(wxEVT_UPDATE_UI, &CSolverMainFrame::on_update_ui, this, WxIdOf(command.id));
    }
    Bind(wxEVT_SIZE, &CSolverMainFrame::on_size, this);
    Bind(wxEVT_SET_FOCUS, &CSolverMainFrame::on_focus, this);
    return true;
}

void CSolverMainFrame::build_menu() {
    auto* bar = new wxMenuBar;
    for (const MenuColumn& column : kMenu) {
        auto* menu = new wxMenu;
        for (int id : column.items) {
            if (id == 0) {
                if (menu->GetMenuItemCount() > 0) menu->AppendSeparator();
                continue;
            }
            const CalcCommand* command = FindCalcCommand(id);
            if (command == nullptr) break;
            // The prompt is the item's help string, which the frame shows in the status bar while
            // the item is highlighted.
            menu->Append(WxIdOf(command->id), text_of(command->menu_key), text_of(command->prompt_key),
                         checkable(id) ? wxITEM_CHECK : wxITEM_NORMAL);
        }
        bar->Append(menu, text_of(column.title_key));
    }
    // The frame takes ownership of the bar, and the bar of its menus, so nothing is deleted here.
    SetMenuBar(bar);
}

bool CSolverMainFrame::build_toolbar() {
    wxToolBar* toolbar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    if (toolbar == nullptr) return false;
    toolbar->SetToolBitmapSize(wxSize(kToolImageWidth, kToolImageHeight));
    for (int id : kToolbar) {
        if (id == 0) {
            toolbar->AddSeparator();
            continue;
        }
        // The row is used without a null test, so each nonzero id in kToolbar must be in
        // kCalcCommands and have a tooltip key.
        const CalcCommand* command = FindCalcCommand(id);
        toolbar->AddTool(WxIdOf(command->id), wxString(), ToolbarImage(id), text_of(command->tooltip_key),
                         wxITEM_NORMAL);
        toolbar->SetToolLongHelp(WxIdOf(command->id), text_of(command->prompt_key));
    }
    // Tools added to a wx toolbar take effect only with Realize, so it comes after the loop.
    return toolbar->Realize();
}

// Makes one entry per key, not per command: Undo yields two, for Ctrl+Z and Alt+Back, and Redo
// none. A spelling wx cannot parse is left out without a message.
void CSolverMainFrame::build_accelerators() {
    std::vector<wxAcceleratorEntry> entries;
    for (const CalcCommand& command : kCalcCommands) {
        for (const char* keys : command.keys) {
            if (keys == nullptr) continue;
            wxAcceleratorEntry entry;
            if (entry.FromString(keys)) {
                entries.emplace_back(entry.GetFlags(), entry.GetKeyCode(), WxIdOf(command.id));
            }
        }
    }
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

// Takes a fresh snapshot on each call, and each command's update event makes such a call, so what
// it asks must stay cheap. Without a current task the four task facts keep their false defaults.
CommandInputs CSolverMainFrame::inputs() const {
    CommandInputs in;
    in.task_count = tabs_ == nullptr ? 0 : tabs_->GetTaskCount();
    if (TaskWindow* task = tabs_ == nullptr ? nullptr : tabs_->CurrentWindow()) {
        in.has_condition = task->HasCondition();
        in.has_answer = task->HasAnswer();
        in.can_undo = task->CanUndo();
        in.can_redo = task->CanRedo();
    }
    in.tools_shown = tabs_ != nullptr && tabs_->Tasks().ToolsShown();
    in.exact = dialogue_->IsExact();
    in.toolbar_shown = GetToolBar() != nullptr && GetToolBar()->IsShown();
    in.status_bar_shown = GetStatusBar() != nullptr && GetStatusBar()->IsShown();
    in.clipboard_offers_text = clipboard_.OffersText();
    return in;
}

CommandState CSolverMainFrame::StateOf(CommandId id) const { return calcdesk::StateOf(id, inputs()); }

void CSolverMainFrame::RunCommand(CommandId id) {
    // The keys reach a command whatever its menu item shows, so the rules are asked again here.
    if (!StateOf(id).enabled) return;
    // Null when there is no task. Undo, Redo, Copy and Paste use it untested because their rules
    // require a task count above 0, so a change to those rules must keep that condition.
    TaskWindow* task = tabs_->CurrentWindow();
    switch (id) {
        case kCalc:
            dialogue_->Calculate(tabs_->Tasks().CurrentTask());
            break;
        case kNewTask:
            tabs_->NewTask(show_name_dialog);
            break;
        case kRemoveTask:
            if (confirm_remove()) tabs_->RemoveCurrentTask();
            break;
        case kToolsPanel:
            tabs_->Tasks().ToggleTools();
            break;
        case kExactCalc:
            dialogue_->ChooseExact();
            break;
        case kApproxCalc:
            dialogue_->ChooseApproximate(show_exact_dialog);
            break;
        case kUndo:
            task->Undo();
            break;
        case kRedo:
            task->Redo();
            break;
        case kCopy:
            task->CopyAnswer();
            break;
        case kPaste:
            task->PasteCondition();
            break;
        case kEditPanel:
            GetToolBar()->Show(!GetToolBar()->IsShown());
            // Showing or hiding a bar changes the client area; the size event makes the frame lay
            // out its contents again.
            SendSizeEvent();
            break;
        case kStatusBar:
            GetStatusBar()->Show(!GetStatusBar()->IsShown());
            SendSizeEvent();
            break;
        case kExit:
            // Destroy sends no close event, and wx puts off deleting a top-level window until its
            // pending events are handled, so returning through this handler is still valid.
            Destroy();
            break;
        case kHelp:
            settings_.OpenHelp(framework::kCalcdesk, texts_, messages_);
            break;
    }
}

void CSolverMainFrame::on_command(wxCommandEvent& event) {
    // Undoes WxIdOf: 12795 plus 20000 gives 32795, kCalc.
    RunCommand(static_cast<CommandId>(event.GetId() + kWxIdOffset));
}

void CSolverMainFrame::on_update_ui(wxUpdateUIEvent& event) {
    const auto id = static_cast<CommandId>(event.GetId() + kWxIdOffset);
    const CommandState state = StateOf(id);
    event.Enable(state.enabled);
    if (checkable(id)) event.Check(state.checked);
}

void CSolverMainFrame::on_size(wxSizeEvent& event) {
    // Lets the frame's own size handling run as well.
    event.Skip();
    if (!first_size_ || tabs_ == nullptr) return;
    // Cleared before Layout, so a size event arriving during it cannot split the panes a second
    // time. Later resizes leave the split alone.
    first_size_ = false;
    // The tabs take the client area and lay out their page at once, so the panes are split at their shown
    // sizes before the window first paints.
    Layout();
    if (TaskWindow* task = tabs_->CurrentWindow()) task->SplitEvenly(task->Window()->GetClientSize().y);
}

void CSolverMainFrame::on_focus(wxFocusEvent&) {
    // The frame has nothing to type into, so focus landing on it is passed to the tabs.
    if (tabs_ != nullptr) tabs_->SetFocus();
}

void CSolverMainFrame::FormulaChanged() {
    // The editor's event does not say which task it came from; the task list handles it. The null
    // test covers the time before Create has made the tabs.
    if (tabs_ != nullptr) tabs_->Tasks().ConditionChanged();
}

void CSolverMainFrame::ToolsDialogClosed() {
    if (tabs_ != nullptr) tabs_->Tasks().ToolsDialogClosed();
}

}  // namespace calcdesk
