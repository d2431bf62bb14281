#include "foundation/streams/FileVersion.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikString.h"
#include "project/MMIProject.h"
#include "resources/TypeIds.h"
#include "tags/Quelan200Tag.h"

#include "support/FileVersionFixtures.h"
#include "support/NarrowText.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// A string record as a string of that capacity writes it: the capacity,
// then the whole buffer. Files older than "A8.6a" hold the capacity in a
// byte.
Bytes StringPointer(const std::string& text, std::uint32_t capacity = 16)
{
    Bytes buffer(capacity, 0);
    std::copy(text.begin(), text.end(), buffer.begin());
    const Bytes count = CompareFileVersion("A8.6a") == fvOlder
        ? Bytes{static_cast<std::uint8_t>(capacity)}
        : Word32(capacity);
    return NewRecord("TVantikString", Concat({count, buffer}));
}

const Bytes NoString = NullPointer;

using Quelan200Tag = FileVersionFixture;

TEST_F(Quelan200Tag, NewTagIsUnboundAndWritesTheWholeRecord)
{
    const TQuelan200Tag tag;
    // clang-format off
    const Bytes data = Concat({
        Word32(1),                                      // the tag base part
        Word32(0xFFFFFFFF), Word32(0xFFFFFFFF),         // engine, object
        Word32(0), StringPointer(""), Word32(0),        // item type, name, field
        Word32(0xFFFFFFFF), {0xFF}, Word32(0),          // element, bit, refresh group
        {0x00}, Word32(0xFFFFFFFF), Word32(0xFFFFFFFF), // string width, table length, range count
        Word32(0xFFFFFFFF), {0xFF}, Word32(0),          // range start, attribute byte, point feature
        StringPointer(""), StringPointer(""), {0x00, 0x00}, // engine name, item address, data type
        StringPointer(""), Word32(0xFFFFFFFF),          // second item address, unit id
    });
    // clang-format on
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << tag; })),
              Hex(Concat({Prefix, Record("TQuelan200Tag", data)})));
}

// The stored fields of one tag: Integer Table "Levels" of engine "PLANT",
// element 4, bit 2, refresh group 3, no range unless given, as the current
// file version stores them.
Bytes StoredTag(int itemType = 5, int field = 0, int rangeStart = -1, int rangeCount = -1)
{
    const auto atLeast = [](const char* since) { return CompareFileVersion(since) != fvOlder; };
    Bytes data = Concat({Word32(1),
                         Word32(3),
                         Word32(17),
                         Word32(itemType),
                         StringPointer("Levels"),
                         Word32(field),
                         Word32(4),
                         {0x02},
                         Word32(3)});
    if (atLeast("0.5.3"))
        data = Concat({data,
                       {0x08},
                       Word32(100),
                       Word32(std::uint32_t(rangeCount)),
                       Word32(std::uint32_t(rangeStart)),
                       {0x21}});
    if (atLeast("A4.0b"))
        data = Concat({data, Word32(0)});
    if (atLeast("A4.0m"))
        data = Concat({data, StringPointer("PLANT")});
    if (atLeast("A8.0a"))
        data = Concat({data, StringPointer("Addr"), {0x03, 0x00}});
    if (atLeast("A8.0c"))
        data = Concat({data, StringPointer("Addr2")});
    if (atLeast("A8.6b"))
        data = Concat({data, Word32(41)});
    return Concat({Prefix, NewRecord("TQuelan200Tag", data)});
}

std::unique_ptr<TQuelan200Tag> ReadTag(const Bytes& bytes)
{
    ReadingStream stream(bytes);
    TQuelan200Tag* tag = nullptr;
    stream.Stream() >> tag;
    EXPECT_TRUE(stream.Stream().Good()) << CurrentFileVersion->GetText();
    return std::unique_ptr<TQuelan200Tag>(tag);
}

struct GateCase {
    const char* Version;
    int StringWidth, TableLength, AttributeByte;
    const char* EngineName;
    const char* ItemAddress;
    int ItemDataType;
    const char* SecondItemAddress;
    int UnitId;
};

