// Handing a task text from one program to another: the target program is found by its main window's
// endpoint and started from the install folder when it does not run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "handover_sender.h"

namespace framework {

// What a text handed over is.
enum HandoverKind : std::int32_t {
    kAlgebraTask = 0,
    kLessonAlgebraTask = 2,
    kLessonGraphTask = 3,
    kLessonAxisTask = 4,
    kSolvedAlgebraTask = 5,
    kSolvedGraphTask = 6,
};

struct TaskHandover {
    std::uint64_t sender = 0;  // the sending program's window, as a pointer-sized value; never 0
    int program = 0;           // the target's ProgramKind
    std::int32_t kind = 0;     // a HandoverKind the target accepts
    std::string_view text;     // read only during the call
};

// The endpoint of a target program when it accepts the kind; null for every other pair.
const platform::HandoverEndpoint* HandoverTarget(int program, std::int32_t kind);

class CProgramLauncher {
  public:
    // The launcher of the process: this user's runtime folder and the install folder of the settings.
    static CProgramLauncher* Instance();

    CProgramLauncher(std::filesystem::path runtime_folder, std::filesystem::path install_folder,
                     platform::HandoverWaits waits = {});

    // True once the target has taken the text. False, with nothing started and nothing sent, for a missing
    // sender or a pair the target refuses; false too when the target could not be started, did not come up
    // in time or did not take the text.
    bool SendTask(const TaskHandover& task) const;

  private:
    platform::HandoverSender sender_;
};

}  // namespace framework
