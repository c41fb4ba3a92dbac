// The calculator's dialogue with its rule module: calculating the current task's condition, and the choice
// between exact answers and approximate ones with a number of decimal digits.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "kernel_func_mgr.h"
#include "language_strings.h"
#include "message_sink.h"
#include "solver_task.h"
#include "task_dialogs.h"

namespace calcdesk {

// The requests of the calculator's module, by solve type.
enum SolveType : int {
    kEvaluate = 1,      // an engine text: its value, or "NORESE"
    kSetMode = 1001,    // "0" exact, "1" approximate
    kGetDigits = 1002,  // the number of decimal digits as text
    kSetDigits = 1003,  // a new number of decimal digits
};

// The module's answer to an expression without a value.
inline constexpr std::string_view kNoResult = "NORESE";

// Starts the engine on the grade module's "solver.skein"; when it does not start, shows why ("ErEngineStart"
// with the engine's reason: a missing or broken library or module) and gives false. Every later request
// then fails.
bool StartSolverKernel(CKernelFuncMgr& kernel, std::string_view module,
                       const framework::LanguageStrings& texts, framework::MessageSink& messages);

class EngineDialogue {
  public:
    // One request; true with the answer, false after a failure (the answer then says what it can).
    using SolveRequest = std::function<bool(std::string_view request, int solve_type, std::string& answer)>;
    using ShowExactDialog = std::function<DialogOutcome(ExactDialogModel&)>;
    // Why the engine did not start; empty while it runs or has not been started.
    using StartError = std::function<std::string()>;

    // Sends nothing: the module's own mode stands until the user chooses one, and exact is checked.
    EngineDialogue(SolveRequest solve, const framework::LanguageStrings& texts,
                   framework::MessageSink& messages, StartError start_error = {});
    // The dialogue of an engine bridge, which must outlive it.
    EngineDialogue(CKernelFuncMgr& kernel, const framework::LanguageStrings& texts,
                   framework::MessageSink& messages);

    // Calculates the task's condition and shows the answer in its viewer. An invalid formula (or no task)
    // is "ErINVALID" and sends nothing; a failed request or "NORESE" is "ErExpr" and keeps the previous
    // answer, unless the engine did not start: then the request failed for that reason, and the message
    // says so as the start did. True when an answer was shown.
    bool Calculate(SolverTask* task);

    void ChooseExact();
    // Asks the module for its digits, shows them in the dialog, and on OK with digits in range switches to
    // approximate answers with them. Cancel changes nothing.
    void ChooseApproximate(const ShowExactDialog& show_dialog);

    bool IsExact() const { return exact_; }

  private:
    SolveRequest solve_;
    StartError start_error_;
    const framework::LanguageStrings& texts_;
    framework::MessageSink& messages_;
    bool exact_ = true;
};

}  // namespace calcdesk
