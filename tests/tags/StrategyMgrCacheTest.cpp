// The strategy manager over strategy files written by the tests: lists shared
// by engines naming one file, reloads on a changed stamp, nodes removed when a
// load fails and recycled beyond the cache's size, and the type-list cache
// and the engines' tag index letting go of lists the manager deletes.

#include "foundation/system/File.h"
#include "foundation/text/TimeDate.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/PidInfoCache.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "tags/TypeListCache.h"

#include "support/GmlStrategyFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testing_support::GmlCategory;
using testing_support::GmlStrategyFixture;
using testing_support::StrategyFixture;
using testing_support::TempFolder;
namespace category = testing_support::strategy_category;
namespace record = testing_support::strategy_record;
namespace kind = testing_support::strategy_kind;

namespace {

// A database strategy of an integer, a 64-bit integer and an integer table of
// ten elements, stamped at the given second.
StrategyFixture Strategy(const std::string& integerName, int second = 5)
{
    // The ids 10, 11 and 12 given below are what the tests look for later: ResolveTag answers with
    // them, so changing one here breaks the expected values there.
    StrategyFixture strategy;
    // Only the second varies between strategies made here, so two of them differ in stamp exactly
    // when their second differs, whatever objects they hold.
    strategy.Stamp(2026, 1, 2, 3, 4, second);
    strategy.AddObject(category::NumericVariables, integerName, 10)
        .Int32(record::VariableKind, kind::Integer);
    strategy.AddObject(category::NumericVariables, "Count64", 11)
        .Int32(record::VariableKind, kind::Integer64);
    // A length of ten makes element 9 the last that a tag can resolve to and element 10 the first
    // that is refused.
    strategy.AddObject(category::NumericTables, "Recipe", 12)
        .Int32(record::VariableKind, kind::IntegerTable)
        .Int32(record::WidthOrLength, 10);
    return strategy;
}

// A record-file strategy of one integer, under the engine name given.
GmlStrategyFixture GmlStrategy(const std::string& engineName, const std::string& integerName)
{
    constexpr std::uint16_t GmlIntegerKind = 64;
    GmlStrategyFixture strategy;
    // This name is stored in the file itself and need not match the engine that the test adds;
    // ApplyStrategyEngineName later copies it to the engine.
    strategy.EngineName(engineName);
    strategy.AddRecord(GmlCategory::NumericVariables, integerName, GmlIntegerKind, 20);
    return strategy;
}

// Gives the file a last-write time of the local date and time given.
void SetLastWrite(const std::string& path, WORD year, WORD month, WORD day, WORD hour, WORD minute,
                  WORD second)
{
    // The third field is the day of the week, which SystemTimeToFileTime ignores, so zero will do
    // for any date.
    const SYSTEMTIME time{year, month, 0, day, hour, minute, second, 0};
    FILETIME local, utc;
    ASSERT_TRUE(SystemTimeToFileTime(&time, &local));
    // SetFileTime takes UTC, so the local time is converted first. A failed ASSERT leaves only
    // this helper, and the calling test runs on.
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
    const HANDLE file =
        CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    // EXPECT rather than ASSERT, so that a failure here still reaches CloseHandle.
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &utc));
    CloseHandle(file);
}

// Installs its own engine list, strategy manager and type-list cache as the program-wide ones for
// the length of one test. The test framework builds a new fixture for each test, so no node,
// engine or file carries over from one to the next.
class StrategyCache : public testing::Test {
  protected:
    StrategyCache()
    {
        // The members are fully constructed before this body runs, so the global pointers never
        // name a half-built object.
        SetControllerList(&Engines);
        SetStrategyMgr(&Manager);
        SetTypeListCache(&Cache);
    }
    ~StrategyCache() override
    {
        // The destructor body runs before the members are destroyed, so the globals are cleared
        // while the objects they name still exist. Without this they would dangle into the next
        // test.
        SetTypeListCache(nullptr);
        SetStrategyMgr(nullptr);
        SetControllerList(nullptr);
    }

