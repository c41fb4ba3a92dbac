#include "engine_dialogue.h"

#include "calc_messages.h"

namespace calcdesk {

bool StartSolverKernel(CKernelFuncMgr& kernel, std::string_view module,
                       const framework::LanguageStrings& texts, framework::MessageSink& messages) {
    if (kernel.initSkein(SkeinOption(module, "solver.skein"))) return true;
    kernel << "\n" << kernel.StartError() << "\n";
    ShowCalcMessage(messages, texts, kEngineStartError);
    return false;
}

EngineDialogue::EngineDialogue(SolveRequest solve, const framework::LanguageStrings& texts,
                               framework::MessageSink& messages)
    : solve_(std::move(solve)), texts_(texts), messages_(messages) {}

EngineDialogue::EngineDialogue(CKernelFuncMgr& kernel, const framework::LanguageStrings& texts,
                               framework::MessageSink& messages)
    : EngineDialogue([&kernel](std::string_view request, int solve_type,
                               std::string& answer) { return kernel.getRes(request, solve_type, answer); },
                     texts, messages) {}

bool EngineDialogue::Calculate(SolverTask* task) {
    std::string condition;
    if (task == nullptr || !task->GetCondition(condition)) {
        ShowCalcMessageOf(messages_, texts_, "ErINVALID");
        return false;
    }
    std::string answer;
    if (!solve_(condition, kEvaluate, answer) || answer == kNoResult) {
        ShowCalcMessageOf(messages_, texts_, "ErExpr");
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
    if (solve_("1", kGetDigits, digits)) dialog.SetDigits(digits);
    // The window offers OK only for digits in range; checked again so that 1003 never carries other text.
    if (show_dialog(dialog) != DialogOutcome::kOk || !dialog.CanConfirm()) return;
    std::string ignored;
    solve_("1", kSetMode, ignored);
    solve_(dialog.GetDigits(), kSetDigits, ignored);
    exact_ = false;
}

}  // namespace calcdesk
