// The GML strategy reader: the objects of each category as tags, the
// layouts of older formats, the kind map, the engine name in the header, the
// file's stamp, and files that end early or hold what no category knows.

#include "foundation/system/File.h"
#include "foundation/text/TimeDate.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/GmlStrategyReader.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"

#include "support/GmlStrategyFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using testing_support::GmlCategory;
using testing_support::GmlStrategyFixture;
using testing_support::Narrow;
using testing_support::StrategyFixture;
using testing_support::TempFolder;

namespace {

// The id the reader uses to find the engine in the controller list. The fixture adds one engine,
// so it is the first, number 0.
constexpr int EngineId = 0;

// The fields of a tag that the tests compare, copied so that they can be written as one line of a
// table. A tag that is no table has TableLength -1.
struct ObjectView {
    int ItemType;
    int ObjectId;
    std::string Name;
    int PointFeature;
    int Attribute;
    int StringWidth;
    int TableLength;
};

class GmlStrategyReaderTest : public ::testing::Test {
  protected:
    GmlStrategyReaderTest()
    {
        // The reader is given only an engine id, so it needs the global list to find the engine
        // and, through it, the path. The file itself need not exist yet.
        SetControllerList(&Engines);
        Engine = Engines.AddNew("PLANT");
        Engine->SetStrategyFile(Folder.In("plant.gml").c_str());
    }
    // The list is a member and is destroyed after this body, so the global pointer is cleared
    // first.
    ~GmlStrategyReaderTest() override { SetControllerList(nullptr); }

    void Write(const GmlStrategyFixture& file) const { file.WriteIn(Folder.Path(), "plant"); }
    void WriteBytes(const std::vector<unsigned char>& bytes) const
    {
        StrategyFixture::WriteFile(Folder.In("plant.gml"), bytes);
    }

    // The reader is new for each call, but Lists belongs to the fixture and is passed to each
    // load. Tests that load several files and compare the objects use lists of their own.
    bool Load() { return TGmlStrategyReader().LoadGml(EngineId, Lists, nullptr); }

    // Every object of the lists, list by list in item-type order.
    static std::vector<ObjectView> ObjectsOf(TStrategyTypeLists& lists)
    {
        std::vector<ObjectView> out;
        // Next continues from where the last walk stopped, so each walk starts with a rewind. A
        // null entry ends it.
        lists.Rewind();
        while (const TStrategyTypeLists::TEntry* entry = lists.Next())
            for (std::size_t i = 0; i < entry->Objects->Count(); ++i) {
                const auto& tag = dynamic_cast<const TQuelan200Tag&>(*entry->Objects->At(i));
                out.push_back({tag.itemType, tag.objectId, tag.GetName(), tag.pointFeature,
                               tag.attributeByte, tag.stringWidth, tag.tableLength});
                // Each tag must carry the id passed to LoadGml, which is checked here for every
                // test that lists objects.
                EXPECT_EQ(EngineId, tag.engineId);
            }
        return out;
    }
    std::vector<ObjectView> Objects() { return ObjectsOf(Lists); }

