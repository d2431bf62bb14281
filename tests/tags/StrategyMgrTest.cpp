// The strategy type lists, and the strategy manager's answers: by file kind,
// for strategies that cannot be had, and for tags resolved and refreshed
// against the lists a strategy gives.

#include "foundation/system/File.h"
#include "foundation/text/TimeDate.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"

#include "support/TempFiles.h"
#include "tags/StrategyMgrTestDoubles.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using testing_support::TempFile;

namespace {

TQuelan200Tag* Object(int itemType, int objectId, const char* name, int tableLength = -1)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = 1;
    tag->itemType = itemType;
    tag->objectId = objectId;
    tag->tableLength = tableLength;
    tag->SetName(name);
    return tag;
}

//
// Type lists
//

TEST(StrategyTypeLists, HoldOneListPerItemTypeInOrder)
{
    TStrategyTypeLists lists;
    EXPECT_EQ(54, lists.Count());
    lists.Rewind();
    int expected = 0;
    while (const TStrategyTypeLists::TEntry* entry = lists.Next()) {
        EXPECT_EQ(expected++, entry->ItemType);
        EXPECT_EQ(entry->Objects.get(), lists.FindTypeList(entry->ItemType));
    }
    EXPECT_EQ(54, expected);
    EXPECT_EQ(nullptr, lists.Next());
    lists.Rewind();
    EXPECT_EQ(0, lists.Next()->ItemType);
}

TEST(StrategyTypeLists, CodesFindTheListOfTheirItemType)
{
    const TStrategyTypeLists lists;
    struct Case {
        int Code;
        int ItemType; // -1: no list
    };
    for (const Case& c : {Case{0, 0}, Case{53, 53}, Case{54, -1}, Case{255, -1}, Case{256, -1},
                          Case{257, 1}, Case{309, 53}, Case{310, -1}, Case{-1, -1}})
        EXPECT_EQ(c.ItemType < 0 ? nullptr : lists.FindTypeList(c.ItemType),
                  lists.FindTypeList(c.Code))
            << c.Code;
    EXPECT_NE(nullptr, lists.FindTypeList(53));
    EXPECT_NE(lists.FindTypeList(1), lists.FindTypeList(2));
}

TEST(StrategyTypeLists, ObjectsGoToTheListOfTheirItemType)
{
    TStrategyTypeLists lists;
    TQuelan200Tag* integer = Object(1, 5, "Level");
    TQuelan200Tag* pointer = Object(1 + 256, 6, "LevelPointer");
    EXPECT_TRUE(lists.AddObject(integer));
    EXPECT_TRUE(lists.AddObject(pointer));
    const TTagList* list = lists.FindTypeList(1);
    ASSERT_EQ(2u, list->Count());
    EXPECT_EQ(integer, list->At(0));
    EXPECT_EQ(pointer, list->At(1));

    const std::unique_ptr<TQuelan200Tag> stray(Object(256, 7, "Stray"));
    EXPECT_FALSE(lists.AddObject(stray.get()));
    EXPECT_FALSE(lists.AddObject(nullptr));
}

TEST(StrategyTypeLists, AUnitsTypeIsSoughtInTheUnitListsInOrder)
{
    TStrategyTypeLists lists;
    EXPECT_EQ(0, lists.FindUnitType(20));
    lists.AddObject(Object(42, 20, "analog-digital"));
    EXPECT_EQ(42, lists.FindUnitType(20));
    lists.AddObject(Object(43, 20, "digital 64"));
    EXPECT_EQ(43, lists.FindUnitType(20));
    lists.AddObject(Object(8, 20, "digital plain"));
    EXPECT_EQ(8, lists.FindUnitType(20));
    lists.AddObject(Object(38, 20, "remote simple"));
    EXPECT_EQ(38, lists.FindUnitType(20));
    lists.AddObject(Object(9, 20, "digital"));
    EXPECT_EQ(9, lists.FindUnitType(20));
    // Other lists hold no units.
    lists.AddObject(Object(10, 21, "analog"));
    EXPECT_EQ(0, lists.FindUnitType(21));
}

//
// The manager
//