    // An engine whose strategy file is the folder's file of that name, a
    // database strategy unless an extension is given.
    TController* AddEngine(const char* name, const std::string& fileName)
    {
        // Only the path is set here and the file need not exist yet; several tests add the engine
        // first and write its strategy afterwards.
        TController* engine = Engines.AddNew(name);
        // A dot anywhere in the name counts as an extension: "Plant" becomes "Plant.idb", while
        // "Plant.gml" is kept as it stands.
        const bool hasExtension = fileName.find('.') != std::string::npos;
        engine->GetStrategyFile()->SetPath(
            Folder.In(hasExtension ? fileName : fileName + ".idb").c_str());
        return engine;
    }
    void Write(const StrategyFixture& strategy, const std::string& baseName)
    {
        // The base name goes without an extension and matches the one given to AddEngine, so
        // "Plant" in both places means the same Plant.idb.
        strategy.WriteIn(Folder.Path(), baseName);
    }
    TStrategyTypeLists* Lists(const TController* engine, bool force = false)
    {
        // The third argument asks for a message when the file is missing and stays off here, so
        // tests of that message call GetTypeLists themselves. The last one forces a reload.
        return Manager.GetTypeLists(engine->GetId(), nullptr, false, force);
    }
    static const TQuelan200Tag* EngineObject(const TStrategyTypeLists* lists)
    {
        // Type list 37 holds the object that stands for the engine. Null comes back unless there
        // is exactly one, so a non-null result also shows that sharing or reloading did not add a
        // second.
        const TTagList* list = lists->FindTypeList(37);
        return list->Count() == 1 ? static_cast<const TQuelan200Tag*>(list->At(0)) : nullptr;
    }

    // Declared first and so destroyed last: the folder outlasts the manager and the engines that
    // refer to its files.
    TempFolder Folder{"StrategyCache"};
    TControllerList Engines;
    TStrategyMgr Manager;
    TTypeListCache Cache;
};

// Two engines whose paths differ only in case must get the same node and the same lists, not two
// loads of one file.
TEST_F(StrategyCache, EnginesNamingOneStrategyFileShareItsLists)
{
    Write(Strategy("Level"), "Plant");
    TController* north = AddEngine("North", "Plant");
    TController* south = Engines.AddNew("South");
    // File names compare without regard to case.
    south->GetStrategyFile()->SetPath(Folder.In("PLANT.IDB").c_str());

    TStrategyTypeLists* lists = Lists(north);
    ASSERT_NE(nullptr, lists);
    EXPECT_EQ(10, lists->FindTypeList(1)->TagListFindByName("Level")->objectId);
    EXPECT_EQ(lists, Lists(south));
    EXPECT_EQ(Manager.FindTypeListNode(north->GetId()), Manager.FindTypeListNode(south->GetId()));

    // The one engine object speaks for the engine asked for last.
    const TQuelan200Tag* engine = EngineObject(lists);
    ASSERT_NE(nullptr, engine);
    EXPECT_STREQ("South", engine->GetName());
    EXPECT_EQ(south->GetId(), engine->engineId);
    EXPECT_EQ(0, engine->objectId);
    EXPECT_EQ(lists, Lists(north));
    // The pointer is the same as before although the name has changed: the shared object is
    // rewritten in place. Code that keeps this pointer across a look-up for another engine will
    // see that engine's name and id.
    EXPECT_EQ(engine, EngineObject(lists));
    EXPECT_STREQ("North", engine->GetName());
    EXPECT_EQ(north->GetId(), engine->engineId);
}

// The stamp alone decides whether a file is read again; a change of content under an equal stamp
// goes unnoticed until the stamp moves.
TEST_F(StrategyCache, AnUnchangedStampKeepsTheListsAndAChangedOneReloads)
{
    TController* north = AddEngine("North", "Plant");
    Write(Strategy("Level", 5), "Plant");
    TStrategyTypeLists* lists = Lists(north);
    ASSERT_NE(nullptr, lists);

    // Other objects under the same stamp are not read.
    Write(Strategy("Flow", 5), "Plant");
    EXPECT_EQ(lists, Lists(north));
    EXPECT_NE(nullptr, Manager.FindObjectByName(north->GetId(), "Level"));
    EXPECT_EQ(nullptr, Manager.FindObjectByName(north->GetId(), "Flow"));

    Write(Strategy("Flow", 6), "Plant");
    // The new pointer is only checked for null. The old lists are deleted by the reload, so new
    // ones may land at the same address and comparing with the old pointer would prove nothing.
    ASSERT_NE(nullptr, Lists(north));
    EXPECT_EQ(nullptr, Manager.FindObjectByName(north->GetId(), "Level"));
    EXPECT_NE(nullptr, Manager.FindObjectByName(north->GetId(), "Flow"));
    // The node's File carries the stamp of the strategy that was loaded, here 03:04:06, and this
    // is what later look-ups are measured against.
    const TTimeDate& stamp = *Manager.FindTypeListNode(north->GetId())->File->GetTimeDate();
    EXPECT_EQ(6, stamp.GetTime().Second);
    EXPECT_EQ(4, stamp.GetTime().Minute);
    ASSERT_NE(nullptr, EngineObject(Lists(north)));
}

