/*
 * Binds one upload recipe to its controls through helper objects: a field group for the format
 * file, a second of the same class for the destination file, and an optional third for the
 * manager. The tables below tell the shared classes which controls and messages are theirs.
 * SetupWindow fills the groups, the response table passes clicks and edits on to them, and
 * CanClose runs their store and check steps interleaved, so the order of its lines decides what a
 * refusal leaves behind.
 */
#include "dialogs/recipes/DynAttrUploadRecipeDialog.h"

#include "dynattr/DynAttrUploadRecipe.h"
#include "recipes/RecipeManagerList.h"
#include "resources/dialogs/recipes/RecipeManagerDialogsIds.h"

namespace {

// Entries are matched to the members by position: folder edit and Browse button, relative box, the
// three name source buttons, then the label and edit pairs for fixed name, extension and tag, and
// last the tag's button. Two swapped ids would still compile but drive the wrong controls.
constexpr TRecipeFileIds FormatFileIds = {
    IDE_ULR_FORMAT_DIRECTORY,        IDB_ULR_FORMAT_BROWSE,
    IDX_ULR_FORMAT_RELATIVE,         IDR_ULR_FORMAT_FIXED,
    IDR_ULR_FORMAT_PROMPT,           IDR_ULR_FORMAT_STRATEGY,
    IDS_ULR_FORMAT_FIXED_NAME_LABEL, IDE_ULR_FORMAT_FIXED_NAME,
    IDS_ULR_FORMAT_EXTENSION_LABEL,  IDE_ULR_FORMAT_EXTENSION,
    IDS_ULR_FORMAT_STRING_TAG_LABEL, IDE_ULR_FORMAT_STRING_TAG,
    IDB_ULR_FORMAT_STRING_TAG};

// Keeps the order of FormatFileIds, since the same field class reads both tables.
constexpr TRecipeFileIds DestinationFileIds = {
    IDE_ULR_DEST_DIRECTORY,        IDB_ULR_DEST_BROWSE,
    IDX_ULR_DEST_RELATIVE,         IDR_ULR_DEST_FIXED,
    IDR_ULR_DEST_PROMPT,           IDR_ULR_DEST_STRATEGY,
    IDS_ULR_DEST_FIXED_NAME_LABEL, IDE_ULR_DEST_FIXED_NAME,
    IDS_ULR_DEST_EXTENSION_LABEL,  IDE_ULR_DEST_EXTENSION,
    IDS_ULR_DEST_STRING_TAG_LABEL, IDE_ULR_DEST_STRING_TAG,
    IDB_ULR_DEST_STRING_TAG};

// Also positional: the folder browser's title comes first, then the refusals for folder, extension
// (missing, period, invalid character), name (missing, invalid character) and tag.
constexpr TRecipeFileTexts FormatFileTexts = {
    "Select Format File Directory",
    "A Directory must be specified.",
    "A File Extension must be specified",
    "File Extension must not contain a period.",
    "File Extension contains invalid character.",
    "A File Name must be specified",
    "File Name contains invalid character.",
    "A Tag must be specified that identifies the string which contains the Format File name."};

// The destination's texts end without a period, and its tag names the
// Tolvin string.
constexpr TRecipeFileTexts DestinationFileTexts = {
    "Select Destination File Directory",
    "A Directory must be specified",
    "A File Extension must be specified",
    "File Extension must not contain a period",
    "File Extension contains invalid character",
    "A File Name must be specified",
    "File Name contains invalid character",
    "A Tag must be specified that identifies the Tolvin string which contains the Destination "
    "File name"};

// Used twice: to bind the manager's fields, and to hide the same controls when there is no manager
// to edit.
constexpr TRecipeManagerIds UploadManagerIds = {
    IDS_ULR_NAME_LABEL, IDE_ULR_NAME,         IDS_ULR_TRIGGER_LABEL,       IDE_ULR_TRIGGER,
    IDB_ULR_TRIGGER,    IDB_ULR_NOTIFICATION, IDX_ULR_NOTIFICATION_ENABLED};

// Maps the format half of the recipe onto the settings type both groups share; the order here must
// follow that type's members, just as in DestinationSettings.
TRecipeFileSettings FormatSettings(TDynAttrUploadRecipe& recipe)
{
    return {recipe.formatNameSource,        recipe.formatDirectory, recipe.formatFixedName,
            recipe.formatExtension,         recipe.formatNameTag,   recipe.formatRelativeToProject,
            recipe.formatRelativeDirectory, recipe.formatFile};
}

TRecipeFileSettings DestinationSettings(TDynAttrUploadRecipe& recipe)
{
    return {recipe.destNameSource,        recipe.destDirectory, recipe.destFixedName,
            recipe.destExtension,         recipe.destNameTag,   recipe.destRelativeToProject,
            recipe.destRelativeDirectory, recipe.destFile};
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrUploadRecipeDialog, TAttributeEditorDialog)
    EV_COMMAND(IDR_ULR_FORMAT_FIXED, UpdateFileNameControls),
    EV_COMMAND(IDR_ULR_FORMAT_PROMPT, UpdateFileNameControls),
    EV_COMMAND(IDR_ULR_FORMAT_STRATEGY, UpdateFileNameControls),
    EV_COMMAND(IDR_ULR_DEST_FIXED, UpdateFileNameControls),
    EV_COMMAND(IDR_ULR_DEST_PROMPT, UpdateFileNameControls),
    EV_COMMAND(IDR_ULR_DEST_STRATEGY, UpdateFileNameControls),
    EV_COMMAND(IDB_ULR_FORMAT_BROWSE, CmBrowseFormat),
    EV_COMMAND(IDB_ULR_DEST_BROWSE, CmBrowseDestination),
    EV_COMMAND(IDB_ULR_FORMAT_STRING_TAG, CmBrowseFormatTag),
    EV_COMMAND(IDB_ULR_DEST_STRING_TAG, CmBrowseDestinationTag),
    EV_COMMAND(IDB_ULR_TRIGGER, CmTrigger),
    EV_COMMAND(IDB_ULR_NOTIFICATION, CmNotification),
    EV_COMMAND(IDX_ULR_NOTIFICATION_ENABLED, CmNotificationEnabled),
    EV_COMMAND(IDX_ULR_FORMAT_RELATIVE, CmMakeFormatRelative),
    EV_COMMAND(IDX_ULR_DEST_RELATIVE, CmMakeDestinationRelative),
    EV_EN_CHANGE(IDE_ULR_NAME, CmTextChanged),
    EV_EN_CHANGE(IDE_ULR_FORMAT_DIRECTORY, CmTextChanged),
    EV_EN_CHANGE(IDE_ULR_FORMAT_FIXED_NAME, CmTextChanged),
    EV_EN_CHANGE(IDE_ULR_FORMAT_EXTENSION, CmTextChanged),
    EV_EN_CHANGE(IDE_ULR_FORMAT_STRING_TAG, CmTextChanged),
    EV_EN_CHANGE(IDE_ULR_DEST_DIRECTORY, CmTextChanged),
    EV_EN_CHANGE(IDE_ULR_DEST_FIXED_NAME, CmTextChanged),
    EV_EN_CHANGE(IDE_ULR_DEST_EXTENSION, CmTextChanged),
    EV_EN_CHANGE(IDE_ULR_DEST_STRING_TAG, CmTextChanged),
    EV_EN_CHANGE(IDE_ULR_TRIGGER, CmTextChanged),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrUploadRecipeDialog::TDynAttrUploadRecipeDialog(owl::TWindow* parent,
                                                       TDynAttrUploadRecipe& recipe,
                                                       TRecipeManagerList* list,
                                                       TRecipeManager* manager)
    : TAttributeEditorDialog(parent,
                             manager != nullptr ? IDD_UPLOAD_RECIPE_MANAGER : IDD_UPLOAD_RECIPE),
      Format(*this, FormatSettings(recipe), FormatFileIds, FormatFileTexts),
      Destination(*this, DestinationSettings(recipe), DestinationFileIds, DestinationFileTexts)
{
    // Without both pointers Manager stays empty, so every handler that uses it tests it first.
    if (list != nullptr && manager != nullptr)
        Manager.emplace(*this, *manager, *list, UploadManagerIds);
}

int TDynAttrUploadRecipeDialog::GetHelpContextId(int) const { return HelpContext; }

void TDynAttrUploadRecipeDialog::SetupWindow()
{
    // Setting an edit's text raises EN_CHANGE, which the response table sends to CmTextChanged and
    // so to NotifyChanged, just as typing does. The flag is therefore raised before the first fill
    // and lowered only after the last control update.
    SuppressNotices = true;
    TAttributeEditorDialog::SetupWindow();
    Format.Fill();
    Destination.Fill();
    // Hide is called on the class because no fields object exists in attribute mode.
    if (Manager)
        Manager->Fill();
    else
        TRecipeManagerFields::Hide(*this, UploadManagerIds);
    // Comes after the fills, so that it works on the filled controls, and before the flag drops,
    // because it ends in NotifyChanged.
    UpdateFileNameControls();
    SuppressNotices = false;
}

// One handler serves all six name source buttons, so it refreshes both files whichever was
// clicked.
void TDynAttrUploadRecipeDialog::UpdateFileNameControls()
{
    Format.UpdateControls();
    Destination.UpdateControls();
    NotifyChanged();
}

// The edit shows the folder text and is enabled whether or not a folder
// was chosen.
void TDynAttrUploadRecipeDialog::BrowseDirectory(TRecipeFileFields& file)
{
    file.Browse();
    file.ShowFolderText();
    // The focus moves to OK even when no folder was chosen.
    FocusControl(IDOK);
}

void TDynAttrUploadRecipeDialog::CmTrigger()
{
    if (Manager)
        Manager->EditTrigger("Recipe Trigger Configuration");
}

void TDynAttrUploadRecipeDialog::CmNotification()
{
    if (Manager)
        Manager->EditNotification("Recipe Upload Completed Notification");
}

void TDynAttrUploadRecipeDialog::CmNotificationEnabled()
{
    if (!Manager)
        return;
    // The fields object handles the click first, so the notice goes out after the manager's side
    // is done.
    Manager->NotificationEnabledClicked();
    NotifyChanged();
}

bool TDynAttrUploadRecipeDialog::CanClose()
{
    // Both flags are stored ahead of the first step that can refuse, so they are kept even when
    // the name is turned down.
    Format.StoreRelativeFlag();
    Destination.StoreRelativeFlag();
    if (Manager && !Manager->StoreName(Caption))
        return false;
    // Both folders are stored before either file is checked: a refused format file still leaves
    // the destination's new folder stored.
    Format.StoreDirectory();
    Destination.StoreDirectory();
    // The destination is not checked once the format file is refused, so the user gets one refusal
    // at a time.
    if (!Format.Check(Caption) || !Destination.Check(Caption))
        return false;
    if (Manager && !Manager->CheckTrigger(Caption))
        return false;
    // Name sources and files are stored only when nothing can refuse any more. After a refused
    // trigger, for example, the folders are already new while these still hold their former
    // values.
    Format.StoreSource();
    Destination.StoreSource();
    Format.StoreFile();
    Destination.StoreFile();
    return true;
}
