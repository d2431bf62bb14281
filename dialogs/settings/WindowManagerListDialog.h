#pragma once
// TWindowManagerListDialog: "Window Managers", the project's window managers
// (see TManagerListDialog), each added or changed in
// TWindowManagerConfigDialog.

#include "dialogs/settings/ManagerListDialog.h"
#include "project/WindowManager.h"

class TDrawings;

class TWindowManagerListDialog : public TManagerListDialogOf<TWindowManagerList, TWindowManager> {
  public:
    static constexpr int HelpContext = 83969;

    // The list and the windows stay the caller's; the windows are those the
    // managers' actions may name.
    TWindowManagerListDialog(owl::TWindow* parent, TWindowManagerList& list,
                             const TDrawings& windows);

    const char* NameOf() const override { return "TWindowManagerListDialog"; }
    void SelectManager(const TWindowManager& manager) { SelectManagerId(int(manager.GetId())); }

    // Find Tag's highlight mode opens the dialog modeless on its clone of the
    // project's list, with the open project's windows.
    static void RegisterWithFindTag();

  private:
    bool EditManager(TNamedManager& manager, int mode) override;

    const TDrawings& Windows;
};