TEST_F(Quelan200Tag, ReadingFollowsTheVersionGates)
{
    const GateCase cases[] = {
        {"0.5.2", 0, -1, 255, "", "", 0, "", -1},
        {"0.5.3", 8, 100, 0x21, "", "", 0, "", -1},
        {"A4.0m", 8, 100, 0x21, "PLANT", "", 0, "", -1},
        {"A8.0a", 8, 100, 0x21, "PLANT", "Addr", 3, "", -1},
        {"A8.0c", 8, 100, 0x21, "PLANT", "Addr", 3, "Addr2", -1},
        {"A8.6b", 8, 100, 0x21, "PLANT", "Addr", 3, "Addr2", 41},
        {"A8.10a", 8, 100, 0x21, "PLANT", "Addr", 3, "Addr2", 41},
    };
    for (const GateCase& c : cases) {
        SetFileVersion(c.Version);
        std::unique_ptr<TQuelan200Tag> tag = ReadTag(StoredTag());
        ASSERT_NE(tag, nullptr) << c.Version;
        EXPECT_EQ(tag->engineId, 3) << c.Version;
        EXPECT_EQ(tag->objectId, 17) << c.Version;
        EXPECT_STREQ(tag->GetName(), "Levels") << c.Version;
        EXPECT_EQ(tag->elementIndex, 4) << c.Version;
        EXPECT_EQ(tag->bitIndex, 2) << c.Version;
        EXPECT_EQ(tag->refreshGroup, 3) << c.Version;
        EXPECT_EQ(tag->stringWidth, c.StringWidth) << c.Version;
        EXPECT_EQ(tag->tableLength, c.TableLength) << c.Version;
        EXPECT_EQ(tag->attributeByte, c.AttributeByte) << c.Version;
        EXPECT_STREQ(tag->GetEngineName(), c.EngineName) << c.Version;
        EXPECT_EQ(tag->itemDataType, c.ItemDataType) << c.Version;
        EXPECT_EQ(tag->unitId, c.UnitId) << c.Version;
        EXPECT_STREQ(tag->GetItemAddress(), c.ItemAddress) << c.Version;
        EXPECT_STREQ(tag->GetSecondItemAddress(), c.SecondItemAddress) << c.Version;
    }
}

struct ConversionCase {
    const char* Version;
    int StoredType, StoredField, ItemType, Field;
};

TEST_F(Quelan200Tag, OldLatchTypesAndPidFieldsAreConverted)
{
    // clang-format off
    const ConversionCase cases[] = {
        {"A4.0a", 23, 0, 16, 7},
        {"A4.0a", 22, 0, 16, 6},
        {"A8.10a", 14, 28, 14, 93},
        {"A8.10a", 14, 73, 14, 77},
        {"A8.10a", 16, 28, 16, 28},
    };
    // clang-format on
    for (const ConversionCase& c : cases) {
        SetFileVersion(c.Version);
        std::unique_ptr<TQuelan200Tag> tag = ReadTag(StoredTag(c.StoredType, c.StoredField));
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->itemType, c.ItemType) << c.StoredType << "/" << c.StoredField;
        EXPECT_EQ(tag->fieldKind, c.Field) << c.StoredType << "/" << c.StoredField;
        EXPECT_EQ(tag->pointFeature, 0);
    }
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
        EXPECT_NE(lines.find(c.Range), std::wstring::npos) << Narrow(lines);
    }
}

TEST_F(Quelan200Tag, WrittenAndReadBackCompareEqual)
{
    SetFileVersion("A8.10a");
    TQuelan200Tag tag;
    tag.engineId = 3;
    tag.objectId = 17;
    tag.itemType = 16;
    tag.fieldKind = 2;
    tag.pointFeature = 22;
    tag.rangeStart = 10;
    tag.rangeCount = 10;
    tag.unitId = 5;
    tag.itemDataType = 11;
    tag.SetName("Pump");
    tag.SetEngineName("PLANT");
    const Bytes bytes = Written([&](owl::opstream& os) { os << &tag; });
    std::unique_ptr<TQuelan200Tag> read = ReadTag(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(tag));
}

TEST_F(Quelan200Tag, EqualityAndCopies)
{
    TQuelan200Tag tag;
    tag.engineId = 3;
    tag.objectId = 17;
    tag.SetName("Levels");
    std::unique_ptr<TTag> clone(tag.Clone());
    EXPECT_TRUE(clone->IsEqual(tag));
    EXPECT_EQ(clone->IsA(), TypeId::TQuelan200Tag);

    TQuelan200Tag otherBit;
    otherBit.Assign(&tag);
    otherBit.bitIndex = 3;
    EXPECT_FALSE(otherBit.IsEqual(tag));

    TQuelan200Tag otherName;
    otherName.Assign(&tag);
    otherName.SetName("Level");
    EXPECT_FALSE(otherName.IsEqual(tag));

    EXPECT_FALSE(tag.IsEqual(TTag()));
    otherName.Assign(nullptr);
    EXPECT_STREQ(otherName.GetName(), "Level");
}

struct ValueTypeCase {
    int ItemType, Field, Element, Bit;
    TValueType Expected;
};

TEST_F(Quelan200Tag, ValueTypeFollowsItemTypeFieldElementAndBit)
{
    // clang-format off
    const ValueTypeCase cases[] = {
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
    for (const ValueTypeCase& c : cases) {
        TQuelan200Tag tag;
        tag.itemType = c.ItemType;
        tag.fieldKind = c.Field;
        tag.elementIndex = c.Element;
        tag.bitIndex = static_cast<std::uint8_t>(c.Bit);
        TValueType type;
        tag.GetValueType(type);
        EXPECT_EQ(type, c.Expected) << c.ItemType << "/" << c.Field;
    }
}

TEST(Tag, PlainTagHasNoDataAndEqualsAnyTag)
{
    const TTag tag;
    EXPECT_EQ(Written([&](owl::opstream& os) { os << tag; }), Concat({Prefix, Record("TTag", {})}));
    EXPECT_TRUE(tag.IsEqual(TQuelan200Tag()));
    TValueType type = vtInteger;
    tag.GetValueType(type);
    EXPECT_EQ(type, vtNull);
}

} // namespace
