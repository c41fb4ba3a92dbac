/*
 * Finds a command's row by a linear search of kCalcCommands and derives its enabled and checked
 * flags from the CommandInputs passed in, keeping no state.
 */
#include "command_state.h"

namespace calcdesk {

const CalcCommand* FindCalcCommand(int id) {
    for (const CalcCommand& command : kCalcCommands) {
        if (command.id == id) return &command;
    }
    return nullptr;
}

CommandState StateOf(CommandId id, const CommandInputs& in) {
    const bool task = in.task_count > 0;
    switch (id) {
        case kCalc:
            return {task && in.has_condition, false};
        case kRemoveTask:
            return {task, false};
        case kToolsPanel:
            return {task, in.tools_shown};
        // Exact and approximate read the same flag in opposite senses, so one of the two is
        // checked at any time, with or without a task.
        case kExactCalc:
            return {true, in.exact};
        case kApproxCalc:
            return {true, !in.exact};
        case kUndo:
            return {task && in.can_undo, false};
        case kRedo:
            return {task && in.can_redo, false};
        case kCopy:
            return {task && in.has_answer, false};
        case kPaste:
            return {task && in.clipboard_offers_text, false};
        case kEditPanel:
            return {true, in.toolbar_shown};
        case kStatusBar:
            return {true, in.status_bar_shown};
        // These leave the switch for the common result below: enabled, without a check mark.
        case kNewTask:
        case kExit:
        case kHelp:
            break;
    }
    return {true, false};
}

}  // namespace calcdesk
