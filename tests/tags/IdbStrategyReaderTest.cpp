// The database strategy reader over the strategy-database stand-ins: the
// stamp (with its second try in the project folder), the objects of each
// category as tags, the id rule of pointers, units left out with their
// points, the channel arithmetic of points, unit data, PID loops, the kind
// map, failed categories and damaged files.

#include "foundation/system/File.h"
#include "foundation/text/TimeDate.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/IdbStrategyReader.h"
#include "tags/PidInfoCache.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyDb.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "tags/UnitTable.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using testing_support::AllStrategyDamages;
using testing_support::Narrow;
using testing_support::StrategyDamage;
using testing_support::StrategyFixture;
using testing_support::StrategyLibrary;
using testing_support::StrategySelectors;
using testing_support::TempFolder;
namespace category = testing_support::strategy_category;
using namespace testing_support::strategy_record;

namespace {

// The number AddNew gives the fixture's one controller as the first in a fresh list. LoadIdb looks
// the engine up by it, and the tags read carry it as their engineId, so adding another controller
// ahead of "PLANT" would upset both.
constexpr int IdbEngineId = 0;

// The literal 0x80000000 does not fit a signed 32-bit value, so it is cast and comes out as
// INT32_MIN. In a variable kind the bit marks a pointer, whose item type is its target's plus 256:
// Bit31 | 8 gives 257 where 8 gives 1. In a point feature the same bit alone means type 15.
constexpr std::int32_t Bit31 = static_cast<std::int32_t>(0x80000000);
// Alone this feature leaves the item type to the point's unit, such as 15 on a unit of type 8.
// Beside a lower feature bit it has no say: 0x40000001 and 1 both give 18.
constexpr std::int32_t InputFeature = 0x40000000;

// The open project as far as the reader asks it: its folder and whether it
// saves despite engine problems.
class FolderProject : public testing_support::TestProject {
  public:
    explicit FolderProject(std::string folder) : Folder(std::move(folder)) {}

    // The pointer reaches into Folder, so it holds only while the project lives and Folder is not
    // changed.
    const char* GetFolder() const override { return Folder.c_str(); }
    bool SaveDespiteEngineProblems() const override { return SaveAnyway; }

    std::string Folder;
    bool SaveAnyway = false;
};

// Gives each test its own engine list, temporary folder and tag lists. The controller list, unit
// table and PID cache are reached through global functions, so they are set up before and cleaned
// after each test; otherwise units or loops of one test could answer the lookups of the next.
class IdbStrategyReaderTest : public ::testing::Test {
  protected:
    IdbStrategyReaderTest()
    {
        // LoadIdb gets an engine number and no list, so the list has to be published here before a
        // test loads anything.
        SetControllerList(&Engines);
        Engine = Engines.AddNew("PLANT");
        GetUnitTable().Clear();
        GetPidInfoCache().Clear();
    }
    ~IdbStrategyReaderTest() override
    {
        // The published pointer refers to the member Engines, which is destroyed right after this
        // body, so it is withdrawn first.
        SetControllerList(nullptr);
        GetUnitTable().Clear();
        GetPidInfoCache().Clear();
    }

    // Writes the strategy and names it the engine's strategy file.
    void Use(const StrategyFixture& strategy)
    {
        // The base name is the same on each call, so a test that loops writes its next strategy to
        // the path of the last one. The reader opens whatever the engine names at load time, so
        // this has to come before the load.
        Engine->SetStrategyFile(strategy.WriteIn(Folder.Path(), "plant").c_str());
    }

    // Fills the fixture's Lists. Tests that load several strategies pass a local list to LoadIdb
    // instead, so that an object of an earlier round cannot satisfy a lookup of a later one.
    bool Load(HWND parent = nullptr)
    {
        return TIdbStrategyReader().LoadIdb(IdbEngineId, Lists, parent);
    }

    // The type's list is used without a check, so itemType has to be one the lists hold; for
    // pointers that is the target's type plus 256. A null result means that the type has no object
    // of this id, which is what the tests of left-out objects rely on.
    static TQuelan200Tag* FindIn(const TStrategyTypeLists& lists, int itemType, int objectId)
    {
        return lists.FindTypeList(itemType)->TagListFindByObjectId(objectId, -1);
    }
    TQuelan200Tag* Find(int itemType, int objectId) const
    {
        return FindIn(Lists, itemType, objectId);
    }
    std::size_t CountOf(int itemType) const { return Lists.FindTypeList(itemType)->Count(); }
    // Sums over the item types, so a record that gives several tags counts several times: one
    // digital input pointer counts 3. It is not const because Rewind and Next move the cursor kept
    // in Lists, and without the rewind a second call would start where the first one stopped.
    std::size_t CountAll()
    {
        std::size_t count = 0;
        Lists.Rewind();
        while (const TStrategyTypeLists::TEntry* entry = Lists.Next())
            count += entry->Objects->Count();
        return count;
    }

