#pragma once
// TLoginUserSaveOptionsDlg: whether the runtime users are kept in an external
// user file besides the project, and in a copy of that file, and the two
// paths, chosen with save-file dialogs. The paths start as the project's and
// stay the dialog's: the caller reads them after OK. OK also sets the runtime
// options' two flags. The dialog has no help topic of its own.

#include "foundation/text/VantikString.h"
#include "owl/Button.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/MMIDialog.h"

class TRunTimeSetup;

class TLoginUserSaveOptionsDlg : public TMMIDialog {
  public:
    TLoginUserSaveOptionsDlg(owl::TWindow* parent, TRunTimeSetup& setup);

    // The choices OK took; both false before OK.
    bool IsExternal() const { return External; }
    bool IsCopy() const { return Copy; }
    const char* GetExternalFile() const { return ExternalPath.GetText(); }
    const char* GetCopyFile() const { return CopyPath.GetText(); }

    // Refuses a chosen option without its path with a balloon at its
    // Browse... button; else stores the choices here and in the runtime
    // options.
    bool CanClose() override;
    const char* NameOf() const override { return "TLoginUserSaveOptionsDlg"; }

  protected:
    void SetupWindow() override;

  private:
    // The copy's check box, Browse... and path field enabled or disabled.
    void EnableCopyControls(bool enable);
    // Browse... follows "External File"; clearing it clears "Copy To", and
    // setting it with an external path sets "Copy To".
    void ApplyExternalRule();
    // A save-file dialog under the title; a chosen file becomes the path
    // and is shown in the field. False when the path is still empty.
    bool BrowseFor(TVantikString& path, owl::TEdit& field, const char* title);
    // Refuses with a balloon at the button, which takes the focus.
    void RefuseAt(owl::TButton& button, const char* text);

    void CmExternalClicked();
    void CmBrowseExternal();
    void CmBrowseCopy();

    TRunTimeSetup& Setup;
    TVantikString ExternalPath;
    TVantikString CopyPath;
    bool External = false;
    bool Copy = false;
    owl::TCheckBox ExternalCheck;
    owl::TButton ExternalBrowse;
    owl::TEdit ExternalField;
    owl::TCheckBox CopyCheck;
    owl::TButton CopyBrowse;
    owl::TEdit CopyField;

    DECLARE_RESPONSE_TABLE(TLoginUserSaveOptionsDlg);
};
