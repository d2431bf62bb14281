/*
 * Edits the settings of a download recipe attribute and, when a manager and its list are given,
 * the name, trigger and notification of that recipe manager too. The work is done by two helpers:
 * File for the file name and directory fields, and the optional Manager for the rest. SetupWindow
 * fills both, the command handlers pass clicks on to them and report changes, and CanClose checks
 * and stores the fields in a fixed order.
 */
#include "dialogs/recipes/DynAttrDownloadRecipeDialog.h"

#include "dynattr/DynAttrDownloadRecipe.h"
#include "recipes/RecipeManagerList.h"
#include "resources/dialogs/recipes/RecipeManagerDialogsIds.h"

namespace {

// Filled by position, so the order must follow the members of TRecipeFileIds.
constexpr TRecipeFileIds DownloadFileIds = {
    IDE_DLR_DIRECTORY,       IDB_DLR_BROWSE,    IDX_DLR_RELATIVE,         IDR_DLR_FIXED,
    IDR_DLR_PROMPT,          IDR_DLR_STRATEGY,  IDS_DLR_FIXED_NAME_LABEL, IDE_DLR_FIXED_NAME,
    IDS_DLR_EXTENSION_LABEL, IDE_DLR_EXTENSION, IDS_DLR_STRING_TAG_LABEL, IDE_DLR_STRING_TAG,
    IDB_DLR_STRING_TAG};

// All entries are strings, so two in the wrong order would still compile and show the wrong
// message.
constexpr TRecipeFileTexts DownloadFileTexts = {
    "Select Download File Directory",
    "A Directory must be specified.",
    "A File Extension must be specified",
    "File Extension must not contain a period.",
    "File Extension contains invalid character.",
    "A File Name must be specified",
    "File Name contains invalid character",
    "A Tag must be specified that identifies the string which contains the Recipe File name"};

// Also needed without a manager, when SetupWindow uses these ids to hide the controls.
constexpr TRecipeManagerIds DownloadManagerIds = {
    IDS_DLR_NAME_LABEL, IDE_DLR_NAME,         IDS_DLR_TRIGGER_LABEL,       IDE_DLR_TRIGGER,
    IDB_DLR_TRIGGER,    IDB_DLR_NOTIFICATION, IDX_DLR_NOTIFICATION_ENABLED};

TRecipeFileSettings DownloadSettings(TDynAttrDownloadRecipe& recipe)
{
    // Also matched by position; the order is that of TRecipeFileSettings.
    return {recipe.nameSource,        recipe.directory, recipe.fixedName,
            recipe.extension,         recipe.nameTag,   recipe.relativeToProject,
            recipe.relativeDirectory, recipe.recipeFile};
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrDownloadRecipeDialog, TAttributeEditorDialog)
    EV_COMMAND(IDB_DLR_BROWSE, CmBrowse),
    EV_COMMAND(IDR_DLR_FIXED, CmFileNameSource),
    EV_COMMAND(IDR_DLR_PROMPT, CmFileNameSource),
    EV_COMMAND(IDR_DLR_STRATEGY, CmFileNameSource),
    EV_COMMAND(IDB_DLR_STRING_TAG, CmBrowseTag),
    EV_COMMAND(IDB_DLR_TRIGGER, CmTrigger),
    EV_COMMAND(IDB_DLR_NOTIFICATION, CmNotification),
    EV_COMMAND(IDX_DLR_NOTIFICATION_ENABLED, CmNotificationEnabled),
    EV_COMMAND(IDX_DLR_RELATIVE, CmMakeRelative),
    EV_EN_CHANGE(IDE_DLR_NAME, CmTextChanged),
    EV_EN_CHANGE(IDE_DLR_DIRECTORY, CmTextChanged),
    EV_EN_CHANGE(IDE_DLR_FIXED_NAME, CmTextChanged),
    EV_EN_CHANGE(IDE_DLR_EXTENSION, CmTextChanged),
    EV_EN_CHANGE(IDE_DLR_TRIGGER, CmTextChanged),
    EV_EN_CHANGE(IDE_DLR_STRING_TAG, CmTextChanged),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrDownloadRecipeDialog::TDynAttrDownloadRecipeDialog(owl::TWindow* parent,
                                                           TDynAttrDownloadRecipe& recipe,
                                                           TRecipeManagerList* list,
                                                           TRecipeManager* manager)
    : TAttributeEditorDialog(
        parent, manager != nullptr ? IDD_DOWNLOAD_RECIPE_MANAGER : IDD_DOWNLOAD_RECIPE),
      File(*this, DownloadSettings(recipe), DownloadFileIds, DownloadFileTexts)
{
    // Manager exists only when both pointers are given, which is why each handler below tests it
    // before use.
    if (list != nullptr && manager != nullptr)
        Manager.emplace(*this, *manager, *list, DownloadManagerIds);
}

int TDynAttrDownloadRecipeDialog::GetHelpContextId(int) const { return HelpContext; }

void TDynAttrDownloadRecipeDialog::SetupWindow()
{
    // Filling an edit box sends EN_CHANGE, which the response table routes to CmTextChanged. The
    // flag is up during the whole fill, so that it does not count as a change by the user.
    SuppressNotices = true;
    TAttributeEditorDialog::SetupWindow();
    File.Fill();
    if (Manager)
        Manager->Fill();
    else
        TRecipeManagerFields::Hide(*this, DownloadManagerIds);
    // Runs after the fill, so that the controls follow the values just loaded.
    UpdateFileNameControls();
    SuppressNotices = false;
}

void TDynAttrDownloadRecipeDialog::UpdateFileNameControls() { File.UpdateControls(); }

// Shared by the three radio buttons for the source of the file name.
void TDynAttrDownloadRecipeDialog::CmFileNameSource()
{
    UpdateFileNameControls();
    NotifyChanged();
}

void TDynAttrDownloadRecipeDialog::CmBrowse()
{
    File.Browse();
    FocusControl(IDOK);
}

void TDynAttrDownloadRecipeDialog::CmBrowseTag()
{
    // A pick that returns false reports no change.
    if (File.PickTag())
        NotifyChanged();
}

void TDynAttrDownloadRecipeDialog::CmMakeRelative()
{
    NotifyChanged();
    File.MakeRelative();
}

void TDynAttrDownloadRecipeDialog::CmTrigger()
{
    // Without a manager the test stops here and no trigger editor opens.
    if (Manager && Manager->EditTrigger("Recipe Trigger Configuration"))
        NotifyChanged();
}

void TDynAttrDownloadRecipeDialog::CmNotification()
{
    if (Manager && Manager->EditNotification("Recipe Download Completed Notification"))
        NotifyChanged();
}

void TDynAttrDownloadRecipeDialog::CmNotificationEnabled()
{
    if (Manager)
        Manager->NotificationEnabledClicked();
}

// Each refusal returns false at once, so the steps below it do not run and the dialog stays open.
bool TDynAttrDownloadRecipeDialog::CanClose()
{
    File.StoreRelativeFlag();
    if (Manager && !Manager->StoreName(Caption))
        return false;
    // The directory is stored before Check runs.
    File.StoreDirectory();
    if (!File.Check(Caption))
        return false;
    if (Manager && !Manager->CheckTrigger(Caption))
        return false;
    // The name source and file are stored last, once the name, file and trigger checks have all
    // passed.
    File.StoreSource();
    File.StoreFile();
    return true;
}
