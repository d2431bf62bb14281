/*
 * Fits the shared manager list dialog to application managers: a layout of control ids, an editor
 * for one manager and a factory for Find Tag. The project path is held by reference and handed to
 * each editor, so it must outlive the dialog.
 */
#include "dialogs/settings/ApplicationManagerListDialog.h"

#include "dialogs/settings/ApplicationManagerDialog.h"
#include "project/MMIProject.h"
#include "resources/dialogs/settings/ManagerListDialogsIds.h"
#include "resources/foundation/StringIds.h"

namespace {

// Filled by position, so the entries must keep the order of the layout's members.
constexpr TManagerListLayout ApplicationManagerListLayout = {
    IDD_APPLICATION_MANAGER_LIST,
    IDL_APP_MANAGERS,
    IDB_APP_MANAGER_ADD,
    IDB_APP_MANAGER_MODIFY,
    IDB_APP_MANAGER_DELETE,
    TApplicationManagerListDialog::HelpContext,
    IDS_REG_APP_POS,
};

} // namespace

TApplicationManagerListDialog::TApplicationManagerListDialog(owl::TWindow* parent,
                                                             TAppMangList& list,
                                                             const daskel::TFile& projectPath)
    : TManagerListDialogOf(parent, list, ApplicationManagerListLayout), ProjectPath(projectPath)
{}

bool TApplicationManagerListDialog::EditManager(TNamedManager& manager, int mode)
{
    // The editor is a temporary that lives until Execute returns; any result but OK answers false.
    return TApplicationManagerDialog(this, List, ManagerOf(manager), ProjectPath, mode).Execute()
        == IDOK;
}

void TApplicationManagerListDialog::RegisterWithFindTag()
{
    SetModelessFindListFactory<TAppMangList>(
        TFindListKind::ApplicationManagers,
        [](owl::TWindow* parent, TAppMangList& list) -> std::unique_ptr<TManagerListDialog> {
            // Without an open project and its file there is no path for the dialog to refer to, so
            // none is made.
            if (CurrentProject == nullptr || !CurrentProject->ProjectFile)
                return nullptr;
            return std::make_unique<TApplicationManagerListDialog>(parent, list,
                                                                   *CurrentProject->ProjectFile);
        });
}
