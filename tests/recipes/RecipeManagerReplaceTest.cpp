// The recipe managers' part of a Replace Tags run: the upload managers,
// then the download managers, each with its name, the enabled attributes of
// its container, and the tags that name the files of its kind, so that an
// engine replaced everywhere leaves no file name read from the old one.
// Failures are recorded as the recipe kind's.

#include "recipes/RecipeManagerList.h"

#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/VantikStringW.h"
#include "project/MMIProject.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"

#include "support/EngineDefinitions.h"
#include "support/ExactTextRequest.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr int RmrPlantId = 6;
constexpr int RmrSpareId = 4;

TQuelan200Tag* RmrTag(const char* item, int objectId)
{
    return BoundTag(RmrPlantId, itInteger, item, objectId).release();
}

const TQuelan200Tag& AsEngineTag(const TTag* tag) { return static_cast<const TQuelan200Tag&>(*tag); }

// A project with two engines, each holding the items the searches look
// for, and a list of three managers bound to the first engine.
class RmrScene {
  public:
    RmrScene()
    {
        Lists.AddEngine(Definitions.Define("10.0.0.5", "", 22001, 1, 1000).c_str(), RmrPlantId);
        Lists.AddEngine(Definitions.Define("10.0.0.9", "", 22001, 1, 1000).c_str(), RmrSpareId);
        Lists.AddObject(RmrPlantId, "PUMP_RUN", 10, itInteger);
        Lists.AddObject(RmrPlantId, "PUMP_OFF", 11, itInteger);
        Lists.AddObject(RmrPlantId, "MOTOR_RUN", 12, itInteger);
        Lists.AddObject(RmrPlantId, "LEVELS", 13, itIntegerTable, 10);
        Lists.AddObject(RmrSpareId, "PUMP_RUN", 40, itInteger);
        Lists.AddObject(RmrSpareId, "PUMP_OFF", 41, itInteger);

        // An upload manager whose trigger, notification and both file names
        // are bound, and whose download settings (not of its kind) are too.
        Upload->SetKind(TRecipeManager::Upload);
        Upload->GetName().Assign(L"PUMP up", 0);
        Upload->GetTrigger()->SetTag(RmrTag("PUMP_RUN", 10));
        Upload->GetTrigger()->Enable();
        Notification(*Upload).SetTag(RmrTag("PUMP_RUN", 10));
        Notification(*Upload).Enable();
        Upload->GetUploadAttr().formatNameTag.reset(RmrTag("PUMP_RUN", 10));
        Upload->GetUploadAttr().destNameTag.reset(RmrTag("PUMP_RUN", 10));
        Upload->GetDownloadAttr().nameTag.reset(RmrTag("PUMP_RUN", 10));
        // A download manager whose trigger stays disabled.
        Download->SetKind(TRecipeManager::Download);
        Download->GetName().Assign(L"Idle", 0);
        Download->GetTrigger()->SetTag(RmrTag("PUMP_RUN", 10));
        Download->GetDownloadAttr().nameTag.reset(RmrTag("PUMP_OFF", 11));
        // A download manager whose download settings are disabled.
        Disabled->SetKind(TRecipeManager::Download);
        Disabled->GetName().Assign(L"Off", 0);
        Disabled->GetDownloadAttr().nameTag.reset(RmrTag("PUMP_RUN", 10));
        Disabled->GetDownloadAttr().Disable();
        EXPECT_EQ(List.AddDownload(Download), -1);
        EXPECT_EQ(List.AddDownload(Disabled), -1);
        EXPECT_EQ(List.AddUpload(Upload), -1);
        TQuelan200Tag::ResetReplacedTagCount();
        Report().Clear();
    }

    static TDynamicAttr& Notification(const TRecipeManager& manager)
    {
        return *manager.GetInterface()->GetOperatorAttr(TRecipeManager::NotificationKind, 0);
    }
    static TReplaceTagReport& Report() { return *GetReplaceTagReport(); }

