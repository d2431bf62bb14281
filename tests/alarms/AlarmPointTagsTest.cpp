// An alarm point's tag walks: its share of a Replace Tags run over all nine
// of its tags (each search, the texts, the failures it reports, the count),
// the database's run over every point, and the binding of a
// controller-status point's value tag to the engine it watches.

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"

#include "project/MMIProject.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"

#include "support/EngineDefinitions.h"
#include "support/ExactTextRequest.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Two engines with definitions, so that changed tags get item addresses,
// and the items of their strategies the points' tags name.
class AlarmPointTags : public testing::Test {
  protected:
    static constexpr int PlantId = 6;
    static constexpr int SpareId = 4;
    static constexpr const char* Stale = "stale";

    AlarmPointTags()
    {
        Lists.AddEngine(PlantName.c_str(), PlantId);
        Lists.AddEngine(SpareName.c_str(), SpareId);
        Lists.AddObject(PlantId, "TANK_LEVEL", 10, itInteger);
        Lists.AddObject(PlantId, "VAT_LEVEL", 11, itInteger);
        Lists.AddObject(PlantId, "TANK_SPEED", 12, itInteger);
        Lists.AddObject(PlantId, "RECIPE", 20, itIntegerTable, 8);
        Lists.AddObject(SpareId, "TANK_LEVEL", 40, itInteger);
        TQuelan200Tag::ResetReplacedTagCount();
    }

    // A tag of the plant bound to the item, its address stale.
    static std::unique_ptr<TQuelan200Tag> PlantTag(const char* name, int objectId,
                                                   int itemType = itInteger)
    {
        auto tag = BoundTag(PlantId, itemType, name, objectId);
        tag->SetItemAddress(Stale);
        return tag;
    }

    // The point's nine tags in the order the replace walks them.
    static std::vector<TQuelan200Tag*> NineTags(TAlarmPoint& point)
    {
        std::vector<TQuelan200Tag*> tags{static_cast<TQuelan200Tag*>(point.GetTag()),
                                         &point.ConditionTag};
        for (int limit = 0; limit < TAlarmPoint::LimitCount; ++limit)
            tags.push_back(&point.GetLimitTag(limit));
        for (TDynAttrNotification* notification :
             {&point.AckNotification, &point.AlarmNotification, &point.ClearNotification})
            tags.push_back(static_cast<TQuelan200Tag*>(notification->GetTag()));
        return tags;
    }

    // A new point named "TANK 1" whose nine tags are copies of the tag; its
    // notifications are switched off, as a new point's are.
    static std::unique_ptr<TAlarmPoint> PointWithNineTags(const TQuelan200Tag& tag)
    {
        auto point = std::make_unique<TAlarmPoint>(1);
        point->SetWideName(L"TANK 1");
        point->SetTag(tag.Clone());
        point->ConditionTag.Assign(&tag);
        for (int limit = 0; limit < TAlarmPoint::LimitCount; ++limit)
            point->GetLimitTag(limit).Assign(&tag);
        for (TDynAttrNotification* notification :
             {&point->AckNotification, &point->AlarmNotification, &point->ClearNotification})
            notification->SetTag(tag.Clone());
        return point;
    }

    static TReplaceTagReport& Report() { return *GetReplaceTagReport(); }

    // After the walk the report names no kind and no object: a failure
    // recorded under the current kind says so.
    static void ExpectReportKindCleared()
    {
        const auto stray = BoundTag(PlantId, itInteger, "STRAY");
        ReplaceTagReportAdd(TReplaceTagReport::CurrentKind, nullptr, stray.get(), nullptr);
        ASSERT_FALSE(Report().GetEntries().empty());
        EXPECT_EQ(Report().GetEntries().back()->KindLabel, "Unknown            : ");
        EXPECT_EQ(Report().GetEntries().back()->ObjectName, "");
    }

    TMMIProject Project;
    TestEngines Definitions;
    const std::string PlantName = Definitions.Define("10.0.0.5", "", 22001, 1, 1000);
    const std::string SpareName = Definitions.Define("10.0.0.9", "", 22001, 1, 1000);
    TagTextEngines Lists;
};

