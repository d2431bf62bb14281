// The recipe managers and the recipe attributes in the running
// configurator: on a project of one engine, Configure > Recipes... adds a
// download manager started when «Speed» exceeds 5, the rectangle of Boiler
// gets a Download Recipe attribute on its page in Edit Dynamic Attributes,
// and Save keeps both: the project closed and opened again in the program
// shows the manager and the attribute as they were set.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/Trigger.h"
#include "project/ConProject.h"
#include "recipes/RecipeManagerList.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/recipes/RecipeManagerDialogsIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ProgramRunRecipeManagers : public ProgramRunFixture {};

namespace {

constexpr const char* ManagerListCaption = "Recipe Managers";
constexpr const char* DownloadManagerCaption = "Download Recipe Manager";

// The fields the test sets in the download manager's dialog, and in the
// Download Recipe page of the attributes dialog.
const std::vector<int> ManagerFields = {IDE_DLR_NAME, IDE_DLR_DIRECTORY, IDR_DLR_FIXED,
                                        IDE_DLR_FIXED_NAME, IDE_DLR_TRIGGER};
const std::vector<int> RecipePageFields = {IDE_DLR_DIRECTORY, IDR_DLR_FIXED, IDE_DLR_FIXED_NAME};

// Configure > Recipes... lists the one download manager; Modify shows its
// dialog as it was set. Cancel on both.
void ExpectManagerShows(ProgramUser& user, const std::vector<std::string>& set)
{
    const HWND list = user.OpenDialog(CM_CONFIGURE_RECIPES, ManagerListCaption);
    ASSERT_NE(list, nullptr) << "Recipes... opened no list";
    EXPECT_EQ(ShownFields(list, {IDL_RECIPE_DOWNLOADS}), std::vector<std::string>{set[0]});
    SelectListEntry(list, IDL_RECIPE_DOWNLOADS, 0);
    ClickControl(list, IDB_RECIPE_DOWNLOAD_MODIFY);
    const HWND manager = user.WaitForDialog(DownloadManagerCaption);
    ASSERT_NE(manager, nullptr) << "Modify... opened no manager";
    EXPECT_EQ(ShownFields(manager, ManagerFields), set);
    ASSERT_TRUE(ClickToClose(manager, IDCANCEL));
    ASSERT_TRUE(user.Answer(list, IDCANCEL));
}

} // namespace

TEST_F(ProgramRunRecipeManagers, AddsADownloadManagerAndARecipeAttributeAndSavesBoth)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"Strategy"});
    WriteFillColorProject(made.Project(), made.Engine(0));
    if (HasFatalFailure())
        return;
    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);

    std::vector<std::string> managerSet;
    ASSERT_NO_FATAL_FAILURE(AddManagerThroughList(
        user, "Morning batch", CM_CONFIGURE_RECIPES, ManagerListCaption, IDL_RECIPE_DOWNLOADS,
        IDB_RECIPE_DOWNLOAD_ADD, DownloadManagerCaption, IDE_DLR_NAME, [&](HWND entry) {
            SetDlgItemTextA(entry, IDE_DLR_DIRECTORY, Folder.Path().c_str());
            SetDlgItemTextA(entry, IDE_DLR_FIXED_NAME, "Morning");
            ASSERT_TRUE(
                TriggerOnSpeed(user, entry, IDB_DLR_TRIGGER, "Recipe Trigger Configuration"));
            ASSERT_TRUE(Handled(entry));
            managerSet = ShownFields(entry, ManagerFields);
            ASSERT_EQ(managerSet.back().find(made.EngineName(0) + ":Speed"), 0u)
                << "the trigger shows \"" << managerSet.back() << "\"";
        }));

    const HWND dialog = OpenRectangleAttributes(user, FillRectangle);
    ASSERT_NE(dialog, nullptr);
    HWND page = ShowOperatorRow(dialog, DownloadRecipeKind, "Download Recipe");
    ASSERT_NE(page, nullptr) << "the Download Recipe page is not shown";
    SetDlgItemTextA(page, IDE_DLR_DIRECTORY, Folder.Path().c_str());
    SetDlgItemTextA(page, IDE_DLR_FIXED_NAME, "Evening");
    const std::vector<std::string> pageSet = ShownFields(page, RecipePageFields);
    // Typed into, the page left the focus on the list, whose Space ticks the row.
    ASSERT_TRUE(TickSelectedRow(dialog, IDL_GDA_OPERATOR)) << "the page was refused";
    ASSERT_TRUE(user.Answer(dialog, IDOK)) << "OK did not close the dialog";

    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    ASSERT_NE(user.ReopenedWindowInFront("Boiler"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectManagerShows(user, managerSet));
    const HWND reopened = OpenRectangleAttributes(user, FillRectangle);
    ASSERT_NE(reopened, nullptr);
    page = ShowOperatorRow(reopened, DownloadRecipeKind, "Download Recipe");
    ASSERT_NE(page, nullptr) << "the Download Recipe page is not shown";
    EXPECT_EQ(ShownFields(page, RecipePageFields), pageSet);
    EXPECT_EQ(SelectedRowStateImage(GetDlgItem(reopened, IDL_GDA_OPERATOR)), 2)
        << "the Download Recipe row is not ticked";
    ASSERT_TRUE(user.Answer(reopened, IDCANCEL)) << "Cancel did not close the dialog";
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    // The manager's dialog does not show whether its trigger is enabled.
    TConProject saved;
    ASSERT_EQ(saved.Open(path.c_str(), nullptr), -1);
    const TRecipeManager* manager = saved.RecipeManagers->FindDownloadByName(L"Morning batch");
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetTrigger(), nullptr);
    EXPECT_EQ(manager->GetTrigger()->IsEnabled(), 1);
}