    // Every tag of the managers, by its place, as engine id, item name,
    // element and bit index when set, and refresh group.
    std::vector<std::string> Tags() const
    {
        std::vector<std::string> lines;
        for (const auto& [place, tag] : PlacedTags()) {
            std::string line = std::string(place) + " " + std::to_string(tag->engineId) + ":"
                + tag->GetName();
            if (tag->elementIndex != TQuelan200Tag::NoIndex)
                line += "[" + std::to_string(tag->elementIndex) + "]";
            if (tag->bitIndex != TQuelan200Tag::NoBit)
                line += "." + std::to_string(tag->bitIndex);
            lines.push_back(line + "/" + std::to_string(tag->refreshGroup));
        }
        return lines;
    }

    // The managers' tags by their places, in the order Tags lists them.
    std::vector<std::pair<const char*, TQuelan200Tag*>> PlacedTags() const
    {
        const auto engineTag = [](TTag* tag) { return static_cast<TQuelan200Tag*>(tag); };
        return {
            {"up trigger", engineTag(Upload->GetTrigger()->GetTag())},
            {"up notification", engineTag(Notification(*Upload).GetTag())},
            {"up format", Upload->GetUploadAttr().formatNameTag.get()},
            {"up destination", Upload->GetUploadAttr().destNameTag.get()},
            {"up download name", Upload->GetDownloadAttr().nameTag.get()},
            {"idle trigger", engineTag(Download->GetTrigger()->GetTag())},
            {"idle name", Download->GetDownloadAttr().nameTag.get()},
            {"off name", Disabled->GetDownloadAttr().nameTag.get()},
        };
    }

    RmrScene(const RmrScene&) = delete;
    RmrScene& operator=(const RmrScene&) = delete;

    TMMIProject Project;
    TestEngines Definitions;
    TagTextEngines Lists;
    TRecipeManagerList List;
    TRecipeManager* Upload = new TRecipeManager;
    TRecipeManager* Download = new TRecipeManager;
    TRecipeManager* Disabled = new TRecipeManager;
};

// Binds every tag of the scene to element 2 of the engine's table.
void RmrOnTableElement(RmrScene& scene)
{
    for (const auto& [place, tag] : scene.PlacedTags()) {
        tag->SetName("LEVELS");
        tag->itemType = itIntegerTable;
        tag->elementIndex = 2;
        tag->objectId = 13;
    }
}

// Gives every tag of the scene bit 3.
void RmrOnBit(RmrScene& scene)
{
    for (const auto& [place, tag] : scene.PlacedTags())
        tag->bitIndex = 3;
}

// The places a replace never reaches: the upload manager's download
// settings, the disabled trigger and the disabled settings.
std::vector<std::string> RmrUntouched(const char* tag)
{
    return {std::string("up download name 6:") + tag, std::string("idle trigger 6:") + tag,
            std::string("off name 6:") + tag};
}

