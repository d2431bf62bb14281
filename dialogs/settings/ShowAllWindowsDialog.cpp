/*
 * Lets the user choose any number of windows from a caller's set and adds them to another set.
 * SetupWindow fills the list once its control exists, and the two selection buttons change only
 * what is selected there. The result set is touched in CanClose alone, after the check that
 * something is selected, so a refused OK leaves it unchanged.
 */
#include "dialogs/settings/ShowAllWindowsDialog.h"

#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "project/Drawings.h"
#include "resources/dialogs/settings/ShowAllWindowsDialogIds.h"

namespace {

constexpr int SelectWindowHelp = 3002;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TShowAllWindowsDialog, TMMIDialog)
    EV_COMMAND(IDB_ALL_WINDOWS_SELECT_ALL, CmSelectAll),
    EV_COMMAND(IDB_ALL_WINDOWS_CLEAR_ALL, CmClearAll),
END_RESPONSE_TABLE;
// clang-format on

TShowAllWindowsDialog::TShowAllWindowsDialog(owl::TWindow* parent, const TDrawings* windows,
                                             TSubDrawings* result)
    : TMMIDialog(parent, IDD_SHOW_ALL_WINDOWS), Windows(windows), Result(result)
{}

int TShowAllWindowsDialog::GetHelpContextId(int) const { return SelectWindowHelp; }

void TShowAllWindowsDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    List.Attach(GetDlgItem(IDL_ALL_WINDOWS));
    if (Windows != nullptr)
        List.Fill(*Windows);
    // This also covers a null Windows, as the list was then never filled; Cancel stays enabled.
    if (List.GetCount() == 0)
        for (const int id : {int(IDOK), IDB_ALL_WINDOWS_SELECT_ALL, IDB_ALL_WINDOWS_CLEAR_ALL})
            EnableWindow(GetDlgItem(id), FALSE);
    // Comes after Fill, since the lines must be there to be selected.
    if (SelectAllFirst)
        List.SelectAll(true);
}

// The balloon points at Cancel, the way out when nothing is wanted.
bool TShowAllWindowsDialog::CanClose()
{
    if (List.GetSelCount() == 0) {
        CXBalloonMsg::Show("Select Window", "Please select one or more windows or press CANCEL",
                           GetDlgItem(IDCANCEL), Handle, owl::TModule::Program(), TTI_ERROR);
        FocusControl(IDL_ALL_WINDOWS);
        return false;
    }
    // Without a result set, OK still closes the dialog but stores nothing.
    if (Windows != nullptr && Result != nullptr)
        List.AppendChosen(*Windows, *Result);
    return true;
}

void TShowAllWindowsDialog::CmSelectAll() { List.SelectAll(true); }

void TShowAllWindowsDialog::CmClearAll() { List.SelectAll(false); }
