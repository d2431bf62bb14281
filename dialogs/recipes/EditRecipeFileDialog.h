#pragma once
// TEditRecipeFileDialog: the recipe file to edit (chosen by Browse; a new
// name may be typed there) and whether it is a download recipe or an upload
// format file, before the recipe editor opens it. OK needs a kind.

#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/MMIDialog.h"

#include <string>

class TEditRecipeFileDialog : public TMMIDialog {
  public:
    static constexpr int HelpContext = 5511;

    explicit TEditRecipeFileDialog(owl::TWindow* parent);

    int GetHelpContextId(int) const override { return HelpContext; }
    bool CanClose() override;
    const char* NameOf() const override { return "TEditRecipeFileDialog"; }

    // After OK: the path (empty when none was chosen) and the kind.
    const std::string& GetPath() const { return Path; }
    bool IsDownload() const { return Download; }

  private:
    void CmBrowse();

    owl::TRadioButton DownloadRadio;
    owl::TRadioButton UploadRadio;
    owl::TEdit FileEdit;
    bool Download = true;
    std::string Path;

    DECLARE_RESPONSE_TABLE(TEditRecipeFileDialog);
};
