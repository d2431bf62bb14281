// The project-wide lists' part of an Entire Project Replace Tags run: one
// operation reaches the lists with walks of their own, the manager lists
// among them, lets messages through once on the way (the recipe managers
// come first after it), and takes the refresh
// groups' names only when asked to.

#include "project/ProjectListReplace.h"

#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/Trigger.h"
#include "foundation/text/VantikStringW.h"
#include "project/ApplicationManager.h"
#include "project/MMIProject.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"
#include "tags/ReplaceTagRequest.h"

#include "support/EngineDefinitions.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <cwchar>

using namespace testing_support;

namespace {

// The tags start on engine 6 and a replace moves them to engine 4, so a tag's engineId alone tells
// whether the run has reached it.
constexpr int PlrPlantId = 6;
constexpr int PlrSpareId = 4;

// The pause callback is a plain function without an argument, so what it notes has to live outside
// the fixture, whose constructor resets it for each test.
int PlrPauses = 0;
// The recipe manager's trigger tag, whose engine each pause notes.
const TQuelan200Tag* PlrRecipeTrigger = nullptr;
// -1 until a pause has read the trigger; neither engine of these tests has that id.
int PlrRecipeEngineAtPause = -1;
void PlrCountPause()
{
    // Counted before the null check, so a pause counts even when no trigger is being watched.
    ++PlrPauses;
    if (PlrRecipeTrigger != nullptr)
        PlrRecipeEngineAtPause = PlrRecipeTrigger->engineId;
}

// Builds a project with one window, one application and one recipe manager, each with a trigger
// tag of its own on the plant engine. The recipe manager also has a download name tag, which makes
// four tags for an engine replace to change.
class ProjectListReplace : public testing::Test {
  protected:
    ProjectListReplace()
    {
        Lists.AddEngine(Definitions.Define("10.0.0.5", "", 22001, 1, 1000).c_str(), PlrPlantId);
        Lists.AddEngine(Definitions.Define("10.0.0.9", "", 22001, 1, 1000).c_str(), PlrSpareId);
        Lists.AddObject(PlrSpareId, "PUMP_RUN", 40, itInteger);
        Bind(*WindowManager);
        Bind(*ApplicationManager);
        Bind(*RecipeManager);
        RecipeManager->GetTrigger()->Enable();
        RecipeManager->SetKind(TRecipeManager::Download);
        RecipeManager->GetDownloadAttr().nameTag =
            BoundTag(PlrPlantId, itInteger, "PUMP_RUN", 10);
        // A constructor cannot use ASSERT, which returns from the function, so a failed Add is
        // reported and the setup goes on.
        EXPECT_EQ(Project.WindowManagers->Add(WindowManager), -1);
        EXPECT_EQ(Project.ApplicationManagers->Add(ApplicationManager), -1);
        EXPECT_EQ(Project.RecipeManagers->AddDownload(RecipeManager), -1);
        // Taken once the trigger has its tag, so that the pause can read the engine that tag has
        // in the middle of a run.
        PlrRecipeTrigger = static_cast<const TQuelan200Tag*>(RecipeManager->GetTrigger()->GetTag());
        Project.RefreshTimes->GetGroup(2)->GetName().Assign(L"PUMP scan", 0);
        // The count is static and outlives a test; it is reset last so that only the run under
        // test adds to it.
        TQuelan200Tag::ResetReplacedTagCount();
        PlrPauses = 0;
        PlrRecipeEngineAtPause = -1;
    }
    // This body runs before the members are destroyed, so the global is cleared while the project
    // still exists.
    ~ProjectListReplace() override { PlrRecipeTrigger = nullptr; }

    static void Bind(TNamedManager& manager)
    {
        // Each call makes a new tag, so no two managers share one and each replacement counts
        // separately.
        manager.GetTrigger()->SetTag(BoundTag(PlrPlantId, itInteger, "PUMP_RUN", 10).release());
    }
    static int TriggerEngine(const TNamedManager& manager)
    {
        return static_cast<const TQuelan200Tag*>(manager.GetTrigger()->GetTag())->engineId;
    }
    const wchar_t* GroupName() const
    {
        return Project.RefreshTimes->GetGroup(2)->GetName().GetText();
    }