    TempFolder Folder{"GmlReader"};
    TControllerList Engines;
    TController* Engine = nullptr;
    TStrategyTypeLists Lists;
};

TEST_F(GmlStrategyReaderTest, EveryCategoryEmptyLoadsNothingAndSucceeds)
{
    // The second round ends the file before the byte of the last category. A missing event byte
    // counts as an empty category, so both files load.
    for (bool withEventByte : {true, false}) {
        GmlStrategyFixture file;
        if (!withEventByte)
            file.EndBeforeEventReactions();
        Write(file);
        MessageBoxRecorder boxes;
        EXPECT_TRUE(Load()) << withEventByte;
        EXPECT_TRUE(Objects().empty());
        EXPECT_TRUE(boxes.Calls().empty());
    }
}

// One record of a category, its fields and the tags it gives.
struct RecordCase {
    // Bytes and Ints are pairs of offset and value written into the record. Expected lists the
    // tags in item-type order, which is the order ObjectsOf returns.
    const char* Label;
    GmlCategory Category;
    std::uint16_t Kind;
    std::vector<std::pair<int, std::uint8_t>> Bytes;
    std::vector<std::pair<int, std::int32_t>> Ints;
    std::vector<ObjectView> Expected;
};

TEST_F(GmlStrategyReaderTest, RecordsOfEachCategoryBecomeTagsWithTheirFields)
{
    // Some digital kinds give two tags with the same name and id. Kind 4 gives the point, type 16
    // with feature 18, and the counter itself, type 18. Kind 8, a latch, gives only the point,
    // with feature 22. Among the boards, kind 2 is type 38 when byte 203 is 21 and type 9 when it
    // is 20. The string table length is stored low byte first: 0x2C and 1 give 0x012C, which is
    // 300.
    const RecordCase cases[] = {
        {"chart", GmlCategory::Charts, 8, {}, {}, {{36, 7, "Obj", 0, 255, 0, -1}}},
        {"board", GmlCategory::Boards, 1, {{73, 9}}, {}, {{8, 7, "Obj", 0, 9, 0, -1}}},
        {"remote board",
         GmlCategory::Boards,
         2,
         {{73, 9}, {203, 21}},
         {},
         {{38, 7, "Obj", 0, 9, 0, -1}}},
        {"plain board", GmlCategory::Boards, 2, {{203, 20}}, {}, {{9, 7, "Obj", 0, 0, 0, -1}}},
        {"latch", GmlCategory::DigitalPoints, 8, {{79, 3}}, {}, {{16, 7, "Obj", 22, 3, 0, -1}}},
        {"latch off", GmlCategory::DigitalPoints, 18, {}, {}, {{16, 7, "Obj", 23, 0, 0, -1}}},
        {"counter",
         GmlCategory::DigitalPoints,
         4,
         {{79, 3}},
         {},
         {{16, 7, "Obj", 18, 3, 0, -1}, {18, 7, "Obj", 0, 3, 0, -1}}},
        {"TPO",
         GmlCategory::DigitalPoints,
         1536,
         {},
         {},
         {{29, 7, "Obj", 31, 0, 0, -1}, {31, 7, "Obj", 0, 0, 0, -1}}},
        {"analog input",
         GmlCategory::AnalogPoints,
         2048,
         {{85, 4}},
         {},
         {{12, 7, "Obj", 0, 4, 0, -1}}},
        {"integer", GmlCategory::NumericVariables, 64, {{69, 5}}, {}, {{1, 7, "Obj", 0, 5, 0, -1}}},
        {"string",
         GmlCategory::StringVariables,
         256,
         {{69, 5}, {70, 40}},
         {},
         {{3, 7, "Obj", 0, 5, 40, -1}}},
        {"integer table",
         GmlCategory::NumericTables,
         8,
         {{71, 6}},
         {{72, 100}},
         {{5, 7, "Obj", 0, 6, 0, 100}}},
        {"string table",
         GmlCategory::StringTables,
         32,
         {{73, 2}, {70, 16}, {68, 0x2C}, {69, 1}},
         {},
         {{7, 7, "Obj", 0, 2, 16, 300}}},
        {"PID loop", GmlCategory::PidLoops, 40960, {{98, 8}}, {}, {{14, 7, "Obj", 0, 8, 0, -1}}},
        {"event", GmlCategory::EventReactions, 16, {{72, 1}}, {}, {{32, 7, "Obj", 0, 1, 0, -1}}},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.Label);
        GmlStrategyFixture file;
        auto& record = file.AddRecord(c.Category, "Obj", c.Kind, 7);
        for (const auto& [offset, value] : c.Bytes)
            record.Byte(offset, value);
        for (const auto& [offset, value] : c.Ints)
            record.Int32(offset, value);
        Write(file);
        // The lists are new for each case, because tags left from an earlier record would change
        // the count.
        TStrategyTypeLists lists;
        MessageBoxRecorder boxes;
        EXPECT_TRUE(TGmlStrategyReader().LoadGml(EngineId, lists, nullptr));
        const std::vector<ObjectView> objects = ObjectsOf(lists);
        // The loop below indexes both vectors with one counter, so the sizes must be equal before
        // it runs.
        ASSERT_EQ(c.Expected.size(), objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            EXPECT_EQ(c.Expected[i].ItemType, objects[i].ItemType) << i;
            EXPECT_EQ(c.Expected[i].ObjectId, objects[i].ObjectId) << i;
            EXPECT_EQ(c.Expected[i].Name, objects[i].Name) << i;
            EXPECT_EQ(c.Expected[i].PointFeature, objects[i].PointFeature) << i;
            EXPECT_EQ(c.Expected[i].Attribute, objects[i].Attribute) << i;
            EXPECT_EQ(c.Expected[i].StringWidth, objects[i].StringWidth) << i;
            EXPECT_EQ(c.Expected[i].TableLength, objects[i].TableLength) << i;
        }
        EXPECT_TRUE(boxes.Calls().empty());
    }
}

