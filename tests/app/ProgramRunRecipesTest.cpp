// The recipe managers in the running configurator: a project whose
// managers are bound to one control engine opens from the command line,
// Edit > Replace... over the entire project moves every manager tag (the
// triggers, the notifications and the tags that name the recipe files) to
// the other engine (the settings of the kind a manager is not are not its
// tags), and Save keeps everything else of the managers as it was: closed
// and opened again, the program shows the managers' tags on that engine.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/VantikStringW.h"
#include "project/ConProject.h"
#include "recipes/RecipeManagerList.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/recipes/RecipeManagerDialogsIds.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScannerEngine.h"
#include "support/StreamBytes.h"
#include "tags/Quelan200Tag.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ProgramRunRecipes : public ProgramRunFixture {};

namespace {

// The tags of a manager: its trigger, its notification and the tags its
// recipe files are named by; with all, also those of the settings of the
// other kind, which the manager does not use.
std::vector<TQuelan200Tag*> ManagerTags(TRecipeManager& manager, bool all)
{
    std::vector<TTag*> tags = {
        manager.GetTrigger()->GetTag(),
        manager.GetInterface()->GetOperatorAttr(TRecipeManager::NotificationKind, 0)->GetTag()};
    const bool upload = manager.GetKind() == TRecipeManager::Upload;
    if (all || !upload)
        tags.push_back(manager.GetDownloadAttr().nameTag.get());
    if (all || upload) {
        tags.push_back(manager.GetUploadAttr().formatNameTag.get());
        tags.push_back(manager.GetUploadAttr().destNameTag.get());
    }
    std::vector<TQuelan200Tag*> engineTags;
    for (TTag* tag : tags)
        engineTags.push_back(dynamic_cast<TQuelan200Tag*>(tag));
    return engineTags;
}

std::vector<TQuelan200Tag*> ListTags(const TRecipeManagerList& list, bool all)
{
    std::pair<std::vector<TQuelan200Tag*>, bool> walk{{}, all};
    const auto collect = [](TRecipeManager* manager, void* user) {
        auto& [tags, every] = *static_cast<std::pair<std::vector<TQuelan200Tag*>, bool>*>(user);
        for (TQuelan200Tag* tag : ManagerTags(*manager, every))
            tags.push_back(tag);
    };
    list.ForEachUploadManager(collect, &walk);
    list.ForEachDownloadManager(collect, &walk);
    return walk.first;
}

// Two download managers and an upload manager whose trigger, notification
// and file-name tags are the engine's variable, the names coming from the
// tags.
void AddRecipeManagers(TRecipeManagerList& list, const testing_support::ScannerEngine& engine)
{
    const auto tag = [&engine] {
        std::unique_ptr<TQuelan200Tag> made = engine.StaleTag();
        made->BuildItemAddress();
        return made;
    };
    for (const bool upload : {false, true, false}) {
        auto* manager = new TRecipeManager;
        manager->SetKind(upload ? TRecipeManager::Upload : TRecipeManager::Download);
        manager->SetId(upload ? list.AllocateUploadId() : list.AllocateDownloadId());
        manager->GetName().Assign(upload ? L"Night upload" : L"Morning download", 0);
        manager->GetTrigger()->SetTag(tag().release());
        manager->GetTrigger()->Enable();
        TDynamicAttr* notification =
            manager->GetInterface()->GetOperatorAttr(TRecipeManager::NotificationKind, 0);
        notification->SetTag(tag().release());
        notification->Enable();
        manager->GetDownloadAttr().nameSource = rnsTolvinString;
        manager->GetDownloadAttr().nameTag = tag();
        manager->GetUploadAttr().formatNameSource = rnsTolvinString;
        manager->GetUploadAttr().formatNameTag = tag();
        manager->GetUploadAttr().destNameSource = rnsTolvinString;
        manager->GetUploadAttr().destNameTag = tag();
        ASSERT_EQ(upload ? list.AddUpload(manager) : list.AddDownload(manager), -1);
    }
}

// The list's record with every tag's engine and item address left out.
testing_support::Bytes RecordWithoutEngines(const TRecipeManagerList& list)
{
    const std::unique_ptr<TRecipeManagerList> copy(list.Clone());
    for (TQuelan200Tag* tag : ListTags(*copy, true)) {
        tag->engineId = 0;
        tag->SetItemAddress("");
    }
    return testing_support::Written(
        [&copy](owl::opstream& os) { os << static_cast<const TRecipeManagerList*>(copy.get()); });
}

// A manager as the list dialog shows it: the list and the entry that
// holds it, the button that opens its dialog, the dialog's caption and
// its fields that show the manager's tags (its trigger and the tags its
// recipe files are named by; the notification's tag has no field).
struct ListedManager {
    int List;
    int Entry;
    int Modify;
    const char* Caption;
    std::vector<int> TagFields;
};

// Configure > Recipes...: each manager's dialog names the engine in every
// field of a tag. Cancel on each.
void ExpectManagersShowEngine(ProgramUser& user, const std::string& engine)
{
    const char* const download = "Download Recipe Manager";
    const std::vector<int> downloadTags = {IDE_DLR_TRIGGER, IDE_DLR_STRING_TAG};
    const std::vector<int> uploadTags = {IDE_ULR_TRIGGER, IDE_ULR_FORMAT_STRING_TAG,
                                         IDE_ULR_DEST_STRING_TAG};
    const ListedManager managers[] = {
        {IDL_RECIPE_DOWNLOADS, 0, IDB_RECIPE_DOWNLOAD_MODIFY, download, downloadTags},
        {IDL_RECIPE_DOWNLOADS, 1, IDB_RECIPE_DOWNLOAD_MODIFY, download, downloadTags},
        {IDL_RECIPE_UPLOADS, 0, IDB_RECIPE_UPLOAD_MODIFY, "Upload Recipe Manager", uploadTags}};
    const HWND list = user.OpenDialog(CM_CONFIGURE_RECIPES, "Recipe Managers");
    ASSERT_NE(list, nullptr) << "Recipes... opened no list";
    for (const ListedManager& listed : managers) {
        SelectListEntry(list, listed.List, listed.Entry);
        ClickControl(list, listed.Modify);
        const HWND manager = user.WaitForDialog(listed.Caption);
        ASSERT_NE(manager, nullptr) << "Modify... opened no " << listed.Caption;
        for (const std::string& tag : ShownFields(manager, listed.TagFields))
            EXPECT_EQ(tag.find(engine + ":"), 0u)
                << listed.Caption << " " << listed.Entry << " shows \"" << tag << "\"";
        ASSERT_TRUE(ClickToClose(manager, IDCANCEL));
    }
    ASSERT_TRUE(user.Answer(list, IDCANCEL));
}

} // namespace