    // Declared first and therefore destroyed last, after the engines and lists that were loaded
    // from files in it.
    TempFolder Folder{"IdbReader"};
    TControllerList Engines;
    TController* Engine = nullptr;
    TStrategyTypeLists Lists;
};

// A digital I/O unit (item type 8) of the given id.
void AddUnit(StrategyFixture& strategy, std::int32_t id, const char* name = "Rack")
{
    // Low kind 1 maps to item type 8. Port 22001 counts as the engine's own port, so such a unit
    // brings no address of its own to the unit table.
    strategy.AddObject(category::IoUnits, name, id).UInt32(UnitKindLow, 1).UInt16(UnitPort, 22001);
}

// Only a dot after the last backslash starts the extension, and only the last such dot:
// "North.v2.idb" keeps "North.v2", and the dot in "C:\My.Plants\North" stays in the directory. The
// directory keeps its closing backslash, and a bare file name gives a lone backslash instead of an
// empty directory.
TEST(IdbStrategyPath, SplitsIntoDirectoryAndBaseName)
{
    struct Case {
        const char* Path;
        const char* Directory;
        const char* BaseName;
    };
    const Case cases[] = {
        {"C:\\Plants\\North.idb", "C:\\Plants\\", "North"},
        {"C:\\Plants\\North.v2.idb", "C:\\Plants\\", "North.v2"},
        {"C:\\My.Plants\\North", "C:\\My.Plants\\", "North"},
        {"North.cdb", "\\", "North"},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that a result left unset, or appended to instead of replaced, shows
        // up as a mismatch.
        std::string directory = "x";
        std::string baseName = "y";
        TIdbStrategyReader::SplitStrategyPath(daskel::TFile(c.Path), directory, baseName);
        EXPECT_EQ(c.Directory, directory) << c.Path;
        EXPECT_EQ(c.BaseName, baseName) << c.Path;
        // Takes the same outputs as the split and has to leave the directory in the same form. Its
        // return value is not looked at, since the test creates none of these files.
        TIdbStrategyReader::LoadStrategyObjects(daskel::TFile(c.Path), directory, baseName);
        EXPECT_EQ(c.Directory, directory) << c.Path;
    }
}

TEST_F(IdbStrategyReaderTest, TheStampIsTheDatabasesStampForEitherLibrary)
{
    for (StrategyLibrary library : {StrategyLibrary::Pel, StrategyLibrary::Vantik}) {
        StrategyFixture strategy(library);
        // Month, day, hour, minute and second all differ, so swapped fields are noticed. The time
        // is 1 minute 53 seconds before the year's end, so a forward shift of two minutes or more
        // would also change the date to 2026.
        strategy.Stamp(2025, 12, 31, 23, 58, 7);
        const std::string path = strategy.WriteIn(Folder.Path(), "stamped");
        TTimeDate stamp;
        EXPECT_TRUE(TIdbStrategyReader().StampIdb(daskel::TFile(path.c_str()), stamp, true));
        EXPECT_EQ((TTimeDate::DatePart{12, 31, 2025}), stamp.GetDate());
        EXPECT_EQ((TTimeDate::TimePart{23, 58, 7, 0}), stamp.GetTime());
    }
}

TEST_F(IdbStrategyReaderTest, TheStampIsTriedAgainInTheProjectFolder)
{
    // The file lies in the temporary folder, while the path asked for below names a folder that
    // does not hold it. Only the base name "moved" links the two.
    StrategyFixture().Stamp(2024, 6, 1, 12, 0, 0).WriteIn(Folder.Path(), "moved");
    const daskel::TFile file("C:\\NoSuchPlace\\moved.idb");
    TTimeDate stamp;
    {
        // With no project open there is no second place to look, so the stamp fails, and silently
        // because reporting is off.
        MessageBoxRecorder boxes;
        EXPECT_FALSE(TIdbStrategyReader().StampIdb(file, stamp, false));
        EXPECT_TRUE(boxes.Calls().empty());
    }
    // Nothing hands this object to the reader: creating it is what makes it the open project. It
    // therefore has to exist before the next StampIdb call and outlive it.
    FolderProject project(Folder.Path());
    ASSERT_TRUE(TIdbStrategyReader().StampIdb(file, stamp, true));
    EXPECT_EQ((TTimeDate::DatePart{6, 1, 2024}), stamp.GetDate());
}

TEST_F(IdbStrategyReaderTest, AStrategyThatOpensNowhereIsReportedUnlessSavingAnyway)
{
    const daskel::TFile file("C:\\NoSuchPlace\\gone.idb");
    FolderProject project(Folder.Path());
    // The message needs both conditions: the caller asks for a report and the project does not
    // save despite engine problems. The return value is false in each row, so saving anyway
    // silences the message but does not turn the failure into a success.
    struct Case {
        bool Report;
        bool SaveAnyway;
        bool Shown;
    };
    for (const Case& c :
         {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        project.SaveAnyway = c.SaveAnyway;
        TTimeDate stamp;
        // A failed stamp has to leave the caller's value as it was, so the value is copied before
        // the call and compared after it.
        const TTimeDate before = stamp;
        MessageBoxRecorder boxes;
        EXPECT_FALSE(TIdbStrategyReader().StampIdb(file, stamp, c.Report));
        EXPECT_TRUE(stamp.IsEqual(before));
        ASSERT_EQ(c.Shown ? 1u : 0u, boxes.Calls().size());
        if (c.Shown) {
            EXPECT_EQ("Cannot open C:\\NoSuchPlace\\gone.idb. Error: 2",
                      Narrow(boxes.Calls()[0].Text));
            EXPECT_EQ("Error opening strategy file", Narrow(boxes.Calls()[0].Caption));
            // The mask cuts the icon out of the flags, so the button and modality bits may change
            // without failing the test.
            EXPECT_EQ(UINT(MB_ICONSTOP), boxes.Calls()[0].Flags & MB_ICONMASK);
        }
    }
}

TEST_F(IdbStrategyReaderTest, EmptyCategoriesLeaveTheOthersToLoad)
{
    StrategyFixture strategy;
    // Makes a category that exists but has no records. The sizes 296 and 268 are the newer
    // library's record sizes for charts and digital points, as listed in the category table test
    // at the end.
    strategy.AddCategory(category::Charts, 296);
    strategy.AddCategory(category::DigitalPoints, 268);
    strategy.AddObject(category::NumericVariables, "Speed", 4).Int32(VariableKind, 8);
    strategy.AddObject(category::StringTables, "Names", 5)
        .Int32(VariableKind, 2048)
        .Int32(WidthOrLength, 20)
        .Byte(StringTableWidth, 16);
    Use(strategy);
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Load());
    EXPECT_EQ(2u, CountAll());
    ASSERT_NE(nullptr, Find(1, 4));
    const TQuelan200Tag* names = Find(7, 5);
    ASSERT_NE(nullptr, names);
    EXPECT_EQ(20, names->tableLength);
    EXPECT_EQ(16, names->stringWidth);
    EXPECT_TRUE(boxes.Calls().empty());

    // A strategy without a single category is still a good load, only an empty one. It goes into a
    // list of its own because Lists already holds the two objects from above.
    Use(StrategyFixture());
    TStrategyTypeLists empty;
    EXPECT_TRUE(TIdbStrategyReader().LoadIdb(IdbEngineId, empty, nullptr));
}

TEST_F(IdbStrategyReaderTest, RecordsGiveTheTagsIdentityAndFields)
{
    // Both libraries lay out their records with different sizes, so the same fields are written
    // and read back once for each. The results have to be identical.
    for (StrategyLibrary library : {StrategyLibrary::Pel, StrategyLibrary::Vantik}) {
        SCOPED_TRACE(library == StrategyLibrary::Pel ? "Pel" : "Vantik");
        StrategyFixture strategy(library);
        strategy.AddObject(category::StringVariables, "Message", 7)
            .Int32(VariableKind, 64)
            .Byte(WidthOrLength, 80)
            .Byte(Attribute, 3);
        strategy.AddObject(category::NumericTables, "Levels", 8)
            .Int32(VariableKind, 0x10000)
            .Int32(WidthOrLength, 500);
        strategy.AddObject(category::NumericTables, "Floats", 9)
            .Int32(VariableKind, 512)
            .Int32(WidthOrLength, 12);
        // An empty name does not drop the record; the object is still found by its id.
        strategy.AddObject(category::NumericVariables, "", 10)
            .Int32(VariableKind, 16)
            .Int32(AnalogKind, 0)
            .Byte(Attribute, 1);
        // A name that fills its field without an end.
        auto& unterminated = strategy.AddObject(category::NumericVariables, "", 11);
        // The 51 characters fill the name field to its last byte, leaving no terminating zero. The
        // reader has to stop by itself and keep 50 characters, not run on into the fields behind
        // the name.
        for (int i = 0; i < 51; ++i)
            unterminated.Byte(i, 'N');
        unterminated.Int32(VariableKind, 8);
        strategy.AddObject(category::Charts, "Trend", 12).Int32(AnalogKind, 16);
        strategy.AddObject(category::EventReactions, "Alarm", 13).Int32(AnalogKind, 256);
        Use(strategy);
        TStrategyTypeLists lists;
        ASSERT_TRUE(TIdbStrategyReader().LoadIdb(IdbEngineId, lists, nullptr));
        // Hides the fixture's Find so that the checks below look in this round's lists and not in
        // Lists, which this test never fills.
        const auto Find = [&](int itemType, int objectId) {
            return FindIn(lists, itemType, objectId);
        };
        const TQuelan200Tag* message = Find(3, 7);
        ASSERT_NE(nullptr, message);
        EXPECT_STREQ("Message", message->GetName());
        EXPECT_EQ(IdbEngineId, message->engineId);
        EXPECT_EQ(80, message->stringWidth);
        EXPECT_EQ(3, message->attributeByte);
        // Word 3 holds the variable kind. Word 0 belongs to the point feature and word 1 to the
        // analog kind, as other tests here show.
        EXPECT_EQ(64, message->kindWords[3]);
        ASSERT_NE(nullptr, Find(45, 8));
        EXPECT_EQ(500, Find(45, 8)->tableLength);
        ASSERT_NE(nullptr, Find(6, 9));
        EXPECT_EQ(12, Find(6, 9)->tableLength);
        ASSERT_NE(nullptr, Find(2, 10));
        EXPECT_EQ(-1, Find(2, 10)->tableLength);
        ASSERT_NE(nullptr, Find(1, 11));
        EXPECT_EQ(std::string(50, 'N'), Find(1, 11)->GetName());
        EXPECT_NE(nullptr, Find(33, 12));
        EXPECT_NE(nullptr, Find(36, 13));
    }
}

// Pointers share the id range of their target type, and the highest id grows as they are added.
// Type 1 ends at 9: PtrA's 3 is not above it and becomes 10, PtrB's 10 is then not above 10 and
// becomes 11, and PtrC's 40 is above 11 and stays. PtrF is measured against type 2 alone, whose
// highest is 20, so it keeps 21 despite PtrC's 40.
TEST_F(IdbStrategyReaderTest, APointerAtOrBelowTheHighestIdOfItsTypeGetsTheNextOne)
{
    StrategyFixture strategy;
    strategy.AddObject(category::NumericVariables, "A", 5).Int32(VariableKind, 8);
    strategy.AddObject(category::NumericVariables, "B", 9).Int32(VariableKind, 8);
    strategy.AddObject(category::NumericVariables, "F", 20).Int32(VariableKind, 16);
    strategy.AddObject(category::PointerVariables, "PtrA", 3).Int32(VariableKind, Bit31 | 8);
    strategy.AddObject(category::PointerVariables, "PtrB", 10).Int32(VariableKind, Bit31 | 8);
    strategy.AddObject(category::PointerVariables, "PtrC", 40).Int32(VariableKind, Bit31 | 8);
    strategy.AddObject(category::PointerVariables, "PtrF", 21).Int32(VariableKind, Bit31 | 16);
    // A pointer to nothing known is dropped.
    strategy.AddObject(category::PointerVariables, "PtrX", 50)
        .Int32(PointFeature, 0x10000000)
        .Int32(VariableKind, Bit31 | 1);
    Use(strategy);
    ASSERT_TRUE(Load());
    struct Expected {
        const char* Name;
        int ItemType;
        int ObjectId;
    };
    for (const Expected& e : {Expected{"PtrA", 257, 10}, Expected{"PtrB", 257, 11},
                              Expected{"PtrC", 257, 40}, Expected{"PtrF", 258, 21}}) {
        // Looked up by name, because the id is the very thing the reader may have changed.
        const TQuelan200Tag* pointer = Lists.FindTypeList(e.ItemType)->TagListFindByName(e.Name);
        ASSERT_NE(nullptr, pointer) << e.Name;
        EXPECT_EQ(e.ItemType, pointer->itemType) << e.Name;
        EXPECT_EQ(e.ObjectId, pointer->objectId) << e.Name;
    }
    // Three variables and four pointers; PtrX is missing from the sum, yet the load succeeded.
    EXPECT_EQ(7u, CountAll());
}

// Low kind 0x1000 alone makes a unit skipped, which is not an error. The reader has to remember
// such a unit's id, because the digital, analog and event records that name it load later and must
// vanish with it. Of the two matching sets only the four objects of unit 100 remain.
TEST_F(IdbStrategyReaderTest, AUnitOfOnlySkippedKindsIsLeftOutWithItsPoints)
{
    StrategyFixture strategy;
    AddUnit(strategy, 100, "Kept");
    strategy.AddObject(category::IoUnits, "Skipped", 200).UInt32(UnitKindLow, 0x1000);
    for (std::int32_t unit : {100, 200}) {
        strategy.AddObject(category::DigitalPoints, "In" + std::to_string(unit), unit + 1)
            .Int32(PointFeature, InputFeature)
            .Int32(PointUnit, unit);
        strategy.AddObject(category::AnalogPoints, "Ain" + std::to_string(unit), unit + 2)
            .Int32(AnalogKind, 1)
            .Int32(PointUnit, unit);
        strategy.AddObject(category::EventReactions, "Ev" + std::to_string(unit), unit + 3)
            .Int32(AnalogKind, 8)
            .Int32(PointUnit, unit);
    }
    Use(strategy);
    ASSERT_TRUE(Load());
    EXPECT_NE(nullptr, Find(8, 100));
    EXPECT_NE(nullptr, Find(15, 101));
    EXPECT_NE(nullptr, Find(12, 102));
    EXPECT_NE(nullptr, Find(32, 103));
    EXPECT_EQ(4u, CountAll());
    // The unit table tells two cases apart: an empty text for a unit it knows that has no host
    // name, and null for a unit it does not know.
    EXPECT_STREQ("", GetUnitTable().FindFirstText("Kept"));
    EXPECT_EQ(nullptr, GetUnitTable().FindFirstText("Skipped"));
}

// A specific feature gives a tag of its own type and a second tag of the plain type, 16 for the
// input features and 29 for 0x10010000. Both tags have the record's id, name and channel, so only
// the item type separates them, and the copy's pointFeature names the specific type. Features that
// already mean a plain point, such as Bit31 or 0x20000000, get no copy.
TEST_F(IdbStrategyReaderTest, PointFeaturesAddADigitalPointCopy)
{
    struct Case {
        std::int32_t Feature;
        int ItemType;
        // The type of the plain copy, or 0 where no copy is expected.
        int CopyType;
    };
    const Case cases[] = {
        {1, 18, 16},          {0x40000002, 19, 16}, {256, 20, 16},  {512, 21, 16},
        {16, 24, 16},         {32, 25, 16},         {64, 26, 16},   {0x40000080, 27, 16},
        {0x10010000, 31, 29}, {0x20000000, 28, 0},  {Bit31, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Feature);
        StrategyFixture strategy;
        AddUnit(strategy, 100);
        strategy.AddObject(category::DigitalPoints, "Point", 7)
            .Int32(PointFeature, c.Feature)
            .Int32(PointUnit, 100);
        Use(strategy);
        TStrategyTypeLists lists;
        ASSERT_TRUE(TIdbStrategyReader().LoadIdb(IdbEngineId, lists, nullptr));
        const TQuelan200Tag* point = lists.FindTypeList(c.ItemType)->TagListFindByObjectId(7, -1);
        ASSERT_NE(nullptr, point);
        EXPECT_EQ(0, point->pointFeature);
        // Whatever feature the record holds, the tag's first kind word comes out as 0xF0000000,
        // the same value the digital point category has as its selector.
        EXPECT_EQ(static_cast<int>(0xF0000000), point->kindWords[0]);
        for (int type : {16, 29}) {
            const TQuelan200Tag* copy = lists.FindTypeList(type)->TagListFindByObjectId(7, -1);
            if (type != c.CopyType) {
                EXPECT_EQ(nullptr, copy) << type;
                continue;
            }
            ASSERT_NE(nullptr, copy) << type;
            EXPECT_EQ(c.ItemType, copy->pointFeature);
            EXPECT_STREQ("Point", copy->GetName());
            EXPECT_EQ(point->channel, copy->channel);
        }
    }
}

// The pointer names no unit that could settle which kind of point it refers to, so one record
// gives three tags: 272, 295 and 296, which are the types 16, 39 and 40 plus 256. They are looked
// up by name since pointer ids may be reassigned.
TEST_F(IdbStrategyReaderTest, PointerDigitalPointsAlsoGiveTheirRemoteUnitVariants)
{
    StrategyFixture strategy;
    strategy.AddObject(category::PointerVariables, "PtrIn", 7)
        .Int32(PointFeature, InputFeature)
        .Int32(VariableKind, Bit31);
    Use(strategy);
    ASSERT_TRUE(Load());
    for (int type : {272, 295, 296}) {
        const TQuelan200Tag* pointer = Lists.FindTypeList(type)->TagListFindByName("PtrIn");
        ASSERT_NE(nullptr, pointer) << type;
        EXPECT_EQ(type, pointer->itemType);
    }
    EXPECT_EQ(3u, CountAll());
}

// A point's channel as the strategy gives it, its module's size class and
// high-density mark, and where the reader places it.
struct ChannelCase {
    StrategyLibrary Library;
    bool Analog;
    std::int32_t Channel;
    // Decides how many channels a module takes. Class 256 means 4, with or without the
    // high-density mark. Classes 512 and 2048 mean 32. Class 1024 means 64 with the mark and 32
    // without it.
    std::int32_t ModuleClass;
    std::int32_t HighDensity;
    int ExpectedChannel;
    int Module;
    int Point;
    // Follows from the two fields above: 64 for class 256 and for modules without the mark. With
    // the mark it is 4096 for analog points, and for digital ones 1024 for class 1024 and 512 for
    // the others.
    int MemorySize;
};

// Module and point are the quotient and remainder of the channel by the module's channel count.
// Without the high-density mark the channel is then rebuilt at 4 per module: 70 / 32 is module 2,
// point 6, so 2 * 4 + 6 = 14. Marked digital points keep their channel. Marked analog points are
// rebuilt at 64 per module: 45 is module 1, point 13, so 64 + 13 = 77.
TEST_F(IdbStrategyReaderTest, PointChannelsGiveModuleAndPoint)
{
    constexpr auto Pel = StrategyLibrary::Pel;
    constexpr auto Vantik = StrategyLibrary::Vantik;
    // The older library's channel counts only in its low byte: 0x105 is 5 there, which is module
    // 1, point 1. The newer library uses the whole number, 261, which is module 65, point 1. Rows
    // that differ in a single column show which input makes the difference.
    const ChannelCase cases[] = {
        // digital
        {Pel, false, 13, 256, 0, 13, 3, 1, 64},
        {Pel, false, 13, 256, 1, 13, 3, 1, 64},
        {Pel, false, 130, 1024, 1, 130, 2, 2, 1024},
        {Pel, false, 70, 512, 1, 70, 2, 6, 512},
        {Pel, false, 70, 2048, 1, 70, 2, 6, 512},
        {Pel, false, 70, 512, 0, 14, 2, 6, 64},
        {Pel, false, 70, 1024, 0, 14, 2, 6, 64},
        {Pel, false, 0x105, 256, 0, 0x105, 65, 1, 64},
        {Vantik, false, 0x105, 256, 0, 5, 1, 1, 64},
        {Vantik, false, 0x146, 512, 0, 14, 2, 6, 64},
        // analog
        {Pel, true, 6, 256, 0, 6, 1, 2, 64},
        {Pel, true, 20, 512, 1, 20, 0, 20, 4096},
        {Pel, true, 45, 512, 1, 77, 1, 13, 4096},
        {Pel, true, 70, 1024, 1, 70, 1, 6, 4096},
        {Pel, true, 70, 512, 0, 14, 2, 6, 64},
        {Vantik, true, 0x206, 256, 0, 6, 1, 2, 64},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Analog ? "analog " : "digital ") << c.Channel
                                        << " class " << c.ModuleClass << " hd " << c.HighDensity
                                        << (c.Library == Vantik ? " Vantik" : " Pel"));
        StrategyFixture strategy(c.Library);
        AddUnit(strategy, 100);
        auto& point = strategy.AddObject(
            c.Analog ? category::AnalogPoints : category::DigitalPoints, "Point", 7);
        // Analog kind 1 gives type 12. The input feature gives type 15 only because AddUnit's unit
        // is of type 8; another unit type would move the tag to another list.
        point.Int32(c.Analog ? AnalogKind : PointFeature, c.Analog ? 1 : InputFeature)
            .Int32(PointUnit, 100)
            .Int32(Channel, c.Channel)
            .Int32(ModuleClass, c.ModuleClass)
            .Int32(HighDensity, c.HighDensity);
        Use(strategy);
        TStrategyTypeLists lists;
        ASSERT_TRUE(TIdbStrategyReader().LoadIdb(IdbEngineId, lists, nullptr));
        const TQuelan200Tag* tag =
            lists.FindTypeList(c.Analog ? 12 : 15)->TagListFindByObjectId(7, -1);
        ASSERT_NE(nullptr, tag);
        EXPECT_EQ(100, tag->unitId);
        EXPECT_EQ(c.ExpectedChannel, tag->channel);
        // The module is in the upper 16 bits and the point in the lower 16, so module 3, point 1
        // is 0x30001.
        EXPECT_EQ(c.Module, tag->unitLocation >> 16);
        EXPECT_EQ(c.Point, tag->unitLocation & 0xFFFF);
        EXPECT_EQ(c.MemorySize, tag->unitMemorySize);
    }
}

