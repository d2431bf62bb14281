#pragma once
// TValidateRecipeDialog: checks a recipe file chosen by Browse against the
// project's engines and strategies (TRecipeValidator) and lists what it
// found in the Results box. A file with problems may be opened in Notepad
// and tested again once Notepad was started. The kind (download or upload)
// is chosen first; the chosen file stays open until another is chosen or
// the dialog ends.

#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/MMIDialog.h"

#include <cstdio>
#include <string>
#include <vector>

class TValidateRecipeDialog : public TMMIDialog {
  public:
    static constexpr int HelpContext = 5508;

    explicit TValidateRecipeDialog(owl::TWindow* parent);
    ~TValidateRecipeDialog() override;

    int GetHelpContextId(int) const override { return HelpContext; }
    const char* NameOf() const override { return "TValidateRecipeDialog"; }

  protected:
    void SetupWindow() override;

  private:
    void CmDownload();
    void CmUpload();
    void CmBrowse();
    void CmRetest();
    void CmEditRecipeFile();
    // Validates the open file and lists its messages in place of what the
    // Results box showed.
    void Validate();
    void CloseRecipeFile();
    // The messages in the Results box, each followed by an empty line.
    void ShowResults(const std::vector<std::string>& messages);

    owl::TEdit Results;
    owl::TRadioButton DownloadRadio;
    owl::TRadioButton UploadRadio;
    bool IsDownload = true;
    std::string RecipeFileName;
    std::FILE* RecipeFile = nullptr;

    DECLARE_RESPONSE_TABLE(TValidateRecipeDialog);
};
