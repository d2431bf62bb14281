#include "dialogs/alarms/AlarmHotKeyDialog.h"

#include "resources/dialogs/alarms/AlarmHotKeyDialogIds.h"

#include <algorithm>
#include <array>

namespace {

// One entry of the key lists: its text and virtual-key code.
struct THotKeyEntry {
    const char* Name;
    int Code;
};

// clang-format off
// The entries of every key list, in list order.
constexpr std::array<THotKeyEntry, 93> HotKeyEntries = {{
    {"<None>", 0},
    {"A", 65}, {"B", 66}, {"C", 67}, {"D", 68}, {"E", 69}, {"F", 70}, {"G", 71},
    {"H", 72}, {"I", 73}, {"J", 74}, {"K", 75}, {"L", 76}, {"M", 77}, {"N", 78},
    {"O", 79}, {"P", 80}, {"Q", 81}, {"R", 82}, {"S", 83}, {"T", 84}, {"U", 85},
    {"V", 86}, {"W", 87}, {"X", 88}, {"Y", 89}, {"Z", 90},
    {"1", 49}, {"2", 50}, {"3", 51}, {"4", 52}, {"5", 53}, {"6", 54}, {"7", 55},
    {"8", 56}, {"9", 57}, {"0", 48},
    {"F1", 112}, {"F2", 113}, {"F3", 114}, {"F4", 115}, {"F5", 116}, {"F6", 117},
    {"F7", 118}, {"F8", 119}, {"F9", 120}, {"F10", 121}, {"F11", 122}, {"F12", 123},
    {"F13", 124}, {"F14", 125}, {"F15", 126}, {"F16", 127}, {"F17", 128}, {"F18", 129},
    {"F19", 130}, {"F20", 131}, {"F21", 132}, {"F22", 133}, {"F23", 134}, {"F24", 135},
    {"Keypad 1", 97}, {"Keypad 2", 98}, {"Keypad 3", 99}, {"Keypad 4", 100},
    {"Keypad 5", 101}, {"Keypad 6", 102}, {"Keypad 7", 103}, {"Keypad 8", 104},
    {"Keypad 9", 105}, {"Keypad 0", 96},
    {"Keypad /", 111}, {"Keypad *", 106}, {"Keypad -", 109}, {"Keypad +", 107},
    {"Keypad .", 110},
    {"Backspace", 8}, {"Enter", 13}, {"Tab", 9}, {"Space", 32},
    {"Insert", 45}, {"Delete", 46}, {"Home", 36}, {"End", 35},
    {"Page Up", 33}, {"Page Down", 34},
    {"Left", 37}, {"Right", 39}, {"Up", 38}, {"Down", 40},
    {"Numlock", 144}, {"Scroll", 145}, {"Pause", 19},
}};
// clang-format on

} // namespace

TAlarmHotKeyDialog::TKeyRow::TKeyRow(owl::TWindow* dialog, TAlarm::THotKey TAlarm::*key, int ctrlId,
                                     int shiftId, int listId)
    : Key(key), Ctrl(dialog, ctrlId), Shift(dialog, shiftId), Keys(dialog, listId)
{}

// Every entry's text is found first at its own place in the list, so the
// entry is selected by the code's place in the table.
void TAlarmHotKeyDialog::TKeyRow::Show(const TAlarm& alarm)
{
    const TAlarm::THotKey& key = alarm.*Key;
    Ctrl.SetCheck((key.Modifiers & TAlarm::CtrlModifier) != 0 ? BST_CHECKED : BST_UNCHECKED);
    Shift.SetCheck((key.Modifiers & TAlarm::ShiftModifier) != 0 ? BST_CHECKED : BST_UNCHECKED);
    for (const THotKeyEntry& entry : HotKeyEntries)
        Keys.SetItemData(Keys.AddString(entry.Name), entry.Code);
    const auto found =
        std::find_if(HotKeyEntries.begin(), HotKeyEntries.end(),
                     [&](const THotKeyEntry& entry) { return entry.Code == key.Key; });
    Keys.SetSelIndex(found != HotKeyEntries.end() ? int(found - HotKeyEntries.begin()) : -1);
}

// A list without a selection leaves the key as it was: the stored code is
// one the table lacks, and storing "none chosen" would lose it.
void TAlarmHotKeyDialog::TKeyRow::Store(TAlarm& alarm) const
{
    TAlarm::THotKey& key = alarm.*Key;
    key.Modifiers = (Ctrl.IsChecked() ? TAlarm::CtrlModifier : 0)
        + (Shift.IsChecked() ? TAlarm::ShiftModifier : 0);
    if (const int selected = Keys.GetSelIndex(); selected >= 0)
        key.Key = std::int32_t(Keys.GetItemData(selected));
}

TAlarmHotKeyDialog::TAlarmHotKeyDialog(owl::TWindow* parent, TAlarm* alarm)
    : TMMIDialog(parent, IDD_ALARM_HOT_KEYS), Alarm(alarm),
      Acknowledge(this, &TAlarm::AckKey, IDX_HOT_KEY_ACK_CTRL, IDX_HOT_KEY_ACK_SHIFT,
                  IDC_HOT_KEY_ACK),
      AckAll(this, &TAlarm::AckAllKey, IDX_HOT_KEY_ACK_ALL_CTRL, IDX_HOT_KEY_ACK_ALL_SHIFT,
             IDC_HOT_KEY_ACK_ALL),
      SelectList(this, &TAlarm::SelectListKey, IDX_HOT_KEY_SELECT_LIST_CTRL,
                 IDX_HOT_KEY_SELECT_LIST_SHIFT, IDC_HOT_KEY_SELECT_LIST)
{}

int TAlarmHotKeyDialog::GetHelpContextId(int) const { return HelpContext; }

void TAlarmHotKeyDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    for (TKeyRow* row : {&Acknowledge, &AckAll, &SelectList})
        row->Show(*Alarm);
}

bool TAlarmHotKeyDialog::CanClose()
{
    for (const TKeyRow* row : {&Acknowledge, &AckAll, &SelectList})
        row->Store(*Alarm);
    return TMMIDialog::CanClose();
}
