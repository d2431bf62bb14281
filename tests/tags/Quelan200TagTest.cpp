/*
 * Exercises TQuelan200Tag both as a stored record and as a live object tied to engines and
 * strategies. Records are put together byte by byte for the current file version, read through a
 * stream, and the tag is then checked for its fields, conversions and behaviour on damaged input.
 * Builder and reader both follow the process-wide version, so a test sets it before building. The
 * engine tests publish a controller list for the tag to look up names and latch options, and a
 * strategy manager double supplies the objects that scanner data comes from. One helper fills a
 * tag completely and is the base for the copying, comparison and round-trip tests.
 */
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/VantikString.h"
#include "owl/Except.h"
#include "project/MMIProject.h"
#include "resources/TypeIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"

#include "support/FileVersionFixtures.h"
#include "support/NarrowText.h"
#include "support/StreamBytes.h"
#include "tags/StrategyMgrTestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

const Bytes NoString = NullPointer;

using Quelan200Tag = FileVersionFixture;

// Pins the bytes of an unbound tag. An absent id, element, length or range is -1, stored as
// 0xFFFFFFFF, and an absent bit or attribute byte is 255, while item type and field start at 0.
// Both sides are compared as hex text so that a failure shows the differing bytes.
TEST_F(Quelan200Tag, NewTagIsUnboundAndWritesTheWholeRecord)
{
    const TQuelan200Tag tag;
    // clang-format off
    const Bytes data = Concat({
        Word32(1),                                      // the tag base part
        Word32(0xFFFFFFFF), Word32(0xFFFFFFFF),         // engine, object
        Word32(0), VantikStringPointer(""), Word32(0),        // item type, name, field
        Word32(0xFFFFFFFF), {0xFF}, Word32(0),          // element, bit, refresh group
        {0x00}, Word32(0xFFFFFFFF), Word32(0xFFFFFFFF), // string width, table length, range count
        Word32(0xFFFFFFFF), {0xFF}, Word32(0),          // range start, attribute byte, point feature
        VantikStringPointer(""), VantikStringPointer(""), {0x00, 0x00}, // engine name, item address, data type
        VantikStringPointer(""), Word32(0xFFFFFFFF),          // second item address, unit id
    });
    // clang-format on
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << tag; })),
              Hex(Concat({Prefix, Record("TQuelan200Tag", data)})));
}

// The stored fields of one tag: Integer Table "Levels" of engine "PLANT",
// element 4, bit 2, refresh group 3, feature 31, no range unless given, as
// the file version set stores them.
struct StoredFields {
    // Type 5 with element 4 and bit 2 reads as a single bit of an integer table, a combination the
    // value type test also covers.
    int ItemType = 5;
    int Field = 0;
    // -1 means no range, whatever the count says.
    int RangeStart = -1;
    int RangeCount = -1;
    const char* Name = "Levels";
    const char* ItemAddress = "Addr";
    const char* SecondItemAddress = "Addr2";
};

// Appends the fields gate by gate, so the stored order is the order in which versions added them.
// A new field belongs at the end under its own gate; put elsewhere it would shift what older
// readers and these tests expect.
Bytes StoredTag(const StoredFields& f)
{
    // True when the current file version is the given one or newer; SetFileVersion has to come
    // before the call.
    const auto atLeast = [](const char* since) { return CompareFileVersion(since) != fvOlder; };
    // The nine values stored in every version: base part, engine 3, object 17, type, name, field,
    // element, bit and refresh group. The cast to unsigned keeps the bit pattern of negative test
    // values, so -1 goes out as 0xFFFFFFFF.
    Bytes data = Concat({Word32(1),
                         Word32(3),
                         Word32(17),
                         Word32(std::uint32_t(f.ItemType)),
                         VantikStringPointer(f.Name),
                         Word32(std::uint32_t(f.Field)),
                         Word32(4),
                         {0x02},
                         Word32(3)});
    // The count is stored before the start, the reverse of the order in which the helper below
    // takes them.
    if (atLeast("0.5.3"))
        data = Concat({data,
                       {0x08},
                       Word32(100),
                       Word32(std::uint32_t(f.RangeCount)),
                       Word32(std::uint32_t(f.RangeStart)),
                       {0x21}});
    if (atLeast("A4.0b"))
        data = Concat({data, Word32(31)});
    if (atLeast("A4.0m"))
        data = Concat({data, VantikStringPointer("PLANT")});
    // The data type follows the address as two bytes with the low one first, so this is 3.
    if (atLeast("A8.0a"))
        data = Concat({data, VantikStringPointer(f.ItemAddress), {0x03, 0x00}});
    if (atLeast("A8.0c"))
        data = Concat({data, VantikStringPointer(f.SecondItemAddress)});
    if (atLeast("A8.6b"))
        data = Concat({data, Word32(41)});
    return Concat({Prefix, NewRecord("TQuelan200Tag", data)});
}

// Shorthand for tests that vary numbers alone; the texts keep their defaults. A call without
// arguments comes here, since the other form needs its fields given.
Bytes StoredTag(int itemType = 5, int field = 0, int rangeStart = -1, int rangeCount = -1)
{
    StoredFields fields;
    fields.ItemType = itemType;
    fields.Field = field;
    fields.RangeStart = rangeStart;
    fields.RangeCount = rangeCount;
    return StoredTag(fields);
}

// Reads one tag and hands it to the caller. A failed stream is reported with the file version but
// does not stop the test, so the result may be null and callers that use it assert first.
std::unique_ptr<TQuelan200Tag> ReadTag(const Bytes& bytes)
{
    ReadingStream stream(bytes);
    TQuelan200Tag* tag = nullptr;
    stream.Stream() >> tag;
    EXPECT_TRUE(stream.Stream().Good()) << CurrentFileVersion->GetText();
    return std::unique_ptr<TQuelan200Tag>(tag);
}

