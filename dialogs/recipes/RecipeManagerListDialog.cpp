/*
 * Shows two list boxes, one for each kind of recipe manager, and sends their commands to the group
 * of that kind. A group runs the add, modify and delete steps and reaches the managers through its
 * TKindSide, which turns each request into the upload or download call of the one shared list. A
 * double click on a line does the same as Modify. New managers and clones belong to the caller
 * until Keep gives one to the list.
 */
#include "dialogs/recipes/RecipeManagerListDialog.h"

#include "dialogs/recipes/DynAttrDownloadRecipeDialog.h"
#include "dialogs/recipes/DynAttrUploadRecipeDialog.h"
#include "recipes/RecipeManagerList.h"
#include "resources/dialogs/recipes/RecipeManagerDialogsIds.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TRecipeManagerListDialog, TFindListDialogWindow)
    EV_LBN_SELCHANGE(IDL_RECIPE_UPLOADS, UploadSelChange),
    EV_LBN_DBLCLK(IDL_RECIPE_UPLOADS, CmUploadModify),
    EV_LBN_SELCHANGE(IDL_RECIPE_DOWNLOADS, DownloadSelChange),
    EV_LBN_DBLCLK(IDL_RECIPE_DOWNLOADS, CmDownloadModify),
    EV_COMMAND(IDB_RECIPE_UPLOAD_ADD, CmUploadAdd),
    EV_COMMAND(IDB_RECIPE_DOWNLOAD_ADD, CmDownloadAdd),
    EV_COMMAND(IDB_RECIPE_UPLOAD_DELETE, CmUploadDelete),
    EV_COMMAND(IDB_RECIPE_DOWNLOAD_DELETE, CmDownloadDelete),
    EV_COMMAND(IDB_RECIPE_UPLOAD_MODIFY, CmUploadModify),
    EV_COMMAND(IDB_RECIPE_DOWNLOAD_MODIFY, CmDownloadModify),
END_RESPONSE_TABLE;
// clang-format on

TRecipeManagerListDialog::TRecipeManagerListDialog(owl::TWindow* parent, TRecipeManagerList& list)
    : TFindListDialogWindow(parent, IDD_RECIPE_MANAGER_LIST), List(list),
      DownloadSide(*this, TRecipeManager::Download), UploadSide(*this, TRecipeManager::Upload),
      Downloads(*this,
                {IDL_RECIPE_DOWNLOADS, IDB_RECIPE_DOWNLOAD_ADD, IDB_RECIPE_DOWNLOAD_MODIFY,
                 IDB_RECIPE_DOWNLOAD_DELETE},
                DownloadSide),
      Uploads(*this,
              {IDL_RECIPE_UPLOADS, IDB_RECIPE_UPLOAD_ADD, IDB_RECIPE_UPLOAD_MODIFY,
               IDB_RECIPE_UPLOAD_DELETE},
              UploadSide)
{}

TRecipeManagerListDialog::~TRecipeManagerListDialog() = default;

// The base setup runs first, because the list boxes must have their windows before lines can be
// put in them.
void TRecipeManagerListDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    Uploads.Fill();
    Downloads.Fill();
}

void TRecipeManagerListDialog::SelectManager(const TRecipeManager& manager)
{
    SelectItem(int(manager.GetId()));
}

// Both lists are searched before anything is decided, so each selects its own match. Id 3 in both
// lists shows the downloads, id 3 among the uploads alone shows the uploads, and an id in neither
// falls back to the downloads.
void TRecipeManagerListDialog::SelectItem(int item)
{
    const bool download = Downloads.SelectId(item);
    const bool upload = Uploads.SelectId(item);
    ShowSelectionIn(download || !upload ? Downloads.GetLines() : Uploads.GetLines());
}

void TRecipeManagerListDialog::RegisterWithFindTag()
{
    // Only the factory is registered here; a dialog is built when it is called, and the caller
    // then owns it.
    SetModelessFindListFactory<TRecipeManagerList>(
        TFindListKind::RecipeManagers, [](owl::TWindow* parent, TRecipeManagerList& list) {
            return std::make_unique<TRecipeManagerListDialog>(parent, list);
        });
}

// The kinds' sides

