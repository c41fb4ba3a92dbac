// The formula editor's template commands: what each command id inserts through the editor core, its Alt
// key, and its palette button (tooltip, icons, place, the grades that see it). The palette, the Alt
// shortcuts and AddLexem all go through this one table.
#pragma once

#include <string>
#include <vector>

#include "drawing.h"
#include "editor_core.h"

namespace formulapad {

// Which school grades see a command's palette button; grade 0 (none set) sees every button.
enum class Offered { all_grades, from_grade_8, from_grade_9, without_grade, never };

enum class Insertion {
    fraction,
    mixed_number,
    simple_fraction,
    brackets,
    system,
    union_of_lines,
    upper_index,
    lower_index,
    square_root,
    progression_member,
    logical_true,
    logical_false,
    spec_operator,
    spec_atom,
    function,
};

struct TemplateCommand {
    int id;
    Insertion insertion;
    int argument;  // the bracket kind, the Symbol-font code of a sign, or the function number
    char alt_key;  // 0 when no Alt shortcut inserts it
    int tooltip;   // message id of the button's tooltip; 0 without a button
    int icon_in;   // picture while the mouse is over the button or it is pressed
    int icon_out;  // picture otherwise
    Offered offered;
    int x, y;          // the button's place in dialog units
    const char* hint;  // appended to the tooltip: the key that inserts it
};

const TemplateCommand* FindTemplateCommand(int id);
// The command of an Alt shortcut: the virtual-key number of a letter ('A' to 'Z'); null for other keys.
const TemplateCommand* AltKeyCommand(int key);
// The command of an AddLexem type (1 to 14); null outside the table.
const TemplateCommand* AddLexemCommand(int type);

bool IsOfferedFor(Offered offered, int grade);
// The palette's buttons for the school grade, in the palette's order.
std::vector<const TemplateCommand*> PaletteButtons(int grade);
// Every command that has a button, whatever the grade.
std::vector<const TemplateCommand*> AllPaletteButtons();

// The tooltip in the current message language: the message followed directly by the hint.
std::string ButtonTooltip(const TemplateCommand& command);

// The palette's geometry in pixels: dialog units of an 8-point dialog font, buttons of 24 by 24.
inline constexpr int kButtonSize = 24;
inline constexpr int kPaletteWidth = 2 * kButtonSize;
Box ButtonBox(const TemplateCommand& command);
// The palette's client height: 4 pixels below the lowest button shown for the grade.
int PaletteHeight(int grade);

// Inserts the command's template or sign at the core's cursor; the core's own grade checks apply.
// Answers whether the core took it.
bool InsertTemplate(CFormulaEditorCore& core, const TemplateCommand& command);

enum class CommandOutcome { ignored, unknown, inserted };
// A palette or AddLexem command on an editor: outside editor mode nothing happens; an id outside the
// table shows "Unknown template"; a known id inserts and records an undo snapshot, and the formula then
// counts as changed (also when the core's grade check refused the sign).
CommandOutcome InsertTemplateCommand(CFormulaEditorCore& core, int id);

}  // namespace formulapad
