// Editing actions on an editor core, one character each, for tests that edit at random.
#pragma once

#include <iterator>

#include "editor_core.h"

namespace formulapad {

// Keys: L R U D H(ome) N(end) B(ackspace) E (Delete) K (Enter); insertions: f(raction) r(oot) i(ndex)
// l(ower index) b(rackets) s(ystem) u(nion) m(ixed number) g (a function); Z undo, Y redo, S select the
// first line, T transformer mode and back; any other character is typed. Answers whether the action
// stepped through the undo history.
inline bool ApplyCoreAction(CFormulaEditorCore& core, char action) {
    switch (action) {
        case 'L':
            core.HandleKey(CFormulaEditorCore::kLeft);
            break;
        case 'R':
            core.HandleKey(CFormulaEditorCore::kRight);
            break;
        case 'U':
            core.HandleKey(CFormulaEditorCore::kUp);
            break;
        case 'D':
            core.HandleKey(CFormulaEditorCore::kDown);
            break;
        case 'H':
            core.HandleKey(CFormulaEditorCore::kHome);
            break;
        case 'N':
            core.HandleKey(CFormulaEditorCore::kEnd);
            break;
        case 'B':
            core.HandleKey(CFormulaEditorCore::kBackspace);
            break;
        case 'E':
            core.HandleKey(CFormulaEditorCore::kDelete);
            break;
        case 'K':
            core.HandleKey(CFormulaEditorCore::kEnter);
            break;
        case 'f':
            core.InsertFrac();
            break;
        case 'r':
            core.InsertRoot();
            break;
        case 'i':
            core.InsertIndex(true, false);
            break;
        case 'l':
            core.InsertIndex(false, true);
            break;
        case 'b':
            core.InsertBrackets(1);
            break;
        case 's':
            core.InsertSystem();
            break;
        case 'u':
            core.InsertUnion();
            break;
        case 'm':
            core.InsertMixedFrac(true);
            break;
        case 'g':
            core.InsertFunction(0);
            break;
        case 'Z':
            return core.Undo();
        case 'Y':
            return core.Redo();
        case 'S': {
            auto& line = *core.Root().FirstLine();
            if (line.Elements().size() > 1)
                core.Selection()->SetRange(&line, std::next(line.Begin()), std::prev(line.End()));
            break;
        }
        case 'T':
            core.UseTransformer();
            core.UseEditor();
            break;
        default:
            core.InsertChar(action);
            break;
    }
    return false;
}

}  // namespace formulapad