// The reader copies the unit's port, address, kind words and host names onto each point of that
// unit, so the unit and its analog point are held to the same expectations. This works because
// units load before points.
TEST_F(IdbStrategyReaderTest, UnitsAndTheirPointsCarryTheUnitsData)
{
    for (StrategyLibrary library : {StrategyLibrary::Pel, StrategyLibrary::Vantik}) {
        const bool pel = library == StrategyLibrary::Pel;
        SCOPED_TRACE(pel ? "Pel" : "Vantik");
        // The table outlives the round. Without this the host name stored for "Remote" in the
        // first round could still be found in the second, where an empty one is expected.
        GetUnitTable().Clear();
        StrategyFixture strategy(library);
        auto& unit = strategy.AddObject(category::IoUnits, "Remote", 100)
                         .UInt32(UnitKindLow, 0x80000)
                         .UInt32(UnitKindHigh, 5)
                         .UInt16(UnitPort, 2001)
                         .UInt32(UnitAddress, 0x0A000005);
        // Only the newer library's unit record has room for host names, so for the older one the
        // tags and the unit table have to give empty texts.
        if (pel)
            unit.Text(UnitHost, "rack1.plant").Text(UnitHost2, "rack1b.plant");
        // Without a low half the high half counts only for the newer library.
        strategy.AddObject(category::IoUnits, "Local", 101)
            .UInt32(UnitKindHigh, 4)
            .UInt16(UnitPort, 22001)
            .UInt32(UnitAddress, 0x0A000006);
        strategy.AddObject(category::AnalogPoints, "Temp", 7)
            .Int32(AnalogKind, 2)
            .Int32(PointUnit, 100);
        Use(strategy);
        TStrategyTypeLists lists;
        ASSERT_TRUE(TIdbStrategyReader().LoadIdb(IdbEngineId, lists, nullptr));
        const TQuelan200Tag* remote = lists.FindTypeList(42)->TagListFindByObjectId(100, -1);
        const TQuelan200Tag* temp = lists.FindTypeList(13)->TagListFindByObjectId(7, -1);
        ASSERT_NE(nullptr, remote);
        ASSERT_NE(nullptr, temp);
        for (const TQuelan200Tag* tag : {remote, temp}) {
            EXPECT_EQ(100, tag->unitId);
            EXPECT_EQ(2001, tag->unitPort);
            EXPECT_EQ(0x0A000005u, tag->unitAddress);
            EXPECT_EQ(0x80000u, tag->unitMask);
            EXPECT_EQ(5u, tag->unitMaskHigh);
            EXPECT_STREQ(pel ? "rack1.plant" : "", tag->GetUnitHost());
            EXPECT_STREQ(pel ? "rack1b.plant" : "", tag->GetUnitHost2());
        }
        EXPECT_STREQ(pel ? "rack1.plant" : "", GetUnitTable().FindFirstText("Remote"));
        const TQuelan200Tag* local =
            lists.FindTypeList(pel ? 42 : 8)->TagListFindByObjectId(101, -1);
        if (pel) {
            ASSERT_NE(nullptr, local);
            EXPECT_EQ(22001, local->unitPort);
            EXPECT_EQ(4u, local->unitMaskHigh);
        } else {
            // The older library's unit of no low half and so no kind is left out.
            EXPECT_EQ(nullptr, local);
        }
        // Both rounds use the same engine, so this also shows that neither library's ordinary
        // units set the mark.
        EXPECT_FALSE(Engine->HasHdModules());
    }
}

