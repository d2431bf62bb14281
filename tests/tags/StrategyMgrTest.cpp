// The strategy type lists, and the strategy manager's answers: by file kind,
// for strategies that cannot be had, the engine's own object and name, and
// tags resolved and refreshed against the lists a strategy gives.

#include "foundation/system/File.h"
#include "foundation/text/TimeDate.h"
#include "project/MMIProject.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/PidInfoCache.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"

#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "tags/StrategyMgrTestDoubles.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using testing_support::TempFile;
using testing_support::TempFolder;

namespace {

// Checks how item types are sorted into type lists and how a strategy manager answers for an
// engine, whose id leads it to a strategy file and whose file extension decides the kind of
// strategy. The fixture publishes a controller list holding one engine, so the manager can go from
// id to engine. The earlier tests use the real manager with paths or temporary files. The later
// ones use a double that hands out lists filled here by MgrObject, and that records for each
// request whether prompting was allowed. Tags are then resolved or refreshed against those lists
// and compared with the expected ids, names, lengths and flags.
TQuelan200Tag* MgrObject(int itemType, int objectId, const char* name, int tableLength = -1)
{
    // The tag is allocated bare because a list that accepts it takes it over and deletes it; a
    // caller whose tag is refused must delete it itself.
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
        // The walk and the look-up must reach the very same list object, not two equal ones.
        EXPECT_EQ(entry->Objects.get(), lists.FindTypeList(entry->ItemType));
    }
    // The count is checked again after the loop, since a walk that stopped early would pass every
    // check inside it.
    EXPECT_EQ(54, expected);
    // A walk that has ended stays ended until Rewind.
    EXPECT_EQ(nullptr, lists.Next());
    lists.Rewind();
    EXPECT_EQ(0, lists.Next()->ItemType);
}

// Codes 0 to 53 name their list directly, and 257 to 309 name the list of the code less 256, so
// 257 gives list 1 and 309 gives list 53. The codes on either side of these ranges have no list;
// 256 has none either, although 256 less 256 would be the valid type 0.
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
    // The loop compares one look-up with another, so it would also pass if every look-up gave null
    // or the same list. These two checks rule that out.
    EXPECT_NE(nullptr, lists.FindTypeList(53));
    EXPECT_NE(lists.FindTypeList(1), lists.FindTypeList(2));
}

TEST(StrategyTypeLists, ObjectsGoToTheListOfTheirItemType)
{
    TStrategyTypeLists lists;
    TQuelan200Tag* integer = MgrObject(1, 5, "Level");
    // Code 257 shares list 1 with the plain type, and the object keeps its own code, so a list can
    // hold both kinds, in the order they were added.
    TQuelan200Tag* pointer = MgrObject(1 + 256, 6, "LevelPointer");
    EXPECT_TRUE(lists.AddObject(integer));
    EXPECT_TRUE(lists.AddObject(pointer));
    const TTagList* list = lists.FindTypeList(1);
    ASSERT_EQ(2u, list->Count());
    EXPECT_EQ(integer, list->At(0));
    EXPECT_EQ(pointer, list->At(1));

    // A refused object stays with the caller, hence the unique_ptr here and not for the two
    // objects above.
    const std::unique_ptr<TQuelan200Tag> stray(MgrObject(256, 7, "Stray"));
    EXPECT_FALSE(lists.AddObject(stray.get()));
    EXPECT_FALSE(lists.AddObject(nullptr));
}

// The same id 20 is added to one unit list after another, each sought before those already filled,
// so every answer replaces the last. Read backwards, this gives the search order 9, 38, 8, 43, 42.
// Adding the objects in another order would hide part of it.
TEST(StrategyTypeLists, AUnitsTypeIsSoughtInTheUnitListsInOrder)
{
    TStrategyTypeLists lists;
    // Zero means that no unit list holds the id.
    EXPECT_EQ(0, lists.FindUnitType(20));
    lists.AddObject(MgrObject(42, 20, "analog-digital"));
    EXPECT_EQ(42, lists.FindUnitType(20));
    lists.AddObject(MgrObject(43, 20, "digital 64"));
    EXPECT_EQ(43, lists.FindUnitType(20));
    lists.AddObject(MgrObject(8, 20, "digital plain"));
    EXPECT_EQ(8, lists.FindUnitType(20));
    lists.AddObject(MgrObject(38, 20, "remote simple"));
    EXPECT_EQ(38, lists.FindUnitType(20));
    lists.AddObject(MgrObject(9, 20, "digital"));
    EXPECT_EQ(9, lists.FindUnitType(20));
    // Other lists hold no units.
    lists.AddObject(MgrObject(10, 21, "analog"));
    EXPECT_EQ(0, lists.FindUnitType(21));
}

