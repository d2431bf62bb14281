// The recipe managers and the recipe attributes in the running
// configurator: on a project of one engine, Configure > Recipes... adds a
// download manager started when «Speed» exceeds 5, the rectangle of Boiler
// gets a Download Recipe attribute on its page in Edit Dynamic Attributes,
// and Save keeps both: the project reopened holds the manager with its
// trigger, and the window the attribute.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/VantikString.h"
#include "graphics/model/Graphic.h"
#include "project/ConProject.h"
#include "recipes/RecipeManagerList.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/recipes/RecipeManagerDialogsIds.h"
#include "tags/Tag.h"

#include <gtest/gtest.h>

#include <string>

class ProgramRunRecipeManagers : public ProgramRunFixture {};

namespace {

// The Download Recipe attribute of the saved window's rectangle; its fixed
// name, "" when it has none.
std::string SavedDownloadRecipeName(const std::string& path)
{
    std::string name;
    ReadSavedRectangle(path, [&name](const TGraphic& rectangle) {
        const TDynObjInterface* attributes = rectangle.GetInterface();
        ASSERT_NE(attributes, nullptr);
        const auto* recipe = dynamic_cast<const TDynAttrDownloadRecipe*>(
            attributes->GetOperatorAttr(DownloadRecipeKind, 0));
        if (recipe != nullptr)
            name = RecipeText(recipe->fixedName.get());
    });
    return name;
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

    ASSERT_NO_FATAL_FAILURE(AddManagerThroughList(
        user, "Morning batch", CM_CONFIGURE_RECIPES, "Recipe Managers", IDL_RECIPE_DOWNLOADS,
        IDB_RECIPE_DOWNLOAD_ADD, "Download Recipe Manager", IDE_DLR_NAME, [&](HWND entry) {
            SetDlgItemTextA(entry, IDE_DLR_DIRECTORY, Folder.Path().c_str());
            SetDlgItemTextA(entry, IDE_DLR_FIXED_NAME, "Morning");
            ASSERT_TRUE(
                TriggerOnSpeed(user, entry, IDB_DLR_TRIGGER, "Recipe Trigger Configuration"));
        }));

    const HWND dialog = OpenRectangleAttributes(user, FillRectangle);
    ASSERT_NE(dialog, nullptr);
    const HWND page = ShowOperatorRow(dialog, DownloadRecipeKind, "Download Recipe");
    ASSERT_NE(page, nullptr) << "the Download Recipe page is not shown";
    SetDlgItemTextA(page, IDE_DLR_DIRECTORY, Folder.Path().c_str());
    SetDlgItemTextA(page, IDE_DLR_FIXED_NAME, "Evening");
    // Typed into, the page left the focus on the list, whose Space ticks the row.
    ASSERT_TRUE(TickSelectedRow(dialog, IDL_GDA_OPERATOR)) << "the page was refused";
    ASSERT_TRUE(user.Answer(dialog, IDOK)) << "OK did not close the dialog";

    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    const TRecipeManager* manager = reopened.RecipeManagers->FindDownloadByName(L"Morning batch");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetKind(), TRecipeManager::Download);
    EXPECT_EQ(RecipeText(manager->GetDownloadAttr().fixedName.get()), std::string("Morning"));
    const TTrigger* trigger = manager->GetTrigger();
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(trigger->GetTag(), nullptr);
    EXPECT_TRUE(trigger->GetTag()->IsConfigured());
    EXPECT_EQ(trigger->IsEnabled(), 1);
    EXPECT_EQ(trigger->GetValue(), 5.0F);
    EXPECT_EQ(SavedDownloadRecipeName(path), "Evening");
}