    // Declared first and therefore destroyed last, after the engine lists and definitions.
    TMMIProject Project;
    TestEngines Definitions;
    TagTextEngines Lists;
    // The three managers are handed to the project's lists in the constructor and not deleted
    // here; the pointers stay so that the tests can look at them.
    TWindowManager* WindowManager = new TWindowManager;
    TApplicationManager* ApplicationManager = new TApplicationManager;
    TRecipeManager* RecipeManager = new TRecipeManager;
};

// The recipe managers come after the pause, with the file-name tag of
// their kind.
TEST_F(ProjectListReplace, AnEngineRenameReachesTheManagerListsWithOnePause)
{
    TReplaceTagRequest request;
    request.SearchFor = TReplaceTagRequest::SearchControlEngine;
    request.FindEngine = Lists.Engines.FindById(PlrPlantId);
    request.ReplaceEngine = Lists.Engines.FindById(PlrSpareId);

    ReplaceProjectListTags(Project, request, false, PlrCountPause);

    EXPECT_EQ(TriggerEngine(*WindowManager), PlrSpareId);
    EXPECT_EQ(TriggerEngine(*ApplicationManager), PlrSpareId);
    EXPECT_EQ(TriggerEngine(*RecipeManager), PlrSpareId);
    EXPECT_EQ(RecipeManager->GetDownloadAttr().nameTag->engineId, PlrSpareId);
    // Three triggers and the recipe manager's name tag make 4.
    EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 4);
    EXPECT_EQ(PlrPauses, 1);
    // The recipe trigger ends on engine 4 but still had 6 at the pause, which proves that the
    // recipe managers are walked after it.
    EXPECT_EQ(PlrRecipeEngineAtPause, PlrPlantId);
}

// Runs the same request twice, changing only the flag: with false the name stays "PUMP scan", with
// true it becomes "MOTOR scan".
TEST_F(ProjectListReplace, RefreshGroupNamesChangeOnlyWhenAsked)
{
    TReplaceTagRequest request;
    request.SearchFor = TReplaceTagRequest::SearchExactText;
    std::wcscpy(request.FindStringW, L"PUMP");
    std::wcscpy(request.ReplaceStringW, L"MOTOR");
    // Object text is in the request's scope for both runs, so the first run shows that the flag,
    // not the request, decides.
    request.InObjectText = 1;

    ReplaceProjectListTags(Project, request, false, PlrCountPause);
    EXPECT_STREQ(GroupName(), L"PUMP scan");
    ReplaceProjectListTags(Project, request, true, PlrCountPause);
    EXPECT_STREQ(GroupName(), L"MOTOR scan");
}

// A refresh group search reaches the groups with no scope set. An exact text search needs object
// text or everywhere; tags alone are not enough. An engine search does not reach them even with
// object text set.
TEST(ProjectListReplaceRule, TheRefreshGroupsAreTakenByTheirSearchAndByObjectNames)
{
    const struct {
        int Search;
        int InTags, InObjectText, InEverywhere;
        bool Reaches;
    } cases[] = {
        {TReplaceTagRequest::SearchRefreshGroup, 0, 0, 0, true},
        {TReplaceTagRequest::SearchExactText, 0, 1, 0, true},
        {TReplaceTagRequest::SearchExactText, 0, 0, 1, true},
        {TReplaceTagRequest::SearchExactText, 1, 0, 0, false},
        {TReplaceTagRequest::SearchControlEngine, 0, 1, 0, false},
        {TReplaceTagRequest::SearchItemName, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        TReplaceTagRequest request;
        request.SearchFor = c.Search;
        request.InTags = c.InTags;
        request.InObjectText = c.InObjectText;
        request.InEverywhere = c.InEverywhere;
        // The streamed numbers tell which row failed: they end in 010 for a row with only
        // InObjectText set.
        EXPECT_EQ(ReplaceReachesRefreshGroups(request), c.Reaches)
            << c.Search << c.InTags << c.InObjectText << c.InEverywhere;
    }
}

} // namespace
