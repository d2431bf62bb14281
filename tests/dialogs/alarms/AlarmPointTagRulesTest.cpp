// The alarm point's tag entry without windows: the value types a point of
// each type takes, the items the quick entry lists, and the commit of the
// quick entry's texts into the point's tag.

#include "dialogs/alarms/AlarmPointTagRules.h"

#include "dynattr/TagValueKind.h"
#include "foundation/text/Value.h"
#include "tags/ItemTypes.h"
#include "tags/ListedItems.h"
#include "tags/Quelan200Tag.h"

#include "dialogs/alarms/AlarmTagItems.h"
#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testing_support::MixerId;
using testing_support::MixerItems;

namespace {

// Engine Mixer with an item of each kind the entry meets.
class AlarmTagRules : public testing::Test {
  protected:
    AlarmTagRules() { AddAlarmTagItems(Mixer); }

    std::vector<std::string> ListedNames(int pointType)
    {
        std::vector<std::string> names;
        for (const TAlarmPointItem& item :
             AlarmPointItems(Mixer.Strategies.ListsOf(MixerId), AlarmPointAllowedTypes(pointType)))
            names.push_back(item.Name);
        return names;
    }

    // Commits the texts on the item; the field list answers no entry and
    // notes what it was asked.
    bool Commit(const char* item, const char* field, int pointType, TQuelan200Tag& tag)
    {
        TAlarmPointEntry entry;
        entry.EngineId = MixerId;
        entry.ItemType = Mixer.Item(item).itemType;
        entry.Item = item;
        entry.Field = field;
        Asked.clear();
        return CommitAlarmPointEntry(
            entry, &Mixer.Strategies.ListsOf(MixerId), pointType == TTagValueKind::Discrete,
            [this](const char* text, bool prefix) {
                Asked.push_back({text, prefix});
                return -1;
            },
            tag);
    }

    MixerItems Mixer;
    std::vector<std::pair<std::string, bool>> Asked;
};

TEST_F(AlarmTagRules, EachPointTypeAllowsItsValueTypes)
{
    const struct {
        int PointType;
        std::vector<int> Allowed;
    } cases[] = {
        {TTagValueKind::Discrete, {vtInteger, vtIntegerTable, vtDiscrete, vtDiscreteNoToggle}},
        {TTagValueKind::CurrentValue, {vtInteger, vtFloat, vtIntegerTable, vtFloatTable}},
        {TTagValueKind::Controller, {}},
    };
    for (const auto& c : cases) {
        const TIndexBitSet allowed = AlarmPointAllowedTypes(c.PointType);
        for (int type = 0; type <= vtUnicodeString; ++type)
            EXPECT_EQ(allowed.IsSet(type),
                      std::find(c.Allowed.begin(), c.Allowed.end(), type) != c.Allowed.end())
                << c.PointType << " " << type;
    }
}

TEST_F(AlarmTagRules, TheItemListHoldsItemsAllowedDirectlyOrThroughAField)
{
    const TIndexBitSet value = AlarmPointAllowedTypes(TTagValueKind::CurrentValue);
    // The analog point reads no number itself; its fields do.
    ASSERT_EQ(ItemListingOf(Mixer.Item("Temp"), value), TItemListing::ThroughField);
    const std::vector<std::string> listed = ListedNames(TTagValueKind::CurrentValue);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Temp"), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Speed"), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Levels"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "Label"), listed.end());
    EXPECT_TRUE(ListedNames(TTagValueKind::Controller).empty());
}