// Each search reaches the value, condition, limit and notification tags
// alike, notifications switched on or not: every tag is changed as the
// strategy accepts it, its address rebuilt (a refresh group's change needs
// none), and counted.
TEST_F(AlarmPointTags, EachSearchChangesAllNineTagsAndCountsThem)
{
    const TController* plant = Lists.Engines.FindById(PlantId);
    const TController* spare = Lists.Engines.FindById(SpareId);
    const struct {
        const char* What;
        std::function<void(TReplaceTagRequest&, TQuelan200Tag&)> Ask;
        int Engine;
        const char* Name;
        int ObjectId;
        int Element;
        int Bit;
        int Group;
        bool Rebuilt;
    } cases[] = {
        {"control engine",
         [&](TReplaceTagRequest& r, TQuelan200Tag&) {
             r.SearchFor = TReplaceTagRequest::SearchControlEngine;
             r.FindEngine = plant;
             r.ReplaceEngine = spare;
         },
         SpareId, "TANK_LEVEL", 40, -1, 255, 0, true},
        {"item name",
         [](TReplaceTagRequest& r, TQuelan200Tag&) {
             r.SearchFor = TReplaceTagRequest::SearchItemName;
             std::strcpy(r.FindString, "TANK_LEVEL");
             std::strcpy(r.ReplaceString, "VAT_LEVEL");
         },
         PlantId, "VAT_LEVEL", 11, -1, 255, 0, true},
        {"table index",
         [](TReplaceTagRequest& r, TQuelan200Tag& t) {
             t.itemType = itIntegerTable;
             t.SetName("RECIPE");
             t.objectId = 20;
             t.elementIndex = 2;
             r.SearchFor = TReplaceTagRequest::SearchTableIndex;
             r.FindTableIndex = 2;
             r.ReplaceTableIndex = 5;
         },
         PlantId, "RECIPE", 20, 5, 255, 0, true},
        {"bit index",
         [](TReplaceTagRequest& r, TQuelan200Tag& t) {
             t.bitIndex = 3;
             r.SearchFor = TReplaceTagRequest::SearchBitIndex;
             r.FindBitIndex = 3;
             r.ReplaceBitIndex = 7;
         },
         PlantId, "TANK_LEVEL", 10, -1, 7, 0, true},
        {"refresh group",
         [](TReplaceTagRequest& r, TQuelan200Tag&) {
             r.SearchFor = TReplaceTagRequest::SearchRefreshGroup;
             r.FindRefreshGroup = 0;
             r.ReplaceRefreshGroup = 2;
         },
         PlantId, "TANK_LEVEL", 10, -1, 255, 2, false},
        {"exact text in tags",
         [](TReplaceTagRequest& r, TQuelan200Tag&) {
             SetExactText(r, "TANK", "VAT");
             r.InTags = 1;
         },
         PlantId, "VAT_LEVEL", 11, -1, 255, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TQuelan200Tag::ResetReplacedTagCount();
        Report().Clear();
        TReplaceTagRequest request;
        const auto seed = PlantTag("TANK_LEVEL", 10);
        c.Ask(request, *seed);
        const auto point = PointWithNineTags(*seed);

        EXPECT_EQ(point->RenameTags(request), 9);

        const std::vector<TQuelan200Tag*> tags = NineTags(*point);
        for (std::size_t i = 0; i < tags.size(); ++i) {
            SCOPED_TRACE("tag " + std::to_string(i));
            EXPECT_EQ(tags[i]->engineId, c.Engine);
            EXPECT_STREQ(tags[i]->GetName(), c.Name);
            EXPECT_EQ(tags[i]->objectId, c.ObjectId);
            EXPECT_EQ(tags[i]->elementIndex, c.Element);
            EXPECT_EQ(tags[i]->bitIndex, c.Bit);
            EXPECT_EQ(tags[i]->refreshGroup, c.Group);
            EXPECT_EQ(std::strcmp(tags[i]->GetItemAddress(), Stale) != 0, c.Rebuilt)
                << tags[i]->GetItemAddress();
        }
        EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 9);
        EXPECT_TRUE(Report().GetEntries().empty());
    }
}