TEST_F(GmlStrategyReaderTest, RecordsFollowWhileTheirMoreWordIsSetAndConstantsAreReadPast)
{
    GmlStrategyFixture file;
    // Constants and motion objects give no tags, but their bytes must be passed exactly, including
    // the text that follows a constant string and one of length 0. If not, the later records would
    // be read from the wrong place.
    file.AddRecord(GmlCategory::NumericConstants, "Limit", 64, 1);
    file.AddConstantString("Greeting", 2, "Hello, plant");
    file.AddConstantString("Empty", 3, "");
    file.AddRecord(GmlCategory::NumericVariables, "Speed", 64, 10);
    file.AddRecord(GmlCategory::NumericVariables, "Rate", 128, 11);
    file.AddRecord(GmlCategory::NumericVariables, "Count", 64, 12);
    file.AddRecord(GmlCategory::Motion, "Axis", 1, 4);
    file.AddRecord(GmlCategory::EventReactions, "Alarm", 16, 20);
    Write(file);
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Load());
    const std::vector<ObjectView> objects = Objects();
    ASSERT_EQ(4u, objects.size());
    EXPECT_EQ("Speed", objects[0].Name);
    // "Count" was written after "Rate" but comes first, because the walk goes by item type: kind
    // 64 is type 1 and kind 128 is type 2. Within one type the order of the file stays.
    EXPECT_EQ("Count", objects[1].Name);
    EXPECT_EQ(1, objects[1].ItemType);
    EXPECT_EQ("Rate", objects[2].Name);
    EXPECT_EQ(2, objects[2].ItemType);
    EXPECT_EQ("Alarm", objects[3].Name);
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(GmlStrategyReaderTest, OlderFormatsLeaveOutBytes50To67OfEveryRecord)
{
    struct Case {
        float Version;
        std::uint8_t NewFormat;
    };
    // Either sign of age is enough: version 1.40 is read in the old layout even with the
    // new-format byte set, and version 1.47 is too while the byte is 0.
    for (const Case& c : {Case{1.40f, 0}, Case{1.41f, 0}, Case{1.40f, 1}, Case{1.47f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.Version << " new " << int(c.NewFormat));
        GmlStrategyFixture file;
        file.Format(c.Version, c.NewFormat);
        // The offsets are those of the full record. With the 18 bytes from 50 to 67 left out, byte
        // 73 lies at 55 in the file and byte 203 at 185.
        file.AddRecord(GmlCategory::Boards, "Rack", 2, 3).Byte(73, 6).Byte(203, 21);
        file.AddRecord(GmlCategory::StringVariables, "Text", 256, 4).Byte(69, 2).Byte(70, 33);
        // This record is in the last category, so it is found only if the size of each record
        // before it was taken correctly.
        file.AddRecord(GmlCategory::EventReactions, "Alarm", 16, 5).Byte(72, 1);
        Write(file);
        TStrategyTypeLists lists;
        MessageBoxRecorder boxes;
        ASSERT_TRUE(TGmlStrategyReader().LoadGml(EngineId, lists, nullptr));
        const TQuelan200Tag* rack = lists.FindTypeList(38)->TagListFindByObjectId(3, -1);
        const TQuelan200Tag* text = lists.FindTypeList(3)->TagListFindByObjectId(4, -1);
        const TQuelan200Tag* alarm = lists.FindTypeList(32)->TagListFindByObjectId(5, -1);
        ASSERT_NE(nullptr, rack);
        ASSERT_NE(nullptr, text);
        ASSERT_NE(nullptr, alarm);
        EXPECT_STREQ("Rack", rack->GetName());
        EXPECT_EQ(6, rack->attributeByte);
        EXPECT_EQ(2, text->attributeByte);
        EXPECT_EQ(33, text->stringWidth);
        EXPECT_EQ(1, alarm->attributeByte);
    }
}

TEST_F(GmlStrategyReaderTest, OlderNumericTablesAndPidLoopsAreReadInTheirShorterLayouts)
{
    struct Case {
        float Version;
        int TableSize; // as stored before the gap is left out
        int LengthOffset;
        int PidSize;
    };
    // Two limits are tested from both sides. Up to 1.43 a numeric table has 80 bytes with its
    // length at 74, from 1.44 it has 82 with the length at 72. A PID loop has 111 bytes up to 1.46
    // and 143 from 1.47.
    const Case cases[] = {
        {1.40f, 80, 74, 111}, {1.43f, 80, 74, 111}, {1.44f, 82, 72, 111},
        {1.46f, 82, 72, 111}, {1.47f, 82, 72, 143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Version);
        GmlStrategyFixture file;
        file.Format(c.Version);
        file.AddRecord(GmlCategory::NumericTables, "Levels", 16, 8, c.TableSize)
            .Byte(71, 4)
            .Int32(c.LengthOffset, 250);
        file.AddRecord(GmlCategory::PidLoops, "Loop", 40960, 9, c.PidSize).Byte(98, 7);
        file.AddRecord(GmlCategory::EventReactions, "Alarm", 16, 5);
        Write(file);
        TStrategyTypeLists lists;
        MessageBoxRecorder boxes;
        ASSERT_TRUE(TGmlStrategyReader().LoadGml(EngineId, lists, nullptr));
        const TQuelan200Tag* table = lists.FindTypeList(6)->TagListFindByObjectId(8, -1);
        const TQuelan200Tag* loop = lists.FindTypeList(14)->TagListFindByObjectId(9, -1);
        ASSERT_NE(nullptr, table);
        ASSERT_NE(nullptr, loop);
        EXPECT_EQ(250, table->tableLength);
        EXPECT_EQ(4, table->attributeByte);
        EXPECT_EQ(7, loop->attributeByte);
        // The alarm follows the table and the loop, so a wrong size for either would shift it and
        // it would not be found.
        EXPECT_NE(nullptr, lists.FindTypeList(32)->TagListFindByObjectId(5, -1));
    }
}

TEST_F(GmlStrategyReaderTest, AFailedCategoryShowsItsMessageKeepsEarlierObjectsAndFails)
{
    struct Case {
        GmlCategory Category;
        std::uint16_t Kind;
        const char* Message;
    };
    // Each kind is one that its own category does not know, though another may: 1024 is valid for
    // a point but not for a numeric table.
    const Case cases[] = {
        {GmlCategory::Charts, 5, "Unable to Load Chart Objects"},
        {GmlCategory::Boards, 5, "Unable to Load Board Objects"},
        {GmlCategory::DigitalPoints, 7, "Unable to Load Digital Point Objects"},
        // A digital input whose unit is not known gives no item type.
        {GmlCategory::DigitalPoints, 2, "Unable to Load Digital Point Objects"},
        {GmlCategory::AnalogPoints, 7, "Unable to Load Analog Point Objects"},
        {GmlCategory::NumericVariables, 1, "Unable to Load Numeric Variable Objects"},
        {GmlCategory::StringVariables, 3, "Unable to Load String Variable Objects"},
        {GmlCategory::NumericTables, 1024, "Unable to Load Numeric Table Objects"},
        {GmlCategory::StringTables, 0, "Unable to Load String Table Objects"},
        {GmlCategory::PidLoops, 9, "Unable to Load PID Objects"},
        {GmlCategory::EventReactions, 64, "Unable to Load Event Reaction Objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        GmlStrategyFixture file;
        // "First" stands before the bad record in each case, even when the bad one is a chart too,
        // and "Late" stands after it. The checks at the end use them to show where reading
        // stopped.
        file.AddRecord(GmlCategory::Charts, "First", 8, 1);
        file.AddRecord(c.Category, "Bad", c.Kind, 2);
        file.AddRecord(GmlCategory::EventReactions, "Late", 16, 3);
        Write(file);
        TStrategyTypeLists lists;
        MessageBoxRecorder boxes;
        // The handle belongs to no window. It is only compared with the owner that the recorder
        // noted.
        HWND parent = reinterpret_cast<HWND>(0x1234);
        EXPECT_FALSE(TGmlStrategyReader().LoadGml(EngineId, lists, parent));
        ASSERT_EQ(1u, boxes.Calls().size());
        EXPECT_EQ(c.Message, Narrow(boxes.Calls()[0].Text));
        EXPECT_EQ("Strategy File Read Error", Narrow(boxes.Calls()[0].Caption));
        // The mask picks the icon out of the flags, so other message box flags do not affect the
        // check.
        EXPECT_EQ(UINT(MB_ICONEXCLAMATION), boxes.Calls()[0].Flags & MB_ICONMASK);
        EXPECT_EQ(parent, boxes.Calls()[0].Owner);
        // The chart read before the failure stays in the lists although LoadGml answers false, so
        // a caller that needs all or nothing has to drop them itself.
        EXPECT_NE(nullptr, lists.FindTypeList(36)->TagListFindByObjectId(1, -1));
        EXPECT_EQ(nullptr, lists.FindTypeList(32)->TagListFindByObjectId(3, -1));
    }
}

TEST_F(GmlStrategyReaderTest, EveryCutOfAFileFailsOnlyTheEventByteCountsAsEmpty)
{
    GmlStrategyFixture file;
    // The old format brings the short table and loop layouts into the cuts, with sizes 80 and 111.
    // The second loop makes some cuts fall between two records of a chain.
    file.Format(1.40f);
    file.AddRecord(GmlCategory::Boards, "Rack", 1, 1);
    file.AddConstantString("Greeting", 2, "Hello");
    file.AddRecord(GmlCategory::NumericTables, "Levels", 8, 3, 80);
    file.AddRecord(GmlCategory::PidLoops, "Loop", 40960, 4, 111);
    file.AddRecord(GmlCategory::PidLoops, "Loop2", 40960, 5, 111);
    const std::vector<unsigned char> whole = file.Bytes();
    // The whole file is left out of the loop, so each size tried lacks at least one byte.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        WriteBytes({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)});
        TStrategyTypeLists lists;
        MessageBoxRecorder boxes;
        const bool loaded = Load();
        // Only the last byte is missing, the one that opens the event reactions, and its absence
        // is read as an empty category.
        if (size == whole.size() - 1) {
            EXPECT_TRUE(loaded);
            EXPECT_TRUE(boxes.Calls().empty());
        } else if (size < 494) {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(boxes.Calls().empty());
        } else {
            EXPECT_FALSE(loaded);
            ASSERT_EQ(1u, boxes.Calls().size());
            EXPECT_EQ("Strategy File Read Error", Narrow(boxes.Calls()[0].Caption));
        }
    }
}

TEST_F(GmlStrategyReaderTest, LengthsAndChainsBeyondTheFileFail)
{
    GmlStrategyFixture text;
    text.AddConstantString("Greeting", 2, "Hello");
    std::vector<unsigned char> bytes = text.Bytes();
    // The text's length word follows the 74-byte record after header and
    // four empty category bytes and the category's own byte.
    const std::size_t lengthAt = 494 + 4 + 1 + 74;
    // Both bytes at 0xFF claim a text of 65535 characters, far more than the few bytes left in the
    // file.
    bytes[lengthAt] = 0xFF;
    bytes[lengthAt + 1] = 0xFF;
    WriteBytes(bytes);
    {
        MessageBoxRecorder boxes;
        EXPECT_FALSE(Load());
        ASSERT_EQ(1u, boxes.Calls().size());
        EXPECT_EQ("Unable to Load Constant String Objects", Narrow(boxes.Calls()[0].Text));
    }

    GmlStrategyFixture chain;
    chain.AddRecord(GmlCategory::EventReactions, "Alarm", 16, 1).Int32(40, 1);
    bytes = chain.Bytes();
    const std::int32_t more = 1;
    // The record is the last 102 bytes of the file and its more word is at 40, so the word lies 62
    // bytes before the end. Set to 1 it promises another record, and the reader meets the end of
    // the file instead.
    std::memcpy(bytes.data() + bytes.size() - 102 + 40, &more, sizeof more);
    WriteBytes(bytes);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(Load());
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_EQ("Unable to Load Event Reaction Objects", Narrow(boxes.Calls()[0].Text));
}

// The first load knows the engine but finds no file, as none was written. The second uses id 5,
// which no engine in the list has.
TEST_F(GmlStrategyReaderTest, AMissingFileFailsWithoutAMessage)
{
    MessageBoxRecorder boxes;
    EXPECT_FALSE(Load());
    EXPECT_FALSE(TGmlStrategyReader().LoadGml(5, Lists, nullptr));
    EXPECT_TRUE(boxes.Calls().empty());
}

// A name of spaces counts as blank and leaves the engine's name alone. The spaces around " West "
// are kept, so blanks are looked for but not trimmed.
TEST_F(GmlStrategyReaderTest, TheHeaderNameRenamesTheEngineUnlessBlank)
{
    struct Case {
        const char* HeaderName;
        const char* Expected;
    };
    for (const Case& c : {Case{"NORTH", "NORTH"}, Case{"", "PLANT"}, Case{"   ", "PLANT"},
                          Case{" West ", " West "}}) {
        SCOPED_TRACE(c.HeaderName);
        // An earlier round may have renamed the engine, so each starts from "PLANT".
        Engine->SetName("PLANT");
        Write(GmlStrategyFixture().EngineName(c.HeaderName));
        MessageBoxRecorder boxes;
        EXPECT_TRUE(TGmlStrategyReader().ApplyGmlEngineName(*Engine, nullptr));
        EXPECT_STREQ(c.Expected, Engine->GetName());
        EXPECT_TRUE(boxes.Calls().empty());
    }
}

TEST_F(GmlStrategyReaderTest, AnEngineNameThatCannotBeReadIsAMessage)
{
    const std::string path = Folder.In("plant.gml");
    HWND parent = reinterpret_cast<HWND>(0x4321);
    {
        MessageBoxRecorder boxes;
        // Nothing has been written yet, so the file is missing. Unlike LoadGml, this call reports
        // it, with the path as the text and the reason as the caption.
        EXPECT_FALSE(TGmlStrategyReader().ApplyGmlEngineName(*Engine, parent));
        ASSERT_EQ(1u, boxes.Calls().size());
        EXPECT_EQ(path, Narrow(boxes.Calls()[0].Text));
        EXPECT_EQ("Cannot find the strategy file", Narrow(boxes.Calls()[0].Caption));
        EXPECT_EQ(UINT(MB_ICONEXCLAMATION), boxes.Calls()[0].Flags & MB_ICONMASK);
        EXPECT_EQ(parent, boxes.Calls()[0].Owner);
    }
    std::vector<unsigned char> bytes = GmlStrategyFixture().EngineName("NORTH").Bytes();
    // 300 bytes are less than the 494 of the header, so the file opens but its header cannot be
    // read. The engine must keep its old name.
    bytes.resize(300);
    WriteBytes(bytes);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(TGmlStrategyReader().ApplyGmlEngineName(*Engine, parent));
    EXPECT_STREQ("PLANT", Engine->GetName());
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_EQ(path, Narrow(boxes.Calls()[0].Text));
    EXPECT_EQ("Strategy File Read Error", Narrow(boxes.Calls()[0].Caption));
}

TEST_F(GmlStrategyReaderTest, TheStampIsTheFilesLastWriteTime)
{
    Write(GmlStrategyFixture());
    const std::string path = Folder.In("plant.gml");
    const auto setWriteTime = [&](WORD year, WORD month, WORD day, WORD hour, WORD minute,
                                  WORD second) {
        // The initialiser follows the order of SYSTEMTIME: the 0 is the day of the week, and the
        // 250 at the end is milliseconds, which the stamp gives as 25 hundredths.
        SYSTEMTIME local{year, month, 0, day, hour, minute, second, 250};
        SYSTEMTIME utc{};
        FILETIME time{};
        // File times are kept in UTC while the stamp is expected in local time. The conversion
        // uses the current time zone, so the test gives the same result in any zone.
        ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
        ASSERT_TRUE(SystemTimeToFileTime(&utc, &time));
        // Access to the attributes is enough for setting the time, and the content stays as it
        // was.
        HANDLE handle = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, handle);
        EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &time));
        CloseHandle(handle);
    };
    // One file object serves both stamps. The second must show the new time, so the time has to be
    // read at each call and not when the object is made.
    daskel::TFile file(path.c_str());
    TTimeDate stamp;

    setWriteTime(2025, 3, 14, 15, 9, 26);
    ASSERT_TRUE(TGmlStrategyReader().StampGml(file, stamp));
    // DatePart holds month, day and year in this order, so {3, 14, 2025} is 14 March.
    EXPECT_EQ((TTimeDate::DatePart{3, 14, 2025}), stamp.GetDate());
    EXPECT_EQ((TTimeDate::TimePart{15, 9, 26, 25}), stamp.GetTime());

    setWriteTime(2026, 11, 2, 8, 0, 1);
    TTimeDate later;
    ASSERT_TRUE(TGmlStrategyReader().StampGml(file, later));
    EXPECT_EQ((TTimeDate::DatePart{11, 2, 2026}), later.GetDate());
    EXPECT_FALSE(later.IsEqual(stamp));

    // The copy shows that a file that is not there leaves the caller's stamp as it was.
    const TTimeDate before = stamp;
    EXPECT_FALSE(
        TGmlStrategyReader().StampGml(daskel::TFile(Folder.In("none.gml").c_str()), stamp));
    EXPECT_TRUE(stamp.IsEqual(before));
}

