// The download and upload recipe dialogs in both modes, driven as the user
// drives them: what each mode shows, OK's checks as a table (the step's
// balloon, its control and where the focus goes), relative folders (the
// full folder kept beside the relative text), a drive root, the open
// attribute list told of changes; then the recipe-manager list: its
// buttons, refusals, renames, deletes, the ids a cancelled Add gives back,
// and the dialog Find Tag opens. The project folder need not exist: the
// shell's path helpers only work on the texts.

#include "dialogs/recipes/DynAttrDownloadRecipeDialog.h"
#include "dialogs/recipes/DynAttrUploadRecipeDialog.h"
#include "dialogs/recipes/RecipeManagerListDialog.h"

#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "recipes/RecipeManagerList.h"
#include "resources/dialogs/recipes/RecipeManagerDialogsIds.h"
#include "tags/Quelan200Tag.h"
#include "ui/FolderDialog.h"

#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/FocusRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"
#include "support/TestProject.h"

#include "dialogs/tags/AttributeDialogTesting.h"
#include "dialogs/tags/AttributeListOwner.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using testing_support::Click;
using testing_support::FocusRecorder;
using testing_support::IsItemChecked;
using testing_support::IsShown;
using testing_support::ItemOf;
using testing_support::ItemText;
using testing_support::ListEntries;
using testing_support::OwnerRecorder;
using testing_support::Press;
using testing_support::Pump;
using testing_support::ScopedSingleton;
using testing_support::SetItemText;
using testing_support::TextOf;
using testing_support::WhenShown;

namespace {

// Gives the dialogs a fixed project folder, so the expected paths can be written out:
// "C:\Plant\Recipes" becomes ".\Recipes" and back again.
class PlantProject : public testing_support::TestProject {
  public:
    const char* GetFolder() const override { return "C:\\Plant"; }
};

// Reads a text that may not have been set: a null pointer and a null buffer both give "", so an
// unset field fails a comparison and does not crash the test. It cannot tell unset from empty.
std::string Stored(const std::unique_ptr<TVantikString>& text)
{
    return text && text->GetText() != nullptr ? text->GetText() : "";
}

// A tag that counts as bound to a strategy object.
std::unique_ptr<TQuelan200Tag> BoundTag(const char* name)
{
    auto tag = std::make_unique<TQuelan200Tag>();
    tag->SetName(name);
    tag->engineId = 0;
    tag->objectId = 1;
    tag->itemType = 1;
    return tag;
}

// Builds a manager that is not yet in any list. Its start trigger is switched on unless triggered
// is false, because OK refuses a manager without one.
std::unique_ptr<TRecipeManager> Manager(TRecipeManager::TKind kind, const wchar_t* name,
                                        std::uint32_t id, bool triggered = true)
{
    auto manager = std::make_unique<TRecipeManager>();
    manager->SetKind(kind);
    manager->SetId(id);
    manager->GetName().Assign(name, 0);
    if (triggered)
        manager->GetTrigger()->Enable();
    return manager;
}

// Common ground for the recipe and list dialogs: one manager of each kind in List and a balloon
// recorder that runs for the whole test, which is why the helper clears it after each refusal.
class RecipeDialogs : public testing::Test {
  protected:
    // A download manager "Mixing" (id 0) and an upload manager "Batch" (id
    // 0) in the list.
    void SetUp() override
    {
        // Download and upload ids are counted separately, so both managers get 0. release() hands
        // each manager over to the list.
        List.AddDownload(
            Manager(TRecipeManager::Download, L"Mixing", List.AllocateDownloadId()).release());
        List.AddUpload(
            Manager(TRecipeManager::Upload, L"Batch", List.AllocateUploadId()).release());
    }

    // The balloon OK showed, and where the focus went.
    void ExpectRefusal(owl::TDialog& dialog, int control, const char* title, const char* text,
                       int focused)
    {
        // The focus is first put on Cancel, which no case expects, so that a refusal has to move
        // it even when the right control already had it.
        SetFocus(ItemOf(dialog, IDCANCEL));
        FocusRecorder focus;
        // Calls OK's check directly: a refusal answers false and the window stays for the caller
        // to destroy.
        EXPECT_FALSE(dialog.CanClose());
        // Lets waiting messages through before the focus is read, so that a focus change that was
        // posted and not made at once is counted too.
        Pump();
        Balloons.ExpectOnlyError(ItemOf(dialog, control), title, text);
        EXPECT_EQ(focus.Last(), ItemOf(dialog, focused)) << text;
        Balloons.Clear();
    }