// A change the strategy refuses leaves the tag as it was and is recorded in
// the replace report under the alarm-point kind and the point's name, as
// the text search has just made it; only what changed is counted.
TEST_F(AlarmPointTags, AChangeTheStrategyRefusesIsReportedUnderThePoint)
{
    const struct {
        const char* What;
        std::function<void(TReplaceTagRequest&, TQuelan200Tag&)> Ask;
        const char* PointName;
        int Counted;
    } cases[] = {
        {"exact text everywhere, no VAT_SPEED",
         [](TReplaceTagRequest& r, TQuelan200Tag&) {
             SetExactText(r, "TANK", "VAT");
             r.InEverywhere = 1;
         },
         "VAT 1", 1},
        {"item name the strategy lacks",
         [](TReplaceTagRequest& r, TQuelan200Tag&) {
             r.SearchFor = TReplaceTagRequest::SearchItemName;
             std::strcpy(r.FindString, "TANK_SPEED");
             std::strcpy(r.ReplaceString, "VAT_SPEED");
         },
         "TANK 1", 0},
        {"bit beyond an integer",
         [](TReplaceTagRequest& r, TQuelan200Tag& t) {
             t.bitIndex = 3;
             r.SearchFor = TReplaceTagRequest::SearchBitIndex;
             r.FindBitIndex = 3;
             r.ReplaceBitIndex = 40;
         },
         "TANK 1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TQuelan200Tag::ResetReplacedTagCount();
        Report().Clear();
        TReplaceTagRequest request;
        const auto speed = PlantTag("TANK_SPEED", 12);
        c.Ask(request, *speed);
        TAlarmPoint point(1);
        point.SetWideName(L"TANK 1");
        point.SetTag(PlantTag("TANK_LEVEL", 10).release());
        point.GetLimitTag(TAlarmPoint::HiHiLimit).Assign(speed.get());

        EXPECT_EQ(point.RenameTags(request), c.Counted);

        EXPECT_STREQ(point.GetWideName(),
                     std::wstring(c.PointName, c.PointName + std::strlen(c.PointName)).c_str());
        const TQuelan200Tag& hiHi = point.GetLimitTag(TAlarmPoint::HiHiLimit);
        EXPECT_STREQ(hiHi.GetName(), "TANK_SPEED");
        EXPECT_EQ(hiHi.objectId, 12);
        EXPECT_EQ(hiHi.bitIndex, speed->bitIndex);
        EXPECT_STREQ(hiHi.GetItemAddress(), Stale);
        EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), c.Counted);
        ASSERT_EQ(Report().GetEntries().size(), 1u);
        const TReplaceTagReport::TEntry& entry = *Report().GetEntries()[0];
        EXPECT_EQ(entry.KindLabel, "AlarmPoint         : ");
        EXPECT_EQ(entry.ObjectName, c.PointName);
        EXPECT_EQ(entry.TagName, "TANK_SPEED");
        ExpectReportKindCleared();
    }
}

// The text search by its scope: the name and the comments (the first
// occurrence in each) when it changes object texts, the tags' item names
// when it changes tag names; texts are not counted.
TEST_F(AlarmPointTags, TheTextSearchChangesTextsAndTagNamesByItsScope)
{
    const struct {
        const char* Scope;
        int InTags, InObjectText, InEverywhere;
        const wchar_t* Name;
        const wchar_t* Comment;
        const char* TagName;
        int Counted;
    } cases[] = {
        {"tags", 1, 0, 0, L"TANK 1", L"TANK high, TANK full", "VAT_LEVEL", 9},
        {"object texts", 0, 1, 0, L"VAT 1", L"VAT high, TANK full", "TANK_LEVEL", 0},
        {"everywhere", 0, 0, 1, L"VAT 1", L"VAT high, TANK full", "VAT_LEVEL", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scope);
        TQuelan200Tag::ResetReplacedTagCount();
        const auto point = PointWithNineTags(*PlantTag("TANK_LEVEL", 10));
        point->DiscreteAlarmComment = TVantikStringW(L"TANK high, TANK full");
        point->DiscreteNormalComment = TVantikStringW(L"TANK high, TANK full");
        for (TVantikStringW& comment : point->LevelComments)
            comment = TVantikStringW(L"TANK high, TANK full");
        TReplaceTagRequest request;
        SetExactText(request, "TANK", "VAT");
        request.InTags = c.InTags;
        request.InObjectText = c.InObjectText;
        request.InEverywhere = c.InEverywhere;

        EXPECT_EQ(point->RenameTags(request), c.Counted);

        EXPECT_STREQ(point->GetWideName(), c.Name);
        EXPECT_STREQ(point->DiscreteAlarmComment.GetText(), c.Comment);
        EXPECT_STREQ(point->DiscreteNormalComment.GetText(), c.Comment);
        for (const TVantikStringW& comment : point->LevelComments)
            EXPECT_STREQ(comment.GetText(), c.Comment);
        for (const TQuelan200Tag* tag : NineTags(*point))
            EXPECT_STREQ(tag->GetName(), c.TagName);
        EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), c.Counted);
    }
}