// Each gate at its first version and the version before it: the record
// holds exactly the fields of its version, and absent fields take their
// defaults.
TEST_F(Quelan200Tag, ReadingFollowsTheVersionGates)
{
    // One function for the bytes of each version gate. They capture nothing and so convert to the
    // plain function pointers of a row's tail, and they are called only after the loop has set the
    // version.
    const auto details = [] {
        // String width 8, table length 100, range count 6, range start -1 and attribute byte 0x21.
        return Concat({{0x08}, Word32(100), Word32(6), Word32(0xFFFFFFFF), {0x21}});
    };
    const auto feature = [] { return Word32(31); };
    const auto engine = [] { return VantikStringPointer("PLANT"); };
    const auto address = [] { return Concat({VantikStringPointer("Addr"), {0x03, 0x00}}); };
    const auto second = [] { return VantikStringPointer("Addr2"); };
    const auto unit = [] { return Word32(41); };
    struct Row {
        const char* Version;
        // The parts that follow the nine common values in this version, in stored order.
        std::vector<Bytes (*)()> Tail;
        int StringWidth, TableLength, RangeCount, AttributeByte, PointFeature;
        const char* EngineName;
        const char* ItemAddress;
        int ItemDataType;
        const char* SecondItemAddress;
        int UnitId;
    };
    // clang-format off
    const Row rows[] = {
        {"0.5.2", {}, 0, -1, -1, 255, 0, "", "", 0, "", -1},
        {"0.5.3", {details}, 8, 100, 6, 0x21, 0, "", "", 0, "", -1},
        {"A4.0a", {details}, 8, 100, 6, 0x21, 0, "", "", 0, "", -1},
        {"A4.0b", {details, feature}, 8, 100, 6, 0x21, 31, "", "", 0, "", -1},
        {"A4.0l", {details, feature}, 8, 100, 6, 0x21, 31, "", "", 0, "", -1},
        {"A4.0m", {details, feature, engine}, 8, 100, 6, 0x21, 31, "PLANT", "", 0, "", -1},
        {"A7.9z", {details, feature, engine}, 8, 100, 6, 0x21, 31, "PLANT", "", 0, "", -1},
        {"A8.0a", {details, feature, engine, address}, 8, 100, 6, 0x21, 31, "PLANT", "Addr", 3, "", -1},
        {"A8.0b", {details, feature, engine, address}, 8, 100, 6, 0x21, 31, "PLANT", "Addr", 3, "", -1},
        {"A8.0c", {details, feature, engine, address, second}, 8, 100, 6, 0x21, 31, "PLANT", "Addr", 3, "Addr2", -1},
        {"A8.6a", {details, feature, engine, address, second}, 8, 100, 6, 0x21, 31, "PLANT", "Addr", 3, "Addr2", -1},
        {"A8.6b", {details, feature, engine, address, second, unit}, 8, 100, 6, 0x21, 31, "PLANT", "Addr", 3, "Addr2", 41},
        {"A8.10a", {details, feature, engine, address, second, unit}, 8, 100, 6, 0x21, 31, "PLANT", "Addr", 3, "Addr2", 41},
    };
    // clang-format on
    for (const Row& c : rows) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        // Built here rather than with StoredTag, so that the expected layout of a version is
        // spelled out in its row and not derived from the same comparisons the builder uses.
        Bytes data = Concat({Word32(1),
                             Word32(3),
                             Word32(17),
                             Word32(5),
                             VantikStringPointer("Levels"),
                             Word32(0),
                             Word32(4),
                             {0x02},
                             Word32(3)});
        for (auto part : c.Tail)
            data = Concat({data, part()});
        std::unique_ptr<TQuelan200Tag> tag =
            ReadTag(Concat({Prefix, NewRecord("TQuelan200Tag", data)}));
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->engineId, 3);
        EXPECT_EQ(tag->objectId, 17);
        EXPECT_EQ(tag->itemType, 5);
        EXPECT_STREQ(tag->GetName(), "Levels");
        EXPECT_EQ(tag->elementIndex, 4);
        EXPECT_EQ(tag->bitIndex, 2);
        EXPECT_EQ(tag->refreshGroup, 3);
        EXPECT_EQ(tag->stringWidth, c.StringWidth);
        EXPECT_EQ(tag->tableLength, c.TableLength);
        EXPECT_EQ(tag->rangeCount, c.RangeCount);
        // The file's value equals the default, so this check holds on both sides of the gate.
        EXPECT_EQ(tag->rangeStart, -1);
        EXPECT_EQ(tag->attributeByte, c.AttributeByte);
        EXPECT_EQ(tag->pointFeature, c.PointFeature);
        EXPECT_STREQ(tag->GetEngineName(), c.EngineName);
        EXPECT_STREQ(tag->GetItemAddress(), c.ItemAddress);
        EXPECT_EQ(tag->itemDataType, c.ItemDataType);
        EXPECT_STREQ(tag->GetSecondItemAddress(), c.SecondItemAddress);
        EXPECT_EQ(tag->unitId, c.UnitId);
    }
}

// What the file holds and what the tag holds after reading. Type 22 becomes 16 with field 6 and
// type 23 becomes 16 with field 7, whatever field was stored. For type 14, field 28 becomes 93 and
// field 73 becomes 77. The same numbers stay as they are on types 16 and 270, and so does type
// 278, which is 256 + 22.
struct ConversionCase {
    const char* Version;
    int StoredType, StoredField, ItemType, Field, PointFeature;
};

// Old latch types become digital input points with a latch field, in every
// file; old PID field numbers become the current ones.
TEST_F(Quelan200Tag, OldLatchTypesAndPidFieldsAreConverted)
{
    // clang-format off
    const ConversionCase cases[] = {
        {"A4.0a", 23, 0, 16, 7, 0},
        {"A4.0a", 22, 0, 16, 6, 0},
        {"A8.10a", 22, 2, 16, 6, 31},
        {"A8.10a", 23, 0, 16, 7, 31},
        {"A8.10a", 14, 28, 14, 93, 31},
        {"A8.10a", 14, 73, 14, 77, 31},
        {"0.5.2", 14, 73, 14, 77, 0},
        {"A8.10a", 14, 74, 14, 74, 31},
        {"A8.10a", 16, 28, 16, 28, 31},
        {"A8.10a", 16, 73, 16, 73, 31},
        {"A8.10a", 270, 73, 270, 73, 31},
        {"A8.10a", 278, 0, 278, 0, 31},
    };
    // clang-format on
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(std::string(c.Version) + " " + std::to_string(c.StoredType) + "/"
                     + std::to_string(c.StoredField));
        SetFileVersion(c.Version);
        std::unique_ptr<TQuelan200Tag> tag = ReadTag(StoredTag(c.StoredType, c.StoredField));
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->itemType, c.ItemType);
        EXPECT_EQ(tag->fieldKind, c.Field);
        // The stored feature is 31, but the record has it only from A4.0b on; older rows therefore
        // expect 0.
        EXPECT_EQ(tag->pointFeature, c.PointFeature);
    }
}

// Tags of fields no item offers any more are noted by name for the
// project's load report: sorted, each once.
TEST_F(Quelan200Tag, RetiredFieldsAreNotedForTheLoadReport)
{
    SetFileVersion("A8.10a");
    // The names collect in a list shared by the process, so whatever an earlier test read has to
    // go first.
    ClearInvalidFieldTypeTags();
    struct Case {
        const char* Name;
        int Field;
    };
    // Fields 75, 56, 62, 58 and 74 are retired for this item type; 57 and 53 are not. Alpha is
    // read twice with different retired fields and must appear once.
    const Case cases[] = {{"Zeta", 75}, {"Alpha", 56}, {"Mid", 62}, {"Alpha", 58},
                          {"Kept", 57}, {"Kept2", 53}, {"Also", 74}};
    for (const Case& c : cases) {
        StoredFields fields;
        fields.ItemType = 37;
        fields.Field = c.Field;
        fields.Name = c.Name;
        // The tag is dropped at once: the name is noted during reading and outlives the tag.
        ReadTag(StoredTag(fields));
    }
    EXPECT_EQ(InvalidFieldTypeTags(), (std::set<std::string>{"Alpha", "Also", "Mid", "Zeta"}));
    // Leaves nothing behind for tests that run later in the same process.
    ClearInvalidFieldTypeTags();
    EXPECT_TRUE(InvalidFieldTypeTags().empty());
}

