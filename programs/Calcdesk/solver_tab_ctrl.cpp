/*
 * Keeps the notebook's pages and the task list in step. The list creates tasks through a factory
 * given in the constructor, which makes a window, adds it as a page and wraps both in a TaskTab.
 * The list then drives the page through that wrapper, while the user's tab picks travel the other
 * way through on_page_changed. The updating_ flag separates the two directions.
 */
#include "solver_tab_ctrl.h"

namespace calcdesk {

// A tab of the list: forwards to the task's window, and takes the page away with the tab.
class CSolverTabCtrl::TaskTab final : public SolverTask {
  public:
    TaskTab(wxAuiNotebook& tabs, TaskWindow& window) : tabs_(tabs), window_(window) {}
    // Deleting the page also destroys the task's window, so window_ must not be used afterwards. A
    // page the notebook no longer has is skipped.
    ~TaskTab() override {
        const int page = tabs_.GetPageIndex(window_.Window());
        if (page != wxNOT_FOUND) tabs_.DeletePage(page);
    }

    TaskWindow& window() const { return window_; }

    void Show(bool shown) override {
        // Nothing to hide: selecting another page makes the notebook hide this one.
        if (!shown) return;
        // ChangeSelection, unlike SetSelection, sends no page-change events.
        tabs_.ChangeSelection(tabs_.GetPageIndex(window_.Window()));
        window_.Activate();
    }
    bool GetCondition(std::string& engine_text) override { return window_.GetCondition(engine_text); }
    std::string GetConditionText() override { return window_.GetConditionText(); }
    void SetAnswer(std::string_view engine_text) override { window_.SetAnswer(engine_text); }
    std::string GetAnswerText() override { return window_.GetAnswerText(); }
    void ShowTools() override { window_.ShowTools(); }
    void HideTools() override { window_.HideTools(); }

  private:
    wxAuiNotebook& tabs_;
    TaskWindow& window_;
};

namespace {

// Sets the flag for the life of the object.
class Updating {
  public:
    // Not for nesting: the destructor sets false instead of the earlier value, so an inner object
    // would end the outer one's protection early.
    explicit Updating(bool& flag) : flag_(flag) { flag_ = true; }
    ~Updating() { flag_ = false; }

  private:
    bool& flag_;
};

}  // namespace

CSolverTabCtrl::CSolverTabCtrl(const framework::LanguageStrings& texts, framework::MessageSink& messages,
                               MakeTaskWindow make_window)
    : make_window_(std::move(make_window)), tasks_(texts, messages, [this]() -> std::unique_ptr<SolverTask> {
          TaskWindow* window = make_window_(this);
          if (window == nullptr) return nullptr;
          if (!AddPage(window->Window(), wxString(), false)) {
              // The window is already a child of the control but has no page, so it is destroyed
              // here instead of staying behind without a tab.
              window->Window()->Destroy();
              return nullptr;
          }
          return std::make_unique<TaskTab>(*this, *window);
      }) {}

bool CSolverTabCtrl::Create(wxWindow* parent, wxWindowID id) {
    if (!CEnTabCtrl::Create(parent, id)) return false;
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CSolverTabCtrl::on_page_changed, this);
    return true;
}

bool CSolverTabCtrl::AddTask(bool without_dialog, const SolverTaskList::ShowNameDialog& show_dialog) {
    const int before = GetTaskCount();
    bool added = false;
    {
        Updating updating(updating_);
        added = tasks_.AddTask(without_dialog, show_dialog);
    }
    // The page was added with an empty caption, and its name is read from the list once the task
    // is in it.
    name_new_tab(before);
    return added;
}

void CSolverTabCtrl::NewTask(const SolverTaskList::ShowNameDialog& show_dialog) {
    const int before = GetTaskCount();
    {
        Updating updating(updating_);
        tasks_.NewTask(show_dialog);
    }
    name_new_tab(before);
}

void CSolverTabCtrl::RemoveCurrentTask() {
    // Deleting a page can make the notebook select a neighbour; the flag keeps that from reaching
    // SelectTask in the middle of the removal.
    Updating updating(updating_);
    tasks_.RemoveCurrentTask();
}

TaskWindow* CSolverTabCtrl::CurrentWindow() const {
    // Every task of this list is one of its tabs.
    auto* tab = static_cast<TaskTab*>(tasks_.CurrentTask());
    return tab == nullptr ? nullptr : &tab->window();
}

void CSolverTabCtrl::name_new_tab(int count_before) {
    const int count = GetTaskCount();
    // If the count went from 2 to 3, page 2 is named; after a cancelled or failed add the count is
    // unchanged and no tab is renamed.
    if (count > count_before) SetPageText(count - 1, wxString::FromUTF8(tasks_.TaskName(count - 1)));
}

void CSolverTabCtrl::on_page_changed(wxAuiNotebookEvent& event) {
    event.Skip();
    // The page index serves directly as the task index, so pages and tasks must keep the same
    // order.
    if (!updating_) tasks_.SelectTask(event.GetSelection());
}

}  // namespace calcdesk