void TRecipeManagerListDialog::TKindSide::ForEachManager(
    const std::function<void(const TNamedManager&)>& fn) const
{
    // The list takes a plain function and a user pointer, so the lambda captures nothing and gets
    // fn through that pointer.
    const auto each = [](TRecipeManager* manager, void* user) {
        (*static_cast<const std::function<void(const TNamedManager&)>*>(user))(*manager);
    };
    // The const is cast away only to fit the void pointer; the lambda puts it back before it calls
    // fn.
    void* user = const_cast<void*>(static_cast<const void*>(&fn));
    if (IsUpload())
        Dialog.List.ForEachUploadManager(each, user);
    else
        Dialog.List.ForEachDownloadManager(each, user);
}

bool TRecipeManagerListDialog::TKindSide::HasFreeSlot() const
{
    return IsUpload() ? Dialog.List.HasFreeUploadSlot() : Dialog.List.HasFreeDownloadSlot();
}

// Takes an id from the kind's own allocation. A manager that is not kept in the end should have
// its id returned through GiveBackId.
std::unique_ptr<TNamedManager> TRecipeManagerListDialog::TKindSide::NewManager()
{
    auto manager = std::make_unique<TRecipeManager>();
    manager->SetKind(Kind);
    manager->SetId(IsUpload() ? Dialog.List.AllocateUploadId() : Dialog.List.AllocateDownloadId());
    return manager;
}

// No id is passed, so which one is returned is up to the list; the call belongs to the last
// NewManager of the same kind.
void TRecipeManagerListDialog::TKindSide::GiveBackId()
{
    if (IsUpload())
        Dialog.List.ReleaseUploadId();
    else
        Dialog.List.ReleaseDownloadId();
}

// On success the list owns the manager and the caller's pointer is left empty. The release waits
// for the list's answer, so when the manager is refused the caller still owns it and it is freed
// with that pointer.
bool TRecipeManagerListDialog::TKindSide::Keep(std::unique_ptr<TNamedManager>& manager)
{
    auto* recipe = static_cast<TRecipeManager*>(manager.get());
    if ((IsUpload() ? Dialog.List.AddUpload(recipe) : Dialog.List.AddDownload(recipe)) == 0)
        return false;
    manager.release();
    return true;
}

// An unknown id gives an empty pointer. The clone lets a manager be edited while the list's own
// stays unchanged until Replace.
std::unique_ptr<TNamedManager> TRecipeManagerListDialog::TKindSide::CloneOf(int id) const
{
    const auto key = std::uint32_t(id);
    const TRecipeManager* manager =
        IsUpload() ? Dialog.List.FindUploadById(key) : Dialog.List.FindDownloadById(key);
    return std::unique_ptr<TNamedManager>(manager != nullptr ? manager->Clone() : nullptr);
}

void TRecipeManagerListDialog::TKindSide::Replace(int id, const TNamedManager& manager)
{
    // The cast holds because NewManager and CloneOf make TRecipeManager objects only. Unlike in
    // Keep, the caller goes on owning the manager.
    const auto* recipe = static_cast<const TRecipeManager*>(&manager);
    if (IsUpload())
        Dialog.List.ReplaceUploadById(std::uint32_t(id), recipe);
    else
        Dialog.List.ReplaceDownloadById(std::uint32_t(id), recipe);
}

// The kind must choose the call, as the same id can stand for both an upload and a download.
void TRecipeManagerListDialog::TKindSide::Remove(int id)
{
    if (IsUpload())
        Dialog.List.DeleteUploadById(std::uint32_t(id));
    else
        Dialog.List.DeleteDownloadById(std::uint32_t(id));
}

// The dialog gets the attribute held in the manager, and also the list, which the name check
// searches for a clash. Any result but IDOK counts as not edited.
bool TRecipeManagerListDialog::TKindSide::EditManager(TNamedManager& manager, int)
{
    auto& recipe = static_cast<TRecipeManager&>(manager);
    if (IsUpload())
        return TDynAttrUploadRecipeDialog(&Dialog, recipe.GetUploadAttr(), &Dialog.List, &recipe)
                   .Execute()
            == IDOK;
    return TDynAttrDownloadRecipeDialog(&Dialog, recipe.GetDownloadAttr(), &Dialog.List, &recipe)
               .Execute()
        == IDOK;
}
