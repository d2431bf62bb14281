/*
 * Carries the alert window options between the setup copy and the controls. SetupWindow loads
 * them, a click on the box greys or frees the choices, and CanClose writes them back.
 */
#include "dialogs/alarms/AlarmWatchWindowPage.h"

#include "alarms/AlarmingSetup.h"
#include "resources/dialogs/alarms/AlarmWatchWindowPageIds.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmWatchWindowPage, owl::TPropertyPage)
    EV_BN_CLICKED(IDX_ASW_ENABLED, EnableChoices),
END_RESPONSE_TABLE;
// clang-format on

TAlarmWatchWindowPage::TAlarmWatchWindowPage(owl::TPropertySheet* sheet, TAlarmingSetup* setup)
    : TAlarmSetupPage(sheet, setup, IDD_ALARM_SETUP_ALERT_WINDOW, "Alert Window"),
      Enabled(this, IDX_ASW_ENABLED), WhenEmpty{owl::TRadioButton(this, IDR_ASW_HIDE),
                                                owl::TRadioButton(this, IDR_ASW_MINIMIZE),
                                                owl::TRadioButton(this, IDR_ASW_LEAVE_OPEN)}
{}

void TAlarmWatchWindowPage::SetupWindow()
{
    TAlarmSetupPage::SetupWindow();
    Enabled.SetCheck(Setup->Options.AlertWindowEnabled != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Setting the box from code sends no click notification, so the choices have to be brought
    // into line here, after the box has its state.
    EnableChoices();
    for (owl::TRadioButton& choice : WhenEmpty)
        choice.SetCheck(choice.GetId() == Setup->Options.WhenNoAlarmPoints ? BST_CHECKED
                                                                           : BST_UNCHECKED);
}

void TAlarmWatchWindowPage::EnableChoices()
{
    // Only the enabled state changes; the checked button stays checked.
    const bool enabled = Enabled.IsChecked();
    EnableWindow(GetDlgItem(IDG_ASW_WHEN_EMPTY), enabled ? TRUE : FALSE);
    for (owl::TRadioButton& choice : WhenEmpty)
        owl::EnableControl(choice, enabled);
}

bool TAlarmWatchWindowPage::CanClose()
{
    Setup->Options.AlertWindowEnabled = Enabled.IsChecked() ? 1 : 0;
    // The buttons are read even while the box is unchecked and they are greyed, so the choice made
    // earlier is kept for when the window is enabled again.
    for (const owl::TRadioButton& choice : WhenEmpty)
        if (choice.IsChecked()) {
            Setup->Options.WhenNoAlarmPoints = choice.GetId();
            break;
        }
    return true;
}
