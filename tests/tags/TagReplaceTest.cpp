// The replace commands on one control-engine tag: a change the engine's
// strategy accepts is kept, rebuilds both item addresses and is counted; any
// other is undone and recorded in the project's replace failure report.

#include "project/MMIProject.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"

#include "support/EngineDefinitions.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace testing_support;

namespace {

constexpr int SpareEngineId = 4;

class TagReplace : public testing::Test {
  protected:
    TagReplace()
    {
        Lists.AddEngine(Definitions.Define("10.0.0.5", "", 22001, 1, 1000).c_str(), PlantId);
        Lists.AddEngine(Definitions.Define("10.0.0.9", "", 22001, 1, 1000).c_str(), SpareEngineId);
        Lists.AddObject(PlantId, "Speed", 17, itInteger);
        Lists.AddObject(PlantId, "Level", 18, itInteger);
        Lists.AddObject(PlantId, "Levels", 20, itIntegerTable, 10);
        Lists.AddObject(PlantId, "Engine", 1, itControlEngine);
        Lists.AddObject(SpareEngineId, "Speed", 70, itInteger);
        Lists.AddObject(SpareEngineId, SpareName().c_str(), 99, itControlEngine);
        TQuelan200Tag::ResetReplacedTagCount();
        Report().SetKind(TReplaceTagReport::Window);
        Report().SetCurrentName("Main");
    }

    // A tag of engine 6 (the test's own «PLANT») bound to a strategy object.
    static std::unique_ptr<TQuelan200Tag> Tag(int itemType, const char* name, int objectId)
    {
        return BoundTag(PlantId, itemType, name, objectId);
    }

    static TReplaceTagReport& Report() { return *GetReplaceTagReport(); }
    std::string SpareName() const { return Lists.Engines.FindById(SpareEngineId)->GetName(); }
    static std::string PlantAddress(const std::string& item)
    {
        return "[CONT|ip|tcp:10.0.0.5:22001]" + item;
    }