// One unit record gives two tags: the unit itself, type 8, and a modules object of type 46 with
// the unit's name, attribute, address and kind words. The engine is marked too.
TEST_F(IdbStrategyReaderTest, AHighDensityUnitMarksTheEngineAndAddsItsModulesObject)
{
    StrategyFixture strategy;
    strategy.AddObject(category::IoUnits, "Dense", 300)
        .UInt32(UnitKindLow, 0xBC000331)
        .UInt32(UnitKindHigh, 7)
        .UInt16(UnitPort, 2001)
        .UInt32(UnitAddress, 0x0A000007)
        .Byte(Attribute, 2);
    Use(strategy);
    ASSERT_TRUE(Load());
    EXPECT_TRUE(Engine->HasHdModules());
    const TQuelan200Tag* unit = Find(8, 300);
    // The modules object's id is counted down from a fixed number near the top of the int range,
    // here 2147475439 - 300 = 2147475139. Units with different ids therefore get different modules
    // ids.
    const TQuelan200Tag* modules = Find(46, 2147475439 - 300);
    ASSERT_NE(nullptr, unit);
    ASSERT_NE(nullptr, modules);
    EXPECT_EQ(46, modules->itemType);
    EXPECT_EQ(-1, modules->tableLength);
    EXPECT_STREQ("Dense", modules->GetName());
    EXPECT_EQ(2, modules->attributeByte);
    EXPECT_EQ(300, modules->unitId);
    EXPECT_EQ(0x0A000007u, modules->unitAddress);
    EXPECT_EQ(0xBC000331u, modules->unitMask);
    EXPECT_EQ(7u, modules->unitMaskHigh);
    EXPECT_EQ(2u, CountAll());
    // The pickers find the module number by the unit's name.
    EXPECT_EQ(300, GetUnitTable().FindHdModule("Dense"));
    EXPECT_EQ(-1, GetUnitTable().FindHdModule("Rack"));
}

