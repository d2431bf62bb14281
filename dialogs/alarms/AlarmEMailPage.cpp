/*
 * Shows the alarm e-mail options of the shared setup and writes them back when the page is asked
 * to close. Enabling works in two layers: EnableEmailClicked switches the whole block with the
 * main box, then the rule of the checked mode turns off the controls that mode has no use for. The
 * second layer must follow the first, which would otherwise undo it. The point choice, recipients
 * and mail service are left to dialogs that work on the same setup.
 */
#include "dialogs/alarms/AlarmEMailPage.h"

#include "alarms/AlarmingSetup.h"
#include "dialogs/alarms/ChooseEMailAlarmPointsDlg.h"
#include "dialogs/alarms/ConfigureEMailDialog.h"
#include "dialogs/alarms/EMailOptionsDialog.h"
#include "resources/dialogs/alarms/AlarmEMailPageIds.h"

#include <cstdint>

namespace {

std::int32_t EmailPageFlag(const owl::TCheckBox& box) { return box.IsChecked() ? 1 : 0; }

// Any nonzero field shows as checked, and EmailPageFlag later stores it as 1.
void CheckEmailPageBox(owl::TCheckBox& box, std::int32_t field)
{
    box.SetCheck(field != 0 ? BST_CHECKED : BST_UNCHECKED);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmEMailPage, TAlarmSetupPage)
    EV_COMMAND(IDX_EMP_ENABLED, EnableEmailClicked),
    EV_COMMAND(IDR_EMP_ALL_POINTS, ModeAllClicked),
    EV_COMMAND(IDR_EMP_CHOSEN_POINTS, ModeChosenClicked),
    EV_COMMAND(IDR_EMP_PRIORITY_POINTS, ModePriorityClicked),
    EV_COMMAND(IDB_EMP_CHOOSE, ChoosePoints),
    EV_COMMAND(IDB_EMP_SEND_TO, EditRecipients),
    EV_COMMAND(IDB_EMP_CONFIGURE, ConfigureEmail),
END_RESPONSE_TABLE;
// clang-format on

TAlarmEMailPage::TAlarmEMailPage(owl::TPropertySheet* sheet, TAlarmingSetup* setup)
    : TAlarmSetupPage(sheet, setup, IDD_ALARM_EMAIL_PAGE, "Email"),
      EmailEnabled(this, IDX_EMP_ENABLED), AllPoints(this, IDR_EMP_ALL_POINTS),
      ChosenPoints(this, IDR_EMP_CHOSEN_POINTS), PriorityPoints(this, IDR_EMP_PRIORITY_POINTS),
      Threshold(this, IDE_EMP_THRESHOLD), Choose(this, IDB_EMP_CHOOSE),
      IncludeState(this, IDX_EMP_STATE), IncludeValue(this, IDX_EMP_VALUE),
      IncludeComment(this, IDX_EMP_COMMENT), IncludePriority(this, IDX_EMP_PRIORITY),
      IncludeWarningState(this, IDX_EMP_WARNING_STATE), SendTo(this, IDB_EMP_SEND_TO)
{}

void TAlarmEMailPage::SetupWindow()
{
    TAlarmSetupPage::SetupWindow();
    const TAlarmingSetup::TOptions& options = Setup->Options;
    EmailEnabled.SetCheck(options.AlarmPointEmailEnabled == 1 ? BST_CHECKED : BST_UNCHECKED);
    // The page has not set its mode buttons yet, so this settles the block as a whole; the mode
    // rules are applied at the end, once the stored mode is checked.
    EnableEmailClicked();
    // A mode outside 0 to 2, read from a file, checks no mode.
    const int mode = options.SendEmailFor;
    // The three button ids must be consecutive in mode order: mode 1 checks the second, the chosen
    // points. The value 0 matches no button and so clears all three.
    CheckRadioButton(Handle, IDR_EMP_ALL_POINTS, IDR_EMP_PRIORITY_POINTS,
                     mode >= 0 && mode <= 2 ? IDR_EMP_ALL_POINTS + mode : 0);
    SetDlgItemInt(Handle, IDE_EMP_THRESHOLD, UINT(options.EmailPriorityThreshold), TRUE);
    CheckEmailPageBox(IncludeState, options.IncludeState);
    CheckEmailPageBox(IncludeValue, options.IncludeValue);
    CheckEmailPageBox(IncludeComment, options.IncludeComment);
    CheckEmailPageBox(IncludePriority, options.IncludePriority);
    CheckEmailPageBox(IncludeWarningState, options.IncludeWarningState);
    if (EmailEnabled.IsChecked())
        ApplyModeRules();
}

bool TAlarmEMailPage::CanClose()
{
    TAlarmingSetup::TOptions& options = Setup->Options;
    options.AlarmPointEmailEnabled = EmailPageFlag(EmailEnabled);
    // The last branch also covers the case of no button checked, which is stored as 2.
    options.SendEmailFor = AllPoints.IsChecked() ? 0 : ChosenPoints.IsChecked() ? 1 : 2;
    // The chosen points are kept only for mode 1; closing in another mode empties the list, even
    // if it was filled while this page was open.
    if (options.SendEmailFor != 1)
        Setup->ChosenAlarmPoints.clear();
    // In the other modes the threshold field is not read and the stored value stays.
    if (options.SendEmailFor == 2) {
        // Anything but a number, an empty field too, is 0.
        BOOL read = FALSE;
        const int threshold = int(GetDlgItemInt(Handle, IDE_EMP_THRESHOLD, &read, TRUE));
        options.EmailPriorityThreshold = read ? threshold : 0;
    }
    options.IncludeState = EmailPageFlag(IncludeState);
    options.IncludeValue = EmailPageFlag(IncludeValue);
    options.IncludeComment = EmailPageFlag(IncludeComment);
    options.IncludePriority = EmailPageFlag(IncludePriority);
    options.IncludeWarningState = EmailPageFlag(IncludeWarningState);
    return true;
}

void TAlarmEMailPage::EnableItem(int id, bool enabled)
{
    ::EnableWindow(GetDlgItem(id), enabled ? TRUE : FALSE);
}

void TAlarmEMailPage::EnableEmailClicked()
{
    const bool enabled = EmailEnabled.IsChecked();
    // Relies on the ids from the options group to the warning-state box being one unbroken run; a
    // control numbered into that run follows the box too. The configure button is switched
    // separately.
    for (int id = IDG_EMP_OPTIONS; id <= IDX_EMP_WARNING_STATE; ++id)
        EnableItem(id, enabled);
    EnableItem(IDB_EMP_CONFIGURE, enabled);
    if (enabled)
        ApplyModeRules();
}

void TAlarmEMailPage::ApplyModeRules()
{
    if (AllPoints.IsChecked())
        ModeAllClicked();
    if (ChosenPoints.IsChecked())
        ModeChosenClicked();
    if (PriorityPoints.IsChecked())
        ModePriorityClicked();
}

void TAlarmEMailPage::ModeAllClicked()
{
    EnableItem(IDB_EMP_CHOOSE, false);
    EnableItem(IDE_EMP_THRESHOLD, false);
}

void TAlarmEMailPage::ModeChosenClicked()
{
    EnableItem(IDB_EMP_CHOOSE, true);
    EnableItem(IDE_EMP_THRESHOLD, false);
    // ApplyModeRules comes through here as well, so this call is also made when the page opens or
    // e-mail is enabled with this mode checked.
    FocusSheetOk();
}

void TAlarmEMailPage::ModePriorityClicked()
{
    EnableItem(IDB_EMP_CHOOSE, false);
    EnableItem(IDE_EMP_THRESHOLD, true);
}

void TAlarmEMailPage::ChoosePoints()
{
    // The dialog gets the setup's own list, not a copy held by the page.
    TChooseEMailAlarmPointsDlg(this, Setup->ChosenAlarmPoints).Execute();
    FocusSheetOk();
}

void TAlarmEMailPage::EditRecipients()
{
    TEMailOptionsDialog(this, Setup).Execute();
    FocusSheetOk();
}

void TAlarmEMailPage::ConfigureEmail() { DlgConfigureEMail(this, Setup).Execute(); }
