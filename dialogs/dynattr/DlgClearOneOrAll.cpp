/*
 * Turns two radio buttons into a choice code that the caller reads after the dialog has closed.
 */
#include "dialogs/dynattr/DlgClearOneOrAll.h"

#include "resources/dialogs/dynattr/DlgClearOneOrAllIds.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(DlgClearOneOrAll, TMMIDialog)
    EV_COMMAND(IDR_CLEAR_SELECTED_ONLY, CmSelectedOnly),
    EV_COMMAND(IDR_CLEAR_ALL, CmAll),
    EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;
// clang-format on

DlgClearOneOrAll::DlgClearOneOrAll(owl::TWindow* parent)
    : TMMIDialog(parent, IDD_CLEAR_ONE_OR_ALL), SelectedOnly(this, IDR_CLEAR_SELECTED_ONLY),
      All(this, IDR_CLEAR_ALL)
{}

void DlgClearOneOrAll::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SelectedOnly.Check();
}

bool DlgClearOneOrAll::CanClose()
{
    // Reads the button anew, so accepting without a click gives ClearSelected, the button
    // SetupWindow checks.
    Choice = SelectedOnly.IsChecked() ? ClearSelected : ClearAll;
    return true;
}

void DlgClearOneOrAll::CmCancel()
{
    Choice = Cancelled;
    TMMIDialog::CmCancel();
}