// Kind 4 makes a loop that goes both to the tag lists and, as its raw record, to the PID cache. A
// record with 0x200 alone goes to neither and does not fail the category either.
TEST_F(IdbStrategyReaderTest, PidLoopsGoToThePidCacheUnlessOnlyTheirIgnoredKindIsSet)
{
    StrategyFixture strategy;
    AddUnit(strategy, 100);
    strategy.AddObject(category::PidLoops, "Loop", 7)
        .Int32(AnalogKind, 4)
        .Int32(PointUnit, 100)
        .Byte(PidNumber, 12);
    strategy.AddObject(category::PidLoops, "Ignored", 8)
        .Int32(AnalogKind, 0x200)
        .Byte(PidNumber, 13);
    Use(strategy);
    ASSERT_TRUE(Load());
    const TQuelan200Tag* loop = Find(14, 7);
    ASSERT_NE(nullptr, loop);
    EXPECT_EQ(12, loop->pidNumber);
    EXPECT_EQ(100, loop->unitId);
    EXPECT_EQ(22001, loop->unitPort);
    EXPECT_EQ(nullptr, Find(14, 8));
    // The cache is keyed by engine and PID number, not by object id, hence 12 and not 7.
    const std::uint8_t* record = GetPidInfoCache().Find(IdbEngineId, 12);
    ASSERT_NE(nullptr, record);
    // The cached bytes are the record as read, and it begins with the name, so the start can be
    // compared as text.
    EXPECT_STREQ("Loop", reinterpret_cast<const char*>(record));
    EXPECT_EQ(nullptr, GetPidInfoCache().Find(IdbEngineId, 13));
}

