#pragma once
// TDynAttrDownloadRecipeDialog: the settings of one recipe download: the
// recipe file's folder (absolute, or kept relative to the project folder)
// and where its name comes from (a fixed name with an extension, a name the
// operator types, or a string tag of the strategy).
//
// Two modes. Given only the attribute, it edits a screen object's Download
// Recipe attribute ("Dynamic Attribute - Download Recipe"), modal or as a
// page of the graphic's attributes dialog. Given a download manager and its
// list too, it edits the manager ("Download Recipe Manager"): its name,
// start trigger and completion notification besides the file.
//
// The dialog never copies what it edits: the trigger, the notification, the
// tag and a browsed folder are written at once, the rest at OK, so callers
// hand in copies and drop them on Cancel.

#include "dialogs/dynattr/AttributeEditorDialog.h"
#include "dialogs/recipes/RecipeFileFields.h"
#include "dialogs/recipes/RecipeManagerFields.h"

#include <optional>

class TDynAttrDownloadRecipe;
class TRecipeManager;
class TRecipeManagerList;

class TDynAttrDownloadRecipeDialog : public TAttributeEditorDialog {
  public:
    static constexpr int HelpContext = 136193;
    // The title of every refusal, in both modes.
    static constexpr const char* Caption = "Download Recipe Manager";

    // Manager mode when both a list and a manager are given; all stay the
    // caller's.
    TDynAttrDownloadRecipeDialog(owl::TWindow* parent, TDynAttrDownloadRecipe& recipe,
                                 TRecipeManagerList* list = nullptr,
                                 TRecipeManager* manager = nullptr);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrDownloadRecipeDialog"; }
    // Stores and checks in a fixed order; the first refusal keeps the
    // dialog open with what was stored before it.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    void UpdateFileNameControls();
    void CmFileNameSource();
    void CmBrowse();
    void CmBrowseTag();
    void CmMakeRelative();
    void CmTrigger();
    void CmNotification();
    void CmNotificationEnabled();
    void CmTextChanged() { NotifyChanged(); }

    TRecipeFileFields File;
    std::optional<TRecipeManagerFields> Manager;

    DECLARE_RESPONSE_TABLE(TDynAttrDownloadRecipeDialog);
};
