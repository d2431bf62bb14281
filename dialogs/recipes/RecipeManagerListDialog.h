#pragma once
// TRecipeManagerListDialog: "Recipe Managers", the project's download and
// upload recipe managers in two lists, each with its Add, Modify and Delete
// (TManagerListGroup); a manager is edited in the download or upload recipe
// dialog of its kind. Every change goes into the list at once, which the
// caller hands in as a copy and installs or drops.
//
// Run modally from the Configure menu, or modeless by Find Tag on a clone of
// the project's list.

#include "dialogs/settings/ManagerListGroup.h"
#include "dialogs/tags/FindListDialogWindow.h"
#include "recipes/RecipeManager.h"

class TRecipeManagerList;

class TRecipeManagerListDialog : public TFindListDialogWindow {
  public:
    static constexpr int HelpContext = 168960;

    // The list stays the caller's.
    TRecipeManagerListDialog(owl::TWindow* parent, TRecipeManagerList& list);
    ~TRecipeManagerListDialog() override;

    int GetHelpContextId(int) const override { return HelpContext; }
    const char* NameOf() const override { return "TRecipeManagerListDialog"; }
    // Closing is never refused: the manager dialogs checked every change.
    bool CanClose() override { return true; }

    // In both lists, whatever the manager's kind, the first line holding
    // its id is selected.
    void SelectManager(const TRecipeManager& manager);
    // Find Tag's view of the modeless dialog: item is a manager's id.
    void SelectItem(int item) override;

    // Find Tag's highlight mode opens the dialog modeless on its clone of
    // the project's list.
    static void RegisterWithFindTag();

  protected:
    void SetupWindow() override;

  private:
    // One kind's side of the list.
    class TKindSide : public TManagerListSide {
      public:
        TKindSide(TRecipeManagerListDialog& dialog, TRecipeManager::TKind kind)
            : Dialog(dialog), Kind(kind)
        {}

        void ForEachManager(const std::function<void(const TNamedManager&)>& fn) const override;
        bool HasFreeSlot() const override;
        std::unique_ptr<TNamedManager> NewManager() override;
        void GiveBackId() override;
        bool Keep(std::unique_ptr<TNamedManager>& manager) override;
        std::unique_ptr<TNamedManager> CloneOf(int id) const override;
        void Replace(int id, const TNamedManager& manager) override;
        void Remove(int id) override;
        bool EditManager(TNamedManager& manager, int mode) override;

      private:
        bool IsUpload() const { return Kind == TRecipeManager::Upload; }

        TRecipeManagerListDialog& Dialog;
        TRecipeManager::TKind Kind;
    };

    void DownloadSelChange() { Downloads.SelectionChanged(); }
    void CmDownloadAdd() { Downloads.Add(); }
    void CmDownloadModify() { Downloads.Modify(); }
    void CmDownloadDelete() { Downloads.Delete(); }
    void UploadSelChange() { Uploads.SelectionChanged(); }
    void CmUploadAdd() { Uploads.Add(); }
    void CmUploadModify() { Uploads.Modify(); }
    void CmUploadDelete() { Uploads.Delete(); }

    TRecipeManagerList& List;
    TKindSide DownloadSide;
    TKindSide UploadSide;
    TManagerListGroup Downloads;
    TManagerListGroup Uploads;

    DECLARE_RESPONSE_TABLE(TRecipeManagerListDialog);
};