// The database hands the request to every point: an engine rename reaches
// one point's value tag and another's HiHi limit tag, which gets the new
// engine's item address; both changes are counted.
TEST_F(AlarmPointTags, AnEngineRenameReachesEveryPointOfTheDataBase)
{
    TAlarmPointDataBase database;
    auto* level = new TAlarmPoint(1);
    level->SetTag(PlantTag("TANK_LEVEL", 10).release());
    database.AddAlarmPoint(level);
    auto* limited = new TAlarmPoint(2);
    limited->GetLimitTag(TAlarmPoint::HiHiLimit).Assign(PlantTag("TANK_LEVEL", 10).get());
    limited->Settings.UseLimitTag[TAlarmPoint::HiHiLimit] = 1;
    database.AddAlarmPoint(limited);
    TReplaceTagRequest request;
    request.SearchFor = TReplaceTagRequest::SearchControlEngine;
    request.FindEngine = Lists.Engines.FindById(PlantId);
    request.ReplaceEngine = Lists.Engines.FindById(SpareId);

    EXPECT_EQ(database.RenameTagsInAll(request), 2);

    const TQuelan200Tag& hiHi = limited->GetLimitTag(TAlarmPoint::HiHiLimit);
    EXPECT_EQ(hiHi.engineId, SpareId);
    EXPECT_EQ(hiHi.objectId, 40);
    EXPECT_STREQ(hiHi.GetItemAddress(), "[CONT|ip|tcp:10.0.0.9:22001]I32;Value;TANK_LEVEL");
    EXPECT_EQ(static_cast<TQuelan200Tag*>(level->GetTag())->engineId, SpareId);
    EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 2);
    EXPECT_TRUE(Report().GetEntries().empty());
}

// A controller-status point binds its value tag to the status item of the
// engine its controller name names (case ignored, the name kept as the
// point spells it), else to the project's only engine by that engine's
// name; with no engine or several the value tag is left as it was.
TEST_F(AlarmPointTags, AControllerStatusPointWatchesTheEngineItNamesOrTheOnlyOne)
{
    std::string lowerPlant = PlantName;
    std::transform(lowerPlant.begin(), lowerPlant.end(), lowerPlant.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const struct {
        const char* What;
        int Engines;
        std::string Watched;
        int BoundTo;
        std::string TagName;
        const char* Address;
    } cases[] = {
        {"named, case ignored", 1, lowerPlant, PlantId, lowerPlant,
         "[CONT|ip|tcp:10.0.0.5:22001]CTRLR;ERRORCOUNT"},
        {"unknown name, the only engine", 1, "GONE", PlantId, PlantName,
         "[CONT|ip|tcp:10.0.0.5:22001]CTRLR;ERRORCOUNT"},
        {"named among two", 2, SpareName, SpareId, SpareName,
         "[CONT|ip|tcp:10.0.0.9:22001]CTRLR;ERRORCOUNT"},
        {"unknown name among two", 2, "GONE", -1, "", nullptr},
        {"no engine", 0, "GONE", -1, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Lists.Engines.DeleteAll();
        if (c.Engines >= 1)
            Lists.AddEngine(PlantName.c_str(), PlantId);
        if (c.Engines >= 2)
            Lists.AddEngine(SpareName.c_str(), SpareId);
        TAlarmPoint point(1);
        point.SetType(TAlarmPointState::ControllerType);
        point.ControllerName = TVantikString(c.Watched.c_str());
        point.SetTag(PlantTag("TANK_LEVEL", 10).release());

        point.BuildTagAddresses();

        const auto& tag = static_cast<const TQuelan200Tag&>(*point.GetTag());
        if (c.BoundTo < 0) {
            EXPECT_EQ(tag.engineId, PlantId);
            EXPECT_EQ(tag.itemType, itInteger);
            EXPECT_EQ(tag.fieldKind, 0);
            EXPECT_STREQ(tag.GetName(), "TANK_LEVEL");
            EXPECT_STREQ(tag.GetItemAddress(), Stale);
            continue;
        }
        EXPECT_EQ(tag.engineId, c.BoundTo);
        EXPECT_EQ(tag.itemType, itControlEngine);
        EXPECT_EQ(tag.fieldKind, 60);
        EXPECT_EQ(tag.GetName(), c.TagName);
        EXPECT_EQ(tag.GetEngineName(), c.TagName);
        EXPECT_STREQ(tag.GetItemAddress(), c.Address);
    }
}

} // namespace