// The first category that fails ends the load with false and a single message. What was loaded
// before stays in the caller's lists, so a caller that sees false may hold a partly filled set.
TEST_F(IdbStrategyReaderTest, AFailedCategoryShowsItsMessageKeepsEarlierObjectsAndFails)
{
    struct Case {
        StrategySelectors Selectors;
        const char* Message;
    };
    // The last row repeats the numeric variables' text because pointers use the same message,
    // number 4306 in the category table.
    const Case cases[] = {
        {category::Charts, "Unable to Load Chart Objects"},
        {category::IoUnits, "Unable to Load Board Objects"},
        {category::DigitalPoints, "Unable to Load Digital Point Objects"},
        {category::AnalogPoints, "Unable to Load Analog Point Objects"},
        {category::NumericVariables, "Unable to Load Numeric Variable Objects"},
        {category::StringVariables, "Unable to Load String Variable Objects"},
        {category::NumericTables, "Unable to Load Numeric Table Objects"},
        {category::StringTables, "Unable to Load String Table Objects"},
        {category::PidLoops, "Unable to Load PID Objects"},
        {category::EventReactions, "Unable to Load Event Reaction Objects"},
        {category::PointerVariables, "Unable to Load Numeric Variable Objects"},
    };
    // A made-up handle, good only for comparing. The recorder catches the message box, so no real
    // window has to stand behind it.
    const HWND parent = reinterpret_cast<HWND>(0x2468);
    for (StrategyLibrary library : {StrategyLibrary::Pel, StrategyLibrary::Vantik}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Message);
            StrategyFixture strategy(library);
            // An object of no known kind fails its category: a unit of a
            // kind bit alone in the high half, anything else of no kind.
            auto& bad = strategy.AddObject(c.Selectors, "Bad", 2);
            // Low 0x30 and high 8 map to no item type, so the unit is an error and not merely
            // skipped like one of kind 0x1000.
            if (c.Selectors == category::IoUnits)
                bad.UInt32(UnitKindLow, 0x30).UInt32(UnitKindHigh, 8);
            if (c.Selectors == category::PidLoops)
                bad.Int32(AnalogKind, 0x400);
            if (c.Selectors == category::PointerVariables)
                bad.Int32(VariableKind, Bit31 | 0x40000000);
            // Charts are the first category to load, so this object is in the lists before any
            // other category can fail. When the charts themselves fail there is nothing earlier to
            // keep.
            if (c.Selectors != category::Charts)
                strategy.AddObject(category::Charts, "First", 1).Int32(AnalogKind, 8);
            if (c.Selectors != category::PointerVariables)
                strategy.AddObject(category::PointerVariables, "Late", 3)
                    .Int32(VariableKind, Bit31 | 8);
            Use(strategy);
            TStrategyTypeLists lists;
            MessageBoxRecorder boxes;
            EXPECT_FALSE(TIdbStrategyReader().LoadIdb(IdbEngineId, lists, parent));
            // Asserted, not merely expected, because the lines below index the first call.
            ASSERT_EQ(1u, boxes.Calls().size());
            EXPECT_EQ(c.Message, Narrow(boxes.Calls()[0].Text));
            EXPECT_EQ("Strategy File Read Error", Narrow(boxes.Calls()[0].Caption));
            EXPECT_EQ(UINT(MB_ICONEXCLAMATION), boxes.Calls()[0].Flags & MB_ICONMASK);
            EXPECT_EQ(parent, boxes.Calls()[0].Owner);
            if (c.Selectors != category::Charts) {
                EXPECT_NE(nullptr, lists.FindTypeList(32)->TagListFindByObjectId(1, -1));
            }
            EXPECT_EQ(nullptr, lists.FindTypeList(1)->TagListFindByName("Late"));
            // The database is closed: the next stamp opens it afresh.
            TTimeDate stamp;
            EXPECT_TRUE(TIdbStrategyReader().StampIdb(*Engine->GetStrategyFile(), stamp, false));
        }
    }
}

TEST_F(IdbStrategyReaderTest, DamagedOrMissingStrategiesFailWithoutObjects)
{
    StrategyFixture strategy;
    strategy.AddController("PLANT");
    AddUnit(strategy, 100);
    strategy.AddObject(category::NumericVariables, "Speed", 4).Int32(VariableKind, 8);
    // Each kind of damage is written over the same path. Load and stamp both have to fail, and the
    // load does so without a message, unlike a failed category in a file that opens.
    for (StrategyDamage damage : AllStrategyDamages) {
        SCOPED_TRACE(static_cast<int>(damage));
        Engine->SetStrategyFile(strategy.WriteDamagedIn(Folder.Path(), "plant", damage).c_str());
        TStrategyTypeLists lists;
        MessageBoxRecorder boxes;
        EXPECT_FALSE(TIdbStrategyReader().LoadIdb(IdbEngineId, lists, nullptr));
        TTimeDate stamp;
        EXPECT_FALSE(TIdbStrategyReader().StampIdb(*Engine->GetStrategyFile(), stamp, false));
        EXPECT_TRUE(boxes.Calls().empty());
    }
    Engine->SetStrategyFile(Folder.In("none.idb").c_str());
    EXPECT_FALSE(Load());
    // No controller has the number 7, so this fails on the engine lookup, whatever the strategy
    // file is like.
    EXPECT_FALSE(TIdbStrategyReader().LoadIdb(7, Lists, nullptr));
    EXPECT_EQ(0u, CountAll());
}

// Puts the extremes of a 32-bit integer into the unit, channel, module class and table length.
// None of them is unit 100, and still the points load: a unit id that is unknown does not drop a
// point, only one that belongs to a skipped unit does.
TEST_F(IdbStrategyReaderTest, HostileFieldValuesLoadWithoutHarm)
{
    StrategyFixture strategy;
    AddUnit(strategy, 100);
    const std::int32_t extremes[] = {0, -1, INT32_MIN, INT32_MAX};
    // Each value uses four ids in a row: two analog points, a digital point and a table. Its table
    // therefore has id 13 + 4 * round, and the order of the AddObject calls matters for the lookup
    // at the end.
    int id = 10;
    for (std::int32_t value : extremes) {
        for (bool hd : {false, true})
            strategy.AddObject(category::AnalogPoints, "A", id++)
                .Int32(AnalogKind, 1)
                .Int32(PointUnit, value)
                .Int32(Channel, value)
                .Int32(ModuleClass, value)
                .Int32(HighDensity, hd ? 1 : 0);
        strategy.AddObject(category::DigitalPoints, "D", id++)
            .Int32(PointFeature, 1)
            .Int32(PointUnit, value)
            .Int32(Channel, value)
            .Int32(ModuleClass, value);
        strategy.AddObject(category::NumericTables, "T", id++)
            .Int32(VariableKind, 256)
            .Int32(WidthOrLength, value);
    }
    Use(strategy);
    ASSERT_TRUE(Load());
    // Four values with two high-density settings each give 8 analog points. The digital points of
    // feature 1 give 4 tags of type 18 and 4 plain copies of type 16.
    EXPECT_EQ(4u * 2u, CountOf(12));
    EXPECT_EQ(4u, CountOf(18));
    EXPECT_EQ(4u, CountOf(16));
    // The table of the third value, INT32_MIN.
    ASSERT_NE(nullptr, Find(5, 13 + 4 * 2));
    // The length is passed on as read, negative or not, so code that uses tableLength has to
    // expect such values.
    EXPECT_EQ(INT32_MIN, Find(5, 13 + 4 * 2)->tableLength);
}