// While the manager is held, an engine's strategy file is checked at its
// first look-up only, the shared engine object still speaks for the engine
// asked for, and a forced reload still reloads; once released, the next
// look-up checks the file again.
TEST_F(StrategyCache, WhileHeldEachEnginesStrategyIsCheckedOnce)
{
    TController* north = AddEngine("North", "Plant");
    TController* south = AddEngine("South", "Plant");
    Write(Strategy("Level", 5), "Plant");
    // Loaded before the hold begins, which does not count as the first look-up under it: the next
    // one still checks the file.
    ASSERT_NE(nullptr, Lists(north));
    {
        // The hold lasts until the end of this block, so the look-up after the block is the first
        // one made without it.
        const TStrategyHold hold;
        Write(Strategy("Flow", 6), "Plant");
        // The stamp has gone from 5 to 6, and this first look-up under the hold reloads.
        TStrategyTypeLists* lists = Lists(north);
        ASSERT_NE(nullptr, lists);
        EXPECT_NE(nullptr, lists->FindTypeList(1)->TagListFindByName("Flow"));

        Write(Strategy("Speed", 7), "Plant");
        // The file now says 7, but North has had its check, so the lists of stamp 6 are served
        // again.
        EXPECT_EQ(lists, Lists(north));
        EXPECT_NE(nullptr, Manager.FindObjectByName(north->GetId(), "Flow"));
        EXPECT_EQ(nullptr, Manager.FindObjectByName(north->GetId(), "Speed"));
        EXPECT_STREQ("North", EngineObject(lists)->GetName());

        // South's first look-up checks the file, then both are held.
        Write(Strategy("Level", 8), "Plant");
        // South has not been checked yet, so stamp 8 is noticed and the node that both engines
        // share is reloaded. The earlier lists pointer is not used after this.
        EXPECT_NE(nullptr, Manager.FindObjectByName(south->GetId(), "Level"));
        Write(Strategy("Speed", 9), "Plant");
        EXPECT_STREQ("North", EngineObject(Lists(north))->GetName());
        EXPECT_STREQ("South", EngineObject(Lists(south))->GetName());
        // North finds Level although its own check came at stamp 6: it sees what South's check
        // loaded. The Speed strategy of stamp 9 stays unread.
        EXPECT_NE(nullptr, Manager.FindObjectByName(north->GetId(), "Level"));

        // Forcing goes past the hold and reads the file as it is now, at stamp 9.
        EXPECT_NE(nullptr, Lists(north, true)->FindTypeList(1)->TagListFindByName("Speed"));
    }
    // Second 10 differs from both 8 and 9, so a reload is due whichever of the loaded nodes the
    // look-up finds.
    Write(Strategy("Flow", 10), "Plant");
    EXPECT_NE(nullptr, Manager.FindObjectByName(north->GetId(), "Flow"));
}

// A forced reload does not replace the lists already cached but loads a second node for the same
// file. Callers holding the first lists can go on using them, and ordinary look-ups keep returning
// them.
TEST_F(StrategyCache, AForcedReloadLoadsANewNodeWhileLookUpsFindTheFirst)
{
    TController* north = AddEngine("North", "Plant");
    Write(Strategy("Level"), "Plant");
    TStrategyTypeLists* first = Lists(north);
    ASSERT_NE(nullptr, first);
    TStrategyTypeLists* forced = Lists(north, true);
    ASSERT_NE(nullptr, forced);
    // Comparing pointers is sound here because both sets of lists are alive at once.
    EXPECT_NE(first, forced);
    EXPECT_NE(nullptr, forced->FindTypeList(1)->TagListFindByName("Level"));
    EXPECT_EQ(first, Manager.FindTypeListNode(north->GetId())->TypeLists.get());
    EXPECT_EQ(first, Lists(north));
}