TEST_F(ProgramRunRecipes, ReplaceMovesEveryManagerTagAndSaveKeepsTheRest)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"StrategyA", "StrategyB"});
    ASSERT_NO_FATAL_FAILURE(AddRecipeManagers(*made.Project().RecipeManagers, made.Engine(0)));
    WriteFillColorProject(made.Project(), made.Engine(0));
    if (HasFatalFailure())
        return;
    const testing_support::Bytes generated = RecordWithoutEngines(*made.Project().RecipeManagers);

    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    // The window's fill tag and the ten tags the managers use.
    ASSERT_NO_FATAL_FAILURE(
        ReplaceEngineOverProject(user, made.EngineName(0), made.EngineName(1), 11));
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    ASSERT_NE(user.ReopenedWindowInFront("Boiler"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectManagersShowEngine(user, made.EngineName(1)));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    // The notifications' tags and the rest of the managers, which their
    // dialogs do not show whole, as the project file holds them.
    const MessageBoxRecorder boxes;
    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    const std::vector<TQuelan200Tag*> tags = ListTags(*reopened.RecipeManagers, false);
    ASSERT_EQ(tags.size(), 10u);
    for (const TQuelan200Tag* tag : tags) {
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->engineId, made.Engine(1).Id());
    }
    EXPECT_EQ(testing_support::Hex(RecordWithoutEngines(*reopened.RecipeManagers)),
              testing_support::Hex(generated));
}