// The report shows a range as its first and last element, whatever start
// and count the file holds.
TEST_F(Quelan200Tag, ReportShowsTheRangeReadWithoutOverflow)
{
    SetFileVersion("A8.10a");
    struct Case {
        int Start, Count;
        const wchar_t* Range;
    };
    // The last element is start + count - 1: 10 + 10 - 1 = 19. For INT_MAX and 2 this is
    // 2147483648, and for INT_MIN twice -4294967297; neither fits an int, so the sum has to be
    // made in a wider type. In the last row the line ends right after the bit index.
    const Case cases[] = {
        {10, 10, L" (10-19)\r\n"},
        {INT_MAX, 2, L" (2147483647-2147483648)\r\n"},
        {INT_MIN, INT_MIN, L" (-2147483648--4294967297)\r\n"},
        {-1, 5, L"BitIndex=2.\r\n"}, // no range without a start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Start);
        std::unique_ptr<TQuelan200Tag> tag = ReadTag(StoredTag(5, 0, c.Start, c.Count));
        ASSERT_NE(tag, nullptr);
        THugeBufferW report(256, 0);
        tag->AppendReport(report);
        const std::wstring lines = report.GetText();
        // Searches for the range as part of the report, so other lines may change without breaking
        // this test.
        EXPECT_NE(lines.find(c.Range), std::wstring::npos) << Narrow(lines);
    }
}

// A bound tag with every member set, scanner data included.
void Bind(TQuelan200Tag& tag)
{
    // Engine 3 is not in the list of the engine tests, which have ids 0 and 1. A test that needs
    // the engine's name or options has to set the id again after this call.
    tag.engineId = 3;
    tag.objectId = 17;
    tag.itemType = 16;
    tag.fieldKind = 2;
    tag.pointFeature = 22;
    tag.bitIndex = 1;
    tag.elementIndex = 4;
    tag.refreshGroup = 2;
    // Equality does not look at the string width, the attribute byte, the scan item or the kind
    // words, so a test of copying has to check these four itself.
    tag.stringWidth = 8;
    tag.tableLength = 20;
    tag.rangeCount = 3;
    tag.rangeStart = 5;
    tag.attributeByte = 7;
    tag.itemDataType = 11;
    tag.scanItem = 99;
    tag.unitId = 40;
    tag.channel = 6;
    tag.pidNumber = 2;
    tag.unitPort = 2001;
    tag.unitAddress = 0x0A000001;
    tag.unitMask = 0x100;
    tag.unitMaskHigh = 1;
    tag.kindWords = {1, 2, 3, 4};
    tag.unitLocation = 0x00020003;
    tag.unitMemorySize = 512;
    tag.isNxUnit = 1;
    tag.SetName("Pump");
    tag.SetEngineName("PLANT");
    // A new tag has no host texts; setting both here lets the tests see whether they are copied,
    // cleared or compared.
    tag.SetUnitHost("10.0.0.1");
    tag.SetUnitHost2("backup");
}

// Tags beside the project's engine list: "PLANT" (id 0, latch option
// clear) and "NOLATCH" (id 1, latch option set).
class Quelan200TagEngines : public CurrentFileVersionFixture {
  protected:
    // Publishes the list before filling it. Ids follow the order of adding, so swapping the two
    // lines would swap which engine has its latch option set.
    Quelan200TagEngines()
    {
        SetControllerList(&Engines);
        Engines.AddNew("PLANT");
        Engines.AddNew("NOLATCH")->SetAuxValue(1);
    }
    // This body runs before the member list is destroyed, so the process-wide pointer does not
    // outlive what it points to.
    ~Quelan200TagEngines() override { SetControllerList(nullptr); }

    TControllerList Engines;
};

// The expected record spells out the stored members one by one, so a change of order or width
// shows here even when reader and writer change together and the round trip still works.
TEST_F(Quelan200TagEngines, BoundTagWritesTheWholeRecord)
{
    TQuelan200Tag tag;
    Bind(tag);
    tag.engineId = 0;
    // A stale name that is longer than the current one. The written string holds PLANT but keeps
    // the size of this text, 8 characters and the terminator, which is the 9 in the expected
    // record.
    tag.SetEngineName("OLD NAME");
    // clang-format off
    const Bytes data = Concat({
        Word32(1),                                      // the tag base part
        Word32(0), Word32(17),                          // engine, object
        Word32(16), VantikStringPointer("Pump", 5), Word32(2), // item type, name, field
        Word32(4), {0x01}, Word32(2),                   // element, bit, refresh group
        {0x08}, Word32(20), Word32(3),                  // string width, table length, range count
        Word32(5), {0x07}, Word32(22),                  // range start, attribute byte, point feature
        VantikStringPointer("PLANT", 9),                      // the list's name, in the tag's string
        VantikStringPointer(""), {0x0B, 0x00},                // item address, data type
        VantikStringPointer(""), Word32(40),                  // second item address, unit id
    });
    // clang-format on
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << tag; })),
              Hex(Concat({Prefix, Record("TQuelan200Tag", data)})));
    // Writing also changes the tag itself: the refreshed name stays in it afterwards.
    EXPECT_STREQ(tag.GetEngineName(), "PLANT");
}

// Writing takes the engine's current name, or none when the engine is gone.
TEST_F(Quelan200TagEngines, WritingRefreshesTheEngineName)
{
    struct Case {
        int EngineId;
        bool WithList;
        const char* Written;
    };
    // Id 7 is not in the list, -1 is no engine at all, and the last row has no list. These three
    // write an empty name rather than the stale one.
    const Case cases[] = {
        {0, true, "PLANT"}, {1, true, "NOLATCH"}, {7, true, ""}, {-1, true, ""}, {0, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.EngineId);
        // Set anew for each row, since the last one takes the list away. The fixture clears the
        // pointer at the end in either case.
        SetControllerList(c.WithList ? &Engines : nullptr);
        TQuelan200Tag tag;
        tag.engineId = c.EngineId;
        tag.SetEngineName("Stale");
        const std::unique_ptr<TQuelan200Tag> read =
            ReadTag(Written([&](owl::opstream& os) { os << &tag; }));
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->GetEngineName(), c.Written);
    }
}

// Everything stored comes back; of the scanner data only the unit id is
// stored.
TEST_F(Quelan200TagEngines, WrittenAndReadBackKeepEveryStoredMember)
{
    // Compares the tag read back with an expected tag that has the stored members and otherwise
    // the scanner data of a new tag.
    TQuelan200Tag tag;
    Bind(tag);
    // An id from the list; with 3 the name would be written empty.
    tag.engineId = 1;
    const std::unique_ptr<TQuelan200Tag> read =
        ReadTag(Written([&](owl::opstream& os) { os << &tag; }));
    ASSERT_NE(read, nullptr);
    TQuelan200Tag unscanned;
    // The unit id is part of the scanner data but is stored, so the blank source must carry it or
    // copying would reset it to -1.
    unscanned.unitId = tag.unitId;
    TQuelan200Tag expected;
    // Must come after the writing above. That replaced the engine name in the tag with NOLATCH,
    // and equality compares engine names; copied earlier, the expected tag would still say PLANT.
    expected.Assign(&tag);
    expected.CopyScannerData(unscanned);
    EXPECT_TRUE(read->IsEqual(expected));
    // The written tag still has its scanner data, for example channel 6 against 0xFFFF in the one
    // read, so the two must differ.
    EXPECT_FALSE(read->IsEqual(tag));
    EXPECT_STREQ(read->GetEngineName(), "NOLATCH");
    // The width and the attribute byte are stored but not compared by equality, so they are
    // checked here. The three members after them are scanner data and show a new tag's values.
    EXPECT_EQ(read->stringWidth, 8);
    EXPECT_EQ(read->attributeByte, 7);
    EXPECT_EQ(read->scanItem, 0);
    EXPECT_EQ(read->channel, 0xFFFF);
    EXPECT_EQ(read->unitMemorySize, 64);
}

