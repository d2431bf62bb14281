/*
 * Shows and stores where the runtime centres its dialogs and whether its windows have scroll bars.
 * SetupWindow turns the options' rectangle into a list entry and notes in Unmatched when none
 * fits, while the combo box handler records a user's pick. CanClose weighs both flags, then writes
 * straight into the caller's options.
 */
#include "dialogs/settings/RuntimeSetupPage5.h"

#include "dialogs/settings/MonitorChoices.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/settings/RunTimeSetupSheetIds.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TRuntimeSetupPage5, owl::TPropertyPage)
    EV_CBN_SELCHANGE(IDC_RTW_CENTRE_ON, CbnCentringPicked),
END_RESPONSE_TABLE;
// clang-format on

TRuntimeSetupPage5::TRuntimeSetupPage5(owl::TPropertySheet* sheet, TRunTimeSetup* copy)
    : TPropertyPage(sheet, IDD_RUNTIME_WINDOWS, "Windows/Dialogs"), Copy(*copy),
      Centring(this, IDC_RTW_CENTRE_ON), ScrollBars(this, IDX_RTW_SCROLLBARS)
{}

void TRuntimeSetupPage5::SetupWindow()
{
    TPropertyPage::SetupWindow();
    FillMonitorChoices(Centring, "Center of Runtime Window");
    Centring.SetSelIndex(0);
    int corners[4] = {};
    Copy.DialogMonitor.GetRect(corners);
    // Differing top and bottom mean a real monitor rectangle; equal ones hold a choice's code,
    // which is compared with each entry's item data. Entry 0, selected above, stays if no code
    // matches.
    if (corners[1] != corners[3]) {
        const int entry = FindMonitorChoice(Centring, Copy.DialogMonitor);
        Unmatched = entry < 0;
        Centring.SetSelIndex(Unmatched ? 0 : entry);
    } else {
        for (int entry = 0; entry < Centring.GetCount(); ++entry)
            if (Centring.GetItemData(entry) == corners[1])
                Centring.SetSelIndex(entry);
    }
    ScrollBars.SetCheck(Copy.ShowScrollBars != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void TRuntimeSetupPage5::StoreChosenCentring()
{
    const int entry = Centring.GetSelIndex();
    StoreMonitorChoice(entry >= 0 ? Centring.GetItemData(entry) : MonitorChoiceMainWindow,
                       Copy.DialogMonitor);
}

bool TRuntimeSetupPage5::CanClose()
{
    // Entry 0 is shown for an unmatched monitor, so storing it without a pick would overwrite the
    // saved rectangle.
    if (!Unmatched || Picked)
        StoreChosenCentring();
    Copy.ShowScrollBars = ScrollBars.IsChecked() ? 1 : 0;
    return true;
}