class StrategyManager : public testing::Test {
  protected:
    StrategyManager()
    {
        SetControllerList(&Engines);
        Engine = Engines.AddNew("North");
    }
    ~StrategyManager() override { SetControllerList(nullptr); }

    TControllerList Engines;
    TController* Engine;
};

TEST_F(StrategyManager, TheKindFollowsTheExtension)
{
    const TStrategyMgr manager;
    struct Case {
        const char* Path;
        int Kind;
    };
    for (const Case& c : {Case{"C:\\S\\North.gml", TStrategyMgr::GmlStrategy},
                          Case{"C:\\S\\North.GmL", TStrategyMgr::GmlStrategy},
                          Case{"C:\\S\\North.idb", TStrategyMgr::IdbStrategy},
                          Case{"C:\\S\\North.IDB", TStrategyMgr::IdbStrategy},
                          Case{"C:\\S\\North.txt", TStrategyMgr::NoStrategy},
                          Case{"C:\\S\\North", TStrategyMgr::NoStrategy},
                          Case{"C:\\S\\North.gml.bak", TStrategyMgr::NoStrategy}}) {
        Engine->GetStrategyFile()->SetPath(c.Path);
        EXPECT_EQ(c.Kind, manager.StrategyKind(*Engine->GetStrategyFile())) << c.Path;
        EXPECT_EQ(c.Kind, manager.StrategyKindById(Engine->GetId())) << c.Path;
    }
    EXPECT_EQ(TStrategyMgr::NoStrategy, manager.StrategyKindById(99));
}

TEST_F(StrategyManager, StrategyFilesExistWhenTheFileDoes)
{
    const TStrategyMgr manager;
    const TempFile strategy;
    EXPECT_TRUE(manager.StrategyFileExists(strategy.Name().c_str()));
    EXPECT_FALSE(manager.StrategyFileExists((strategy.Name() + ".gone").c_str()));
    EXPECT_FALSE(manager.StrategyFileExists(nullptr));
    Engine->GetStrategyFile()->SetPath(strategy.Name().c_str());
    EXPECT_TRUE(manager.StrategyFileExistsById(Engine->GetId()));
    EXPECT_FALSE(manager.StrategyFileExistsById(99));
    Engine->GetStrategyFile()->SetPath((strategy.Name() + ".gone").c_str());
    EXPECT_FALSE(manager.StrategyFileExistsById(Engine->GetId()));
}

TEST_F(StrategyManager, AStrategyThatCannotBeLoadedGivesNothing)
{
    TStrategyMgr manager;
    const TempFile strategy;
    Engine->GetStrategyFile()->SetPath(strategy.Name().c_str());
    TTimeDate stamp;
    stamp.Parse("03/04/25", "10:20:30");
    const TTimeDate before = stamp;
    EXPECT_FALSE(manager.StampStrategyFile(*Engine->GetStrategyFile(), stamp, false));
    EXPECT_FALSE(manager.StampById(Engine->GetId(), stamp, false));
    EXPECT_TRUE(stamp.IsEqual(before));
    EXPECT_EQ(nullptr, manager.GetTypeLists(Engine->GetId(), nullptr, false, true));
    EXPECT_EQ(nullptr, manager.FindTypeListNode(Engine->GetId()));
    EXPECT_EQ(nullptr, manager.FindTypeListNode(99));
    EXPECT_EQ(nullptr, manager.FindObjectByName(Engine->GetId(), "Level"));

    TQuelan200Tag tag;
    tag.engineId = Engine->GetId();
    tag.itemType = 1;
    tag.objectId = 5;
    tag.SetName("Level");
    EXPECT_EQ(TStrategyMgr::NotFound, manager.RefreshTag(tag, nullptr));
    EXPECT_EQ(5, tag.objectId);
    EXPECT_EQ(-1, manager.ResolveTag(tag));
}

TEST_F(StrategyManager, OnlyIdbStrategiesTakeTheEngineNameAsTheyAre)
{
    TStrategyMgr manager;
    for (const auto& [path, applied] : {std::pair{"C:\\S\\North.idb", true},
                                        std::pair{"C:\\S\\North.gml", false},
                                        std::pair{"C:\\S\\North.txt", false}}) {
        Engine->GetStrategyFile()->SetPath(path);
        EXPECT_EQ(applied, manager.ApplyStrategyEngineName(*Engine, nullptr)) << path;
    }
}