// Every item type with every field it offers reads back equal to the tag
// written, so a configuration that did not change compares unchanged. The
// retired latch types are converted on reading instead.
TEST_F(Quelan200TagEngines, EveryItemTypeAndFieldReadsBackEqual)
{
    // Covers the whole range of type codes, including numbers in between that offer no field,
    // since a file may hold those as well.
    for (int type = itNull; type <= itScratchpadStringTable; ++type) {
        if (type == itOnLatch || type == itOffLatch)
            continue;
        TQuelan200Tag tag;
        Bind(tag);
        TQuelan200Tag unscanned;
        unscanned.unitId = tag.unitId;
        // Takes away the scanner data that a file does not keep and leaves the unit id. Without
        // this no tag read back could equal the one written.
        tag.CopyScannerData(unscanned);
        // An engine of the list whose name is the one already set by Bind, so writing leaves the
        // name unchanged.
        tag.engineId = 0;
        tag.itemType = type;
        tag.SetItemAddress("[CONT|ip|tcp:10.0.0.5:22001]IOUNIT;Enable;Pump");
        std::vector<int> fields = tag.OfferedFields(false);
        // Adds the tag without a chosen field, which the offered fields need not contain.
        fields.push_back(0);
        for (const int field : fields) {
            SCOPED_TRACE(std::to_string(type) + " field " + std::to_string(field));
            tag.fieldKind = field;
            const std::unique_ptr<TQuelan200Tag> read =
                ReadTag(Written([&](owl::opstream& os) { os << &tag; }));
            ASSERT_NE(read, nullptr);
            // Asked in both directions, because each tag makes the comparison with its own code
            // path as the left side.
            EXPECT_TRUE(read->IsEqual(tag));
            EXPECT_TRUE(tag.IsEqual(*read));
        }
    }
}

// An engine whose latch option is clear offers both latches on its digital
// inputs, unless the choice is restricted.
TEST_F(Quelan200TagEngines, EngineLatchesOnDigitalInputs)
{
    // The latches are fields 6 and 7. Engine 0 adds them, engine 1 has the option set and does
    // not, and id 5 is not in the list and is treated the same. Other fields come from type and
    // feature: feature 20 adds 4 to type 16, type 18 has 3 and type 27 has 11. Type 22, itself a
    // retired latch, offers nothing.
    struct Case {
        int Type, Feature, EngineId;
        bool Restricted;
        std::vector<int> Fields;
    };
    // clang-format off
    const Case cases[] = {
        {16, 0, 0, false, {2, 6, 7}},
        {16, 20, 0, false, {2, 4, 6, 7}},
        {16, 22, 0, true, {2}},
        {16, 0, 1, false, {2}},
        {16, 0, 5, false, {2}},
        {18, 0, 0, false, {2, 3, 6, 7}},
        {27, 0, 0, false, {2, 6, 7, 11}},
        {39, 0, 0, false, {2, 6, 7}},
        {295, 0, 0, false, {2, 6, 7}},
        {22, 0, 0, false, {}},
        {15, 0, 0, false, {2}},
        {29, 0, 0, false, {2}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + " engine " + std::to_string(c.EngineId));
        TQuelan200Tag tag;
        tag.itemType = c.Type;
        tag.pointFeature = c.Feature;
        tag.engineId = c.EngineId;
        TIndexBitSet fields;
        int defaultField = 0;
        tag.GetAllowedFields(fields, defaultField, c.Restricted);
        std::vector<int> members;
        // 130 is the highest field number that SetFieldKind accepts. Going upwards makes the
        // result sorted, as the expected lists are.
        for (int field = 0; field <= 130; ++field) {
            if (fields.IsSet(field))
                members.push_back(field);
        }
        EXPECT_EQ(members, c.Fields);
    }
}

// The objects of a strategy as its loader fills them.
TQuelan200Tag* StrategyObject(int type, int objectId, int unitId, int channel, const char* host)
{
    // Returned as a raw pointer that the tests pass straight to a list's AddObject and do not
    // delete.
    auto* object = new TQuelan200Tag;
    object->itemType = type;
    object->objectId = objectId;
    object->unitId = unitId;
    object->channel = channel;
    // From here on the values are the same for every object except the host, so a test tells the
    // objects apart by unit id, channel and host.
    object->pidNumber = 3;
    object->unitPort = 2001;
    object->unitAddress = 0x0A000001;
    object->unitMask = 0x40;
    object->unitMaskHigh = 2;
    object->unitLocation = 0x00010002;
    object->unitMemorySize = 4096;
    object->isNxUnit = 1;
    // The first word has its top bit set and is therefore negative as an int, -268435456. The copy
    // must keep that bit pattern.
    object->kindWords = {int(0xF0000000), 0, 0x40, 0};
    object->SetUnitHost(host);
    object->SetUnitHost2("second");
    object->SetName("Pump");
    return object;
}

// Shows how a tag finds its object in the strategy of its engine: by type, object id and unit id,
// and failing the unit, by type and object id alone. What it finds replaces the tag's scanner
// data, the unit id included.
TEST_F(Quelan200TagEngines, ScannerDataComesFromTheObjectOfTheSameIdentity)
{
    // Constructing the double is enough for the tag to reach it; the refresh takes no manager as
    // an argument.
    TestStrategyMgr manager;
    TStrategyTypeLists& lists = manager.ListsOf(0);
    // Two objects share type 16 and id 17 and differ in unit. A tag without a unit gets the first
    // one added, unit 40.
    lists.AddObject(StrategyObject(16, 17, 40, 5, "unit-40"));
    lists.AddObject(StrategyObject(16, 17, 41, 6, "unit-41"));
    lists.AddObject(StrategyObject(16, 18, 41, 7, "unit-41b"));
    lists.AddObject(StrategyObject(12, 19, 42, 8, "analog"));
    struct Case {
        int Type, ObjectId, UnitId;
        bool Found;
        int Channel;
        const char* Host;
        // The unit id after the call. On success it is the found object's: a tag that asked for
        // unit 99 ends with 40.
        int UnitAfter;
    };
    // clang-format off
    const Case cases[] = {
        {16, 17, 41, true, 6, "unit-41", 41},
        {16, 17, -1, true, 5, "unit-40", 40},
        // A unit the strategy no longer has: the object of any unit.
        {16, 17, 99, true, 5, "unit-40", 40},
        {16, 18, -1, true, 7, "unit-41b", 41},
        {272, 18, -1, true, 7, "unit-41b", 41},
        {16, 19, -1, false, 0xFFFF, "", 99},
        {12, 19, -1, true, 8, "analog", 42},
        {13, 19, -1, false, 0xFFFF, "", 99},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + "/" + std::to_string(c.ObjectId) + "/"
                     + std::to_string(c.UnitId));
        TQuelan200Tag tag;
        tag.engineId = 0;
        tag.itemType = c.Type;
        tag.objectId = c.ObjectId;
        tag.unitId = c.UnitId;
        // Starts the failing rows from a recognisable unit id, so that the 99 expected afterwards
        // proves a failed refresh leaves the id alone.
        if (!c.Found)
            tag.unitId = 99;
        // Type 272 is 256 + 16 and finds the object stored as type 16. Object 19 exists as type
        // 12, so the rows asking for it as 16 or 13 must fail.
        EXPECT_EQ(tag.RefreshScannerData(), c.Found);
        EXPECT_EQ(tag.channel, c.Channel);
        EXPECT_STREQ(tag.GetUnitHost(), c.Host);
        EXPECT_EQ(tag.unitId, c.UnitAfter);
        if (c.Found) {
            EXPECT_EQ(tag.unitMemorySize, 4096);
            EXPECT_EQ(tag.unitLocation, 0x00010002);
            EXPECT_EQ(tag.kindWords[0], int(0xF0000000));
            EXPECT_STREQ(tag.GetUnitHost2(), "second");
            EXPECT_EQ(tag.isNxUnit, 1);
        }
    }
    // No prompt is ever asked for.
    EXPECT_EQ(manager.Prompts, std::vector<bool>(std::size(cases), false));

    // An engine without a strategy, and no manager at all.
    TQuelan200Tag other;
    // The engine is in the list, and the type and object id would match in engine 0, but nothing
    // was added to the strategy of engine 1.
    other.engineId = 1;
    other.itemType = 16;
    other.objectId = 17;
    EXPECT_FALSE(other.RefreshScannerData());
}

