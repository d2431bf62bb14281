#pragma once
// TShowProjectPathDialog: the open project's folder, and "Open Folder",
// which opens it in the shell's folder browser and leaves the dialog open.
// OK, Esc and the close box close the dialog. A folder too long for the
// label widens the label to the text and the dialog to the left, its right
// edge kept, so that the whole folder shows; as far as the monitor's work
// area allows: the dialog stays inside it, the folder's start shown.

#include "owl/Static.h"
#include "ui/MMIDialog.h"

#include <string>

class TShowProjectPathDialog : public TMMIDialog {
  public:
    // folder: the project's folder, without a closing backslash.
    TShowProjectPathDialog(owl::TWindow* parent, std::string folder);

    // The dialog has no help topic.
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TShowProjectPathDialog"; }

  protected:
    void SetupWindow() override;

  private:
    // The label as wide as the folder's text when it is narrower.
    void FitLabelToFolder();
    void CmOpenFolder();

    std::string Folder;
    owl::TStatic FolderLabel;

    DECLARE_RESPONSE_TABLE(TShowProjectPathDialog);
};
