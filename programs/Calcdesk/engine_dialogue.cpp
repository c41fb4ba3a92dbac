/*
 * Turns user choices into text requests to the rule module and shows its failures as messages.
 * Calculate takes engine text from the task, sends it through solve_ and hands the answer back to
 * the task. The two mode choices send the setting to the module and record it in exact_, which the
 * check marks are drawn from.
 */
#include "engine_dialogue.h"

#include "calc_messages.h"

namespace calcdesk {
namespace {

void ShowStartError(framework::MessageSink& messages, const framework::LanguageStrings& texts,
                    std::string_view reason) {
    ShowCalcMessage(messages, texts,
                    framework::FormatLanguageText(texts.GetLanguageString("ErEngineStart"), reason));
}

}  // namespace

bool StartSolverKernel(CKernelFuncMgr& kernel, std::string_view module,
                       const framework::LanguageStrings& texts, framework::MessageSink& messages) {
    if (kernel.initSkein(SkeinOption(module, "solver.skein"))) return true;
    kernel << "\n" << kernel.StartError() << "\n";
    ShowStartError(messages, texts, kernel.StartError());
    return false;
}

EngineDialogue::EngineDialogue(SolveRequest solve, const framework::LanguageStrings& texts,
                               framework::MessageSink& messages, StartError start_error)
    : solve_(std::move(solve)), start_error_(std::move(start_error)), texts_(texts), messages_(messages) {}

// The start error is asked of the kernel at each failure instead of being copied here, so the
// dialogue can be made before the kernel is started.
EngineDialogue::EngineDialogue(CKernelFuncMgr& kernel, const framework::LanguageStrings& texts,
                               framework::MessageSink& messages)
    : EngineDialogue([&kernel](std::string_view request, int solve_type,
                               std::string& answer) { return kernel.getRes(request, solve_type, answer); },
                     texts, messages, [&kernel] { return kernel.StartError(); }) {}

bool EngineDialogue::Calculate(SolverTask* task) {
    std::string condition;
    if (task == nullptr || !task->GetCondition(condition)) {
        ShowCalcMessageOf(messages_, texts_, "ErINVALID");
        return false;
    }
    std::string answer;
    // A request can succeed and still carry "NORESE", so both the return value and the text are
    // tested.
    if (!solve_(condition, kEvaluate, answer) || answer == kNoResult) {
        // start_error_ may be an empty function, the default of the other constructor; calling
        // that would throw, so it counts as no reason.
        std::string start_error = start_error_ ? start_error_() : std::string();
        if (start_error.empty())
            ShowCalcMessageOf(messages_, texts_, "ErExpr");
        else
            ShowStartError(messages_, texts_, start_error);
        return false;
    }
    task->SetAnswer(answer);
    return true;
}

void EngineDialogue::ChooseExact() {
    exact_ = true;
    std::string ignored;
    solve_("0", kSetMode, ignored);
}

void EngineDialogue::ChooseApproximate(const ShowExactDialog& show_dialog) {
    ExactDialogModel dialog(texts_);
    std::string digits;
    // If the module gives no digits, the dialog still opens, with the model's own initial value.
    if (solve_("1", kGetDigits, digits)) dialog.SetDigits(digits);
    // The window offers OK only for digits in range; checked again so that 1003 never carries other text.
    if (show_dialog(dialog) != DialogOutcome::kOk || !dialog.CanConfirm()) return;
    std::string ignored;
    solve_("1", kSetMode, ignored);
    solve_(dialog.GetDigits(), kSetDigits, ignored);
    exact_ = false;
}

}  // namespace calcdesk
