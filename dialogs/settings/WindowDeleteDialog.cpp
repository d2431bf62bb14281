/*
 * Lets the user pick draw windows of the current project and removes the picked ones on OK.
 * SetupWindow fills the list, CanClose asks for confirmation where needed, and DeleteWindows turns
 * the selected lines back into windows. The removal runs inside CanClose, so the dialog still
 * exists while the windows go.
 */
#include "dialogs/settings/WindowDeleteDialog.h"

#include "editor/ConDrawWindow.h"
#include "editor/WindowRemoval.h"
#include "foundation/ui/MessageBox.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "resources/dialogs/settings/WindowSelectionDialogsIds.h"

#include <vector>

namespace {

constexpr int DeleteWindowsHelp = 5509;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TWindowDeleteDialog, TMMIDialog)
    EV_COMMAND(IDB_WINDOW_DELETE_SELECT_ALL, CmSelectAll),
END_RESPONSE_TABLE;
// clang-format on

TWindowDeleteDialog::TWindowDeleteDialog(owl::TWindow* parent)
    : TMMIDialog(parent, IDD_WINDOW_DELETE)
{}

int TWindowDeleteDialog::GetHelpContextId(int) const { return DeleteWindowsHelp; }

void TWindowDeleteDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    List.Attach(GetDlgItem(IDL_WINDOW_DELETE));
    if (CurrentProject != nullptr)
        List.Fill(*CurrentProject->Drawings);
}

// The button's own caption tells which of the two it does next.
void TWindowDeleteDialog::CmSelectAll()
{
    const HWND button = GetDlgItem(IDB_WINDOW_DELETE_SELECT_ALL);
    char caption[16] = "";
    GetWindowTextA(button, caption, sizeof caption);
    // Only the first letter decides: "Select All" begins with S and selects, "Clear All" begins
    // with C and deselects.
    const bool select = caption[0] == 'S';
    List.SelectAll(select);
    SetWindowTextA(button, select ? "Clear All" : "Select All");
}

bool TWindowDeleteDialog::CanClose()
{
    // With no line or one line selected the question is skipped.
    if (List.GetSelCount() > 1
        && ShowMessageBox(Handle,
                          "Deleting more than one window at a time cannot be undone.\n\n"
                          "Do you want to continue?",
                          "This action cannot be undone", MB_YESNO)
            != IDYES)
        return false;
    DeleteWindows();
    return true;
}

// Only the configurator's windows leave a project; a line whose window is
// gone is passed over.
void TWindowDeleteDialog::DeleteWindows()
{
    if (CurrentProject == nullptr)
        return;
    TSubDrawings chosen;
    List.AppendChosen(*CurrentProject->Drawings, chosen);
    // The windows are gathered in full before the first one goes, so the removal cannot disturb
    // the walk over the choice.
    std::vector<TConDrawWindow*> doomed;
    for (int index = 0; index < chosen.Count(); ++index)
        if (auto* window = dynamic_cast<TConDrawWindow*>(chosen.At(index)))
            doomed.push_back(window);
    // An OK with nothing to delete stops here and still closes the dialog.
    if (!doomed.empty())
        DeleteDrawWindows(doomed);
}
