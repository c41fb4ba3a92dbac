/*
 * Decides whether a task may go from this program to another and, if so, passes it to the
 * hand-over sender. A fixed table maps each allowed pair of target program and task kind to the
 * target's endpoint; SendTask consults it before touching the sender, so a refused pair has no
 * side effects. Instance supplies one launcher per process, set up from the runtime folder and the
 * settings.
 */
#include "program_launcher.h"

#include <algorithm>
#include <array>
#include <memory>

#include "module_settings.h"
#include "runtime_folder.h"

namespace framework {
namespace {

struct AcceptedPair {
    int program;
    std::int32_t kind;
    const platform::HandoverEndpoint* endpoint;
};

// To let a program accept another kind, add a row here and raise the array size; too many rows for
// the size do not compile.
constexpr std::array<AcceptedPair, 8> kAcceptedPairs{{
    {kStepdesk, kAlgebraTask, &platform::kStepdeskEndpoint},
    {kStepdesk, kLessonAlgebraTask, &platform::kStepdeskEndpoint},
    {kPlotdesk, kLessonGraphTask, &platform::kPlotdeskEndpoint},
    {kPlotdesk, kLessonAxisTask, &platform::kPlotdeskEndpoint},
    {kPlandesk, kSolvedAlgebraTask, &platform::kPlandeskEndpoint},
    {kPlandesk, kSolvedGraphTask, &platform::kPlandeskEndpoint},
    {kClassdesk, kSolvedAlgebraTask, &platform::kClassdeskEndpoint},
    {kClassdesk, kSolvedGraphTask, &platform::kClassdeskEndpoint},
}};

}  // namespace

// For example, kPlotdesk with kLessonGraphTask yields the Plotdesk endpoint, while kPlotdesk with
// kLessonAlgebraTask matches no row and yields null.
const platform::HandoverEndpoint* HandoverTarget(int program, std::int32_t kind) {
    auto found = std::find_if(kAcceptedPairs.begin(), kAcceptedPairs.end(), [&](const AcceptedPair& pair) {
        return pair.program == program && pair.kind == kind;
    });
    return found != kAcceptedPairs.end() ? found->endpoint : nullptr;
}

CProgramLauncher* CProgramLauncher::Instance() {
    // Both folders are read on the first call only; a later change of the install path does not
    // reach an existing launcher.
    static std::unique_ptr<CProgramLauncher> launcher;
    if (!launcher) {
        // Without a usable runtime folder the path stays empty and every send fails as invalid.
        launcher = std::make_unique<CProgramLauncher>(platform::handover_runtime_folder().path,
                                                      CModuleSettings::Instance()->GetInstallPath());
    }
    return launcher.get();
}

CProgramLauncher::CProgramLauncher(std::filesystem::path runtime_folder, std::filesystem::path install_folder,
                                   platform::HandoverWaits waits)
    : sender_(std::move(runtime_folder), std::move(install_folder), waits) {}

bool CProgramLauncher::SendTask(const TaskHandover& task) const {
    if (task.sender == 0) return false;
    const platform::HandoverEndpoint* target = HandoverTarget(task.program, task.kind);
    if (target == nullptr) return false;
    // The message owns a copy of the text, so the caller's view need not outlive this call.
    platform::HandoverMessage message{platform::HandoverType::task, task.sender, task.kind,
                                      std::string(task.text)};
    return sender_.send(*target, message).delivered();
}

}  // namespace framework