// By mode: the tags of the enabled attributes of each manager's container
// and, but for the refresh group, the file-name tags of its kind change; a
// disabled trigger, the settings of the other kind and disabled settings
// keep theirs. A change
// the strategy refuses leaves the tag and is a failure line of the recipe
// kind naming the manager.
TEST(RecipeManagerReplace, EachModeReachesTheContainerAndTheFileNameTagsOfTheKind)
{
    const struct {
        const char* Mode;
        void (*Prepare)(RmrScene&);
        void (*Request)(TReplaceTagRequest&, TControllerList&);
        std::vector<std::string> Changed;
        std::vector<std::string> Untouched;
        int Counted;
        std::vector<std::string> Failures;
    } cases[] = {
        {"control engine", nullptr,
         [](TReplaceTagRequest& r, TControllerList& engines) {
             r.SearchFor = TReplaceTagRequest::SearchControlEngine;
             r.FindEngine = engines.FindById(RmrPlantId);
             r.ReplaceEngine = engines.FindById(RmrSpareId);
         },
         {"up trigger 4:PUMP_RUN/0", "up notification 4:PUMP_RUN/0", "up format 4:PUMP_RUN/0",
          "up destination 4:PUMP_RUN/0", "idle name 4:PUMP_OFF/0"},
         RmrUntouched("PUMP_RUN/0"), 5, {}},
        {"item name", nullptr,
         [](TReplaceTagRequest& r, TControllerList&) {
             r.SearchFor = TReplaceTagRequest::SearchItemName;
             std::strcpy(r.FindString, "PUMP_RUN");
             std::strcpy(r.ReplaceString, "MOTOR_RUN");
         },
         {"up trigger 6:MOTOR_RUN/0", "up notification 6:MOTOR_RUN/0", "up format 6:MOTOR_RUN/0",
          "up destination 6:MOTOR_RUN/0", "idle name 6:PUMP_OFF/0"},
         RmrUntouched("PUMP_RUN/0"), 4, {}},
        {"table index", &RmrOnTableElement,
         [](TReplaceTagRequest& r, TControllerList&) {
             r.SearchFor = TReplaceTagRequest::SearchTableIndex;
             r.FindTableIndex = 2;
             r.ReplaceTableIndex = 5;
         },
         {"up trigger 6:LEVELS[5]/0", "up notification 6:LEVELS[5]/0", "up format 6:LEVELS[5]/0",
          "up destination 6:LEVELS[5]/0", "idle name 6:LEVELS[5]/0"},
         RmrUntouched("LEVELS[2]/0"), 5, {}},
        {"table index past the table", &RmrOnTableElement,
         [](TReplaceTagRequest& r, TControllerList&) {
             r.SearchFor = TReplaceTagRequest::SearchTableIndex;
             r.FindTableIndex = 2;
             r.ReplaceTableIndex = 10;
         },
         {"up trigger 6:LEVELS[2]/0", "up notification 6:LEVELS[2]/0", "up format 6:LEVELS[2]/0",
          "up destination 6:LEVELS[2]/0", "idle name 6:LEVELS[2]/0"},
         RmrUntouched("LEVELS[2]/0"), 0,
         {"PUMP up LEVELS", "PUMP up LEVELS", "PUMP up LEVELS", "PUMP up LEVELS",
          "Idle LEVELS"}},
        {"table offset", &RmrOnTableElement,
         [](TReplaceTagRequest& r, TControllerList&) {
             r.SearchFor = TReplaceTagRequest::SearchTableIndex;
             r.FindTableIndex = 0;
             r.TableIndexOffset = 2;
         },
         {"up trigger 6:LEVELS[2]/0", "up notification 6:LEVELS[2]/0", "up format 6:LEVELS[2]/0",
          "up destination 6:LEVELS[2]/0", "idle name 6:LEVELS[2]/0"},
         RmrUntouched("LEVELS[2]/0"), 0, {}},
        {"bit index", &RmrOnBit,
         [](TReplaceTagRequest& r, TControllerList&) {
             r.SearchFor = TReplaceTagRequest::SearchBitIndex;
             r.FindBitIndex = 3;
             r.ReplaceBitIndex = 5;
         },
         {"up trigger 6:PUMP_RUN.5/0", "up notification 6:PUMP_RUN.5/0",
          "up format 6:PUMP_RUN.5/0", "up destination 6:PUMP_RUN.5/0", "idle name 6:PUMP_OFF.5/0"},
         RmrUntouched("PUMP_RUN.3/0"), 5, {}},
        {"bit index past the item", &RmrOnBit,
         [](TReplaceTagRequest& r, TControllerList&) {
             r.SearchFor = TReplaceTagRequest::SearchBitIndex;
             r.FindBitIndex = 3;
             r.ReplaceBitIndex = 40;
         },
         {"up trigger 6:PUMP_RUN.3/0", "up notification 6:PUMP_RUN.3/0",
          "up format 6:PUMP_RUN.3/0", "up destination 6:PUMP_RUN.3/0", "idle name 6:PUMP_OFF.3/0"},
         RmrUntouched("PUMP_RUN.3/0"), 0,
         {"PUMP up PUMP_RUN", "PUMP up PUMP_RUN", "PUMP up PUMP_RUN", "PUMP up PUMP_RUN",
          "Idle PUMP_OFF"}},
        {"refresh group", nullptr,
         [](TReplaceTagRequest& r, TControllerList&) {
             r.SearchFor = TReplaceTagRequest::SearchRefreshGroup;
             r.FindRefreshGroup = 0;
             r.ReplaceRefreshGroup = 3;
         },
         // The file-name tags keep theirs: the refresh-group search reaches
         // no further tag.
         {"up trigger 6:PUMP_RUN/3", "up notification 6:PUMP_RUN/3", "up format 6:PUMP_RUN/0",
          "up destination 6:PUMP_RUN/0", "idle name 6:PUMP_OFF/0"},
         // The unbound tags of the other two managers' enabled
         // notifications are in group 0 too.
         RmrUntouched("PUMP_RUN/0"), 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        RmrScene fresh;
        if (c.Prepare != nullptr)
            c.Prepare(fresh);
        TReplaceTagRequest request;
        c.Request(request, fresh.Lists.Engines);
        fresh.List.ReplaceTags(request);
        std::vector<std::string> expected = c.Changed;
        expected.insert(expected.begin() + 4, c.Untouched[0]);
        expected.insert(expected.begin() + 5, c.Untouched[1]);
        expected.push_back(c.Untouched[2]);
        EXPECT_EQ(fresh.Tags(), expected);
        EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), c.Counted);
        std::vector<std::string> failures;
        for (const auto& entry : RmrScene::Report().GetEntries()) {
            EXPECT_EQ(entry->KindLabel, "Recipe             : ");
            failures.push_back(entry->ObjectName + " " + entry->TagName);
        }
        EXPECT_EQ(failures, c.Failures);
    }
}

