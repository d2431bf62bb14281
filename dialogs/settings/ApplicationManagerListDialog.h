#pragma once
// TApplicationManagerListDialog: "Application Managers", the project's
// program launchers (see TManagerListDialog), each added or changed in
// TApplicationManagerDialog.

#include "dialogs/settings/ManagerListDialog.h"
#include "project/ApplicationManager.h"

namespace daskel {
class TFile;
}

class TApplicationManagerListDialog
    : public TManagerListDialogOf<TAppMangList, TApplicationManager> {
  public:
    static constexpr int HelpContext = 148480;

    // The list and the project's path stay the caller's; the path is where
    // the managers' programs and folders are found relative to.
    TApplicationManagerListDialog(owl::TWindow* parent, TAppMangList& list,
                                  const daskel::TFile& projectPath);

    const char* NameOf() const override { return "TApplicationManagerListDialog"; }
    void SelectManager(const TApplicationManager& manager)
    {
        SelectManagerId(int(manager.GetId()));
    }

    // Find Tag's highlight mode opens the dialog modeless on its clone of the
    // project's list, with the open project's path.
    static void RegisterWithFindTag();

  private:
    bool EditManager(TNamedManager& manager, int mode) override;

    const daskel::TFile& ProjectPath;
};
