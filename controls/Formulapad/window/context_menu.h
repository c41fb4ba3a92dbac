// The editor's context menu: its commands, their texts in the message language and when each is enabled.
#pragma once

#include <string>
#include <vector>

#include "messages.h"

namespace formulapad {

enum EditCommand : int {
    kCommandClear = 57632,
    kCommandCopy = 57634,
    kCommandCut = 57635,
    kCommandPaste = 57637,
    kCommandCopyAll = 32779,
};

struct ContextMenuItem {
    int id;
    std::string text;  // UTF-8, with "&" before the mnemonic
    bool enabled;
};

// Cut and Copy need a selection, Paste text on the clipboard; Copy all and Clear are always there. Russian
// and Ukrainian share the Ukrainian texts.
std::vector<ContextMenuItem> ContextMenuItems(Language language, bool has_selection, bool clipboard_has_text);

}  // namespace formulapad
