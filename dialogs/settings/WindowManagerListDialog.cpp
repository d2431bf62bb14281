/*
 * Fits the generic manager list dialog to window managers. The layout names the controls,
 * EditManager opens the configuration dialog for one entry, and RegisterWithFindTag hands over a
 * factory that builds the same dialog on a list given to it.
 */
#include "dialogs/settings/WindowManagerListDialog.h"

#include "dialogs/settings/WindowManagerConfigDialog.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "resources/dialogs/settings/ManagerListDialogsIds.h"
#include "resources/foundation/StringIds.h"

namespace {

constexpr TManagerListLayout WindowManagerListLayout = {
    IDD_WINDOW_MANAGER_LIST,   IDL_WINDOW_MANAGERS,       IDB_WINDOW_MANAGER_ADD,
    IDB_WINDOW_MANAGER_MODIFY, IDB_WINDOW_MANAGER_DELETE, TWindowManagerListDialog::HelpContext,
    IDS_REG_WIN_STATE_POS,
};

} // namespace

TWindowManagerListDialog::TWindowManagerListDialog(owl::TWindow* parent, TWindowManagerList& list,
                                                   const TDrawings& windows)
    : TManagerListDialogOf(parent, list, WindowManagerListLayout), Windows(windows)
{}

bool TWindowManagerListDialog::EditManager(TNamedManager& manager, int mode)
{
    // The configuration dialog writes into the manager it is given, the name even at a refused OK,
    // so a false result can leave that manager changed.
    return TWindowManagerConfigDialog(this, List, ManagerOf(manager), Windows, mode).Execute()
        == IDOK;
}

void TWindowManagerListDialog::RegisterWithFindTag()
{
    SetModelessFindListFactory<TWindowManagerList>(
        TFindListKind::WindowManagers,
        [](owl::TWindow* parent, TWindowManagerList& list) -> std::unique_ptr<TManagerListDialog> {
            // The dialog keeps a reference to the drawings, so without a project or its drawings
            // there is nothing to build it on.
            if (CurrentProject == nullptr || !CurrentProject->Drawings)
                return nullptr;
            return std::make_unique<TWindowManagerListDialog>(parent, list,
                                                              *CurrentProject->Drawings);
        });
}