// The tag is complete apart from the missing manager, so the failure can come from nothing else.
// Resolve answers -1, the value that also marks a tag without an object.
TEST_F(Quelan200TagEngines, WithoutAStrategyManagerNothingResolves)
{
    TQuelan200Tag tag;
    tag.engineId = 0;
    tag.itemType = 16;
    tag.objectId = 17;
    tag.SetName("Pump");
    EXPECT_FALSE(tag.RefreshScannerData());
    EXPECT_EQ(tag.Resolve(), -1);
}

// Resolving goes by engine, type and name and returns the object id, here 23, while a refresh goes
// by ids.
TEST_F(Quelan200TagEngines, ResolvesThroughTheStrategyManager)
{
    TestStrategyMgr manager;
    manager.ListsOf(0).AddObject(StrategyObject(1, 23, -1, 0, ""));
    struct Case {
        int EngineId, Type, Bit;
        const char* Name;
        int Resolved;
    };
    // Bit 255 means no bit, 31 is the highest bit accepted and 32 makes the tag unresolvable even
    // though the object exists. The name is compared by case, so "pump" does not find "Pump".
    const Case cases[] = {
        {0, 1, 255, "Pump", 23}, {0, 1, 31, "Pump", 23},  {0, 1, 32, "Pump", -1},
        {0, 1, 255, "pump", -1}, {0, 2, 255, "Pump", -1}, {1, 1, 255, "Pump", -1},
    };
    for (const Case& c : cases) {
        TQuelan200Tag tag;
        tag.engineId = c.EngineId;
        tag.itemType = c.Type;
        tag.bitIndex = static_cast<std::uint8_t>(c.Bit);
        tag.SetName(c.Name);
        EXPECT_EQ(tag.Resolve(), c.Resolved) << c.Name << " " << c.Type << " bit " << c.Bit;
    }
}

// One member to change and the answers expected from both comparisons. Same binding is the looser
// one: in the table it holds wherever equality holds, and also for members such as the bit index
// or the refresh group. A new member of the tag needs a row here to settle which group it is in.
struct ComparisonCase {
    const char* Member;
    // A plain function pointer, which works because the lambdas in the table capture nothing.
    void (*Change)(TQuelan200Tag&);
    bool Equal, SameBinding;
};

// Each member changed alone: whether the tags stay equal, and whether they
// still read the same scanner item.
TEST_F(Quelan200Tag, EqualityAndSameBindingByMember)
{
    // clang-format off
    const ComparisonCase cases[] = {
        {"nothing", [](TQuelan200Tag&) {}, true, true},
        {"objectId", [](TQuelan200Tag& t) { t.objectId = 18; }, false, false},
        {"itemType", [](TQuelan200Tag& t) { t.itemType = 272; }, false, false},
        {"engineId", [](TQuelan200Tag& t) { t.engineId = 4; }, false, false},
        {"fieldKind", [](TQuelan200Tag& t) { t.fieldKind = 6; }, false, false},
        {"pointFeature", [](TQuelan200Tag& t) { t.pointFeature = 23; }, false, false},
        {"name", [](TQuelan200Tag& t) { t.SetName("pump"); }, false, false},
        {"elementIndex", [](TQuelan200Tag& t) { t.elementIndex = 5; }, false, false},
        {"rangeCount", [](TQuelan200Tag& t) { t.rangeCount = 4; }, false, false},
        {"rangeStart", [](TQuelan200Tag& t) { t.rangeStart = 6; }, false, false},
        {"itemDataType", [](TQuelan200Tag& t) { t.itemDataType = 5; }, false, false},
        {"unitId", [](TQuelan200Tag& t) { t.unitId = -1; }, false, false},
        {"channel", [](TQuelan200Tag& t) { t.channel = 7; }, false, false},
        {"pidNumber", [](TQuelan200Tag& t) { t.pidNumber = 255; }, false, false},
        {"unitPort", [](TQuelan200Tag& t) { t.unitPort = 22001; }, false, false},
        {"unitAddress", [](TQuelan200Tag& t) { t.unitAddress = 0x0A000002; }, false, false},
        {"unitMemorySize", [](TQuelan200Tag& t) { t.unitMemorySize = 64; }, false, false},
        {"isNxUnit", [](TQuelan200Tag& t) { t.isNxUnit = 0; }, false, false},
        {"unitHost", [](TQuelan200Tag& t) { t.SetUnitHost("10.0.0.2"); }, false, false},
        {"unitHost empty", [](TQuelan200Tag& t) { t.SetUnitHost(""); }, false, false},
        {"unitHost2", [](TQuelan200Tag& t) { t.SetUnitHost2("Backup"); }, false, false},
        // Not part of the binding.
        {"bitIndex", [](TQuelan200Tag& t) { t.bitIndex = 3; }, false, true},
        {"engineName", [](TQuelan200Tag& t) { t.SetEngineName("plant"); }, false, true},
        {"refreshGroup", [](TQuelan200Tag& t) { t.refreshGroup = 0; }, false, true},
        {"tableLength", [](TQuelan200Tag& t) { t.tableLength = 21; }, false, true},
        {"unitMask", [](TQuelan200Tag& t) { t.unitMask = 0x200; }, false, true},
        {"unitMaskHigh", [](TQuelan200Tag& t) { t.unitMaskHigh = 0; }, false, true},
        {"unitLocation", [](TQuelan200Tag& t) { t.unitLocation = 0x00020004; }, false, true},
        // Neither compared.
        {"stringWidth", [](TQuelan200Tag& t) { t.stringWidth = 9; }, true, true},
        {"attributeByte", [](TQuelan200Tag& t) { t.attributeByte = 255; }, true, true},
        {"scanItem", [](TQuelan200Tag& t) { t.scanItem = 0; }, true, true},
        {"kindWords", [](TQuelan200Tag& t) { t.kindWords[1] = 512; }, true, true},
        {"holder value", [](TQuelan200Tag& t) { t.GetHolder(0).OnIntValue(5, 0, 0, nullptr); },
         true, true},
    };
    // clang-format on
    TQuelan200Tag tag;
    // Starts from a tag with its members set, so that clearing one, such as a host text or the
    // unit id, is a real change.
    Bind(tag);
    for (const ComparisonCase& c : cases) {
        SCOPED_TRACE(c.Member);
        TQuelan200Tag other;
        // Copies the scanner data too; the tags are equal until the one change is made.
        other.Assign(&tag);
        c.Change(other);
        EXPECT_EQ(other.IsEqual(tag), c.Equal);
        EXPECT_EQ(tag.IsEqual(other), c.Equal);
        EXPECT_EQ(other.IsSameBinding(tag), c.SameBinding);
        EXPECT_EQ(tag.IsSameBinding(other), c.SameBinding);
    }
    // A tag of the base class is not equal to this one. The reverse question gives true, since a
    // plain tag compares nothing, so equality is not symmetric across classes.
    EXPECT_FALSE(tag.IsEqual(TTag()));
}