TEST_F(IdbStrategyReaderTest, TheVersionIsTheOpenDatabasesAndTheEngineNameStays)
{
    const std::string path = StrategyFixture().Version("R9.9z").WriteIn(Folder.Path(), "versioned");
    const daskel::TFile file(path.c_str());
    std::string directory;
    std::string baseName;
    // StrategyDbOpen wants the directory and the base name apart, so the path is split the way the
    // reader does it.
    TIdbStrategyReader::SplitStrategyPath(file, directory, baseName);
    std::int32_t handle = CdbNoHandle;
    ASSERT_EQ(0, StrategyDbOpen(&handle, directory.c_str(), baseName.c_str(), 0, file));
    std::string version = "unchanged";
    // The call gets no handle and reads from whichever database is open at the moment, so the open
    // above is a precondition.
    EXPECT_TRUE(TIdbStrategyReader::ReadIdbVersion(version));
    EXPECT_EQ("R9.9z", version);
    EXPECT_EQ(0, StrategyDbClose(handle));
    version = "unchanged";
    // With the database closed the read fails and leaves the caller's text alone, which the
    // refilled marker text shows.
    EXPECT_FALSE(TIdbStrategyReader::ReadIdbVersion(version));
    EXPECT_EQ("unchanged", version);

    // Called after the close on purpose or not, it succeeds without an open database and leaves
    // the engine's name as it was.
    EXPECT_TRUE(TIdbStrategyReader().ApplyIdbEngineName(*Engine, nullptr));
    EXPECT_STREQ("PLANT", Engine->GetName());
}

