#pragma once
// TDynAttrUploadRecipeDialog: the settings of one recipe upload, which
// reads values from the control engine as a format file lists them and
// writes them into a destination file. Each file has a folder (absolute, or
// kept relative to the project folder) and a name source (a fixed name with
// an extension, a name the operator types, or a string tag of the
// strategy).
//
// The two modes are the download dialog's (TDynAttrDownloadRecipeDialog):
// the Upload Recipe attribute of a screen object ("Dynamic Attribute -
// Upload Recipe"), or an upload manager ("Upload Recipe Manager") with its
// name, start trigger and completion notification. Callers hand in copies.

#include "dialogs/dynattr/AttributeEditorDialog.h"
#include "dialogs/recipes/RecipeFileFields.h"
#include "dialogs/recipes/RecipeManagerFields.h"

#include <optional>

class TDynAttrUploadRecipe;
class TRecipeManager;
class TRecipeManagerList;

class TDynAttrUploadRecipeDialog : public TAttributeEditorDialog {
  public:
    static constexpr int HelpContext = 135169;
    // The title of every refusal, in both modes.
    static constexpr const char* Caption = "Upload Recipe Manager";

    // Manager mode when both a list and a manager are given; all stay the
    // caller's.
    TDynAttrUploadRecipeDialog(owl::TWindow* parent, TDynAttrUploadRecipe& recipe,
                               TRecipeManagerList* list = nullptr,
                               TRecipeManager* manager = nullptr);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrUploadRecipeDialog"; }
    // Stores and checks in a fixed order, the format file before the
    // destination file; the first refusal keeps the dialog open with what
    // was stored before it.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    void UpdateFileNameControls();
    void BrowseDirectory(TRecipeFileFields& file);
    void CmBrowseFormat() { BrowseDirectory(Format); }
    void CmBrowseDestination() { BrowseDirectory(Destination); }
    void CmBrowseFormatTag() { Format.PickTag(); }
    void CmBrowseDestinationTag() { Destination.PickTag(); }
    void CmMakeFormatRelative() { Format.MakeRelative(); }
    void CmMakeDestinationRelative() { Destination.MakeRelative(); }
    void CmTrigger();
    void CmNotification();
    void CmNotificationEnabled();
    void CmTextChanged() { NotifyChanged(); }

    TRecipeFileFields Format;
    TRecipeFileFields Destination;
    std::optional<TRecipeManagerFields> Manager;

    DECLARE_RESPONSE_TABLE(TDynAttrUploadRecipeDialog);
};
