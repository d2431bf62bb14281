// The tag list: its cursor, and the searches by name, object id and unit,
// and scanner item, which look only at control-engine tags and pass over
// empty entries.

#include "tags/EventTag.h"
#include "tags/Quelan200Tag.h"
#include "tags/TagList.h"
#include "tags/TimerTag.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TEntry {
    const char* Name;
    int ObjectId;
    int UnitId;
    int ScanItem;
};

TQuelan200Tag* EngineTag(const TEntry& entry)
{
    auto* tag = new TQuelan200Tag;
    tag->SetName(entry.Name);
    tag->objectId = entry.ObjectId;
    tag->unitId = entry.UnitId;
    tag->scanItem = entry.ScanItem;
    return tag;
}

// Index 0 is a timer tag and index 3 an empty entry; the engine tags sit
// at 1, 2, 4 and 5.
class TagListSearch : public testing::Test {
  protected:
    TagListSearch()
    {
        List.Add(new TTimerTag(1));
        List.Add(EngineTag({"Level", 10, -1, 100}));
        List.Add(EngineTag({"Pump", 20, 3, 200}));
        List.Add(nullptr);
        List.Add(EngineTag({"Pump", 20, 4, 300}));
        List.Add(EngineTag({"Valve", 30, 5, 200}));
    }

    // The list index of a found tag; -1 for none.
    int IndexOf(const TQuelan200Tag* found) const
    {
        for (std::size_t i = 0; i < List.Count(); ++i) {
            if (found != nullptr && List.At(i) == found)
                return static_cast<int>(i);
        }
        return -1;
    }

    TTagList List;
};

TEST_F(TagListSearch, ByName)
{
    struct TCase {
        const char* Name;
        int Found;
    };
    const TCase cases[] = {
        {"Level", 1}, {"Pump", 2}, {"Valve", 5}, {"pump", -1}, {"", -1}, {"Pum", -1}, {nullptr, -1},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(IndexOf(List.TagListFindByName(test.Name)), test.Found)
            << (test.Name ? test.Name : "null");
}

// Tags renamed after a search are found by their new names only, and tags
// added after it are found too.
TEST_F(TagListSearch, ByNameFollowsRenamesAndLaterTags)
{
    ASSERT_EQ(IndexOf(List.TagListFindByName("Pump")), 2);
    static_cast<TQuelan200Tag*>(List.At(2))->SetName("Motor");
    static_cast<TQuelan200Tag*>(List.At(1))->SetName("Gate");
    List.Add(EngineTag({"Mixer", 40, -1, 400}));
    EXPECT_EQ(IndexOf(List.TagListFindByName("Pump")), 4);
    EXPECT_EQ(IndexOf(List.TagListFindByName("Motor")), 2);
    EXPECT_EQ(IndexOf(List.TagListFindByName("Gate")), 1);
    EXPECT_EQ(IndexOf(List.TagListFindByName("Level")), -1);
    EXPECT_EQ(IndexOf(List.TagListFindByName("Mixer")), 6);
}

TEST_F(TagListSearch, ByObjectIdAndUnit)
{
    struct TCase {
        int ObjectId, UnitId;
        int Found;
    };
    const TCase cases[] = {
        {10, -1, 1},  // any unit
        {10, 7, 1},   // the tag's unit -1 matches any unit asked for
        {20, 4, 4},   // the first tag of that unit
        {20, 3, 2},
        {20, -1, 2},  // the first of the object
        {20, 5, -1},  // no tag of that unit
        {30, 5, 5},
        {40, -1, -1},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(IndexOf(List.TagListFindByObjectId(test.ObjectId, test.UnitId)), test.Found)
            << test.ObjectId << "/" << test.UnitId;
}

TEST_F(TagListSearch, ByScanItem)
{
    EXPECT_EQ(IndexOf(List.TagListFindByScanItem(100)), 1);
    EXPECT_EQ(IndexOf(List.TagListFindByScanItem(200)), 2);
    EXPECT_EQ(IndexOf(List.TagListFindByScanItem(300)), 4);
    EXPECT_EQ(IndexOf(List.TagListFindByScanItem(0)), -1);
}

TEST_F(TagListSearch, TheCursorWalksEveryEntryOnceAndStartsAgainOnRewind)
{
    for (int pass = 0; pass < 2; ++pass) {
        List.TagListRewind();
        std::vector<TTag*> walked;
        for (std::size_t i = 0; i < List.Count(); ++i)
            walked.push_back(List.TagListNext());
        EXPECT_EQ(List.TagListNext(), nullptr);
        EXPECT_EQ(List.TagListNext(), nullptr);
        ASSERT_EQ(walked.size(), 6u);
        for (std::size_t i = 0; i < walked.size(); ++i)
            EXPECT_EQ(walked[i], List.At(i)) << pass << "/" << i;
    }
}

TEST(TagList, AnEmptyListFindsNothing)
{
    TTagList list;
    list.TagListRewind();
    EXPECT_EQ(list.TagListNext(), nullptr);
    EXPECT_EQ(list.TagListFindByName("Level"), nullptr);
    EXPECT_EQ(list.TagListFindByObjectId(-1, -1), nullptr);
    EXPECT_EQ(list.TagListFindByScanItem(0), nullptr);
}

// The list deletes its tags through their own destructors.
class CountedTag : public TTag {
  public:
    explicit CountedTag(int& deleted) : Deleted(deleted) {}
    ~CountedTag() override { ++Deleted; }

  private:
    int& Deleted;
};

TEST(TagList, DeletesEveryTagItHolds)
{
    int deleted = 0;
    {
        TTagList list;
        list.Add(new CountedTag(deleted));
        list.Add(nullptr);
        list.Add(new CountedTag(deleted));
    }
    EXPECT_EQ(deleted, 2);
}

} // namespace
