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
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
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

    // Every tag of the managers, by its place, as engine id and item name.
    std::vector<std::string> Tags() const
    {
        const auto text = [](const char* place, const TTag* tag) {
            const TQuelan200Tag& engineTag = AsEngineTag(tag);
            return std::string(place) + " " + std::to_string(engineTag.engineId) + ":"
                + engineTag.GetName() + "/" + std::to_string(engineTag.refreshGroup);
        };
        return {
            text("up trigger", Upload->GetTrigger()->GetTag()),
            text("up notification", Notification(*Upload).GetTag()),
            text("up format", Upload->GetUploadAttr().formatNameTag.get()),
            text("up destination", Upload->GetUploadAttr().destNameTag.get()),
            text("up download name", Upload->GetDownloadAttr().nameTag.get()),
            text("idle trigger", Download->GetTrigger()->GetTag()),
            text("idle name", Download->GetDownloadAttr().nameTag.get()),
            text("off name", Disabled->GetDownloadAttr().nameTag.get()),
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

// By mode: the tags of the enabled attributes of each manager's container
// and the file-name tags of its kind change; a disabled trigger, the
// settings of the other kind and disabled settings keep theirs.
TEST(RecipeManagerReplace, EachModeReachesTheContainerAndTheFileNameTagsOfTheKind)
{
    const std::vector<std::string> untouched = {
        "up download name 6:PUMP_RUN/0", "idle trigger 6:PUMP_RUN/0", "off name 6:PUMP_RUN/0"};
    const struct {
        const char* Mode;
        void (*Request)(TReplaceTagRequest&, TControllerList&);
        std::vector<std::string> Changed;
        int Counted;
    } cases[] = {
        {"control engine",
         [](TReplaceTagRequest& r, TControllerList& engines) {
             r.SearchFor = TReplaceTagRequest::SearchControlEngine;
             r.FindEngine = engines.FindById(RmrPlantId);
             r.ReplaceEngine = engines.FindById(RmrSpareId);
         },
         {"up trigger 4:PUMP_RUN/0", "up notification 4:PUMP_RUN/0", "up format 4:PUMP_RUN/0",
          "up destination 4:PUMP_RUN/0", "idle name 4:PUMP_OFF/0"},
         5},
        {"item name",
         [](TReplaceTagRequest& r, TControllerList&) {
             r.SearchFor = TReplaceTagRequest::SearchItemName;
             std::strcpy(r.FindString, "PUMP_RUN");
             std::strcpy(r.ReplaceString, "MOTOR_RUN");
         },
         {"up trigger 6:MOTOR_RUN/0", "up notification 6:MOTOR_RUN/0", "up format 6:MOTOR_RUN/0",
          "up destination 6:MOTOR_RUN/0", "idle name 6:PUMP_OFF/0"},
         4},
        {"refresh group",
         [](TReplaceTagRequest& r, TControllerList&) {
             r.SearchFor = TReplaceTagRequest::SearchRefreshGroup;
             r.FindRefreshGroup = 0;
             r.ReplaceRefreshGroup = 3;
         },
         {"up trigger 6:PUMP_RUN/3", "up notification 6:PUMP_RUN/3", "up format 6:PUMP_RUN/3",
          "up destination 6:PUMP_RUN/3", "idle name 6:PUMP_OFF/3"},
         // The unbound tags of the other two managers' enabled
         // notifications are in group 0 too.
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        RmrScene fresh;
        TReplaceTagRequest request;
        c.Request(request, fresh.Lists.Engines);
        fresh.List.ReplaceTags(request);
        std::vector<std::string> expected = c.Changed;
        expected.insert(expected.begin() + 4, untouched[0]);
        expected.insert(expected.begin() + 5, untouched[1]);
        expected.push_back(untouched[2]);
        EXPECT_EQ(fresh.Tags(), expected);
        EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), c.Counted);
        EXPECT_TRUE(RmrScene::Report().GetEntries().empty());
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
        request.SearchFor = TReplaceTagRequest::SearchExactText;
        std::strcpy(request.FindString, "PUMP");
        std::strcpy(request.ReplaceString, "MOTOR");
        std::wcscpy(request.FindStringW, L"PUMP");
        std::wcscpy(request.ReplaceStringW, L"MOTOR");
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
