#pragma once
// TDynAttrApplicationDialog: the editor of a Launch Application attribute:
// the command line, the working directory (absolute, or kept relative to
// the project folder), the string tag whose value is appended to the
// command line, whether several instances may run, and how the started
// program's window shows.
//
// The relative box and the two browse buttons change the attribute's
// directory at once (the opener's copy, dropped on Cancel); OK stores the
// rest.

#include "dialogs/dynattr/AttributeEditorDialog.h"
#include "dialogs/dynattr/LaunchFields.h"

namespace daskel {
class TFile;
}
class TDynAttrApplication;

class TDynAttrApplicationDialog : public TAttributeEditorDialog {
  public:
    static constexpr int HelpContext = 146432;

    // The project path's folder is the project folder.
    TDynAttrApplicationDialog(owl::TWindow* parent, TDynAttrApplication& attr,
                              const daskel::TFile& projectPath);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrApplicationDialog"; }
    // Refuses a command line and append tag both blank (balloon), and asks
    // when the tag's value would follow the command line without a blank.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    void CmDirectoryChanged();
    void CmMakeRelative();
    void CmBrowseDirectory();
    void CmBrowseCommand();
    void CmPickAppendTag();
    void CmClearAppendTag();
    void CmLaunchOption(UINT id);
    void CmShowOption(UINT id);
    void CmTextChanged() { NotifyChanged(); }

    TLaunchFields Fields;

    DECLARE_RESPONSE_TABLE(TDynAttrApplicationDialog);
};