TEST_F(StrategyManager, TheLastTableIndexCountsAsTheStrategyKindDoes)
{
    const TStrategyMgr manager;
    struct Case {
        const char* Path;
        int ItemType;
        int Last;
    };
    for (const Case& c : {Case{"N.gml", 5, 10}, Case{"N.gml", 6, 10}, Case{"N.gml", 7, 10},
                          Case{"N.gml", 45, 10}, Case{"N.idb", 5, 9}, Case{"N.idb", 45, 9},
                          Case{"N.txt", 5, -1}, Case{"N.idb", 1, -1}, Case{"N.gml", 48, -1},
                          Case{"N.idb", 5 + 256, -1}}) {
        Engine->GetStrategyFile()->SetPath(c.Path);
        TQuelan200Tag tag;
        tag.engineId = Engine->GetId();
        tag.itemType = c.ItemType;
        tag.tableLength = 10;
        EXPECT_EQ(c.Last, manager.LastTableIndex(tag)) << c.Path << " " << c.ItemType;
    }
    // A stored length as low as it goes still gives an index.
    Engine->GetStrategyFile()->SetPath("N.idb");
    TQuelan200Tag lowest;
    lowest.engineId = Engine->GetId();
    lowest.itemType = 5;
    lowest.tableLength = INT_MIN;
    EXPECT_EQ(INT_MAX, manager.LastTableIndex(lowest));
    TQuelan200Tag elsewhere;
    elsewhere.engineId = 99;
    elsewhere.itemType = 5;
    EXPECT_EQ(-1, manager.LastTableIndex(elsewhere));
}

TEST(StrategyManagerPointer, TheProjectPublishesItsManager)
{
    TStrategyMgr manager;
    SetStrategyMgr(&manager);
    EXPECT_EQ(&manager, GetStrategyMgr());
    SetStrategyMgr(nullptr);
}

//
// Tags against a strategy's lists
//

class TagsAgainstAStrategy : public StrategyManager {
  protected:
    TagsAgainstAStrategy()
    {
        Engine->GetStrategyFile()->SetPath("C:\\S\\North.idb");
        TStrategyTypeLists& lists = Manager.ListsOf(Engine->GetId());
        lists.AddObject(Object(1, 5, "Level"));
        lists.AddObject(Object(1 + 256, 6, "LevelPointer"));
        lists.AddObject(Object(5, 7, "Recipe", 10));
        lists.AddObject(Object(44, 8, "Counter64"));
        lists.AddObject(Object(48, 9, "Scratch", 4));
    }

    std::unique_ptr<TQuelan200Tag> Tag(int itemType, int objectId, const char* name)
    {
        auto tag = std::make_unique<TQuelan200Tag>();
        tag->engineId = Engine->GetId();
        tag->itemType = itemType;
        tag->objectId = objectId;
        tag->SetName(name);
        return tag;
    }

    TestStrategyMgr Manager;
};

TEST_F(TagsAgainstAStrategy, ATagIsResolvedByNameToItsObjectsId)
{
    EXPECT_EQ(5, Manager.ResolveTag(*Tag(1, -1, "Level")));
    EXPECT_EQ(-1, Manager.ResolveTag(*Tag(1, 5, "level")));
    EXPECT_EQ(-1, Manager.ResolveTag(*Tag(2, 5, "Level")));
    EXPECT_EQ(6, Manager.ResolveTag(*Tag(1, -1, "LevelPointer")));
    EXPECT_EQ(std::vector<bool>(4, false), Manager.Prompts);
}

