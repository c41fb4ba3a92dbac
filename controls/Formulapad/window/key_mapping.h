// wx key codes as the virtual-key numbers the editor core takes.
#pragma once

namespace formulapad {

// The virtual-key number of a key-event code: letters as capitals, digits as themselves, the editing and
// navigation keys by their numbers; 0 for a key without one.
int VirtualKeyOf(int wx_key_code);
// The keys the control takes before a host dialog sees them: Backspace, Enter, End, Home, the arrows,
// Insert and Delete.
bool IsControlKey(int virtual_key);

}  // namespace formulapad
