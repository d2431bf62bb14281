#pragma once
// TApplicationManagerDialog: one application manager, a named program
// launcher of the project: its name, the program and how it starts, the
// trigger that starts it and the notification written once it has started.
// The list dialog opens it in add mode on a new manager or in modify mode
// on a clone, and keeps the manager only on OK.
//
// The sub-dialogs, the relative box, the browsers and the append tag
// buttons write into the manager at once; OK checks and stores the rest.

#include "dialogs/dynattr/LaunchFields.h"
#include "ui/MMIDialog.h"

#include <string>

namespace daskel {
class TFile;
}
class TAppMangList;
class TApplicationManager;
class TDynAttrNotification;
class TTrigger;

class TApplicationManagerDialog : public TMMIDialog {
  public:
    static constexpr int HelpContext = 147456;
    static constexpr int AddMode = 0;
    static constexpr int ModifyMode = 1;
    // The characters of a name.
    static constexpr int NameLength = 41;

    // The list is searched for names; it, the manager and the project file
    // stay the caller's.
    TApplicationManagerDialog(owl::TWindow* parent, const TAppMangList& list,
                              TApplicationManager& manager, const daskel::TFile& projectPath,
                              int mode);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TApplicationManagerDialog"; }
    // The name (not blank, no other manager's), the program, the working
    // directory and a configured trigger, in that order; the first refusal
    // keeps the dialog open.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // Null when the manager's container holds none.
    TDynAttrNotification* Notification() const;
    void ShowTrigger();
    // The enabled box is offered for a notification with a configured tag.
    void ShowNotificationState();
    bool StoreName();

    void UpdateRelativeCheckBox() { Fields.UpdateRelativeCheckBox(); }
    void CmMakeRelative() { Fields.MakeRelative(); }
    void CmBrowseDirectory();
    void CmBrowseCommand();
    void CmPickAppendTag() { Fields.PickAppendTag(); }
    void CmClearAppendTag() { Fields.ClearAppendTag(); }
    void CmLaunchOption(UINT id) { Fields.SelectLaunchOption(int(id)); }
    void CmShowOption(UINT id) { Fields.SelectShowOption(int(id)); }
    void CmTrigger();
    void CmNotification();
    void CmNotificationEnabled();

    const TAppMangList& List;
    TApplicationManager& Manager;
    TLaunchFields Fields;
    std::wstring StartingName;

    DECLARE_RESPONSE_TABLE(TApplicationManagerDialog);
};