TEST_F(TagsAgainstAStrategy, ElementsAndBitsMustLieInTheObject)
{
    struct Case {
        int ItemType;
        const char* Name;
        int Element;
        int TableLength;
        int Bit;
        int Resolved;
    };
    for (const Case& c : {
             Case{5, "Recipe", 9, 10, 255, 7},
             Case{5, "Recipe", 10, 10, 255, -1},
             Case{5, "Recipe", -1, 10, 255, 7},
             Case{5, "Recipe", 0, 11, 255, -1},
             Case{1, "Level", -1, -1, 31, 5},
             Case{1, "Level", -1, -1, 32, -1},
             Case{1, "Level", -1, -1, 255, 5},
             Case{44, "Counter64", -1, -1, 32, 8},
             Case{44, "Counter64", -1, -1, 63, 8},
             Case{44, "Counter64", -1, -1, 64, -1},
             Case{48, "Scratch", -1, -1, 32, -1},
             Case{48, "Scratch", -1, -1, 31, 9},
         }) {
        const auto tag = Tag(c.ItemType, -1, c.Name);
        tag->elementIndex = c.Element;
        tag->tableLength = c.TableLength;
        tag->bitIndex = static_cast<std::uint8_t>(c.Bit);
        EXPECT_EQ(c.Resolved, Manager.ResolveTag(*tag))
            << c.Name << " element " << c.Element << " bit " << c.Bit;
    }
}

TEST_F(TagsAgainstAStrategy, RefreshingTakesTheObjectsIdNameAndLength)
{
    // Found by name with another id: the id is taken.
    const auto byName = Tag(1, 99, "Level");
    EXPECT_EQ(TStrategyMgr::RefreshedObjectId, Manager.RefreshTag(*byName, nullptr));
    EXPECT_EQ(5, byName->objectId);

    // Found by id under another name: the name is taken, and the pointer
    // variant's item type with it.
    const auto renamed = Tag(1, 6, "OldName");
    EXPECT_EQ(TStrategyMgr::RefreshedName, Manager.RefreshTag(*renamed, nullptr));
    EXPECT_STREQ("LevelPointer", renamed->GetName());
    EXPECT_EQ(1 + 256, renamed->itemType);

    // The table length follows the object.
    const auto table = Tag(5, 7, "Recipe");
    table->tableLength = 4;
    EXPECT_EQ(TStrategyMgr::RefreshedTableLength, Manager.RefreshTag(*table, nullptr));
    EXPECT_EQ(10, table->tableLength);

    EXPECT_EQ(0, Manager.RefreshTag(*table, nullptr));
    const auto missing = Tag(1, 42, "Missing");
    EXPECT_EQ(TStrategyMgr::NotFound, Manager.RefreshTag(*missing, nullptr));
    const auto noList = Tag(256, 5, "Level");
    EXPECT_EQ(TStrategyMgr::NotFound, Manager.RefreshTag(*noList, nullptr));
}

TEST_F(TagsAgainstAStrategy, RefreshingFlagsElementsAndRangesBeyondTheTable)
{
    struct Case {
        int Element;
        int RangeStart;
        int RangeCount;
        bool Outside;
    };
    // An IDB table of 10 elements ends at index 9.
    for (const Case& c : {Case{9, -1, -1, false}, Case{10, -1, -1, true}, Case{-1, 5, 5, false},
                          Case{-1, 5, 6, true}, Case{-1, 10, 1, true}, Case{-1, -1, 20, false},
                          // The range's end wraps as a 32-bit word.
                          Case{-1, 5, INT_MAX, true}, Case{-1, 0, 0, true}}) {
        const auto tag = Tag(5, 7, "Recipe");
        tag->tableLength = 10;
        tag->elementIndex = c.Element;
        tag->rangeStart = c.RangeStart;
        tag->rangeCount = c.RangeCount;
        EXPECT_EQ(c.Outside ? TStrategyMgr::OutsideTable : 0, Manager.RefreshTag(*tag, nullptr))
            << c.Element << " " << c.RangeStart << " " << c.RangeCount;
    }
}

TEST_F(TagsAgainstAStrategy, ObjectsAreFoundByNameInItemTypeOrder)
{
    Manager.ListsOf(Engine->GetId()).AddObject(Object(0, 11, "Recipe"));
    const TQuelan200Tag* found = Manager.FindObjectByName(Engine->GetId(), "Recipe");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(11, found->objectId);
    EXPECT_EQ(8, Manager.FindObjectByName(Engine->GetId(), "Counter64")->objectId);
    EXPECT_EQ(nullptr, Manager.FindObjectByName(Engine->GetId(), "counter64"));
    EXPECT_EQ(nullptr, Manager.FindObjectByName(99, "Recipe"));
    EXPECT_EQ(std::vector<bool>(4, true), Manager.Prompts);
}

} // namespace
