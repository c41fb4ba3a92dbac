// What the calculator asks of one task: its condition editor and its answer viewer, two formula editors in
// the task's window. Texts are the editors' engine texts, UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace calcdesk {

class SolverTask {
  public:
    virtual ~SolverTask() = default;

    // Puts the task on view as the current one, or takes it off view.
    virtual void Show(bool shown) = 0;

    // Whether the condition is a complete, well-formed formula; its engine text goes into the argument.
    virtual bool GetCondition(std::string& engine_text) = 0;
    virtual std::string GetConditionText() = 0;
    // Shows an answer; an empty text empties the viewer.
    virtual void SetAnswer(std::string_view engine_text) = 0;
    virtual std::string GetAnswerText() = 0;

    // Opens or closes the condition editor's palette of templates.
    virtual void ShowTools() = 0;
    virtual void HideTools() = 0;
};

}  // namespace calcdesk