TEST_F(StrategyCache, AStrategyThatFailsToLoadLeavesNoNode)
{
    TController* north = AddEngine("North", "Plant");
    Write(Strategy("Level"), "Plant");
    ASSERT_NE(nullptr, Lists(north));

    // A file that no longer opens, and one whose variables cannot all be
    // loaded (an object of no known kind), which says so: neither leaves a
    // strategy, or part of one, in the cache.
    StrategyFixture partial = Strategy("Level", 7);
    // The added object gets no kind, so loading stops short of a whole strategy. Second 7 differs
    // from the loaded 5, which makes the look-up try the new file.
    partial.AddObject(category::NumericVariables, "Odd", 13);
    // Boxes is the number of message boxes the load should show: none for the unreadable file, one
    // for the partial one.
    struct Case {
        const char* What;
        std::vector<unsigned char> Bytes;
        std::size_t Boxes;
    };
    for (const Case& c :
         {Case{"unreadable", Strategy("Level").Damaged(testing_support::StrategyDamage::BadMagic),
               0},
          Case{"partial", partial.Bytes(), 1}}) {
        StrategyFixture::WriteFile(Folder.In("Plant.idb"), c.Bytes);
        // A recorder for each case, so that the count below covers this case's load alone.
        MessageBoxRecorder boxes;
        EXPECT_EQ(nullptr, Lists(north)) << c.What;
        EXPECT_EQ(nullptr, Manager.FindTypeListNode(north->GetId())) << c.What;
        EXPECT_EQ(c.Boxes, boxes.Calls().size()) << c.What;

        // Loaded from scratch once it is sound again.
        Write(Strategy("Level"), "Plant");
        EXPECT_NE(nullptr, Lists(north)) << c.What;
        EXPECT_NE(nullptr, Manager.FindTypeListNode(north->GetId())) << c.What;
    }
}

TEST_F(StrategyCache, ListsThatAreReplacedOrDroppedAreForgottenByTheCacheAndTheTagIndex)
{
    TController* north = AddEngine("North", "Plant");
    TController* south = AddEngine("South", "Mill");
    Write(Strategy("Level"), "Plant");
    Write(Strategy("Flow"), "Mill");
    // Mill is loaded once and never changes. It is the control: its cache entry must survive
    // everything done to Plant.
    TStrategyTypeLists* mill = Lists(south);
    ASSERT_NE(nullptr, mill);

    // Each way the manager deletes a node's lists: a reload on a changed
    // stamp, and a failed load.
    struct Step {
        const char* What;
        bool Damaged;
    };
    for (const Step& step : {Step{"changed stamp", false}, Step{"failed load", true}}) {
        // Back to second 5 on each pass. After the first step the file was at 6, so this reloads
        // Plant and the lists are fetched afresh, not kept from the pass before.
        Write(Strategy("Level", 5), "Plant");
        TStrategyTypeLists* plant = Lists(north);
        ASSERT_NE(nullptr, plant) << step.What;
        // The type-list cache and the tag index are filled by hand, so that there is something to
        // forget when the lists go.
        Cache.Set(north->GetId(), plant);
        Cache.Set(south->GetId(), mill);
        Engines.RebuildTagIndex();
        ASSERT_FALSE(Engines.GetTagIndex().empty()) << step.What;

        if (step.Damaged)
            StrategyFixture::WriteFile(
                Folder.In("Plant.idb"),
                Strategy("Level").Damaged(testing_support::StrategyDamage::BadMagic));
        else
            Write(Strategy("Level", 6), "Plant");
        // The look-up inside this check is what reloads or drops the lists, so it has to come
        // before the three checks below.
        EXPECT_EQ(!step.Damaged, Lists(north) != nullptr) << step.What;
        EXPECT_EQ(nullptr, Cache.Get(north->GetId())) << step.What;
        EXPECT_EQ(mill, Cache.Get(south->GetId())) << step.What;
        // The whole index is emptied, not just North's part, although Mill's lists are still
        // alive; it must be rebuilt before its next use.
        EXPECT_TRUE(Engines.GetTagIndex().empty()) << step.What;
    }
}