// The item addresses are compared by both, read from a file as they are
// not set otherwise here.
TEST_F(Quelan200Tag, ItemAddressesArePartOfEqualityAndBinding)
{
    // At this version both addresses are in the record; before A8.0c the second would be missing
    // and changing it would have no effect.
    SetFileVersion("A8.10a");
    const std::unique_ptr<TQuelan200Tag> tag = ReadTag(StoredTag());
    StoredFields first;
    first.ItemAddress = "Other";
    StoredFields second;
    second.SecondItemAddress = "Other";
    // One address differs at a time, so each is shown to count by itself.
    for (const StoredFields& fields : {first, second}) {
        const std::unique_ptr<TQuelan200Tag> other = ReadTag(StoredTag(fields));
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(other->IsEqual(*tag));
        EXPECT_FALSE(other->IsSameBinding(*tag));
    }
}

// A clone has the tag's data, but its value holders must refer to the clone. With the original as
// owner they would point to a tag that may be deleted first.
TEST_F(Quelan200Tag, CopiesTakeEveryMemberAndKeepTheirOwnHolders)
{
    TQuelan200Tag tag;
    Bind(tag);
    // Gives one holder a value, so that the copy shows it takes values along and not just the
    // tag's own members.
    tag.GetHolder(1).OnIntValue(42, 0, 0, nullptr);
    std::unique_ptr<TTag> clone(tag.Clone());
    auto* copy = dynamic_cast<TQuelan200Tag*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsEqual(tag));
    EXPECT_EQ(copy->IsA(), TypeId::TQuelan200Tag);
    // The members equality passes over.
    EXPECT_EQ(copy->stringWidth, 8);
    EXPECT_EQ(copy->attributeByte, 7);
    EXPECT_EQ(copy->scanItem, 99);
    EXPECT_EQ(copy->kindWords, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(copy->GetHolder(1).GetValue()->GetInteger(), 42);
    EXPECT_EQ(copy->GetHolder(1).GetOwner(), copy);
    // Slots run in reverse, 3 - 1 = 2 for holder 1.
    EXPECT_EQ(copy->GetHolder(1).GetSlot(), 2);
    // Copies are deep.
    tag.SetName("Valve");
    // Changes the source after copying; a shared string would change the copy as well.
    tag.SetUnitHost("x");
    EXPECT_STREQ(copy->GetName(), "Pump");
    EXPECT_STREQ(copy->GetUnitHost(), "10.0.0.1");

    // Assigning null leaves the tag as it is.
    copy->Assign(nullptr);
    EXPECT_STREQ(copy->GetName(), "Pump");
    // Assigning a tag to itself must keep its texts; code that released the old name before
    // copying the new one would lose it here.
    copy->Assign(copy);
    EXPECT_STREQ(copy->GetName(), "Pump");
}

// New and read tags hold no unit host texts until scanner data names them;
// they read as empty, compare as empty ones, and copy as none.
TEST_F(Quelan200Tag, UnitHostsAbsentUntilScannerDataNamesThem)
{
    // One tag straight from its constructor and one from a record, since both ways of making a tag
    // must leave the hosts absent.
    TQuelan200Tag fresh;
    const std::unique_ptr<TQuelan200Tag> read = ReadTag(StoredTag());
    ASSERT_NE(read, nullptr);
    for (const TQuelan200Tag* tag : {&fresh, read.get()}) {
        EXPECT_STREQ(tag->GetUnitHost(), "");
        EXPECT_STREQ(tag->GetUnitHost2(), "");
    }
    // Copies the read tag and then sets both hosts to empty texts, so the two differ just in
    // absent against empty.
    TQuelan200Tag emptyHosts;
    emptyHosts.Assign(read.get());
    emptyHosts.SetUnitHost("");
    emptyHosts.SetUnitHost2("");
    EXPECT_TRUE(emptyHosts.IsEqual(*read));
    EXPECT_TRUE(read->IsSameBinding(emptyHosts));

    TQuelan200Tag bound;
    Bind(bound);
    read->CopyScannerData(bound);
    EXPECT_STREQ(read->GetUnitHost(), "10.0.0.1");
    EXPECT_STREQ(read->GetUnitHost2(), "backup");
    // Copying from a tag without hosts removes the texts taken over a moment ago instead of
    // keeping them.
    read->CopyScannerData(fresh);
    EXPECT_STREQ(read->GetUnitHost(), "");
    EXPECT_STREQ(read->GetUnitHost2(), "");
}

// Each row spoils one thing in a tag that is otherwise complete. Ids of 0 are valid and -1 is the
// missing one, so a test for a non-zero id would be wrong here. A name of blanks counts as no
// name.
TEST_F(Quelan200Tag, ConfiguredWithNameObjectTypeAndEngine)
{
    struct Case {
        const char* Change;
        void (*Apply)(TQuelan200Tag&);
        bool Configured;
    };
    // clang-format off
    const Case cases[] = {
        {"none", [](TQuelan200Tag&) {}, true},
        {"blank name", [](TQuelan200Tag& t) { t.SetName("  "); }, false},
        {"empty name", [](TQuelan200Tag& t) { t.SetName(""); }, false},
        {"no object", [](TQuelan200Tag& t) { t.objectId = -1; }, false},
        {"type 0", [](TQuelan200Tag& t) { t.itemType = 0; }, false},
        {"no engine", [](TQuelan200Tag& t) { t.engineId = -1; }, false},
        {"engine 0, object 0", [](TQuelan200Tag& t) { t.engineId = 0; t.objectId = 0; }, true},
    };
    // clang-format on
    EXPECT_FALSE(TQuelan200Tag().IsConfigured());
    for (const Case& c : cases) {
        TQuelan200Tag tag;
        tag.engineId = 3;
        tag.objectId = 17;
        tag.itemType = 1;
        tag.SetName("Speed");
        // Applied last, so that the row's change is not overwritten by the setup above.
        c.Apply(tag);
        EXPECT_EQ(tag.IsConfigured(), c.Configured) << c.Change;
    }
}

// These setters answer -1 when they take the code and 0 when they refuse it, so the result works
// as a condition but must not be compared with 1. Type 257 is taken and 310 is not; fields go up
// to 130. A refused code leaves the value set before.
TEST_F(Quelan200Tag, SettersRefuseCodesOutsideTheirRanges)
{
    TQuelan200Tag tag;
    EXPECT_EQ(tag.SetItemType(257), -1);
    EXPECT_EQ(tag.SetItemType(310), 0);
    EXPECT_EQ(tag.itemType, 257);
    EXPECT_EQ(tag.SetFieldKind(130), -1);
    EXPECT_EQ(tag.SetFieldKind(131), 0);
    EXPECT_EQ(tag.SetFieldKind(-1), 0);
    EXPECT_EQ(tag.fieldKind, 130);
}