// The map is a static function, so it is tested without a file or an engine. A result of 0 means
// that the kind has no item type.
TEST(GmlKindMap, KindWordsGiveItemTypesByGroup)
{
    using G = TGmlStrategyReader::TKindGroup;
    // UnitType matters in these cases only for point kinds 2 and 512, and Byte203 only for kind 2
    // of the other kinds.
    struct Case {
        int Kind;
        G Group;
        int UnitType;
        std::uint8_t Byte203;
        int Expected;
    };
    // The group decides what a number means: 8 is type 22 as a point, 5 as a variable and 36 among
    // the others. Some kinds have a second number with the same result, such as 8 and 10 for type
    // 22. Point kind 2 is type 39 with unit 38 and type 16 with unit 9, but 0 with unit 8. Kind
    // 512 goes the same way: 40, 29, and 0 for unit 42.
    const Case cases[] = {
        {1, G::PointKinds, 0, 0, 15},      {2, G::PointKinds, 38, 0, 39},
        {2, G::PointKinds, 9, 0, 16},      {2, G::PointKinds, 8, 0, 0},
        {3, G::PointKinds, 0, 0, 17},      {5, G::PointKinds, 0, 0, 17},
        {4, G::PointKinds, 0, 0, 18},      {6, G::PointKinds, 0, 0, 18},
        {8, G::PointKinds, 0, 0, 22},      {10, G::PointKinds, 0, 0, 22},
        {9, G::PointKinds, 0, 0, 19},      {11, G::PointKinds, 0, 0, 19},
        {12, G::PointKinds, 0, 0, 20},     {14, G::PointKinds, 0, 0, 20},
        {13, G::PointKinds, 0, 0, 21},     {15, G::PointKinds, 0, 0, 21},
        {16, G::PointKinds, 0, 0, 23},     {18, G::PointKinds, 0, 0, 23},
        {32, G::PointKinds, 0, 0, 24},     {34, G::PointKinds, 0, 0, 24},
        {64, G::PointKinds, 0, 0, 25},     {66, G::PointKinds, 0, 0, 25},
        {128, G::PointKinds, 0, 0, 26},    {130, G::PointKinds, 0, 0, 26},
        {256, G::PointKinds, 0, 0, 28},    {257, G::PointKinds, 0, 0, 30},
        {512, G::PointKinds, 38, 0, 40},   {512, G::PointKinds, 9, 0, 29},
        {512, G::PointKinds, 42, 0, 0},    {1024, G::PointKinds, 0, 0, 31},
        {1536, G::PointKinds, 0, 0, 31},   {2048, G::PointKinds, 0, 0, 12},
        {10240, G::PointKinds, 0, 0, 12},  {4096, G::PointKinds, 0, 0, 13},
        {0x3000, G::PointKinds, 0, 0, 13}, {0x4000, G::PointKinds, 0, 0, 27},
        {16386, G::PointKinds, 0, 0, 27},  {7, G::PointKinds, 0, 0, 0},
        {0, G::PointKinds, 0, 0, 0},       {8, G::VariableKinds, 0, 0, 5},
        {16, G::VariableKinds, 0, 0, 6},   {32, G::VariableKinds, 0, 0, 7},
        {64, G::VariableKinds, 0, 0, 1},   {128, G::VariableKinds, 0, 0, 2},
        {256, G::VariableKinds, 0, 0, 3},  {512, G::VariableKinds, 0, 0, 4},
        {1, G::VariableKinds, 0, 0, 0},    {1024, G::VariableKinds, 0, 0, 0},
        {1, G::OtherKinds, 0, 0, 8},       {2, G::OtherKinds, 0, 21, 38},
        {2, G::OtherKinds, 0, 20, 9},      {3, G::OtherKinds, 0, 0, 11},
        {4, G::OtherKinds, 0, 0, 10},      {8, G::OtherKinds, 0, 0, 36},
        {16, G::OtherKinds, 0, 0, 32},     {32, G::OtherKinds, 0, 0, 33},
        {272, G::OtherKinds, 0, 0, 34},    {544, G::OtherKinds, 0, 0, 35},
        {40960, G::OtherKinds, 0, 0, 14},  {5, G::OtherKinds, 0, 0, 0},
        {0xFFFF, G::OtherKinds, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Expected,
                  TGmlStrategyReader::MapGmlKind(c.Kind, c.Group, c.UnitType, c.Byte203))
            << c.Kind << " group " << c.Group << " unit " << c.UnitType;
}

} // namespace