    static constexpr int PlantId = 6;
    TMMIProject Project;
    TestEngines Definitions;
    TagTextEngines Lists;
};

using Replace = std::function<void(TQuelan200Tag&)>;

struct ValidatedCase {
    const char* What;
    int ItemType;
    const char* Name;
    // Sets the member the replace compares and changes.
    Replace Prepare;
    Replace Apply;
    bool Kept;
    // The item text of the address and the strategy's object id after a
    // kept change.
    const char* Item;
    int ObjectId;
};

// Longer than an item name may be; the strategy has an item of this name
// and one of its first 50 characters.
const std::string LongName(TQuelan200Tag::MaxItemName + 1, 'L');

TEST_F(TagReplace, ValidatedReplacementsAreKeptOrUndoneAndRecorded)
{
    Lists.AddObject(PlantId, LongName.c_str(), 30, itInteger);
    Lists.AddObject(PlantId, LongName.substr(1).c_str(), 31, itInteger);
    const ValidatedCase cases[] = {
        {"bit 3 to 12", itInteger, "Speed", [](TQuelan200Tag& t) { t.bitIndex = 3; },
         [](TQuelan200Tag& t) { t.ReplaceBitIndex(3, 12); }, true, "I32;Value.12;Speed", 17},
        {"bit 3 to 40", itInteger, "Speed", [](TQuelan200Tag& t) { t.bitIndex = 3; },
         [](TQuelan200Tag& t) { t.ReplaceBitIndex(3, 40); }, false, nullptr, 0},
        // 259 does not wrap round to bit 3 of the 8-bit field.
        {"bit 3 to 259", itInteger, "Speed", [](TQuelan200Tag& t) { t.bitIndex = 3; },
         [](TQuelan200Tag& t) { t.ReplaceBitIndex(3, 259); }, false, nullptr, 0},
        {"bit 3 to -1", itInteger, "Speed", [](TQuelan200Tag& t) { t.bitIndex = 3; },
         [](TQuelan200Tag& t) { t.ReplaceBitIndex(3, -1); }, false, nullptr, 0},
        {"element 4 to 9", itIntegerTable, "Levels", [](TQuelan200Tag& t) { t.elementIndex = 4; },
         [](TQuelan200Tag& t) { t.ReplaceElementIndex(4, 9); }, true, "I32T;Value[9];Levels", 20},
        {"element 4 to 10", itIntegerTable, "Levels", [](TQuelan200Tag& t) { t.elementIndex = 4; },
         [](TQuelan200Tag& t) { t.ReplaceElementIndex(4, 10); }, false, nullptr, 0},
        // -1 would take the element off the table tag.
        {"element 4 to -1", itIntegerTable, "Levels", [](TQuelan200Tag& t) { t.elementIndex = 4; },
         [](TQuelan200Tag& t) { t.ReplaceElementIndex(4, -1); }, false, nullptr, 0},
        // The tag is bound to the item it now names.
        {"name to Level", itInteger, "Speed", [](TQuelan200Tag&) {},
         [](TQuelan200Tag& t) { t.ReplaceName("Speed", "Level"); }, true, "I32;Value;Level", 18},
        {"name to Missing", itInteger, "Speed", [](TQuelan200Tag&) {},
         [](TQuelan200Tag& t) { t.ReplaceName("Speed", "Missing"); }, false, nullptr, 0},
        {"name to 51 characters", itInteger, "Speed", [](TQuelan200Tag&) {},
         [](TQuelan200Tag& t) { t.ReplaceName("Speed", LongName.c_str()); }, false, nullptr, 0},
        {"name to 50 characters", itInteger, "Speed", [](TQuelan200Tag&) {},
         [](TQuelan200Tag& t) { t.ReplaceName("Speed", LongName.substr(1).c_str()); }, true,
         nullptr, 31},
    };
    for (const ValidatedCase& c : cases) {
        auto tag = Tag(c.ItemType, c.Name, 17);
        c.Prepare(*tag);
        auto before = std::unique_ptr<TTag>(tag->Clone());
        TQuelan200Tag::ResetReplacedTagCount();
        Report().Clear();
        c.Apply(*tag);
        if (c.Kept) {
            EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 1) << c.What;
            EXPECT_TRUE(Report().GetEntries().empty()) << c.What;
            if (c.Item != nullptr) {
                EXPECT_EQ(tag->GetItemAddress(), PlantAddress(c.Item)) << c.What;
                EXPECT_EQ(tag->GetSecondItemAddress(), "[CONT|ip|tcp::22001]" + std::string(c.Item))
                    << c.What;
            }
            EXPECT_EQ(tag->objectId, c.ObjectId) << c.What;
        } else {
            EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 0) << c.What;
            EXPECT_TRUE(tag->IsEqual(*before)) << c.What;
            ASSERT_EQ(Report().GetEntries().size(), 1u) << c.What;
            const TReplaceTagReport::TEntry& entry = *Report().GetEntries()[0];
            EXPECT_EQ(entry.KindLabel, "Window             : ");
            EXPECT_EQ(entry.ObjectName, "Main");
            EXPECT_EQ(entry.TagName, c.Name) << c.What;
        }
    }
}

// A replace whose "from" does not match the tag changes, counts and
// records nothing.
TEST_F(TagReplace, ATagThatDoesNotHoldTheOldValueIsLeftAlone)
{
    auto tag = Tag(itIntegerTable, "Levels", 20);
    tag->elementIndex = 4;
    tag->bitIndex = 3;
    tag->refreshGroup = 1;
    auto before = std::unique_ptr<TTag>(tag->Clone());
    tag->ReplaceBitIndex(2, 5);
    tag->ReplaceElementIndex(5, 6);
    tag->ReplaceName("levels", "Level");
    tag->ReplaceRefreshGroup(2, 3);
    TController other;
    other.SetId(SpareEngineId + 1);
    tag->ReplaceControlEngine(&other, Lists.Engines.FindById(SpareEngineId));
    tag->ReplaceControlEngine(nullptr, nullptr);
    EXPECT_TRUE(tag->IsEqual(*before));
    EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 0);
    EXPECT_TRUE(Report().GetEntries().empty());
}