//
// The manager
//

class StrategyManager : public testing::Test {
  protected:
    StrategyManager()
    {
        // The list is published before an engine is added, and the manager's calls by id find
        // their engine through it.
        SetControllerList(&Engines);
        Engine = Engines.AddNew("North");
    }
    // The destructor body runs before the members are destroyed, so the published pointer is
    // withdrawn while Engines still exists.
    ~StrategyManager() override { SetControllerList(nullptr); }

    TControllerList Engines;
    // Points to the engine AddNew made in Engines; the fixture does not delete it.
    TController* Engine;
};

// Only the last extension counts, in either case of letters: North.gml.bak has no kind although
// .gml stands in its name. The paths need not exist, since the kind is read from the name alone.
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
    // An id that no engine has gives the same answer as a file of no known kind.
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

// The temporary file does exist, so the failures here come from its kind and not from a file that
// cannot be found.
TEST_F(StrategyManager, AStrategyOfNoKnownKindGivesNothing)
{
    TStrategyMgr manager;
    const TempFile strategy;
    Engine->GetStrategyFile()->SetPath(strategy.Name().c_str());
    TTimeDate stamp;
    stamp.Parse("03/04/25", "10:20:30");
    // The stamp starts at a real date so that a refused request can be seen to leave it as it was,
    // rather than clear it.
    const TTimeDate before = stamp;
    EXPECT_FALSE(manager.StampStrategyFile(*Engine->GetStrategyFile(), stamp, true));
    EXPECT_FALSE(manager.StampById(Engine->GetId(), stamp, true));
    EXPECT_FALSE(manager.StampById(99, stamp, true));
    EXPECT_TRUE(stamp.IsEqual(before));
    // A forced reload must not get further than a plain request, and neither may leave a node
    // behind for an engine whose lists could not be had.
    for (const bool force : {false, true}) {
        EXPECT_EQ(nullptr, manager.GetTypeLists(Engine->GetId(), nullptr, true, force));
        EXPECT_EQ(nullptr, manager.FindTypeListNode(Engine->GetId()));
    }
    EXPECT_EQ(nullptr, manager.GetTypeLists(99, nullptr, true, false));
    EXPECT_EQ(nullptr, manager.CreateTypeListNode(99));
    EXPECT_EQ(nullptr, manager.FindTypeListNode(99));
    EXPECT_EQ(nullptr, manager.FindObjectByName(Engine->GetId(), "Level"));

    TQuelan200Tag tag;
    tag.engineId = Engine->GetId();
    tag.itemType = 1;
    tag.objectId = 5;
    tag.SetName("Level");
    EXPECT_EQ(TStrategyMgr::NotFound, manager.RefreshTag(tag, nullptr));
    // A tag that cannot be refreshed keeps the id it had, while resolving the same tag answers -1.
    EXPECT_EQ(5, tag.objectId);
    EXPECT_EQ(-1, manager.ResolveTag(tag));
}

TEST_F(StrategyManager, TheEngineNameIsTakenFromStrategiesThatKeepOne)
{
    TStrategyMgr manager;
    // A database strategy keeps none: nothing changes.
    Engine->GetStrategyFile()->SetPath("C:\\S\\North.idb");
    // True here means only that nothing went wrong; the engine keeps its name. A file of no known
    // kind answers false instead.
    EXPECT_TRUE(manager.ApplyStrategyEngineName(*Engine, nullptr));
    EXPECT_STREQ("North", Engine->GetName());
    Engine->GetStrategyFile()->SetPath("C:\\S\\North.txt");
    EXPECT_FALSE(manager.ApplyStrategyEngineName(*Engine, nullptr));

    // A record-file strategy that cannot be read says so.
    const TempFolder folder("StrategyEngineName");
    const std::string missing = folder.In("North.gml");
    Engine->GetStrategyFile()->SetPath(missing.c_str());
    // The recorder is set up just before the call that shows a box, so the count of one belongs to
    // that call alone.
    MessageBoxRecorder boxes;
    EXPECT_FALSE(manager.ApplyStrategyEngineName(*Engine, nullptr));
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_EQ(L"Cannot find the strategy file", boxes.Calls()[0].Caption);
    EXPECT_STREQ("North", Engine->GetName());
}

