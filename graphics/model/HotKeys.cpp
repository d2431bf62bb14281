/*
 * Keeps one fixed table that pairs key names with Windows virtual-key codes and serves it in two
 * ways: as a whole, for listing, and by code, for finding a name. Letters and digits use their
 * character constants because Windows gives those keys the codes of the upper-case ASCII
 * characters. The table lives as long as the program, so the span and the names handed out stay
 * valid.
 */
#include "graphics/model/HotKeys.h"

#include <windows.h>

namespace {

// clang-format off
constexpr THotKeyEntry HotKeys[] = {
    {"<None>", 0},
    {"A", 'A'}, {"B", 'B'}, {"C", 'C'}, {"D", 'D'}, {"E", 'E'}, {"F", 'F'}, {"G", 'G'},
    {"H", 'H'}, {"I", 'I'}, {"J", 'J'}, {"K", 'K'}, {"L", 'L'}, {"M", 'M'}, {"N", 'N'},
    {"O", 'O'}, {"P", 'P'}, {"Q", 'Q'}, {"R", 'R'}, {"S", 'S'}, {"T", 'T'}, {"U", 'U'},
    {"V", 'V'}, {"W", 'W'}, {"X", 'X'}, {"Y", 'Y'}, {"Z", 'Z'},
    {"1", '1'}, {"2", '2'}, {"3", '3'}, {"4", '4'}, {"5", '5'}, {"6", '6'}, {"7", '7'},
    {"8", '8'}, {"9", '9'}, {"0", '0'},
    {"F1", VK_F1}, {"F2", VK_F2}, {"F3", VK_F3}, {"F4", VK_F4}, {"F5", VK_F5}, {"F6", VK_F6},
    {"F7", VK_F7}, {"F8", VK_F8}, {"F9", VK_F9}, {"F10", VK_F10}, {"F11", VK_F11},
    {"F12", VK_F12}, {"F13", VK_F13}, {"F14", VK_F14}, {"F15", VK_F15}, {"F16", VK_F16},
    {"F17", VK_F17}, {"F18", VK_F18}, {"F19", VK_F19}, {"F20", VK_F20}, {"F21", VK_F21},
    {"F22", VK_F22}, {"F23", VK_F23}, {"F24", VK_F24},
    {"Keypad 1", VK_NUMPAD1}, {"Keypad 2", VK_NUMPAD2}, {"Keypad 3", VK_NUMPAD3},
    {"Keypad 4", VK_NUMPAD4}, {"Keypad 5", VK_NUMPAD5}, {"Keypad 6", VK_NUMPAD6},
    {"Keypad 7", VK_NUMPAD7}, {"Keypad 8", VK_NUMPAD8}, {"Keypad 9", VK_NUMPAD9},
    {"Keypad 0", VK_NUMPAD0}, {"Keypad /", VK_DIVIDE}, {"Keypad *", VK_MULTIPLY},
    {"Keypad -", VK_SUBTRACT}, {"Keypad +", VK_ADD}, {"Keypad .", VK_DECIMAL},
    {"Backspace", VK_BACK}, {"Enter", VK_RETURN}, {"Tab", VK_TAB}, {"Space", VK_SPACE},
    {"Insert", VK_INSERT}, {"Delete", VK_DELETE}, {"Home", VK_HOME}, {"End", VK_END},
    {"Page Up", VK_PRIOR}, {"Page Down", VK_NEXT}, {"Left", VK_LEFT}, {"Right", VK_RIGHT},
    {"Up", VK_UP}, {"Down", VK_DOWN}, {"Numlock", VK_NUMLOCK}, {"Scroll", VK_SCROLL},
    {"Pause", VK_PAUSE},
};
// clang-format on

} // namespace

std::span<const THotKeyEntry> HotKeyTable() { return HotKeys; }

// Searches from the top and returns the first match, never null. Code 0 gives "<None>" and 65
// gives "A", but 97, the character code of a small a, is VK_NUMPAD1 and gives "Keypad 1".
const char* HotKeyTableName(int code)
{
    for (const THotKeyEntry& key : HotKeys)
        if (key.Code == code)
            return key.Name;
    return "";
}
