/*
 * Lets the user give a run-time command a key with optional Ctrl and Shift. Selecting a command
 * copies its stored key and modifiers from the SuperTrend into the controls; changing a control
 * writes straight back through SetHotKey. That call takes key and modifiers together, so a handler
 * reads the half it does not change from the SuperTrend, not from the controls. Without a selected
 * command nothing is stored.
 */
#include "dialogs/trends/SuperTrendHotKeysPage.h"

#include "foundation/text/StringResource.h"
#include "graphics/model/HotKeys.h"
#include "resources/dialogs/trends/SuperTrendSheetIds.h"
#include "resources/trends/SuperTrendStringIds.h"
#include "trends/SuperTrend.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TSuperTrendHotKeysPage, TSuperTrendPage)
    EV_LBN_SELCHANGE(IDL_STK_COMMANDS, CmCommandSelected),
    EV_BN_CLICKED(IDX_STK_CTRL, CmCtrl),
    EV_BN_CLICKED(IDX_STK_SHIFT, CmShift),
    EV_CBN_SELCHANGE(IDC_STK_KEY, CmKeySelected),
END_RESPONSE_TABLE;
// clang-format on

TSuperTrendHotKeysPage::TSuperTrendHotKeysPage(owl::TPropertySheet* sheet, TSuperTrend* trend)
    : TSuperTrendPage(sheet, trend, IDD_ST_HOT_KEYS, "Hot Keys", HelpTopic, true),
      CtrlBox(this, IDX_STK_CTRL), ShiftBox(this, IDX_STK_SHIFT), KeyList(this, IDC_STK_KEY),
      CommandList(this, IDL_STK_COMMANDS)
{}

void TSuperTrendHotKeysPage::SetupWindow()
{
    TSuperTrendPage::SetupWindow();
    for (int command = 0; command < CommandCount; ++command) {
        const int entry = CommandList.AddString(
            TStringResource(IDS_SUPERTREND_HOTKEY_ACTION_BASE + command).GetText());
        CommandList.SetItemData(entry, command);
    }
    for (const THotKeyEntry& key : HotKeyTable()) {
        const int entry = KeyList.AddString(key.Name);
        KeyList.SetItemData(entry, key.Code);
    }
    // Selecting from code sends no CBN_SELCHANGE, so the first key is shown without being stored
    // for a command.
    KeyList.SetSelIndex(0);
}

void TSuperTrendHotKeysPage::CmCommandSelected()
{
    // The row number serves as the command number, so the rows must stay in the order SetupWindow
    // added them; a negative index means no selection.
    const int command = CommandList.GetSelIndex();
    if (command < 0)
        return;
    const int modifiers = Trend->GetHotKeyModifiers(command);
    CtrlBox.SetCheck((modifiers & TSuperTrend::HotKeyCtrl) != 0 ? BST_CHECKED : BST_UNCHECKED);
    ShiftBox.SetCheck((modifiers & TSuperTrend::HotKeyShift) != 0 ? BST_CHECKED : BST_UNCHECKED);
    const int code = Trend->GetHotKey(command);
    for (int entry = 0; entry < KeyList.GetCount(); ++entry)
        if (int(KeyList.GetItemData(entry)) == code) {
            KeyList.SetSelIndex(entry);
            return;
        }
}

void TSuperTrendHotKeysPage::SetModifier(int bit, bool on)
{
    const int command = CommandList.GetSelIndex();
    if (command < 0)
        return;
    const int modifiers = Trend->GetHotKeyModifiers(command);
    // Changes one bit and keeps the other: with Shift already held, ticking Ctrl yields both, and
    // clearing Ctrl again leaves Shift.
    Trend->SetHotKey(command, Trend->GetHotKey(command), on ? modifiers | bit : modifiers & ~bit);
}

void TSuperTrendHotKeysPage::CmCtrl() { SetModifier(TSuperTrend::HotKeyCtrl, CtrlBox.IsChecked()); }

void TSuperTrendHotKeysPage::CmShift()
{
    SetModifier(TSuperTrend::HotKeyShift, ShiftBox.IsChecked());
}

void TSuperTrendHotKeysPage::CmKeySelected()
{
    const int command = CommandList.GetSelIndex();
    const int entry = KeyList.GetSelIndex();
    if (command < 0 || entry < 0)
        return;
    Trend->SetHotKey(command, int(KeyList.GetItemData(entry)), Trend->GetHotKeyModifiers(command));
}