TEST_F(StrategyManager, TheEngineObjectSpeaksForTheEngine)
{
    const TStrategyMgr manager;
    TStrategyTypeLists lists;
    // List 37 starts empty, so the object is made here, with id 0.
    manager.RefreshEngineObject(*Engine, lists);
    const TTagList* engines = lists.FindTypeList(37);
    ASSERT_EQ(1u, engines->Count());
    const auto* object = static_cast<const TQuelan200Tag*>(engines->At(0));
    EXPECT_EQ(Engine->GetId(), object->engineId);
    EXPECT_EQ(37, object->itemType);
    EXPECT_EQ(0, object->objectId);
    EXPECT_STREQ("North", object->GetName());

    // An object the strategy gave keeps its id and takes the engine's name.
    TStrategyTypeLists given;
    // This object comes with engine id 1 and its own name. The refresh must overwrite both in
    // place, and must not add a second object to the list.
    given.AddObject(MgrObject(37, 3, "Controller"));
    TController* other = Engines.AddNew("South");
    manager.RefreshEngineObject(*other, given);
    const TTagList* list = given.FindTypeList(37);
    ASSERT_EQ(1u, list->Count());
    object = static_cast<const TQuelan200Tag*>(list->At(0));
    EXPECT_EQ(other->GetId(), object->engineId);
    EXPECT_EQ(3, object->objectId);
    EXPECT_STREQ("South", object->GetName());
}

