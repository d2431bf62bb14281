/*
 * Turns the two counts and the mode into texts and button states before the dialog shows, and the
 * checked button into a target id once the base agrees to close.
 */
#include "dialogs/security/PasteSecurityDialog.h"

#include "resources/dialogs/security/PasteSecurityDialogIds.h"

TPasteSecurityDialog::TPasteSecurityDialog(owl::TWindow* parent, int selectionCount,
                                           int windowCount, TMode mode)
    : TMMIDialog(parent, IDD_PASTE_SECURITY), SelectionCount(selectionCount),
      WindowCount(windowCount), Mode(mode), Group(this, IDG_PASTE_SECURITY_TARGET),
      Chosen(this, IDR_PASTE_SECURITY_CHOSEN), ThisWindow(this, IDR_PASTE_SECURITY_THIS_WINDOW),
      AllWindows(this, IDR_PASTE_SECURITY_ALL_WINDOWS)
{
    if (Mode == Merge)
        SetCaption("Merge Security Attributes");
}

void TPasteSecurityDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    if (Mode == Merge)
        Group.SetText("Merge Attributes To:");
    // With no graphics selected and 3 windows, this window is checked, the chosen button is greyed
    // and all windows is offered.
    const bool chosen = SelectionCount != 0;
    (chosen ? Chosen : ThisWindow).Check();
    EnableWindow(Chosen.GetHandle(), chosen ? TRUE : FALSE);
    EnableWindow(AllWindows.GetHandle(), WindowCount > 1 ? TRUE : FALSE);
}

bool TPasteSecurityDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    // Whatever is neither of the first two counts as all windows, so an accepted close leaves one
    // of the three ids.
    if (Chosen.IsChecked())
        Target = IDR_PASTE_SECURITY_CHOSEN;
    else if (ThisWindow.IsChecked())
        Target = IDR_PASTE_SECURITY_THIS_WINDOW;
    else
        Target = IDR_PASTE_SECURITY_ALL_WINDOWS;
    return true;
}

int TPasteSecurityDialog::GetHelpContextId(int) const { return 0; }
