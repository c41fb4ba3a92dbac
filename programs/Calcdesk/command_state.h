// The calculator's fourteen commands: their ids, the language keys of their menu texts, tooltips and
// status-bar prompts, their keys, and when each is enabled and checked. The same rules hold for the menu,
// the toolbar and the keys.
#pragma once

namespace calcdesk {

enum CommandId : int {
    kCalc = 32795,
    kNewTask = 32797,
    kRemoveTask = 32798,
    kToolsPanel = 32799,
    kExactCalc = 32800,
    kApproxCalc = 32801,
    kUndo = 32802,
    kRedo = 32803,
    kCopy = 32804,
    kPaste = 32805,
    kEditPanel = 32810,
    kStatusBar = 32811,
    kExit = 32812,
    kHelp = 32813,
};

struct CalcCommand {
    CommandId id;
    const char* menu_key;
    const char* tooltip_key;  // null: no toolbar button
    const char* prompt_key;
    // Up to two keys, in the spelling of wx accelerator strings; null where there is none.
    const char* keys[2];
};

// In "menuExaсtCalc" and "menuNotExaсtCalc" the c of "Exact" is the Cyrillic с, as the language files
// spell the two keys.
inline constexpr CalcCommand kCalcCommands[] = {
    {kCalc, "menuCalc", "tlCalc", "sbmCalc", {"Ctrl+Shift+C", nullptr}},
    {kNewTask, "menuNewTask", "tlNewTask", "sbmNewTask", {"Ctrl+N", nullptr}},
    {kRemoveTask, "menuRemoveTask", "tlRemoveTask", "sbmRemoveTask", {"Ctrl+R", nullptr}},
    {kToolsPanel, "menuInstrumentPanel", nullptr, "sbmInstrumentBar", {nullptr, nullptr}},
    {kExactCalc, "menuExa\u0441tCalc", nullptr, "sbmExactCalc", {nullptr, nullptr}},
    {kApproxCalc, "menuNotExa\u0441tCalc", nullptr, "sbmNoExactCalc", {nullptr, nullptr}},
    {kUndo, "menuUndo", nullptr, "sbmUndo", {"Ctrl+Z", "Alt+Back"}},
    {kRedo, "menuRedo", nullptr, "sbmRedo", {nullptr, nullptr}},
    {kCopy, "menuCopy", "tlCopy", "sbmCopy", {"Ctrl+C", "Ctrl+Insert"}},
    {kPaste, "menuPaste", "tlPaste", "sbmPaste", {"Ctrl+V", "Shift+Insert"}},
    {kEditPanel, "menuEditPanel", nullptr, "sbmToolBar", {nullptr, nullptr}},
    {kStatusBar, "statusBar", nullptr, "sbmStatusBar", {nullptr, nullptr}},
    {kExit, "menuExit", nullptr, "sbmExit", {nullptr, nullptr}},
    {kHelp, "menuHelp", nullptr, "sbmHelp", {nullptr, nullptr}},
};

// The row of a command id; null for an id that is none of the fourteen.
const CalcCommand* FindCalcCommand(int id);

// What the rules look at: facts the windows know without building a text, since the rules are asked on
// every update pass of the menu, the toolbar and the keys.
struct CommandInputs {
    int task_count = 0;
    // Whether the current task's condition and answer have engine text; false without a task.
    bool has_condition = false;
    bool has_answer = false;
    // Whether the clipboard may hold text, as far as is known without waiting on its owner.
    bool clipboard_offers_text = false;
    // Whether the current condition editor has an edit to undo or redo.
    bool can_undo = false;
    bool can_redo = false;
    bool tools_shown = false;
    bool exact = true;
    bool toolbar_shown = true;
    bool status_bar_shown = true;
};

struct CommandState {
    bool enabled = false;
    bool checked = false;

    friend bool operator==(const CommandState&, const CommandState&) = default;
};

CommandState StateOf(CommandId id, const CommandInputs& inputs);

}  // namespace calcdesk