// The tag answers its access outputs from its type and field; a pointer
// variant as its base type.
TEST_F(Quelan200Tag, AccessOutputs)
{
    // The seven outputs are, in order: readable, writable, then whether a value, a number, off,
    // toggle and on are accepted. Type 37 with field 62 can be written but not read and accepts
    // just on. Type 257 is 256 + 1 and answers as type 1 does.
    struct Case {
        int Type, Field;
        int Outputs[7];
    };
    const Case cases[] = {
        {37, 62, {0, 1, 0, 0, 0, 0, 1}}, {257, 0, {1, 1, 1, 1, 1, 1, 1}},
        {1, 0, {1, 1, 1, 1, 1, 1, 1}},   {12, 1, {1, 0, 0, 0, 0, 0, 0}},
        {14, 93, {1, 1, 1, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        TQuelan200Tag tag;
        tag.itemType = c.Type;
        tag.fieldKind = c.Field;
        // A value that is neither 0 nor 1, so an output that GetAccess leaves unset is noticed.
        int out[7] = {-5, -5, -5, -5, -5, -5, -5};
        tag.GetAccess(out[0], out[1], out[2], out[3], out[4], out[5], out[6]);
        // The single questions in the same order as the outputs, so one expected row checks both
        // ways of asking.
        const int single[7] = {tag.IsReadable(),    tag.IsWritable(), tag.AcceptsValue(),
                               tag.AcceptsNumber(), tag.AcceptsOff(), tag.AcceptsToggle(),
                               tag.AcceptsOn()};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(out[i], c.Outputs[i]) << c.Type << "/" << c.Field << " output " << i;
            EXPECT_EQ(single[i], c.Outputs[i]) << c.Type << "/" << c.Field << " output " << i;
        }
    }
}

// Records of 389 bytes: a NUL-terminated name at the start, the loop's
// number at 216.
std::vector<std::uint8_t> PidRecords(std::initializer_list<std::pair<std::string, int>> loops)
{
    std::vector<std::uint8_t> records;
    for (const auto& [name, number] : loops) {
        // Filled with zeros, so a name shorter than the record ends with a NUL by itself.
        std::vector<std::uint8_t> record(TQuelan200Tag::PidRecordSize, 0);
        // The length is limited to the record, since a test passes a name that fills it completely
        // and leaves no terminator.
        std::copy(name.begin(),
                  name.begin()
                      + static_cast<long>(std::min<std::size_t>(name.size(), record.size())),
                  record.begin());
        // Written after the name, so in a record filled by its name the number replaces one
        // character.
        record[TQuelan200Tag::PidRecordNumberOffset] = static_cast<std::uint8_t>(number);
        records.insert(records.end(), record.begin(), record.end());
    }
    return records;
}

// The name must match as a whole and by case: "Loop" and "LOOP1" find nothing. Of two records with
// the same name the first counts, so Loop2 gives 6 and not 7. 255 means not found.
TEST_F(Quelan200Tag, PidNumberByName)
{
    const std::vector<std::uint8_t> records =
        PidRecords({{"Loop1", 4}, {"loop2", 5}, {"Loop2", 6}, {"Loop2", 7}});
    struct Case {
        const char* Name;
        int Count;
        int Number;
    };
    // The count limits the search: with 2 records Loop2, which is third, is not reached. A zero or
    // negative count finds nothing.
    const Case cases[] = {
        {"Loop1", 4, 4},  {"Loop2", 4, 6},   {"loop2", 4, 5},   {"LOOP1", 4, 255},
        {"Loop", 4, 255}, {"Loop2", 2, 255}, {"Loop1", 0, 255}, {"Loop1", -3, 255},
    };
    for (const Case& c : cases) {
        TQuelan200Tag tag;
        tag.SetName(c.Name);
        EXPECT_EQ(tag.PidNumberByName(records.data(), c.Count), c.Number)
            << c.Name << " in " << c.Count;
    }
    TQuelan200Tag tag;
    tag.SetName("Loop1");
    // Without records the count of 4 must not be used to read.
    EXPECT_EQ(tag.PidNumberByName(nullptr, 4), 255);
}

// A record whose name runs through the whole record names no loop, and the
// search does not read beyond the records.
TEST_F(Quelan200Tag, PidNameFillingItsRecordMatchesNothing)
{
    const std::string full(TQuelan200Tag::PidRecordSize, 'A');
    // The first record has no NUL anywhere, so a plain string comparison would run on into the
    // second.
    std::vector<std::uint8_t> records = PidRecords({{full, 9}, {"A", 3}});
    TQuelan200Tag tag;
    tag.SetName(full.c_str());
    EXPECT_EQ(tag.PidNumberByName(records.data(), 1), 255);
    tag.SetName("A");
    // The record without a terminator is passed over and does not end the search; the second
    // record is found with its number 3.
    EXPECT_EQ(tag.PidNumberByName(records.data(), 2), 3);
}

// No engine list is set up here, so the fields come from type and feature alone. Feature 22 gives
// type 16 the latch field 6 and makes it the default; the restricted choice drops it and the
// default becomes 0.
TEST_F(Quelan200Tag, AllowedFieldsFollowTheTypeAndFeature)
{
    struct Case {
        int Type, Feature;
        bool Restricted;
        std::vector<int> Fields;
        int Default;
        int Selectable;
    };
    const Case cases[] = {
        {16, 22, false, {2, 6}, 6, 1}, {16, 22, true, {2}, 0, 1}, {36, 0, false, {69}, 65, 1},
        {257, 0, false, {}, 0, 0},     {1, 0, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        TQuelan200Tag tag;
        tag.itemType = c.Type;
        tag.pointFeature = c.Feature;
        TIndexBitSet fields;
        // Starts from -1, which no row expects, so a default that is not written is noticed.
        int defaultField = -1;
        tag.GetAllowedFields(fields, defaultField, c.Restricted);
        std::vector<int> members;
        for (int field = 0; field <= 130; ++field) {
            if (fields.IsSet(field))
                members.push_back(field);
        }
        EXPECT_EQ(members, c.Fields) << c.Type;
        EXPECT_EQ(defaultField, c.Default) << c.Type;
        EXPECT_EQ(tag.HasSelectableFields(), c.Selectable) << c.Type;
    }
}

// Every cut of a record fails the stream and yields no tag.
TEST_F(Quelan200Tag, TruncatedRecordsFailCleanly)
{
    // The version at which StoredTag writes all its gated fields, so the cuts reach the later
    // strings and the unit id as well.
    SetFileVersion("A8.10a");
    ExpectEveryCutFails<TQuelan200Tag>(StoredTag());
}

// Any one byte flipped either fails the stream or yields a tag whose every
// operation stays within its tables, whatever type and field it holds.
TEST_F(Quelan200Tag, FlippedRecordsFailOrReadSafely)
{
    SetFileVersion("A8.10a");
    // Starts from type 14 with field 95, so a changed byte can lead from a valid pair to other
    // types and fields.
    ForEachFlippedRead<TQuelan200Tag>(StoredTag(14, 95), {0x01, 0x80, 0xFF},
                                      [](TQuelan200Tag& tag, std::size_t at) {
                                          TValueType type;
                                          tag.GetValueType(type);
                                          // Whatever type and field were read, the answer must be
                                          // one of the known value types.
                                          EXPECT_GE(type, vtNull) << at;
                                          EXPECT_LE(type, vtUnicodeString) << at;
                                          TIndexBitSet fields;
                                          int defaultField = 0;
                                          tag.GetAllowedFields(fields, defaultField, false);
                                          tag.HasSelectableFields();
                                          tag.IsWritable();
                                          THugeBufferW report(256, 0);
                                          tag.AppendReport(report);
                                          std::unique_ptr<TTag> copy(tag.Clone());
                                          // Even a tag with odd codes must be copied unchanged.
                                          EXPECT_TRUE(copy->IsEqual(tag)) << at;
                                      });
    // A changed byte can turn the pair into a retired field, which notes the tag's name in the
    // process-wide list; later tests expect to start without it.
    ClearInvalidFieldTypeTags();
}

// Types and fields far outside their ranges, as a hostile file may hold.
TEST_F(Quelan200Tag, OutOfRangeTypesAndFieldsReadSafely)
{
    SetFileVersion("A8.10a");
    // Numbers below, between and above the known types, with fields on both sides of the range 0
    // to 130. The setters would refuse several of these, but a record is read without them.
    for (int type : {INT_MIN, -1, 54, 255, 310, INT_MAX}) {
        for (int field : {INT_MIN, -1, 131, INT_MAX}) {
            // The stream stays good: an unknown code is not a read error, and the tag is kept with
            // it. Such a tag has no value type, counts as readable but not writable, and offers no
            // fields.
            const std::unique_ptr<TQuelan200Tag> tag = ReadTag(StoredTag(type, field));
            ASSERT_NE(tag, nullptr);
            TValueType value;
            tag->GetValueType(value);
            EXPECT_EQ(value, vtNull) << type << "/" << field;
            EXPECT_EQ(tag->IsReadable(), 1);
            EXPECT_EQ(tag->IsWritable(), 0);
            EXPECT_EQ(tag->HasSelectableFields(), 0);
            THugeBufferW report(256, 0);
            tag->AppendReport(report);
        }
    }
}

// An owned string read as a back-reference to an object read before would
// be deleted twice: it fails the stream instead, in every string member.
TEST_F(Quelan200Tag, OwnedStringAsBackReferenceFailsTheStream)
{
    // At this version all four owned strings are in the record: name, engine name and both item
    // addresses.
    SetFileVersion("A8.10a");
    // The part of the record up to the point feature. The name is passed in because one case
    // replaces it with a back-reference.
    const auto head = [](const Bytes& name) {
        return Concat({Word32(1),
                       Word32(3),
                       Word32(17),
                       Word32(5),
                       name,
                       Word32(0),
                       Word32(4),
                       {0x02},
                       Word32(3),
                       {0x08},
                       Word32(100),
                       Word32(0xFFFFFFFF),
                       Word32(0xFFFFFFFF),
                       {0x21},
                       Word32(0)});
    };
    // The tag itself is object 1, its name object 2.
    const Bytes name = VantikStringPointer("Levels");
    // Refers to the name, which is already read when the later strings come up.
    const Bytes back = BackReference(2);
    const Bytes engine = VantikStringPointer("PLANT");
    const Bytes address = Concat({VantikStringPointer("Addr"), {0x03, 0x00}});
    const Bytes second = VantikStringPointer("Addr2");
    // One record for each string. The first has to refer to object 1, the tag itself, because no
    // string has been read yet when the name comes up; the other three point to the name.
    const Bytes records[] = {
        Concat({head(BackReference(1)), engine, address, second, Word32(41)}),
        Concat({head(name), back, address, second, Word32(41)}),
        Concat({head(name), engine, back, Bytes{0x03, 0x00}, second, Word32(41)}),
        Concat({head(name), engine, address, back, Word32(41)}),
    };
    for (const Bytes& record : records) {
        ReadingStream in(Concat({Prefix, NewRecord("TQuelan200Tag", record)}));
        TQuelan200Tag* read = nullptr;
        in.Stream() >> read;
        // Would delete the tag should the read wrongly succeed, so a failing check does not also
        // leak.
        const std::unique_ptr<TQuelan200Tag> owner(read);
        EXPECT_FALSE(in.Stream().Good());
        EXPECT_EQ(read, nullptr);
    }
}

// Element -1 stands for a whole table and bit 255 for no single bit.
struct TagValueTypeCase {
    int ItemType, Field, Element, Bit;
    TValueType Expected;
};

// The most specific choice decides. Type 5 is an integer table without an element, an integer with
// element 4, and discrete with element 4 and bit 2; a bit without an element still gives the
// table. For points and loops the field decides: type 12 is an I/O point with field 0 and discrete
// with field 2.
TEST_F(Quelan200Tag, ValueTypeFollowsItemTypeFieldElementAndBit)
{
    // clang-format off
    const TagValueTypeCase cases[] = {
        {0, 0, -1, 255, vtNull},
        {1, 0, -1, 255, vtInteger},
        {1, 0, -1, 3, vtDiscrete},
        {257, 0, -1, 255, vtInteger},
        {5, 0, 4, 2, vtDiscrete},
        {5, 0, 4, 255, vtInteger},
        {5, 0, -1, 2, vtIntegerTable},
        {6, 0, 1, 255, vtFloat},
        {7, 0, 1, 255, vtString},
        {8, 14, -1, 255, vtDiscreteNoToggle},
        {12, 2, -1, 255, vtDiscrete},
        {12, 0, -1, 255, vtIoPoint},
        {14, 95, -1, 255, vtInteger},
        {14, 0, -1, 255, vtPid},
        {16, 3, -1, 255, vtInteger},
        {16, 4, -1, 255, vtFloat},
        {31, 12, -1, 255, vtFloat},
        {36, 69, -1, 255, vtInteger},
        {37, 56, -1, 255, vtString},
        {37, 62, -1, 255, vtDiscrete},
        {46, 0, -1, 255, vtInteger},
        {47, 0, -1, 255, vtNull},
    };
    // clang-format on
    for (const TagValueTypeCase& c : cases) {
        TQuelan200Tag tag;
        tag.itemType = c.ItemType;
        tag.fieldKind = c.Field;
        tag.elementIndex = c.Element;
        tag.bitIndex = static_cast<std::uint8_t>(c.Bit);
        // Left without a value, because GetValueType has to set it for each pair, including those
        // without a type.
        TValueType type;
        tag.GetValueType(type);
        EXPECT_EQ(type, c.Expected) << c.ItemType << "/" << c.Field;
    }
}

// The base class compares nothing and so equals a tag of a derived class, while that tag does not
// equal a plain one.
TEST(Tag, PlainTagHasNoDataAndEqualsAnyTag)
{
    const TTag tag;
    EXPECT_EQ(Written([&](owl::opstream& os) { os << tag; }), Concat({Prefix, Record("TTag", {})}));
    EXPECT_TRUE(tag.IsEqual(TQuelan200Tag()));
    // Starts from another type, so the check shows that the call sets it to vtNull.
    TValueType type = vtInteger;
    tag.GetValueType(type);
    EXPECT_EQ(type, vtNull);
}

} // namespace