TEST_F(TagReplace, ReplaceControlEngineTakesTheObjectIdOfTheNewStrategy)
{
    const TController* plant = Lists.Engines.FindById(PlantId);
    const TController* spare = Lists.Engines.FindById(SpareEngineId);
    auto speed = Tag(itInteger, "Speed", 17);
    speed->ReplaceControlEngine(plant, spare);
    EXPECT_EQ(speed->engineId, SpareEngineId);
    EXPECT_EQ(speed->objectId, 70);
    EXPECT_EQ(speed->GetItemAddress(), std::string("[CONT|ip|tcp:10.0.0.9:22001]I32;Value;Speed"));

    // An engine tag also takes the new engine's name.
    auto engine = Tag(itControlEngine, plant->GetName(), 1);
    engine->fieldKind = 54;
    engine->SetName("Engine");
    engine->ReplaceControlEngine(plant, spare);
    EXPECT_EQ(engine->engineId, SpareEngineId);
    EXPECT_EQ(engine->objectId, 99);
    EXPECT_EQ(engine->GetName(), SpareName());
    EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 2);
    EXPECT_TRUE(Report().GetEntries().empty());
}

TEST_F(TagReplace, ReplaceControlEngineToAStrategyWithoutTheNameRecordsTheOldEngine)
{
    auto level = Tag(itInteger, "Level", 18);
    auto before = std::unique_ptr<TTag>(level->Clone());
    level->ReplaceControlEngine(Lists.Engines.FindById(PlantId),
                                Lists.Engines.FindById(SpareEngineId));
    EXPECT_TRUE(level->IsEqual(*before));
    EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 0);
    ASSERT_EQ(Report().GetEntries().size(), 1u);
    EXPECT_EQ(Report().GetEntries()[0]->TagName, "Level");
}

// An engine tag takes the new engine's name only with the engine: a move the
// new engine's strategy refuses leaves both, and records the old ones.
TEST_F(TagReplace, AnEngineTagThatCannotMoveKeepsItsEngineAndName)
{
    constexpr int BareEngineId = 7;
    Lists.AddEngine(Definitions.Define("10.0.0.11", "", 22001, 1, 1000).c_str(), BareEngineId);
    Lists.AddObject(BareEngineId, "Speed", 71, itInteger);
    auto engine = Tag(itControlEngine, "Engine", 1);
    const auto before = std::unique_ptr<TTag>(engine->Clone());
    engine->ReplaceControlEngine(Lists.Engines.FindById(PlantId),
                                 Lists.Engines.FindById(BareEngineId));
    EXPECT_TRUE(engine->IsEqual(*before));
    EXPECT_EQ(engine->engineId, PlantId);
    EXPECT_EQ(engine->GetName(), std::string("Engine"));
    EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 0);
    ASSERT_EQ(Report().GetEntries().size(), 1u);
    EXPECT_EQ(Report().GetEntries()[0]->TagName, "Engine");
}

// The refresh group is not checked against the strategy.
TEST_F(TagReplace, ReplaceRefreshGroupIsCountedWithoutValidation)
{
    auto missing = Tag(itInteger, "Missing", 50);
    missing->refreshGroup = 2;
    missing->ReplaceRefreshGroup(2, 5);
    EXPECT_EQ(missing->refreshGroup, 5);
    EXPECT_STREQ(missing->GetItemAddress(), "");
    EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 1);
    EXPECT_TRUE(Report().GetEntries().empty());
    TQuelan200Tag::ResetReplacedTagCount();
    EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 0);
}

} // namespace
