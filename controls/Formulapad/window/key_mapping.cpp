/*
 * Translates wx key codes into virtual-key numbers, by ranges for letters, digits, keypad digits
 * and function keys and by a table for the rest. IsControlKey works on the translated number, so
 * the translation comes first: a raw '.' is 46, the number of Delete, but translates to 190.
 */
#include "key_mapping.h"

#include <wx/defs.h>

namespace formulapad {
namespace {

struct KeyRow {
    int wx_code;
    int virtual_key;
};

// Several codes may share a number: Enter and keypad Enter both give 13, and the keypad's
// navigation keys give the same numbers as the main ones.
constexpr KeyRow kKeys[] = {
    {WXK_BACK, 8},
    {WXK_TAB, 9},
    {WXK_RETURN, 13},
    {WXK_NUMPAD_ENTER, 13},
    {WXK_SHIFT, 16},
    {WXK_CONTROL, 17},
    {WXK_ALT, 18},
    {WXK_PAUSE, 19},
    {WXK_CAPITAL, 20},
    {WXK_ESCAPE, 27},
    {WXK_SPACE, 32},
    {WXK_PAGEUP, 33},
    {WXK_PAGEDOWN, 34},
    {WXK_END, 35},
    {WXK_HOME, 36},
    {WXK_LEFT, 37},
    {WXK_UP, 38},
    {WXK_RIGHT, 39},
    {WXK_DOWN, 40},
    {WXK_INSERT, 45},
    {WXK_DELETE, 46},
    {WXK_NUMPAD_PAGEUP, 33},
    {WXK_NUMPAD_PAGEDOWN, 34},
    {WXK_NUMPAD_END, 35},
    {WXK_NUMPAD_HOME, 36},
    {WXK_NUMPAD_LEFT, 37},
    {WXK_NUMPAD_UP, 38},
    {WXK_NUMPAD_RIGHT, 39},
    {WXK_NUMPAD_DOWN, 40},
    {WXK_NUMPAD_INSERT, 45},
    {WXK_NUMPAD_DELETE, 46},
    {WXK_NUMPAD_MULTIPLY, 106},
    {WXK_NUMPAD_ADD, 107},
    {WXK_NUMPAD_SUBTRACT, 109},
    {WXK_NUMPAD_DECIMAL, 110},
    {WXK_NUMPAD_DIVIDE, 111},
    {WXK_NUMLOCK, 144},
    {WXK_SCROLL, 145},
    {';', 186},
    {'=', 187},
    {',', 188},
    {'-', 189},
    {'.', 190},
    {'/', 191},
    {'`', 192},
    {'[', 219},
    {'\\', 220},
    {']', 221},
    {'\'', 222},
};

}  // namespace

int VirtualKeyOf(int code) {
    if (code >= 'A' && code <= 'Z') return code;
    if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
    if (code >= '0' && code <= '9') return code;
    // Runs of consecutive codes are mapped by offset: keypad 5 gives 96 + 5 = 101, and F5 below
    // gives 112 + 4 = 116.
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) return 96 + (code - WXK_NUMPAD0);
    if (code >= WXK_F1 && code <= WXK_F24) return 112 + (code - WXK_F1);
    for (const KeyRow& row : kKeys) {
        if (row.wx_code == code) return row.virtual_key;
    }
    return 0;
}

// Tab (9), Escape (27) and the page keys (33 and 34) answer false.
bool IsControlKey(int key) {
    switch (key) {
        case 8:
        case 13:
        case 35:
        case 36:
        case 37:
        case 38:
        case 39:
        case 40:
        case 45:
        case 46:
            return true;
        default:
            return false;
    }
}

}  // namespace formulapad