// With a stored length of 10, a .gml table ends at index 10 and an .idb table at index 9. The
// answer is -1 for item types that are not tables, among them 48 and the pointer code 261, and for
// files of no known kind.
TEST_F(StrategyManager, TheLastTableIndexCountsAsTheStrategyKindDoes)
{
    const TStrategyMgr manager;
    struct Case {
        const char* Path;
        int ItemType;
        int Last;
    };
    for (const Case& c :
         {Case{"N.gml", 5, 10}, Case{"N.gml", 6, 10}, Case{"N.gml", 7, 10}, Case{"N.gml", 45, 10},
          Case{"N.idb", 5, 9}, Case{"N.idb", 45, 9}, Case{"N.txt", 5, -1}, Case{"N.idb", 1, -1},
          Case{"N.gml", 48, -1}, Case{"N.idb", 5 + 256, -1}}) {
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
    // The .idb rule takes one from the length, and INT_MIN less one wraps round to INT_MAX. The
    // subtraction must therefore not be done as plain signed arithmetic, where overflow is
    // undefined.
    EXPECT_EQ(INT_MAX, manager.LastTableIndex(lowest));
    TQuelan200Tag elsewhere;
    elsewhere.engineId = 99;
    elsewhere.itemType = 5;
    // The item type is that of a table, but no engine has id 99, so there is no strategy kind to
    // count by.
    EXPECT_EQ(-1, manager.LastTableIndex(elsewhere));
}

// A manager whose first request for one engine's lists reloads a strategy,
// as a changed file would.
class ReloadingStrategyMgr : public TestStrategyMgr {
  public:
    explicit ReloadingStrategyMgr(int engineId) : ReloadingEngine(engineId) {}

    TStrategyTypeLists* GetTypeLists(int engineId, HWND parent, bool prompt,
                                     bool forceReload) override
    {
        if (engineId == ReloadingEngine && !Reloaded) {
            // The flag limits the clearing to the first request, so later requests for this engine
            // are answered without disturbing the index.
            Reloaded = true;
            // Empties the index in the middle of its own rebuilding, before the lists asked for
            // are returned.
            GetControllerList()->ClearTagIndex();
        }
        return TestStrategyMgr::GetTypeLists(engineId, parent, prompt, forceReload);
    }

  private:
    int ReloadingEngine;
    bool Reloaded = false;
};

TEST_F(StrategyManager, TheTagIndexHoldsEveryEngineEvenWhenAStrategyReloadsWhileItIsBuilt)
{
    TController* south = Engines.AddNew("South");
    // South is the second engine, so its request may come when the tags of North have already been
    // gathered. The manager publishes itself on construction, which is how the rebuild below
    // reaches it without being given it.
    ReloadingStrategyMgr manager(south->GetId());
    manager.ListsOf(Engine->GetId()).AddObject(MgrObject(1, 5, "Level"));
    manager.ListsOf(south->GetId()).AddObject(MgrObject(2, 6, "Flow"));
    Engines.RebuildTagIndex();
    std::vector<std::string> names;
    for (const TTag* tag : Engines.GetTagIndex())
        names.emplace_back(static_cast<const TQuelan200Tag*>(tag)->GetName());
    // Level would be lost if the clearing during South's request took away what had been gathered
    // so far. The names also show that the engines' order is kept.
    EXPECT_EQ((std::vector<std::string>{"Level", "Flow"}), names);

    Engines.ClearTagIndex();
    EXPECT_TRUE(Engines.GetTagIndex().empty());
}

TEST(StrategyManagerPointer, TheProjectPublishesItsManager)
{
    TStrategyMgr manager;
    SetStrategyMgr(&manager);
    EXPECT_EQ(&manager, GetStrategyMgr());
    // The manager is a local object, so the published pointer must be reset before it goes out of
    // scope.
    SetStrategyMgr(nullptr);
}

TEST(StrategyManagerPointer, AProjectHasAManagerAndTakesThePidRecordsWithIt)
{
    // The cache is shared by the whole process, so records left by other tests are removed first.
    GetPidInfoCache().Clear();
    const std::uint8_t record[TPidInfoCache::RecordSize] = {1, 2, 3};
    {
        const TMMIProject project;
        EXPECT_EQ(project.StrategyManager.get(), GetStrategyMgr());
        // The comparison above would also hold if both pointers were null.
        ASSERT_NE(nullptr, GetStrategyMgr());
        GetPidInfoCache().Insert(1, 4, record, false);
    }
    EXPECT_EQ(nullptr, GetStrategyMgr());
    // The record was inserted while the project was open; the end of the project must empty the
    // shared cache as well as withdraw the manager.
    EXPECT_EQ(nullptr, GetPidInfoCache().Find(1, 4));
}

//
// Tags against a strategy's lists
//

class TagsAgainstAStrategy : public StrategyManager {
  protected:
    TagsAgainstAStrategy()
    {
        // No such file is needed, since the double supplies the lists. The extension still
        // matters: it makes the Recipe table of length 10 end at index 9.
        Engine->GetStrategyFile()->SetPath("C:\\S\\North.idb");
        TStrategyTypeLists& lists = Manager.ListsOf(Engine->GetId());
        lists.AddObject(MgrObject(1, 5, "Level"));
        lists.AddObject(MgrObject(1 + 256, 6, "LevelPointer"));
        lists.AddObject(MgrObject(5, 7, "Recipe", 10));
        lists.AddObject(MgrObject(44, 8, "Counter64"));
        lists.AddObject(MgrObject(48, 9, "Scratch", 4));
    }

    // Builds a tag as a screen might hold it, bound to the fixture's engine. Fields not set here
    // keep the defaults of a new tag: no element, no bit and no range. The caller owns it, as it
    // is never put into a list.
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
    // Names are matched with regard to case, and the right object id 5 does not help when the name
    // fails. In the next line the name is right, but the list of type 2 does not hold it.
    EXPECT_EQ(-1, Manager.ResolveTag(*Tag(1, 5, "level")));
    EXPECT_EQ(-1, Manager.ResolveTag(*Tag(2, 5, "Level")));
    EXPECT_EQ(6, Manager.ResolveTag(*Tag(1, -1, "LevelPointer")));
    // Each of the four calls asked for the lists once, and none allowed prompting.
    EXPECT_EQ(std::vector<bool>(4, false), Manager.Prompts);
}

// Element -1 and bit 255 mean that none is chosen and pass unchecked. Elements of Recipe run from
// 0 to 9. A tag that claims a length of 11 fails against the object's 10 even for element 0. Bits
// run to 31, except for type 44, where they run to 63.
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

// A tag found by name takes the object's id, and one found by id takes its name; either way it
// also takes the object's item type and length. The item type has no flag of its own: id 6 in list
// 1 turns type 1 into 257 and reports only the new name. The id is sought only in the list of the
// tag's type, so a tag of type 5 does not find Level by id 5. A tag not found is left unchanged.
TEST_F(TagsAgainstAStrategy, RefreshingTakesTheObjectsIdNameItemTypeAndLength)
{
    struct Case {
        const char* What;
        // The tag before.
        int ItemType;
        int ObjectId;
        const char* Name;
        int TableLength;
        // The flags and the tag after.
        int Flags;
        int NewItemType;
        int NewObjectId;
        const char* NewName;
        int NewTableLength;
    };
    using M = TStrategyMgr;
    for (const Case& c : {
             Case{"same", 1, 5, "Level", -1, 0, 1, 5, "Level", -1},
             Case{"id by name", 1, 99, "Level", -1, M::RefreshedObjectId, 1, 5, "Level", -1},
             // The list of an item type holds its pointer objects too.
             Case{"pointer by name", 1, 99, "LevelPointer", -1, M::RefreshedObjectId, 257, 6,
                  "LevelPointer", -1},
             Case{"name by id", 1, 6, "OldName", -1, M::RefreshedName, 257, 6, "LevelPointer", -1},
             Case{"plain by id", 257, 5, "OldName", -1, M::RefreshedName, 1, 5, "Level", -1},
             Case{"length", 5, 7, "Recipe", 4, M::RefreshedTableLength, 5, 7, "Recipe", 10},
             Case{"name and length", 5, 7, "OldRecipe", 4,
                  M::RefreshedName | M::RefreshedTableLength, 5, 7, "Recipe", 10},
             Case{"neither name nor id", 1, 42, "Missing", -1, M::NotFound, 1, 42, "Missing", -1},
             Case{"not by id of another type", 5, 5, "Missing", 4, M::NotFound, 5, 5, "Missing", 4},
             Case{"no list", 256, 5, "Level", -1, M::NotFound, 256, 5, "Level", -1},
         }) {
        const auto tag = Tag(c.ItemType, c.ObjectId, c.Name);
        tag->tableLength = c.TableLength;
        EXPECT_EQ(c.Flags, Manager.RefreshTag(*tag, nullptr)) << c.What;
        EXPECT_EQ(c.NewItemType, tag->itemType) << c.What;
        EXPECT_EQ(c.NewObjectId, tag->objectId) << c.What;
        EXPECT_STREQ(c.NewName, tag->GetName()) << c.What;
        EXPECT_EQ(c.NewTableLength, tag->tableLength) << c.What;
    }
    // One request for each of the ten cases, none with prompting, and that includes the case whose
    // item type has no list.
    EXPECT_EQ(std::vector<bool>(10, false), Manager.Prompts);
}

// A range ends at its start plus its count less one: 5 and 5 end at 9, inside, while 5 and 6 end
// at 10, outside. A start of -1 means no range, so a count of 20 is then ignored. A range of 0
// from 0 ends at -1, which counts as outside.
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
        // The length, name and id agree with the object, so OutsideTable is the only flag that can
        // appear.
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
    // This Recipe is added after the one of type 5 with id 7, but stands in list 0, so the search
    // must meet it first and give 11.
    Manager.ListsOf(Engine->GetId()).AddObject(MgrObject(0, 11, "Recipe"));
    const TQuelan200Tag* found = Manager.FindObjectByName(Engine->GetId(), "Recipe");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(11, found->objectId);
    EXPECT_EQ(8, Manager.FindObjectByName(Engine->GetId(), "Counter64")->objectId);
    EXPECT_EQ(nullptr, Manager.FindObjectByName(Engine->GetId(), "counter64"));
    EXPECT_EQ(nullptr, Manager.FindObjectByName(99, "Recipe"));
    // Unlike resolving and refreshing, a search by name allows prompting each time, also for
    // engine 99, which has no lists.
    EXPECT_EQ(std::vector<bool>(4, true), Manager.Prompts);
}

} // namespace