// The text search by its scope: manager names when it changes object texts,
// tag names when it changes tags. A name the strategy lacks is a failure
// line of the recipe kind naming the manager; afterwards no kind and no
// object are current.
TEST(RecipeManagerReplace, TheTextSearchByScope)
{
    const struct {
        const char* Scope;
        int InTags, InObjectText, InEverywhere;
        const wchar_t* UploadName;
        const char* Trigger;
        std::size_t Failures;
    } cases[] = {
        {"tags", 1, 0, 0, L"PUMP up", "MOTOR_RUN", 1},
        {"object texts", 0, 1, 0, L"MOTOR up", "PUMP_RUN", 0},
        {"everywhere", 0, 0, 1, L"MOTOR up", "MOTOR_RUN", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scope);
        RmrScene fresh;
        TReplaceTagRequest request;
        SetExactText(request, "PUMP", "MOTOR");
        request.InTags = c.InTags;
        request.InObjectText = c.InObjectText;
        request.InEverywhere = c.InEverywhere;

        fresh.List.ReplaceTags(request);

        EXPECT_STREQ(fresh.Upload->GetNameText(), c.UploadName);
        const std::vector<const TTag*> tags = {
            fresh.Upload->GetTrigger()->GetTag(), RmrScene::Notification(*fresh.Upload).GetTag(),
            fresh.Upload->GetUploadAttr().formatNameTag.get(),
            fresh.Upload->GetUploadAttr().destNameTag.get()};
        for (const TTag* tag : tags)
            EXPECT_STREQ(AsEngineTag(tag).GetName(), c.Trigger);
        EXPECT_STREQ(fresh.Upload->GetDownloadAttr().nameTag->GetName(), "PUMP_RUN");
        ASSERT_EQ(RmrScene::Report().GetEntries().size(), c.Failures);
        if (c.Failures != 0) {
            const TReplaceTagReport::TEntry& entry = *RmrScene::Report().GetEntries()[0];
            EXPECT_EQ(entry.KindLabel, "Recipe             : ");
            EXPECT_EQ(entry.ObjectName, "Idle");
            EXPECT_EQ(entry.TagName, "PUMP_OFF");
        }
        const auto stray = BoundTag(RmrPlantId, itInteger, "STRAY");
        ReplaceTagReportAdd(TReplaceTagReport::CurrentKind, nullptr, stray.get(), nullptr);
        EXPECT_EQ(RmrScene::Report().GetEntries().back()->KindLabel, "Unknown            : ");
        EXPECT_EQ(RmrScene::Report().GetEntries().back()->ObjectName, "");
    }
}

} // namespace