// The field texts the quick entry takes, on the integer table or the
// integer of Mixer.
TEST_F(AlarmTagRules, TheFieldTextGivesIndexRangeAndBit)
{
    constexpr int Discrete = TTagValueKind::Discrete;
    constexpr int Value = TTagValueKind::CurrentValue;
    const struct {
        const char* Item;
        const char* Field;
        int PointType;
        int Element;
        int RangeStart;
        int RangeCount;
        int Bit;
        // Whether the text is looked up as the start of a field name.
        bool FieldLookup;
    } cases[] = {
        {"Levels", "[3]", Value, 3, -1, -1, 255, false},
        {"Levels", "[2-5]", Value, -1, 2, 4, 255, false},
        {"Levels", "[7-]", Value, 7, -1, -1, 255, false},
        {"Speed", "State.BIT3", Discrete, -1, -1, -1, 3, false},
        {"Speed", "State.3", Discrete, -1, -1, -1, 3, false},
        {"Speed", "3", Discrete, -1, -1, -1, 3, false},
        {"Speed", "State.BIT3", Value, -1, -1, -1, 255, true},
        {"Speed", "State.3", Value, -1, -1, -1, 255, true},
        {"Speed", "3", Value, -1, -1, -1, 255, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Item) + " " + c.Field);
        TQuelan200Tag tag;
        ASSERT_TRUE(Commit(c.Item, c.Field, c.PointType, tag));
        EXPECT_EQ(tag.engineId, MixerId);
        EXPECT_STREQ(tag.GetName(), c.Item);
        EXPECT_EQ(tag.elementIndex, c.Element);
        EXPECT_EQ(tag.rangeStart, c.RangeStart);
        EXPECT_EQ(tag.rangeCount, c.RangeCount);
        EXPECT_EQ(tag.bitIndex, c.Bit);
        EXPECT_EQ(tag.fieldKind, 0);
        ASSERT_EQ(Asked.size(), 1u);
        EXPECT_EQ(Asked[0].first, c.Field);
        EXPECT_EQ(Asked[0].second, c.FieldLookup);
    }
}

// A number no tag can use is not stored: the point keeps its tag.
TEST_F(AlarmTagRules, ANumberNoTagCanUseLeavesTheTag)
{
    const struct {
        const char* Item;
        const char* Field;
    } cases[] = {
        {"Levels", "[5-2]"},       {"Levels", "[-3]"},       {"Levels", "[-1-4]"},
        {"Speed", "State.BIT300"}, {"Speed", "State.BIT64"}, {"Speed", "64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        TQuelan200Tag tag;
        tag.Assign(&Mixer.Item("Speed"));
        tag.bitIndex = 5;
        EXPECT_FALSE(Commit(c.Item, c.Field, TTagValueKind::Discrete, tag));
        EXPECT_STREQ(tag.GetName(), "Speed");
        EXPECT_EQ(tag.bitIndex, 5);
        EXPECT_EQ(tag.elementIndex, -1);
        EXPECT_EQ(tag.rangeCount, -1);
    }
}

TEST_F(AlarmTagRules, TheFieldSelectedGivesTheMemberKind)
{
    TAlarmPointEntry entry;
    entry.EngineId = MixerId;
    entry.ItemType = itAnalogInputPoint;
    entry.Item = "Temp";
    entry.Field = "Max";
    TQuelan200Tag tag;
    ASSERT_TRUE(CommitAlarmPointEntry(
        entry, &Mixer.Strategies.ListsOf(MixerId), false, [](const char*, bool) { return 102; },
        tag));
    EXPECT_EQ(tag.fieldKind, 102);
}

// An item that is not in its type list, or an engine without lists, leaves
// the tag as it was.
TEST_F(AlarmTagRules, AnItemTheStrategyLacksLeavesTheTag)
{
    TQuelan200Tag tag;
    tag.Assign(&Mixer.Item("Speed"));
    TAlarmPointEntry entry;
    entry.EngineId = MixerId;
    entry.ItemType = itInteger;
    entry.Item = "speed";
    const auto none = [](const char*, bool) { return -1; };
    EXPECT_FALSE(
        CommitAlarmPointEntry(entry, &Mixer.Strategies.ListsOf(MixerId), false, none, tag));
    entry.Item = "Levels";
    EXPECT_FALSE(
        CommitAlarmPointEntry(entry, &Mixer.Strategies.ListsOf(MixerId), false, none, tag));
    entry.ItemType = itIntegerTable;
    EXPECT_FALSE(CommitAlarmPointEntry(entry, nullptr, false, none, tag));
    EXPECT_STREQ(tag.GetName(), "Speed");
}

} // namespace