    // Project is built first and destroyed last, so it is in place for as long as the list and the
    // dialogs are.
    PlantProject Project;
    OwnerRecorder Owner;
    BalloonRecorder Balloons;
    TRecipeManagerList List;
};

TEST_F(RecipeDialogs, EachModeShowsItsTemplate)
{
    TDynAttrDownloadRecipe attr;
    const auto manager = Manager(TRecipeManager::Download, L"Dosing", 7);
    const struct {
        bool ManagerMode;
        const char* Caption;
    } cases[] = {{false, "Dynamic Attribute - Download Recipe"}, {true, "Download Recipe Manager"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        // The mode follows from the last two arguments: a list and a manager together give manager
        // mode, null for both gives attribute mode.
        TDynAttrDownloadRecipeDialog dialog(&Owner, attr, c.ManagerMode ? &List : nullptr,
                                            c.ManagerMode ? manager.get() : nullptr);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(TextOf(dialog.GetHandle()), c.Caption);
        // The name, the trigger and the notification belong to a manager only; a plain attribute
        // must not show them.
        for (const int id : {IDE_DLR_NAME, IDE_DLR_TRIGGER, IDB_DLR_TRIGGER, IDB_DLR_NOTIFICATION,
                             IDX_DLR_NOTIFICATION_ENABLED})
            EXPECT_EQ(IsShown(ItemOf(dialog, id)), c.ManagerMode) << id;
        EXPECT_EQ(ItemText(dialog, IDE_DLR_NAME), c.ManagerMode ? "Dosing" : "");
        // A new attribute: a fixed name, extension "rcp".
        EXPECT_TRUE(IsItemChecked(dialog, IDR_DLR_FIXED));
        EXPECT_EQ(ItemText(dialog, IDE_DLR_EXTENSION), "rcp");
        EXPECT_EQ(dialog.GetHelpContextId(-1), 136193);
        // Destroyed with Cancel, so the second round finds attr as new as the first did.
        dialog.Destroy(IDCANCEL);
    }
    TDynAttrUploadRecipe upload;
    TDynAttrUploadRecipeDialog dialog(&Owner, upload);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Dynamic Attribute - Upload Recipe");
    EXPECT_FALSE(IsShown(ItemOf(dialog, IDB_ULR_TRIGGER)));
    EXPECT_EQ(dialog.GetHelpContextId(-1), 135169);
    dialog.Destroy(IDCANCEL);
}

// Each case: the fields typed into a download manager dialog, the control
// of the balloon, its text, and the control given the focus. The steps run
// in order, so each case fills in what earlier steps check.
TEST_F(RecipeDialogs, DownloadOkChecksInOrder)
{
    // Control is where the balloon points and Focus where the user is sent; they differ for "no
    // folder", whose balloon is at the edit while the focus goes to the Browse button.
    const struct {
        const char* What;
        // "MIXING" collides with the fixture's "Mixing", so names are compared without regard to
        // case.
        const wchar_t* Name;
        // The source decides which later checks apply. From strategy skips folder, extension and
        // file name, so "no tag" leaves all three blank; Prompt skips the file name, so "no
        // trigger" gets past its blank one to the last step.
        int Source;
        const char* Directory;
        const char* Extension;
        const char* FixedName;
        bool Triggered;
        int Control;
        const char* Text;
        int Focus;
    } cases[] = {
        {"blank name", L"   ", IDR_DLR_FIXED, "C:\\R", "rcp", "a", true, IDE_DLR_NAME,
         "A name must be specified.", IDE_DLR_NAME},
        {"used name", L"MIXING", IDR_DLR_FIXED, "C:\\R", "rcp", "a", true, IDE_DLR_NAME,
         "The name specified is already used.  Names must be unique.", IDE_DLR_NAME},
        {"no folder", L"New", IDR_DLR_FIXED, "  ", "rcp", "a", true, IDE_DLR_DIRECTORY,
         "A Directory must be specified.", IDB_DLR_BROWSE},
        {"no extension", L"New", IDR_DLR_PROMPT, "C:\\R", "", "", true, IDE_DLR_EXTENSION,
         "A File Extension must be specified", IDE_DLR_EXTENSION},
        {"period", L"New", IDR_DLR_FIXED, "C:\\R", "r.c", "a", true, IDE_DLR_EXTENSION,
         "File Extension must not contain a period.", IDE_DLR_EXTENSION},
        {"bad extension", L"New", IDR_DLR_FIXED, "C:\\R", "r?", "a", true, IDE_DLR_EXTENSION,
         "File Extension contains invalid character.", IDE_DLR_EXTENSION},
        {"no file name", L"New", IDR_DLR_FIXED, "C:\\R", "rcp", " ", true, IDE_DLR_FIXED_NAME,
         "A File Name must be specified", IDE_DLR_FIXED_NAME},
        {"bad file name", L"New", IDR_DLR_FIXED, "C:\\R", "rcp", "a\\b", true, IDE_DLR_FIXED_NAME,
         "File Name contains invalid character", IDE_DLR_FIXED_NAME},
        {"no tag", L"New", IDR_DLR_STRATEGY, "", "", "", true, IDB_DLR_STRING_TAG,
         "A Tag must be specified that identifies the string which contains the Recipe File "
         "name",
         IDB_DLR_STRING_TAG},
        {"no trigger", L"New", IDR_DLR_PROMPT, "C:\\R", "rcp", "", false, IDB_DLR_TRIGGER,
         "A Start Trigger must be configured and enabled when a Recipe Manager is being "
         "configured",
         IDB_DLR_TRIGGER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The manager has an empty name and is not in List, so a name clash can come only from
        // what is typed below.
        const auto manager = Manager(TRecipeManager::Download, L"", 5, c.Triggered);
        TDynAttrDownloadRecipeDialog dialog(&Owner, manager->GetDownloadAttr(), &List,
                                            manager.get());
        ASSERT_TRUE(dialog.Create());
        SetWindowTextW(ItemOf(dialog, IDE_DLR_NAME), c.Name);
        // The source is chosen before the texts because it enables and disables the edits; the
        // texts are then set whether or not their edit is enabled.
        Click(ItemOf(dialog, c.Source));
        SetItemText(dialog, IDE_DLR_DIRECTORY, c.Directory);
        SetItemText(dialog, IDE_DLR_EXTENSION, c.Extension);
        SetItemText(dialog, IDE_DLR_FIXED_NAME, c.FixedName);
        ExpectRefusal(dialog, c.Control, TDynAttrDownloadRecipeDialog::Caption, c.Text, c.Focus);
        dialog.Destroy(IDCANCEL);
    }
}

// Renaming a manager in letter case alone is no clash with itself; the
// attribute mode needs neither name nor trigger; From strategy with a
// bound tag stores neither folder nor extension checks.
TEST_F(RecipeDialogs, DownloadOkAccepts)
{
    {
        // A clone is edited while the original "Mixing" stays in List. "MIXING" therefore matches
        // a listed name, and OK has to see that the match is the same manager.
        std::unique_ptr<TRecipeManager> mixing(List.FindDownloadById(0)->Clone());
        TDynAttrDownloadRecipeDialog dialog(&Owner, mixing->GetDownloadAttr(), &List, mixing.get());
        ASSERT_TRUE(dialog.Create());
        SetWindowTextW(ItemOf(dialog, IDE_DLR_NAME), L"MIXING");
        // Prompt needs no fixed name, and the extension is left as it is, so a folder is all that
        // has to be filled in.
        Click(ItemOf(dialog, IDR_DLR_PROMPT));
        SetItemText(dialog, IDE_DLR_DIRECTORY, "C:\\R");
        EXPECT_TRUE(dialog.CanClose());
        // CanClose has already stored the fields, before the window is destroyed.
        EXPECT_STREQ(mixing->GetNameText(), L"MIXING");
        EXPECT_EQ(mixing->GetDownloadAttr().nameSource, rnsPrompt);
        dialog.Destroy(IDOK);
    }
    {
        TDynAttrDownloadRecipe attr;
        attr.nameSource = rnsTolvinString;
        attr.nameTag = BoundTag("RecipeName");
        TDynAttrDownloadRecipeDialog dialog(&Owner, attr);
        ASSERT_TRUE(dialog.Create());
        char name[TTag::NameBufferSize] = "";
        // The expected text is taken from the tag's own GetName, so the test does not depend on
        // how a tag writes its name.
        attr.nameTag->GetName(name, nullptr);
        EXPECT_EQ(ItemText(dialog, IDE_DLR_STRING_TAG), name);
        EXPECT_FALSE(IsWindowEnabled(ItemOf(dialog, IDE_DLR_EXTENSION)));
        // An empty extension would be refused with the other sources. From strategy does not check
        // it and does not store it either, which is why "rcp" is still there at the end.
        SetItemText(dialog, IDE_DLR_EXTENSION, "");
        EXPECT_TRUE(dialog.CanClose());
        EXPECT_TRUE(Balloons.Calls().empty());
        EXPECT_EQ(attr.nameSource, rnsTolvinString);
        EXPECT_EQ(Stored(attr.extension), "rcp");
        dialog.Destroy(IDOK);
    }
}

// A folder kept relative shows its relative text in a disabled edit; OK
// keeps the folder combined with the project folder, and the path object
// follows it.
TEST_F(RecipeDialogs, ARelativeFolderKeepsTheFullPath)
{
    TDynAttrDownloadRecipe attr;
    // Only the path object is given the folder; the edit below must show it all the same.
    attr.recipeFile->SetPath("C:\\Plant\\Recipes");
    // A new attribute uses a fixed name, and without one OK would refuse it.
    attr.fixedName = std::make_unique<TVantikString>("Batch");
    TDynAttrDownloadRecipeDialog dialog(&Owner, attr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(ItemText(dialog, IDE_DLR_DIRECTORY), "C:\\Plant\\Recipes");
    Click(ItemOf(dialog, IDX_DLR_RELATIVE));
    // The project folder at the front of the path is replaced by a dot: "C:\Plant\Recipes" becomes
    // ".\Recipes".
    EXPECT_EQ(ItemText(dialog, IDE_DLR_DIRECTORY), ".\\Recipes");
    EXPECT_FALSE(IsWindowEnabled(ItemOf(dialog, IDE_DLR_DIRECTORY)));
    ASSERT_TRUE(dialog.CanClose());
    // OK leaves the folder in four places that have to agree: the flag, the relative text, the
    // full folder and the path object.
    EXPECT_EQ(attr.relativeToProject, 1);
    EXPECT_STREQ(attr.relativeDirectory, ".\\Recipes");
    EXPECT_EQ(Stored(attr.directory), "C:\\Plant\\Recipes");
    EXPECT_STREQ(attr.recipeFile->GetPath(), "C:\\Plant\\Recipes");
    dialog.Destroy(IDOK);

    // Opened again, and cleared: the edit shows the full folder again.
    TDynAttrDownloadRecipeDialog again(&Owner, attr);
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(ItemText(again, IDE_DLR_DIRECTORY), ".\\Recipes");
    Click(ItemOf(again, IDX_DLR_RELATIVE));
    // Unticking brings the full folder back into the edit and makes it editable again.
    EXPECT_EQ(ItemText(again, IDE_DLR_DIRECTORY), "C:\\Plant\\Recipes");
    EXPECT_TRUE(IsWindowEnabled(ItemOf(again, IDE_DLR_DIRECTORY)));
    again.Destroy(IDCANCEL);
}

TEST_F(RecipeDialogs, AFolderOnAnotherDriveStaysAbsolute)
{
    TDynAttrDownloadRecipe attr;
    // "D:\Data" and the project's "C:\Plant" share no prefix, so no relative path leads from one
    // to the other.
    attr.recipeFile->SetPath("D:\\Data");
    TDynAttrDownloadRecipeDialog dialog(&Owner, attr);
    ASSERT_TRUE(dialog.Create());
    // Has to be in place before the click, since the error box comes up during it.
    MessageBoxRecorder boxes;
    Click(ItemOf(dialog, IDX_DLR_RELATIVE));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Path must begin with the same prefix");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Make Relative Path Failed");
    // The flags hold the buttons as well as the icon; the mask leaves the icon alone to compare.
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
    // The failed conversion takes the tick back, so the box and the folder shown still agree.
    EXPECT_FALSE(IsItemChecked(dialog, IDX_DLR_RELATIVE));
    EXPECT_EQ(ItemText(dialog, IDE_DLR_DIRECTORY), "D:\\Data");
    dialog.Destroy(IDCANCEL);
}

// The browser clears the relative option; a drive alone is stored with its
// backslash.
TEST_F(RecipeDialogs, BrowsingToADriveRootStoresItsBackslash)
{
    TDynAttrDownloadRecipe attr;
    // Starts out relative, so that the test can see the browser clear both the flag and the text.
    attr.relativeToProject = 1;
    // Six characters: the five of ".\Old" and the terminating null, which the fixed buffer needs.
    std::copy_n(".\\Old", 6, attr.relativeDirectory);
    std::string title;
    // Plays the user's part in the folder browser: it notes the title, picks a folder and answers
    // OK.
    CommonDialogRecorder<TFolderDialogW> folders([&](TBrowseFolderDataW& data) {
        title = testing_support::Narrow(data.Info.lpszTitle);
        // Given without a backslash on purpose: in Windows "E:" alone means the current folder on
        // that drive, while "E:\" is its root.
        data.Path = L"E:";
        return IDOK;
    });
    TDynAttrDownloadRecipeDialog dialog(&Owner, attr);
    ASSERT_TRUE(dialog.Create());
    Press(dialog, IDB_DLR_BROWSE);
    EXPECT_EQ(title, "Select Download File Directory");
    // The choice is in the attribute as soon as the browser closes; OK is never pressed here, and
    // the dialog is cancelled at the end.
    EXPECT_EQ(Stored(attr.directory), "E:\\");
    EXPECT_STREQ(attr.recipeFile->GetPath(), "E:\\");
    EXPECT_EQ(ItemText(dialog, IDE_DLR_DIRECTORY), "E:\\");
    EXPECT_EQ(attr.relativeToProject, 0);
    EXPECT_STREQ(attr.relativeDirectory, "");
    EXPECT_FALSE(IsItemChecked(dialog, IDX_DLR_RELATIVE));
    dialog.Destroy(IDCANCEL);
}

// Filling the controls tells the open attribute list nothing; each change
// of the user's afterwards is told.
TEST_F(RecipeDialogs, ChangesAreToldToTheOpenAttributeList)
{
    // Makes Owner the open attribute list while this object is in scope; its Refreshed list then
    // records what the dialogs report.
    ScopedSingleton<TAttributeListOwner, OpenAttributeList, SetOpenAttributeList> open(Owner);
    TDynAttrDownloadRecipe download;
    TDynAttrDownloadRecipeDialog dialog(&Owner, download);
    ASSERT_TRUE(dialog.Create());
    // Create has just filled the edits and ticked the buttons, which raises the same notifications
    // as a user's change would, so the dialog has to keep those to itself.
    EXPECT_TRUE(Owner.Refreshed.empty());
    SetItemText(dialog, IDE_DLR_FIXED_NAME, "Batch");
    EXPECT_EQ(Owner.Refreshed.size(), 1u);
    Click(ItemOf(dialog, IDR_DLR_PROMPT));
    // One click counts as one change, although it also disables one edit and leaves another
    // enabled.
    EXPECT_EQ(Owner.Refreshed.size(), 2u);
    EXPECT_FALSE(IsWindowEnabled(ItemOf(dialog, IDE_DLR_FIXED_NAME)));
    EXPECT_TRUE(IsWindowEnabled(ItemOf(dialog, IDE_DLR_EXTENSION)));
    dialog.Destroy(IDCANCEL);

    // Emptied so that the upload dialog is counted from zero.
    Owner.Refreshed.clear();
    TDynAttrUploadRecipe upload;
    TDynAttrUploadRecipeDialog uploadDialog(&Owner, upload);
    ASSERT_TRUE(uploadDialog.Create());
    EXPECT_TRUE(Owner.Refreshed.empty());
    Click(ItemOf(uploadDialog, IDR_ULR_DEST_STRATEGY));
    EXPECT_EQ(Owner.Refreshed.size(), 1u);
    // The format and the destination each have their own source: choosing From strategy for the
    // destination turns on its tag button only.
    EXPECT_TRUE(IsWindowEnabled(ItemOf(uploadDialog, IDB_ULR_DEST_STRING_TAG)));
    EXPECT_FALSE(IsWindowEnabled(ItemOf(uploadDialog, IDB_ULR_FORMAT_STRING_TAG)));
    uploadDialog.Destroy(IDCANCEL);
}

// The destination's refusals end without a period and name the Tolvin
// string; with the format From strategy, its folder and extension go
// untested while the destination's are.
TEST_F(RecipeDialogs, UploadOkChecksTheFormatThenTheDestination)
{
    // FormatSource and DestSource are picked separately. In "format tag" the destination's fields
    // are blank too, yet the format's balloon comes, which shows that the format is checked first.
    const struct {
        const char* What;
        int FormatSource;
        const char* DestDirectory;
        const char* DestExtension;
        const char* DestName;
        int DestSource;
        int Control;
        const char* Text;
        int Focus;
    } cases[] = {
        {"format tag", IDR_ULR_FORMAT_STRATEGY, "", "", "", IDR_ULR_DEST_FIXED,
         IDB_ULR_FORMAT_STRING_TAG,
         "A Tag must be specified that identifies the string which contains the Format File "
         "name.",
         IDB_ULR_FORMAT_STRING_TAG},
        {"folder", IDR_ULR_FORMAT_PROMPT, "", "", "", IDR_ULR_DEST_FIXED, IDE_ULR_DEST_DIRECTORY,
         "A Directory must be specified", IDB_ULR_DEST_BROWSE},
        {"period", IDR_ULR_FORMAT_PROMPT, "C:\\D", "a.b", "", IDR_ULR_DEST_FIXED,
         IDE_ULR_DEST_EXTENSION, "File Extension must not contain a period",
         IDE_ULR_DEST_EXTENSION},
        {"extension", IDR_ULR_FORMAT_PROMPT, "C:\\D", "a*", "", IDR_ULR_DEST_FIXED,
         IDE_ULR_DEST_EXTENSION, "File Extension contains invalid character",
         IDE_ULR_DEST_EXTENSION},
        {"name", IDR_ULR_FORMAT_PROMPT, "C:\\D", "txt", "a?", IDR_ULR_DEST_FIXED,
         IDE_ULR_DEST_FIXED_NAME, "File Name contains invalid character", IDE_ULR_DEST_FIXED_NAME},
        {"dest tag", IDR_ULR_FORMAT_PROMPT, "", "", "", IDR_ULR_DEST_STRATEGY,
         IDB_ULR_DEST_STRING_TAG,
         "A Tag must be specified that identifies the Tolvin string which contains the "
         "Destination File name",
         IDB_ULR_DEST_STRING_TAG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TDynAttrUploadRecipe attr;
        // Attribute mode, so neither a name nor a trigger can be refused before the fields under
        // test.
        TDynAttrUploadRecipeDialog dialog(&Owner, attr);
        ASSERT_TRUE(dialog.Create());
        Click(ItemOf(dialog, c.FormatSource));
        // Filled in every case so that a format set to Prompt passes and the checks go on to the
        // destination.
        SetItemText(dialog, IDE_ULR_FORMAT_DIRECTORY, "C:\\F");
        Click(ItemOf(dialog, c.DestSource));
        // With the destination From strategy these three stay blank and are not checked; the
        // missing tag is what is refused.
        SetItemText(dialog, IDE_ULR_DEST_DIRECTORY, c.DestDirectory);
        SetItemText(dialog, IDE_ULR_DEST_EXTENSION, c.DestExtension);
        SetItemText(dialog, IDE_ULR_DEST_FIXED_NAME, c.DestName);
        ExpectRefusal(dialog, c.Control, TDynAttrUploadRecipeDialog::Caption, c.Text, c.Focus);
        dialog.Destroy(IDCANCEL);
    }
}

// An upload manager may share its name with a download manager, not with
// another upload manager; both relative folders reopen relative.
TEST_F(RecipeDialogs, UploadManagerNamesAndRelativeFolders)
{
    const auto manager = Manager(TRecipeManager::Upload, L"", 3);
    TDynAttrUploadRecipe& attr = manager->GetUploadAttr();
    // Only the flags and the relative texts are set here. The full folders are left unset, so OK
    // has to work them out.
    attr.formatRelativeToProject = 1;
    // Four characters: ".\F" and its terminating null.
    std::copy_n(".\\F", 4, attr.formatRelativeDirectory);
    attr.destRelativeToProject = 1;
    std::copy_n(".\\D", 4, attr.destRelativeDirectory);
    // With both sources on Prompt no file names are needed, and the name is all that is left to
    // refuse.
    attr.formatNameSource = rnsPrompt;
    attr.destNameSource = rnsPrompt;
    TDynAttrUploadRecipeDialog dialog(&Owner, attr, &List, manager.get());
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Upload Recipe Manager");
    for (const int id : {IDE_ULR_FORMAT_DIRECTORY, IDE_ULR_DEST_DIRECTORY})
        EXPECT_FALSE(IsWindowEnabled(ItemOf(dialog, id))) << id;
    EXPECT_EQ(ItemText(dialog, IDE_ULR_FORMAT_DIRECTORY), ".\\F");
    EXPECT_EQ(ItemText(dialog, IDE_ULR_DEST_DIRECTORY), ".\\D");
    // The fixture's upload manager is "Batch", so this clashes by case alone.
    SetWindowTextW(ItemOf(dialog, IDE_ULR_NAME), L"batch");
    ExpectRefusal(dialog, IDE_ULR_NAME, TDynAttrUploadRecipeDialog::Caption,
                  "The name specified is already used.  Names must be unique.", IDE_ULR_NAME);
    // "Mixing" belongs to a download manager, and the upload names do not clash with it.
    SetWindowTextW(ItemOf(dialog, IDE_ULR_NAME), L"Mixing");
    ASSERT_TRUE(dialog.CanClose());
    // The project folder and the relative text joined: "C:\Plant" with ".\F" gives "C:\Plant\F".
    EXPECT_EQ(Stored(attr.formatDirectory), "C:\\Plant\\F");
    EXPECT_EQ(Stored(attr.destDirectory), "C:\\Plant\\D");
    EXPECT_STREQ(attr.destFile->GetPath(), "C:\\Plant\\D");
    dialog.Destroy(IDOK);
}

// The enabled box is offered only for a notification whose tag is bound,
// and switches the notification itself.
TEST_F(RecipeDialogs, TheNotificationBoxFollowsItsTag)
{
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound);
        const auto manager = Manager(TRecipeManager::Download, L"Dosing", 4);
        // A reference into the manager, not a copy, so the effect of the click on the box can be
        // read from it below.
        TDynamicAttr& notification =
            *manager->GetInterface()->GetOperatorAttr(TRecipeManager::NotificationKind, 0);
        if (bound)
            notification.TagSlot() = BoundTag("Done");
        // Switched on in both rounds. The unbound one must still show its box disabled and
        // unticked, so the box shows enabled and bound together, not the enabled flag alone.
        notification.Enable();
        TDynAttrDownloadRecipeDialog dialog(&Owner, manager->GetDownloadAttr(), &List,
                                            manager.get());
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(IsWindowEnabled(ItemOf(dialog, IDX_DLR_NOTIFICATION_ENABLED)) != FALSE, bound);
        EXPECT_EQ(IsItemChecked(dialog, IDX_DLR_NOTIFICATION_ENABLED), bound);
        if (bound) {
            // The click switches the notification off at once, without waiting for OK.
            Click(ItemOf(dialog, IDX_DLR_NOTIFICATION_ENABLED));
            EXPECT_EQ(notification.IsEnabled(), 0);
        }
        dialog.Destroy(IDCANCEL);
    }
}

// The list dialog

class RecipeListDialog : public RecipeDialogs {
  protected:
    // Opens a new list dialog on List, replacing the one before. The new one is built before the
    // old object is deleted, so a test that opens twice destroys the first window itself.
    TRecipeManagerListDialog& Open()
    {
        Dialog = std::make_unique<TRecipeManagerListDialog>(nullptr, List);
        EXPECT_TRUE(Dialog->Create());
        return *Dialog;
    }
    HWND Item(int id) const { return Dialog->GetDlgItem(id); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    // Gives the selected line, or LB_ERR when no line is selected.
    int Selected(int list) const { return int(SendMessageA(Item(list), LB_GETCURSEL, 0, 0)); }
    void Select(int list, int line)
    {
        // LB_SETCURSEL from code sends no LBN_SELCHANGE, so the notification is sent by hand;
        // without it the dialog would not learn of the selection and the buttons would stay as
        // they were.
        SendMessageA(Item(list), LB_SETCURSEL, WPARAM(line), 0);
        SendMessageA(Dialog->GetHandle(), WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE),
                     LPARAM(Item(list)));
    }

    // A member of the derived fixture, so it is destroyed before List, which the dialog works on.
    std::unique_ptr<TRecipeManagerListDialog> Dialog;
};

TEST_F(RecipeListDialog, OpensWithBothListsAndEditingOff)
{
    // Added after "Mixing" but expected before it: the lists are sorted by name, not by the order
    // of adding.
    List.AddDownload(
        Manager(TRecipeManager::Download, L"Alpha", List.AllocateDownloadId()).release());
    Open();
    EXPECT_EQ(TextOf(Dialog->GetHandle()), "Recipe Managers");
    EXPECT_EQ(ListEntries(Item(IDL_RECIPE_DOWNLOADS)),
              (std::vector<std::string>{"Alpha", "Mixing"}));
    EXPECT_EQ(ListEntries(Item(IDL_RECIPE_UPLOADS)), (std::vector<std::string>{"Batch"}));
    for (const int id : {IDB_RECIPE_DOWNLOAD_MODIFY, IDB_RECIPE_DOWNLOAD_DELETE,
                         IDB_RECIPE_UPLOAD_MODIFY, IDB_RECIPE_UPLOAD_DELETE})
        EXPECT_FALSE(Enabled(id)) << id;
    // A selection turns on the buttons of its own list only; the download buttons stay off.
    Select(IDL_RECIPE_UPLOADS, 0);
    EXPECT_TRUE(Enabled(IDB_RECIPE_UPLOAD_MODIFY));
    EXPECT_TRUE(Enabled(IDB_RECIPE_UPLOAD_DELETE));
    EXPECT_FALSE(Enabled(IDB_RECIPE_DOWNLOAD_MODIFY));
    Dialog->Destroy(IDCANCEL);
}

TEST_F(RecipeListDialog, RefusesWithoutASelectionAndWhenFull)
{
    Open();
    const struct {
        int Button;
        const char* Title;
        const char* Text;
    } cases[] = {
        {IDB_RECIPE_DOWNLOAD_MODIFY, "Modify Entry", "You must select an entry to modify."},
        {IDB_RECIPE_UPLOAD_DELETE, "Delete Entry", "You must select an entry to delete."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // With no line selected these buttons are disabled, so they are enabled by force to reach
        // the check in the handler behind them.
        EnableWindow(Item(c.Button), TRUE);
        Press(*Dialog, c.Button);
        Balloons.ExpectOnlyError(Item(c.Button), c.Title, c.Text);
        Balloons.Clear();
    }
    // The window is closed before the list is filled, and a new one is opened on the full list.
    Dialog->Destroy(IDCANCEL);
    // Runs until no upload slot is free, so the test need not know how many the list holds. The
    // name plays no part here.
    while (List.HasFreeUploadSlot())
        List.AddUpload(Manager(TRecipeManager::Upload, L"U", List.AllocateUploadId()).release());
    Open();
    // Add can still be pressed when the list is full; the press gives the balloon and opens no
    // manager dialog.
    Press(*Dialog, IDB_RECIPE_UPLOAD_ADD);
    Balloons.ExpectOnlyError(Item(IDB_RECIPE_UPLOAD_ADD), "Add Entry",
                             "List is full, cannot add another.");
    // The download list still takes one: its dialog opens.
    const WhenShown cancel("Download Recipe Manager", [](HWND box) { Press(box, IDCANCEL); });
    Press(*Dialog, IDB_RECIPE_DOWNLOAD_ADD);
    EXPECT_TRUE(cancel.Done());
    Dialog->Destroy(IDCANCEL);
}

// A cancelled Add gives its id back; the next Add's manager has it.
TEST_F(RecipeListDialog, ACancelledAddGivesItsIdBack)
{
    Open();
    // Two runs, so that an id lost on each Cancel would add up.
    for (int run = 0; run < 2; ++run) {
        const WhenShown cancel("Upload Recipe Manager", [](HWND box) { Press(box, IDCANCEL); });
        Press(*Dialog, IDB_RECIPE_UPLOAD_ADD);
        EXPECT_TRUE(cancel.Done());
    }
    // "Batch" has 0, so the next free id is 1. Had the two cancelled Adds kept theirs, this would
    // not be 1.
    EXPECT_EQ(List.AllocateUploadId(), 1u);
    EXPECT_EQ(ListEntries(Item(IDL_RECIPE_UPLOADS)), (std::vector<std::string>{"Batch"}));
    Dialog->Destroy(IDCANCEL);
}

// Modify (or a double click) edits a clone; a rename moves the line to its
// sorted place, selected, with the id kept.
TEST_F(RecipeListDialog, ModifyRenamesInPlace)
{
    List.AddDownload(
        Manager(TRecipeManager::Download, L"Alpha", List.AllocateDownloadId()).release());
    Open();
    Select(IDL_RECIPE_DOWNLOADS, 0);
    const WhenShown rename("Download Recipe Manager", [](HWND box) {
        SetWindowTextW(GetDlgItem(box, IDE_DLR_NAME), L"Zeta");
        // A new manager's source is a fixed name, which would need a file name; with Prompt a
        // folder is enough for OK to accept.
        Click(GetDlgItem(box, IDR_DLR_PROMPT));
        SetWindowTextA(GetDlgItem(box, IDE_DLR_DIRECTORY), "C:\\R");
        Press(box, IDOK);
    });
    // The double click is sent as the notification a list box gives its parent; it has to do what
    // the Modify button does.
    SendMessageA(Dialog->GetHandle(), WM_COMMAND, MAKEWPARAM(IDL_RECIPE_DOWNLOADS, LBN_DBLCLK),
                 LPARAM(Item(IDL_RECIPE_DOWNLOADS)));
    EXPECT_TRUE(rename.Done());
    EXPECT_EQ(ListEntries(Item(IDL_RECIPE_DOWNLOADS)),
              (std::vector<std::string>{"Mixing", "Zeta"}));
    // "Zeta" sorts after "Mixing", so the line moved from 0 to 1 and the selection moved with it.
    EXPECT_EQ(Selected(IDL_RECIPE_DOWNLOADS), 1);
    // Looked up by id: the edited clone has taken the place of the manager with id 1.
    EXPECT_STREQ(List.FindDownloadById(1)->GetNameText(), L"Zeta");
    Dialog->Destroy(IDCANCEL);
}

// Delete asks with the line's name; the line before the deleted one (or
// the new first) is selected, and none left turns editing off.
TEST_F(RecipeListDialog, DeleteAsksAndSelectsTheNeighbour)
{
    // "Alpha" gets id 1 and "Beta" id 2, next to the fixture's "Mixing" with 0.
    for (const wchar_t* name : {L"Alpha", L"Beta"})
        List.AddDownload(
            Manager(TRecipeManager::Download, name, List.AllocateDownloadId()).release());
    Open();
    // One Yes for each of the two deletes below, used in that order.
    MessageBoxRecorder boxes({IDYES, IDYES});
    Select(IDL_RECIPE_DOWNLOADS, 0);
    Press(*Dialog, IDB_RECIPE_DOWNLOAD_DELETE);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Do you want to delete: Alpha");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Delete Entry");
    EXPECT_EQ(ListEntries(Item(IDL_RECIPE_DOWNLOADS)),
              (std::vector<std::string>{"Beta", "Mixing"}));
    // The deleted line was the first and has none before it, so the new first line, "Beta", is
    // selected.
    EXPECT_EQ(Selected(IDL_RECIPE_DOWNLOADS), 0);
    EXPECT_EQ(List.FindDownloadById(1), nullptr);
    Select(IDL_RECIPE_UPLOADS, 0);
    Press(*Dialog, IDB_RECIPE_UPLOAD_DELETE);
    EXPECT_TRUE(ListEntries(Item(IDL_RECIPE_UPLOADS)).empty());
    // No upload line is left to select, so both its buttons go off.
    EXPECT_FALSE(Enabled(IDB_RECIPE_UPLOAD_MODIFY));
    EXPECT_FALSE(Enabled(IDB_RECIPE_UPLOAD_DELETE));
    Dialog->Destroy(IDCANCEL);
}

// Find Tag opens the dialog modeless on its list and selects the manager's
// id in both lists, Modify and Delete on as a click turns them on; OK tells
// Find Tag once the window is gone.
TEST_F(RecipeListDialog, FindTagSelectsTheManagerFound)
{
    // "Alpha" gets id 1, while the only upload manager has id 0; so id 1 is found in one list and
    // not in the other.
    List.AddDownload(
        Manager(TRecipeManager::Download, L"Alpha", List.AllocateDownloadId()).release());
    // Registers the factory outside this fixture, where it would outlast the test; the last line
    // takes it out again.
    TRecipeManagerListDialog::RegisterWithFindTag();
    const TFindListDialogFactory& make = FindListDialogFactory(TFindListKind::RecipeManagers);
    // An empty factory would mean that registering had no effect, and calling it below could not
    // work.
    ASSERT_TRUE(make);
    std::unique_ptr<TFindListDialog> found = make(nullptr, List);
    ASSERT_NE(found, nullptr);
    found->SelectItem(1);
    // The buttons and lists belong to the concrete dialog. If the factory made another type, the
    // cast would throw and the test would fail here.
    auto& dialog = dynamic_cast<TRecipeManagerListDialog&>(*found);
    EXPECT_EQ(SendMessageA(dialog.GetDlgItem(IDL_RECIPE_DOWNLOADS), LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessageA(dialog.GetDlgItem(IDL_RECIPE_UPLOADS), LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(IDB_RECIPE_DOWNLOAD_MODIFY)));
    EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(IDB_RECIPE_DOWNLOAD_DELETE)));
    EXPECT_TRUE(found->IsOpen());
    bool accepted = false;
    found->OnAccepted([&accepted] { accepted = true; });
    // Closing with IDOK is what counts as accepting; the callback must have run by the time
    // Destroy returns.
    dialog.Destroy(IDOK);
    EXPECT_FALSE(found->IsOpen());
    EXPECT_TRUE(accepted);
    SetFindListDialogFactory(TFindListKind::RecipeManagers, nullptr);
}

} // namespace
