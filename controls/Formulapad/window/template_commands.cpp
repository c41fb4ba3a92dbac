/*
 * Keeps one table that ties each template command to its insertion, Alt letter, tooltip, icons,
 * grades and place in the palette; the lookups, the palette layout and the insertion all read it.
 * The lookups return pointers to the table's own rows, which live as long as the program, or null
 * when nothing matches. The order of rows matters: ButtonBox needs the buttons of a column listed
 * from top to bottom. A command id is run by finding its row, calling the core's matching insert
 * method and then pushing an undo snapshot.
 */
#include "template_commands.h"

#include <algorithm>

#include "messages.h"

namespace formulapad {
namespace {

using enum Insertion;
using enum Offered;

// clang-format off
constexpr TemplateCommand kCommands[] = {
    // id  insertion            arg  alt  tip   in   out  offered        x    y   hint
    {264, fraction,             0,   0,   1023, 258, 259, all_grades,    0,   0,   " (/)"},
    {267, square_root,          0,   'R', 1052, 288, 289, from_grade_8,  16,  0,   "(Alt+R)"},
    {277, mixed_number,         0,   'X', 1024, 212, 214, all_grades,    0,   16,  " (Alt+X)"},
    {279, simple_fraction,      0,   'Q', 1025, 216, 218, all_grades,    16,  16,  " (Alt+Q)"},
    {271, lower_index,          0,   0,   1026, 242, 243, all_grades,    0,   32,  " (_)"},
    {269, upper_index,          0,   0,   1027, 237, 240, all_grades,    16,  32,  " (^)"},
    {273, system,               0,   'S', 1028, 230, 231, all_grades,    0,   48,  " (Alt+S)"},
    {275, union_of_lines,       0,   'A', 1029, 233, 235, all_grades,    16,  48,  " (Alt+A)"},
    {211, brackets,             1,   'E', 1030, 220, 222, all_grades,    0,   64,  " (Alt+E)"},
    {290, brackets,             4,   'D', 1031, 225, 228, all_grades,    16,  64,  " (Alt+D)"},
    {242, spec_operator,        185, 'N', 1037, 277, 275, from_grade_8,  0,   80,  " (Alt+N)"},
    {223, spec_atom,            165, 'G', 1038, 260, 261, from_grade_9,  16,  80,  " (Alt+G)"},
    {227, spec_operator,        163, 'L', 1032, 255, 254, from_grade_9,  0,   96,  " (Alt+L)"},
    {229, spec_operator,        179, 'M', 1033, 252, 253, from_grade_9,  16,  96,  " (Alt+M)"},
    {224, spec_operator,        200, 'U', 1039, 282, 281, from_grade_9,  0,   112, " (Alt+U)"},
    {225, spec_operator,        199, 'I', 1040, 284, 283, from_grade_9,  16,  112, " (Alt+I)"},
    {219, spec_atom,            198, 'J', 1044, 247, 248, from_grade_9,  0,   128, " (Alt+J)"},
    {228, spec_atom,            194, 'O', 1053, 290, 291, from_grade_9,  16,  128, " (Alt+O)"},
    {239, spec_operator,        206, 'B', 1049, 266, 280, from_grade_9,  0,   144, " (Alt+B)"},
    {241, spec_operator,        207, 'W', 1050, 274, 272, from_grade_9,  16,  144, " (Alt+W)"},
    {240, logical_true,         0,   'T', 1055, 294, 295, from_grade_9,  0,   160, " (Alt+T)"},
    {243, logical_false,        0,   'F', 1056, 296, 297, from_grade_9,  16,  160, " (Alt+F)"},
    {230, progression_member,   0,   'P', 1054, 292, 293, from_grade_9,  0,   176, " (Alt+P)"},
    {215, spec_operator,        176, 0,   1042, 250, 251, without_grade, 0,   193, ""},
    {217, spec_operator,        94,  0,   1043, 249, 244, without_grade, 16,  193, ""},
    {232, spec_operator,        222, 0,   1047, 301, 300, without_grade, 0,   206, ""},
    {234, spec_operator,        220, 0,   1048, 270, 268, without_grade, 16,  206, ""},
    {236, spec_operator,        219, 0,   1046, 278, 276, without_grade, 0,   222, ""},
    {226, spec_operator,        177, 0,   1045, 263, 262, without_grade, 16,  222, ""},
    {213, spec_operator,        208, 0,   1041, 245, 319, without_grade, 0,   238, ""},
    // Accepted by the table; no button or key issues them.
    {317, function, 0, 0, 0, 0, 0, never, 0, 0, ""},
    {318, function, 1, 0, 0, 0, 0, never, 0, 0, ""},
    {319, function, 2, 0, 0, 0, 0, never, 0, 0, ""},
    {320, function, 3, 0, 0, 0, 0, never, 0, 0, ""},
    {321, function, 4, 0, 0, 0, 0, never, 0, 0, ""},
    {322, function, 5, 0, 0, 0, 0, never, 0, 0, ""},
    {323, function, 6, 0, 0, 0, 0, never, 0, 0, ""},
    {324, function, 7, 0, 0, 0, 0, never, 0, 0, ""},
    {325, spec_atom, 97,  0, 0, 0, 0, never, 0, 0, ""},
    {326, spec_atom, 98,  0, 0, 0, 0, never, 0, 0, ""},
    {327, spec_atom, 112, 0, 0, 0, 0, never, 0, 0, ""},
    {328, spec_atom, 103, 0, 0, 0, 0, never, 0, 0, ""},
};

// AddLexem's types 1 to 14 (type 2 has no command).
constexpr int kAddLexemCommands[] = {264, 0, 277, 279, 271, 269, 273, 275, 227, 229, 213, 215, 217, 219};
// clang-format on

// Dialog units of the palette's 8-point dialog font: a quarter of its average character width across, an
// eighth of its height down.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

}  // namespace

const TemplateCommand* FindTemplateCommand(int id) {
    for (const auto& command : kCommands) {
        if (command.id == id) return &command;
    }
    return nullptr;
}

const TemplateCommand* AltKeyCommand(int key) {
    // Rows without a shortcut hold 0 as their letter, so without this test a key of 0, which
    // VirtualKeyOf gives for an unmapped key, would find the fraction command.
    if (key < 'A' || key > 'Z') return nullptr;
    for (const auto& command : kCommands) {
        if (command.alt_key == key) return &command;
    }
    return nullptr;
}

// Types count from 1: type 3 reads entry 2, which is 277, the mixed number. Types below 1 or above
// 14 give null, and so does type 2, whose entry is 0.
const TemplateCommand* AddLexemCommand(int type) {
    if (type < 1 || type > int(std::size(kAddLexemCommands))) return nullptr;
    int id = kAddLexemCommands[type - 1];
    return id == 0 ? nullptr : FindTemplateCommand(id);
}

// A grade of 0 means that none is set and admits every row but the never ones. Grade 7 gets the
// all_grades rows alone, grade 8 adds the from_grade_8 rows and grade 9 the from_grade_9 rows;
// setting any grade hides the without_grade rows.
bool IsOfferedFor(Offered offered, int grade) {
    switch (offered) {
        case all_grades:
            return true;
        case from_grade_8:
            return grade == 0 || grade >= 8;
        case from_grade_9:
            return grade == 0 || grade >= 9;
        case without_grade:
            return grade == 0;
        case never:
            return false;
    }
    return false;
}

// The buttons come in table order.
std::vector<const TemplateCommand*> PaletteButtons(int grade) {
    std::vector<const TemplateCommand*> buttons;
    for (const auto& command : kCommands) {
        if (IsOfferedFor(command.offered, grade)) buttons.push_back(&command);
    }
    return buttons;
}

std::vector<const TemplateCommand*> AllPaletteButtons() { return PaletteButtons(0); }

std::string ButtonTooltip(const TemplateCommand& command) {
    return MessageText(command.tooltip) + command.hint;
}

// The command must be a row of the table itself, not a copy, and one that has a button: the loop
// recognises it by address and skips rows offered never, so for anything else it would run on to
// the bottom of the column.
Box ButtonBox(const TemplateCommand& command) {
    // Buttons 14 dialog units apart would overlap once they are 24 pixels high: a button starts no higher
    // than the bottom of the button above it in its column.
    int top = 0;
    // Walks down the column, with top as the lowest allowed start. In the left column the row at y
    // 193 lands at 193 * 13 / 8 = 313; the next, at y 206, would land at 334 but is pushed to 313
    // + 24 = 337. Rows count whatever their grade, so a button keeps its place when others are
    // hidden.
    for (const auto& other : kCommands) {
        if (other.offered == never || other.x != command.x) continue;
        top = std::max(top, other.y * kBaseUnitY / 8);
        // Leaves before the button's own height is added, so top is still its upper edge.
        if (&other == &command) break;
        top += kButtonSize;
    }
    return {command.x * kBaseUnitX / 4, top, kButtonSize, kButtonSize};
}

int PaletteHeight(int grade) {
    int lowest = 0;
    for (const TemplateCommand* command : PaletteButtons(grade)) {
        Box box = ButtonBox(*command);
        lowest = std::max(lowest, box.top + box.height);
    }
    // Leaves 4 pixels below the lowest button. Without a grade that button starts at 386, giving
    // 386 + 24 + 4 = 414; for grade 7 the lowest starts at 104, giving 132.
    return lowest + 4;
}

// Returns the core's own answer. Only brackets, operators, atoms and functions use the row's
// argument; the two mixed-fraction commands share one core call and differ in its flag.
bool InsertTemplate(CFormulaEditorCore& core, const TemplateCommand& command) {
    switch (command.insertion) {
        case fraction:
            return core.InsertFrac();
        case mixed_number:
            return core.InsertMixedFrac(true);
        case simple_fraction:
            return core.InsertMixedFrac(false);
        case brackets:
            return core.InsertBrackets(command.argument);
        case system:
            return core.InsertSystem();
        case union_of_lines:
            return core.InsertUnion();
        case upper_index:
            return core.InsertIndex(true, false);
        case lower_index:
            return core.InsertIndex(false, true);
        case square_root:
            return core.InsertRoot();
        case progression_member:
            return core.InsertProgmem();
        case logical_true:
            return core.InsertBool(true);
        case logical_false:
            return core.InsertBool(false);
        case spec_operator:
            return core.InsertSpecOperator(command.argument);
        case spec_atom:
            return core.InsertSpecAtom(command.argument);
        case function:
            return core.InsertFunction(command.argument);
    }
    return false;
}

// The mode is tested before the id, so outside editor mode even an unknown id is ignored without a
// message. The grade is not consulted, and the rows without a button are accepted like the others.
CommandOutcome InsertTemplateCommand(CFormulaEditorCore& core, int id) {
    if (core.Mode() != EditorMode::editor) return CommandOutcome::ignored;
    const TemplateCommand* command = FindTemplateCommand(id);
    if (command == nullptr) {
        core.ShowMessage(1004);
        return CommandOutcome::unknown;
    }
    InsertTemplate(core, *command);
    // Pushed after the insertion, so the snapshot is taken of the formula as the insertion left
    // it.
    core.PushUndoSnapshot();
    return CommandOutcome::inserted;
}

}  // namespace formulapad