// Use times are set by hand to the two ends of the day, so which node is recycled does not depend
// on the clock or on how fast the test runs.
TEST_F(StrategyCache, BeyondItsSizeTheCacheRecyclesTheLeastRecentlyUsedNode)
{
    TController* first = AddEngine("First", "First");
    TController* oldest = AddEngine("Oldest", "Oldest");
    TController* many = AddEngine("Many", "Many");
    for (const char* name : {"First", "Oldest", "Many"})
        Write(Strategy("Level"), name);

    ASSERT_NE(nullptr, Lists(first));
    TStrategyNode* firstNode = Manager.FindTypeListNode(first->GetId());
    const unsigned char lastMoment[4] = {23, 59, 59, 0};
    std::copy(lastMoment, lastMoment + 4, firstNode->LastUse);
    TStrategyTypeLists* oldestLists = Lists(oldest);
    ASSERT_NE(nullptr, oldestLists);
    TStrategyNode* oldestNode = Manager.FindTypeListNode(oldest->GetId());
    // Backdated after its load, and from here on reached only through FindTypeListNode, so that no
    // later request for its lists comes between this and the recycling.
    std::fill(oldestNode->LastUse, oldestNode->LastUse + 4, 0);
    Cache.Set(oldest->GetId(), oldestLists);

    // Forced reloads add a node each until the cache is full.
    for (int i = 2; i < TStrategyMgr::MaxNodes; ++i)
        ASSERT_NE(nullptr, Lists(many, true)) << i;
    EXPECT_EQ(oldestNode, Manager.FindTypeListNode(oldest->GetId()));
    EXPECT_EQ(oldestLists, Cache.Get(oldest->GetId()));

    // The next one takes over the node used longest ago.
    TStrategyTypeLists* recycled = Lists(many, true);
    ASSERT_NE(nullptr, recycled);
    EXPECT_EQ(nullptr, Manager.FindTypeListNode(oldest->GetId()));
    // The node object itself is reused, so oldestNode is still a valid pointer but now holds
    // Many's lists and file. A node pointer kept over a load may thus come to mean another
    // strategy.
    EXPECT_EQ(oldestNode->TypeLists.get(), recycled);
    EXPECT_TRUE(oldestNode->File->IsEqual(*many->GetStrategyFile()));
    EXPECT_EQ(nullptr, Cache.Get(oldest->GetId()));
    // First was loaded before Oldest but carries the latest use time, so it is use and not order
    // of loading that counts.
    EXPECT_EQ(firstNode, Manager.FindTypeListNode(first->GetId()));
}

TEST_F(StrategyCache, AReloadedStrategyBringsItsNewPidRecords)
{
    constexpr int AnalogKindOffset = 191;
    constexpr int PidNumberOffset = 216;
    constexpr int MarkOffset = 300;
    // Builds the same loop each time apart from the stamp and one marker byte, which tells the two
    // versions of the record apart.
    const auto withLoop = [](int second, std::uint8_t mark) {
        StrategyFixture strategy = Strategy("Level", second);
        strategy.AddObject(category::PidLoops, "Loop", 30)
            .Int32(AnalogKindOffset, kind::PidLoop)
            .Byte(PidNumberOffset, 7)
            .Byte(MarkOffset, mark);
        return strategy;
    };
    // This cache is reached through a global and is not part of the fixture, so it is cleared
    // before and after to keep records from passing between tests.
    GetPidInfoCache().Clear();
    TController* north = AddEngine("North", "Plant");
    for (const auto& [second, mark] : {std::pair{5, 0x11}, std::pair{6, 0x22}}) {
        Write(withLoop(second, static_cast<std::uint8_t>(mark)), "Plant");
        ASSERT_NE(nullptr, Lists(north)) << second;
        ASSERT_NE(nullptr, Manager.FindObjectByName(north->GetId(), "Loop")) << second;
        // Fetched again on each pass, as the record belongs to the strategy just loaded. On the
        // second pass the marker must read 0x22; 0x11 would mean the old record was kept.
        const std::uint8_t* record = GetPidInfoCache().Find(north->GetId(), 7);
        ASSERT_NE(nullptr, record) << second;
        EXPECT_EQ(mark, record[MarkOffset]) << second;
    }
    GetPidInfoCache().Clear();
}

