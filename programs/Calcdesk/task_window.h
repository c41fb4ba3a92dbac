// A task as the calculator's windows see it: the window that shows it in a tab, with the calls on its
// condition editor and answer viewer. Texts are the editors' engine texts, UTF-8.
#pragma once

#include <wx/window.h>

#include <string>
#include <string_view>

namespace calcdesk {

class TaskWindow {
  public:
    virtual ~TaskWindow() = default;

    virtual wxWindow* Window() = 0;
    // The task came on view: the condition editor takes the keys.
    virtual void Activate() = 0;

    // Whether the condition is a complete, well-formed formula; its engine text goes into the argument.
    virtual bool GetCondition(std::string& engine_text) = 0;
    virtual std::string GetConditionText() = 0;
    // Shows an answer; an empty text empties the viewer.
    virtual void SetAnswer(std::string_view engine_text) = 0;
    virtual std::string GetAnswerText() = 0;
    // Whether the condition's and the answer's engine texts are not empty: cheap, with the texts built at
    // most once after each change, for the commands' update passes.
    virtual bool HasCondition() = 0;
    virtual bool HasAnswer() = 0;
    // Opens or closes the condition editor's palette of templates.
    virtual void ShowTools() = 0;
    virtual void HideTools() = 0;

    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual bool CanUndo() = 0;
    virtual bool CanRedo() = 0;
    // Puts the whole answer on the clipboard.
    virtual void CopyAnswer() = 0;
    // Inserts the clipboard's text into the condition at the caret.
    virtual void PasteCondition() = 0;
    // Gives the condition and the answer equal heights.
    virtual void SplitEvenly(int height) = 0;
};

}  // namespace calcdesk
