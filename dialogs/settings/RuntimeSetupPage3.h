#pragma once
// The "Security" page of the runtime setup sheet: the runtime's security
// and event-log options, the global operator permissions, the runtime users
// and groups, the password that guards adding and modifying users, and the
// runtime operator log.
//
// Some of its steps act on the project at once rather than on the copy:
// "Users..." sets the members of the reserved group, "Groups..." edits the
// groups (Cancel removes the groups it added), "Log To..." sets the operator
// log's file, and applying the page writes the log header to the project
// INI file. Users the runtime changed are read from its file beside the
// project; the sheet's caller deletes that file once it has installed the
// copy that holds them.

#include "owl/Button.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "owl/PropertySheet.h"

#include <string>

class TRunTimeSetup;

class TRuntimeSetupPage3 : public owl::TPropertyPage {
  public:
    // The copy stays the sheet's caller's.
    TRuntimeSetupPage3(owl::TPropertySheet* sheet, TRunTimeSetup* copy);

    // Writes the options back and the header line to the project INI file
    // (made first when it is missing; a failed write is told with the
    // system's reason); always accepts.
    bool CanClose() override;
    // "Users..." ended with OK on the users of the runtime's file.
    bool TookRuntimeModifiedUsers() const { return TookModifiedUsers; }

  protected:
    void SetupWindow() override;
    void Help() override;

  private:
    void UpdateControlStates();
    // The project INI file, as a save may be redirecting it.
    std::string IniFile() const;
    void WriteHeader(const std::wstring& header);
    void CmPreventUserExit();
    void CmPermissions();
    void CmUsers();
    void CmGroups();
    void CmUserPassword();
    void CmLogTo();

    TRunTimeSetup& Copy;
    owl::TCheckBox PreventExit;
    owl::TCheckBox HideMenu;
    owl::TCheckBox ClearSend;
    owl::TCheckBox PreventDisabling;
    owl::TRadioButton StartEnabled;
    owl::TRadioButton StartHidden;
    owl::TCheckBox ApplyToAll;
    owl::TCheckBox NoSecurityDialog;
    owl::TCheckBox InitialLogin;
    owl::TCheckBox Logging;
    owl::TEdit Header;
    owl::TEdit LogFile;
    owl::TButton LogTo;
    owl::TCheckBox Encrypt;
    bool TookModifiedUsers = false;

    DECLARE_RESPONSE_TABLE(TRuntimeSetupPage3);
};