// ResolveTag gives the object's id, or -1 when the name, the bit or the table element does not
// exist in the loaded strategy.
TEST_F(StrategyCache, TagsResolveAgainstTheLoadedStrategy)
{
    TController* north = AddEngine("North", "Plant");
    Write(Strategy("Level"), "Plant");
    struct Case {
        int ItemType;
        const char* Name;
        int Element;
        int Bit;
        int Resolved;
    };
    // The pairs sit on either side of a limit: bit 31 is the last of Level's 32 bits, and bit 32
    // fails there but passes for Count64, which fails at 64. Bit 255 resolves even for Level, so
    // it means that no bit is asked for.
    for (const Case& c : {Case{1, "Level", -1, 255, 10}, Case{1, "Level", -1, 31, 10},
                          Case{1, "Level", -1, 32, -1}, Case{44, "Count64", -1, 32, 11},
                          Case{44, "Count64", -1, 64, -1}, Case{5, "Recipe", 9, 255, 12},
                          Case{5, "Recipe", 10, 255, -1}, Case{1, "Flow", -1, 255, -1}}) {
        TQuelan200Tag tag;
        tag.engineId = north->GetId();
        tag.itemType = c.ItemType;
        tag.elementIndex = c.Element;
        // Only the table cases, item type 5, carry a length, the same ten that the strategy gives
        // Recipe.
        tag.tableLength = c.ItemType == 5 ? 10 : -1;
        tag.bitIndex = static_cast<std::uint8_t>(c.Bit);
        tag.SetName(c.Name);
        EXPECT_EQ(c.Resolved, Manager.ResolveTag(tag)) << c.Name << " bit " << c.Bit;
    }
}

// A database strategy is stamped from the time stored inside it and a record file from its
// last-write time. A missing file, or one of another kind, gives no stamp.
TEST_F(StrategyCache, StampsComeFromTheStrategyByItsKind)
{
    Write(Strategy("Level", 5), "Plant");
    const std::string gml = GmlStrategy("PLANT", "Level").WriteIn(Folder.Path(), "Mill");
    SetLastWrite(gml, 2024, 5, 6, 7, 8, 9);
    const std::string text = Folder.In("Notes.txt");
    StrategyFixture::WriteFile(text, {'x'});
    struct Case {
        std::string Path;
        bool Stamped;
        int Year, Month, Day, Hour, Minute, Second;
    };
    for (const Case& c : {Case{Folder.In("Plant.idb"), true, 2026, 1, 2, 3, 4, 5},
                          Case{gml, true, 2024, 5, 6, 7, 8, 9},
                          Case{Folder.In("Gone.gml"), false, 0, 0, 0, 0, 0, 0},
                          Case{text, false, 0, 0, 0, 0, 0, 0}}) {
        // The count grows with each engine added, so every case gets a name of its own.
        TController* engine = Engines.AddNew(("E" + std::to_string(Engines.Count())).c_str());
        engine->GetStrategyFile()->SetPath(c.Path.c_str());
        TTimeDate stamp;
        // Starts from a time that none of the cases expects, so a failed call can be shown to
        // leave the caller's value untouched.
        stamp.Parse("12/31/99", "23:59:58");
        const TTimeDate before = stamp;
        EXPECT_EQ(c.Stamped, Manager.StampById(engine->GetId(), stamp, false)) << c.Path;
        if (!c.Stamped) {
            EXPECT_TRUE(stamp.IsEqual(before)) << c.Path;
            continue;
        }
        const TTimeDate::DatePart& date = stamp.GetDate();
        const TTimeDate::TimePart& time = stamp.GetTime();
        // The outer parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((TTimeDate::DatePart{static_cast<unsigned char>(c.Month),
                                       static_cast<unsigned char>(c.Day), c.Year}),
                  date)
            << c.Path;
        EXPECT_EQ(c.Hour, time.Hour) << c.Path;
        EXPECT_EQ(c.Minute, time.Minute) << c.Path;
        EXPECT_EQ(c.Second, time.Second) << c.Path;
    }
}