// The width or length a record carries goes to the plain string (its width),
// numeric and 64-bit table (their length) and string table (both) types
// alone; a pointer to any of them takes neither.
TEST_F(IdbStrategyReaderTest, OnlyPlainStringsAndTablesTakeTheirWidthOrLength)
{
    struct Case {
        const char* What;
        StrategySelectors Category;
        std::int32_t VariableKind;
        int ItemType;
        int TableLength;
        int StringWidth;
    };
    // The 0x150 written below tells the widths apart: a string takes one byte of it, 0x50 or 80,
    // while a table takes the whole 336. A type that takes neither shows the defaults, -1 for the
    // length and 0 for the width. Pointer types are the target's plus 256, such as 45 + 256 = 301.
    const Case cases[] = {
        {"string", category::StringVariables, 64, 3, -1, 0x50},
        {"integer table", category::NumericTables, 256, 5, 0x150, 0},
        {"float table", category::NumericTables, 512, 6, 0x150, 0},
        {"string table", category::StringTables, 2048, 7, 0x150, 16},
        {"integer 64 table", category::NumericTables, 0x10000, 45, 0x150, 0},
        {"integer", category::NumericVariables, 8, 1, -1, 0},
        {"pointer to a string", category::PointerVariables, Bit31 | 64, 259, -1, 0},
        {"pointer to an integer table", category::PointerVariables, Bit31 | 256, 261, -1, 0},
        {"pointer to a string table", category::PointerVariables, Bit31 | 2048, 263, -1, 0},
        {"pointer to an integer 64 table", category::PointerVariables, Bit31 | 0x10000, 301, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        StrategyFixture strategy;
        auto& record = strategy.AddObject(c.Category, "Item", 7)
                           .Int32(VariableKind, c.VariableKind)
                           .Int32(WidthOrLength, 0x150);
        // Only a string table's record reaches its width.
        if (c.Category == category::StringTables)
            record.Byte(StringTableWidth, 16);
        Use(strategy);
        TStrategyTypeLists lists;
        ASSERT_TRUE(TIdbStrategyReader().LoadIdb(IdbEngineId, lists, nullptr));
        const TQuelan200Tag* item = FindIn(lists, c.ItemType, 7);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(c.TableLength, item->tableLength);
        EXPECT_EQ(c.StringWidth, item->stringWidth);
    }
}

// The older library's analog kind 4 is the newer one's 512: a record's
// second kind word keeps the newer meaning whichever library wrote it.
TEST_F(IdbStrategyReaderTest, TheOlderLibrarysAnalogKindFourIsKeptAsTheNewerOne)
{
    for (StrategyLibrary library : {StrategyLibrary::Pel, StrategyLibrary::Vantik}) {
        const bool pel = library == StrategyLibrary::Pel;
        SCOPED_TRACE(pel ? "Pel" : "Vantik");
        StrategyFixture strategy(library);
        strategy.AddObject(category::PidLoops, "Loop", 7).Int32(AnalogKind, 4).Byte(PidNumber, 3);
        // A kind that means the same in both libraries, to show that only the 4 is translated and
        // not the whole word.
        strategy.AddObject(category::AnalogPoints, "Out", 8).Int32(AnalogKind, 2);
        Use(strategy);
        TStrategyTypeLists lists;
        ASSERT_TRUE(TIdbStrategyReader().LoadIdb(IdbEngineId, lists, nullptr));
        const TQuelan200Tag* loop = FindIn(lists, 14, 7);
        const TQuelan200Tag* out = FindIn(lists, 13, 8);
        ASSERT_NE(nullptr, loop);
        ASSERT_NE(nullptr, out);
        // The loop is found under type 14 for either library, so the difference is confined to the
        // stored word: 4 stays 4 for the newer library and becomes 512 for the older.
        EXPECT_EQ(pel ? 4 : 512, loop->kindWords[1]);
        EXPECT_EQ(2, out->kindWords[1]);
    }
}

// A unit with an address of its own gives the unit table that address; a
// unit on the engine's port gives none.
TEST_F(IdbStrategyReaderTest, OnlyUnitsOfTheirOwnAddressGiveItToTheUnitTable)
{
    StrategyFixture strategy;
    strategy.AddObject(category::IoUnits, "Remote", 100)
        .UInt32(UnitKindLow, 1)
        .UInt16(UnitPort, 2001)
        .UInt32(UnitAddress, 0x0A000005);
    strategy.AddObject(category::IoUnits, "Local", 101)
        .UInt32(UnitKindLow, 1)
        .UInt16(UnitPort, 22001)
        .UInt32(UnitAddress, 0x0A000006);
    Use(strategy);
    ASSERT_TRUE(Load());
    EXPECT_TRUE(GetUnitTable().AnyAddressIn("10.0.0.5"));
    EXPECT_FALSE(GetUnitTable().AnyAddressIn("10.0.0.6"));
    EXPECT_EQ(2, GetUnitTable().Count());
}

// Calls the mapping directly, without a database. When several words are set, a variable kind goes
// before an analog kind, and that before a point feature: feature 1 with analog kind 2 gives 13,
// and analog kind 1 with variable kind 8 gives 1. A result of 0 means no known type, which during
// a load fails the category.
TEST(IdbKindMap, KindWordsGiveItemTypes)
{
    struct Case {
        std::int32_t PointFeature;
        std::int32_t AnalogKind;
        std::uint32_t UnitLow;
        std::uint32_t UnitHigh;
        std::int32_t VariableKind;
        // Matters only for the plain features 0x40000000 and 0x10000000. On a unit of type 8 they
        // give 15 and 28, on type 38 they give 39 and 40, and an output without a known unit gives
        // 0.
        int UnitType;
        // Settles the low unit kinds 256 and 512, which give 10 and 11 when it is set and 42 when
        // it is not.
        bool TypeC;
        int Expected;
    };
    // Some rows combine bits to pin down which one wins. Features 1 and 2 together give 0, while
    // 0x40000000 beside a single feature is ignored. Analog kind 514 gives 13 for its 2 and not 14
    // for its 512. Bit31 adds 256 to a type found from a feature or an analog kind, but as the
    // only bit set it gives 0.
    const Case cases[] = {
        // point features
        {1, 0, 0, 0, 0, 0, false, 18},
        {0x40000001, 0, 0, 0, 0, 0, false, 18},
        {0x40000008, 0, 0, 0, 0, 0, false, 19},
        {0x40000020, 0, 0, 0, 0, 0, false, 25},
        {0x40000100, 0, 0, 0, 0, 0, false, 20},
        {0x10000, 0, 0, 0, 0, 0, false, 31},
        {0x20000000, 0, 0, 0, 0, 0, false, 28},
        {Bit31, 0, 0, 0, 0, 0, false, 15},
        {3, 0, 0, 0, 0, 0, false, 0},
        {0x10000000, 0, 0, 0, 0, 8, false, 28},
        {0x10000000, 0, 0, 0, 0, 38, false, 40},
        {0x10000000, 0, 0, 0, 0, 43, false, 29},
        {0x10000000, 0, 0, 0, 0, 0, false, 0},
        {0x10000000, 0, 0, 0, Bit31, 0, false, 29 + 256},
        {InputFeature, 0, 0, 0, 0, 8, false, 15},
        {InputFeature, 0, 0, 0, 0, 38, false, 39},
        {InputFeature, 0, 0, 0, 0, 9, false, 16},
        {InputFeature, 0, 0, 0, Bit31, 42, false, 16 + 256},
        {InputFeature, 0, 0, 0, Bit31, 10, false, 16 + 256},
        {InputFeature, 0, 0, 0, Bit31 | 1, 10, false, 256},
        // analog kinds
        {0, 5, 0, 0, 0, 0, false, 12},
        {0, 0x10000001, 0, 0, 0, 0, false, 12},
        {0, 514, 0, 0, 0, 0, false, 13},
        {0, 512, 0, 0, 0, 0, false, 14},
        {0, 8, 0, 0, 0, 0, false, 32},
        {0, 16, 0, 0, 0, 0, false, 33},
        {0, 256, 0, 0, 0, 0, false, 36},
        {0, 1, 0, 0, Bit31, 0, false, 12 + 256},
        {1, 2, 0, 0, 0, 0, false, 13},
        {0, 3, 0, 0, 0, 0, false, 0},
        // unit kinds
        {0, 0, 1, 0, 0, 0, false, 8},
        {0, 0, 0x20000, 0, 0, 0, false, 9},
        {0, 0, 4, 0, 0, 0, false, 38},
        {0, 0, 0x2000000, 0, 0, 0, false, 10},
        {0, 0, 2048, 0, 0, 0, false, 11},
        {0, 0, 0x80000000, 0, 0, 0, false, 42},
        {0, 0, 0, 4, 0, 0, false, 42},
        {0, 0, 0, 8, 0, 0, false, 0},
        {0, 0, 0x1000000, 0, 0, 0, false, 43},
        {0, 0, 256, 0, 0, 0, true, 10},
        {0, 0, 256, 0, 0, 0, false, 42},
        {0, 0, 512, 0, 0, 0, true, 11},
        {0, 0, 512, 0, 0, 0, false, 42},
        {0, 0, 0xC, 0, 0, 0, false, 38},
        {0, 0, 0x48, 0, 0, 0, false, 10},
        {0, 0, 0xC0000, 0, 0, 0, false, 43},
        {0, 0, 0x80010, 0, 0, 0, false, 42},
        {0, 0, 0x3, 1, 0, 0, false, 8},
        {0, 0, 0x30, 0, 0, 0, false, 0},
        // variable kinds
        {0, 0, 0, 0, 8, 0, false, 1},
        {0, 0, 0, 0, 16, 0, false, 2},
        {0, 0, 0, 0, 32, 0, false, 4},
        {0, 0, 0, 0, 64, 0, false, 3},
        {0, 0, 0, 0, 256, 0, false, 5},
        {0, 0, 0, 0, 512, 0, false, 6},
        {0, 0, 0, 0, 2048, 0, false, 7},
        {0, 0, 0, 0, 8192, 0, false, 41},
        {0, 0, 0, 0, 0x4000, 0, false, 44},
        {0, 0, 0, 0, 0x10000, 0, false, 45},
        {0, 0, 0, 0, Bit31 | 8, 0, false, 257},
        {0, 0, 0, 0, Bit31 | 2048, 0, false, 263},
        {0, 0, 0, 0, Bit31, 0, false, 0},
        {0, 0, 0, 0, 4, 0, false, 0},
        {0, 1, 0, 0, 8, 0, false, 1},
    };
    for (const Case& c : cases) {
        TIdbStrategyReader::TObjectKind kind;
        kind.PointFeature = c.PointFeature;
        kind.AnalogKind = c.AnalogKind;
        kind.UnitKindLow = c.UnitLow;
        kind.UnitKindHigh = c.UnitHigh;
        kind.VariableKind = c.VariableKind;
        EXPECT_EQ(c.Expected, TIdbStrategyReader::MapObjectKind(kind, c.UnitType, c.TypeC))
            << std::hex << c.PointFeature << " " << c.AnalogKind << " " << c.UnitLow << ":"
            << c.UnitHigh << " " << c.VariableKind << std::dec << " unit " << c.UnitType;
    }
}

TEST(IdbCategories, LoadOrderSelectorsSizesAndMessages)
{
    const auto& categories = TIdbStrategyReader::Categories();
    // Each row holds the five selector words, the older and the newer library's record size and
    // the message number. The row order is the load order and must hold: units come before the
    // points that copy their data, and pointers come last because their ids depend on the highest
    // id of the target type. Selectors combine kinds: 24632 is 8 + 16 + 32 + 8192 + 16384, and 516
    // is 4 + 512.
    const std::vector<std::vector<int>> expected = {
        {0, 256, 0, 0, 0, 328, 296, 4300},
        {0, 0, -36033, 0, 7, 1973, 26213, 4301},
        {static_cast<int>(0xF0000000), 0, 0, 0, 0, 245, 268, 4302},
        {0, 3, 0, 0, 0, 328, 399, 4303},
        {0, 0, 0, 24632, 0, 224, 266, 4306},
        {0, 0, 0, 64, 0, 346, 1255, 4307},
        {0, 0, 0, 67328, 0, 236, 278, 4308},
        {0, 0, 0, 2048, 0, 358, 1267, 4309},
        {0, 516, 0, 0, 0, 293, 389, 4310},
        {0, 120, 0, 0, 0, 269, 269, 4312},
        {0, 0, 0, static_cast<int>(0x80000000), 0, 240, 240, 4306},
    };
    // Has to stop the test on a mismatch, since the loop runs over the reader's categories and
    // would index past the end of the expected rows if there were more of them.
    ASSERT_EQ(expected.size(), categories.size());
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const TCdbCategory& c = *categories[i].Library;
        EXPECT_EQ(expected[i],
                  (std::vector<int>{c.Selectors[0], c.Selectors[1], c.Selectors[2], c.Selectors[3],
                                    c.Selectors[4], c.VantikRecordSize, c.PelRecordSize,
                                    categories[i].MessageId}))
            << i;
    }
}

} // namespace
