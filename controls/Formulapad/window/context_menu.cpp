/*
 * Turns a fixed table of commands into menu items, picking the text by language and working out
 * from the two flags which items are enabled.
 */
#include "context_menu.h"

namespace formulapad {
namespace {

enum class Needs { nothing, selection, clipboard_text };

struct MenuRow {
    EditCommand id;
    const char* english;
    const char* ukrainian;
    Needs needs;
};

// The order of the rows is the order in the menu, and the caller finds the chosen command by its
// index.
constexpr MenuRow kMenu[] = {
    {kCommandCut, "Cu&t", "Вирізати", Needs::selection},
    {kCommandCopy, "&Copy", "Копіювати", Needs::selection},
    {kCommandCopyAll, "Copy all", "Копіювати все", Needs::nothing},
    {kCommandPaste, "&Paste", "Вставити", Needs::clipboard_text},
    {kCommandClear, "C&lear", "Очистити", Needs::nothing},
};

}  // namespace

std::vector<ContextMenuItem> ContextMenuItems(Language language, bool has_selection,
                                              bool clipboard_has_text) {
    std::vector<ContextMenuItem> items;
    for (const MenuRow& row : kMenu) {
        // A disabled item stays in the list, so the number of items never changes.
        bool enabled = row.needs == Needs::nothing || (row.needs == Needs::selection && has_selection) ||
                       (row.needs == Needs::clipboard_text && clipboard_has_text);
        items.push_back({row.id, language == Language::english ? row.english : row.ukrainian, enabled});
    }
    return items;
}

}  // namespace formulapad