TEST_F(StrategyCache, ARecordFileStrategyReloadsWhenItsFileIsWrittenAgain)
{
    TController* north = AddEngine("North", "Plant.gml");
    const std::string path = GmlStrategy("PLANT", "Level").WriteIn(Folder.Path(), "Plant");
    SetLastWrite(path, 2024, 5, 6, 7, 8, 9);
    TStrategyTypeLists* lists = Lists(north);
    ASSERT_NE(nullptr, lists);
    EXPECT_NE(nullptr, lists->FindTypeList(1)->TagListFindByName("Level"));

    GmlStrategy("PLANT", "Flow").WriteIn(Folder.Path(), "Plant");
    // Writing the file moved its last-write time to now, so the old time is put back. Otherwise
    // the next look-up would reload and the equal-stamp case would go untested.
    SetLastWrite(path, 2024, 5, 6, 7, 8, 9);
    EXPECT_EQ(lists, Lists(north));
    EXPECT_EQ(nullptr, Manager.FindObjectByName(north->GetId(), "Flow"));
    // One second later is enough to count as changed.
    SetLastWrite(path, 2024, 5, 6, 7, 8, 10);
    ASSERT_NE(nullptr, Lists(north));
    EXPECT_NE(nullptr, Manager.FindObjectByName(north->GetId(), "Flow"));
}

TEST_F(StrategyCache, AnsweringNoToTheMissingStrategyMessageSilencesItForEveryEngine)
{
    TController* north = AddEngine("North", "Plant.gml");
    TController* south = AddEngine("South", "Mill.gml");
    const std::string plant = GmlStrategy("PLANT", "Level").WriteIn(Folder.Path(), "Plant");
    const std::string mill = GmlStrategy("MILL", "Flow").WriteIn(Folder.Path(), "Mill");
    ASSERT_NE(nullptr, Lists(north));
    ASSERT_NE(nullptr, Lists(south));
    // Deleted only after both strategies are loaded, so the look-ups below meet a cached node
    // whose file is gone.
    ASSERT_TRUE(DeleteFileA(plant.c_str()));
    ASSERT_TRUE(DeleteFileA(mill.c_str()));

    // Without prompting nothing is said.
    EXPECT_EQ(nullptr, Lists(north));

    // The answers are used in order: Yes to the first box, No to the second.
    MessageBoxRecorder boxes({IDYES, IDNO});
    const std::wstring expected = std::wstring(plant.begin(), plant.end())
        + L"\n\nPress Yes to continue displaying this dialog for other missing strategy files"
          L"\n\nPress No to ignore other missing strategy files";
    // Yes keeps the message coming, so the second pass shows the same box for the same engine; the
    // No it gets there ends the messages.
    for (int asked = 1; asked <= 2; ++asked) {
        EXPECT_EQ(nullptr, Manager.GetTypeLists(north->GetId(), nullptr, true, false));
        ASSERT_EQ(static_cast<std::size_t>(asked), boxes.Calls().size());
        const TMessageBoxCall& call = boxes.Calls().back();
        EXPECT_EQ(expected, call.Text);
        EXPECT_EQ(L"Cannot find the strategy file", call.Caption);
        // The masks leave only the button and icon bits, so other flags on the box do not matter
        // here.
        EXPECT_EQ(UINT(MB_YESNO | MB_ICONEXCLAMATION), call.Flags & (MB_TYPEMASK | MB_ICONMASK));
    }
    // South has never been asked about, yet it is silent too, and the count of boxes stays at two.
    EXPECT_EQ(nullptr, Manager.GetTypeLists(south->GetId(), nullptr, true, false));
    EXPECT_EQ(nullptr, Manager.GetTypeLists(north->GetId(), nullptr, true, false));
    EXPECT_EQ(2u, boxes.Calls().size());
    // The cached strategies stay, and serve once their files are back.
    EXPECT_NE(nullptr, Manager.FindTypeListNode(south->GetId()));
    GmlStrategy("MILL", "Flow").WriteIn(Folder.Path(), "Mill");
    EXPECT_NE(nullptr, Manager.FindObjectByName(south->GetId(), "Flow"));
}

// The name stored in the record file replaces the engine's own, and no look-up of the lists is
// needed first.
TEST_F(StrategyCache, ARecordFileStrategyNamesItsEngine)
{
    TController* north = AddEngine("North", "Plant.gml");
    GmlStrategy("PLANT", "Level").WriteIn(Folder.Path(), "Plant");
    EXPECT_TRUE(Manager.ApplyStrategyEngineName(*north, nullptr));
    EXPECT_STREQ("PLANT", north->GetName());
}

} // namespace
