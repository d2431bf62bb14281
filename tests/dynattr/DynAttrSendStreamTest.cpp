// The records of the send value, discrete and string attributes: the bytes
// written, what each older file version holds, the chart note, and damaged
// or over-long records.

#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynAttrSendString.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikString.h"
#include "tags/ItemTypes.h"

#include "dynattr/AttrTestBytes.h"
#include "dynattr/SendAttrTestData.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

// An 8-bit string object: its capacity, then that many bytes. Files older
// than the 32-bit counts hold the capacity in one byte.
Bytes Ansi(const std::string& text, std::uint8_t capacity, bool shortCount = false)
{
    Bytes bytes = shortCount ? Bytes{capacity} : Word32(capacity);
    bytes = Concat({bytes, BytesOf(text), Bytes(capacity - text.size(), 0)});
    return NewRecord("TVantikString", bytes);
}

// A wide string object: its byte count, then its UTF-16 characters.
Bytes Wide(const std::wstring& text)
{
    Bytes bytes = Word32(std::uint32_t(text.size() * 2));
    for (const wchar_t c : text)
        bytes.insert(bytes.end(), {std::uint8_t(c), std::uint8_t(c >> 8)});
    return NewRecord("TVantikStringW", bytes);
}

// The base part of an enabled attribute bound to a plain tag; files older
// than the permission lists have no permission word.
Bytes Base(std::uint32_t kind, bool permissionWord = true)
{
    return Concat({Word32(1), Word32(kind), NewRecord("TTag", {}), Word32(1),
                   permissionWord ? Word32(0) : Bytes{}});
}

Bytes AttrRecord(const std::string& name, std::uint32_t kind, const Bytes& fields,
                 bool permissionWord = true)
{
    return Concat({Prefix, NewRecord(name, Concat({Base(kind, permissionWord), fields}))});
}

Bytes WrittenSendAttr(const TDynamicAttr& attr)
{
    return Written([&](owl::opstream& os) { os << &attr; });
}

class SendStream : public CurrentFileVersionFixture {
  protected:
    SendStream() { ClearChartStateWarnings(); }
    ~SendStream() override { ClearChartStateWarnings(); }

    // The permission word and the 32-bit string counts of the version set.
    static bool PermissionWord() { return CompareFileVersion("A8.0c") != fvOlder; }
    static bool ShortCounts() { return CompareFileVersion("A8.6a") == fvOlder; }
    static bool AnsiTexts() { return CompareFileVersion("A8.5o") == fvOlder; }

    // A message as the version set holds it.
    static Bytes Message(const std::string& text)
    {
        if (!AnsiTexts())
            return Wide(std::wstring(text.begin(), text.end()));
        return Ansi(text, std::uint8_t(text.size() + 1), ShortCounts());
    }
};

//
// Send Value
//

// The fields before the 64-bit words as the version set holds them.
Bytes SendDataFields(bool shortCounts, const Bytes& message)
{
    return Concat({Ansi("0x10", 16, shortCounts), FloatBytes(16.0F), Ansi("-5", 16, shortCounts),
                   FloatBytes(-5.0F), Ansi("99.5", 16, shortCounts), FloatBytes(99.5F), message,
                   Word32(1), Word32(1)});
}

const Bytes SendDataInt64s = Concat({Int64Bytes(1LL << 40), Int64Bytes(-3), Int64Bytes(16)});

TEST_F(SendStream, SendValueRecordAsWritten)
{
    const auto attr = FilledSendData();
    const Bytes golden =
        AttrRecord("TDynAttrSendData", 2,
                   Concat({SendDataFields(false, Wide(L"Enter level")), SendDataInt64s}));
    EXPECT_EQ(Hex(WrittenSendAttr(*attr)), Hex(golden));
    const auto read = ReadDamagedPointer<TDynAttrSendData>(golden);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*attr));
    EXPECT_STREQ(read->fixedText.GetText(), "0x10");
}

// The message is 8-bit before "A8.5o"; the 64-bit words start at "A8.6a".
TEST_F(SendStream, SendValueReadsWhatEachVersionHolds)
{
    for (const char* version : {"1.0.7", "A8.5n", "A8.5o", "A8.5z", "A8.6a", "A9.3a"}) {
        SCOPED_TRACE(version);
        SetFileVersion(version);
        const bool int64 = CompareFileVersion("A8.6a") != fvOlder;
        const Bytes fields = Concat({SendDataFields(ShortCounts(), Message("Enter level")),
                                     int64 ? SendDataInt64s : Bytes{}});
        const auto read = ReadDamagedPointer<TDynAttrSendData>(
            AttrRecord("TDynAttrSendData", 2, fields, PermissionWord()));
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->message.GetText(), L"Enter level");
        EXPECT_STREQ(read->maxText.GetText(), "99.5");
        EXPECT_EQ(read->minValue, -5.0F);
        EXPECT_EQ(read->maxValue, 99.5F);
        EXPECT_EQ(read->fixedValue, 16.0F);
        EXPECT_EQ(read->offsetMode, 1);
        EXPECT_EQ(read->promptForData, 1);
        EXPECT_TRUE(read->maxInt64 == (int64 ? Big(1LL << 40) : Big(0)));
        EXPECT_TRUE(read->minInt64 == (int64 ? Big(-3) : Big(0)));
        EXPECT_TRUE(read->fixedInt64 == (int64 ? Big(16) : Big(0)));
    }
}

// A null string reads as an empty one of the field's capacity, in old and
// new files alike.
TEST_F(SendStream, NullStringsReadAsEmptyFields)
{
    for (const char* version : {"A8.5n", "A8.10a"}) {
        SCOPED_TRACE(version);
        SetFileVersion(version);
        const bool int64 = CompareFileVersion("A8.6a") != fvOlder;
        const Bytes fields = Concat({NullPointer, FloatBytes(1.0F), NullPointer, FloatBytes(2.0F),
                                     NullPointer, FloatBytes(3.0F), NullPointer, Word32(0),
                                     Word32(0), int64 ? SendDataInt64s : Bytes{}});
        const auto read =
            ReadDamagedPointer<TDynAttrSendData>(AttrRecord("TDynAttrSendData", 2, fields));
        ASSERT_NE(read, nullptr);
        for (const TSendTextA* text : {&read->fixedText, &read->minText, &read->maxText}) {
            EXPECT_STREQ(text->GetText(), "");
            EXPECT_EQ(text->Get().Capacity(), 16);
        }
        EXPECT_STREQ(read->message.GetText(), L"");
        EXPECT_EQ(read->message.Get().Capacity(), 31);
        EXPECT_EQ(read->maxValue, 3.0F);
    }
}

//
// Send Discrete
//

TEST_F(SendStream, SendDiscreteRecordAsWrittenAndInOlderFiles)
{
    const auto attr = FilledSendDiscrete();
    const Bytes golden =
        AttrRecord("TDynAttrSendDiscrete", 3,
                   Concat({Word32(1), Word32(3), Wide(L"Pump?"), Wide(L"Run"), Wide(L"Halt")}));
    EXPECT_EQ(Hex(WrittenSendAttr(*attr)), Hex(golden));

    for (const char* version : {"1.0.7", "A8.5n", "A8.5o", "A8.10a"}) {
        SCOPED_TRACE(version);
        SetFileVersion(version);
        const Bytes fields =
            Concat({Word32(1), Word32(3), Message("Pump?"), Message("Run"), Message("Halt")});
        const auto read = ReadDamagedPointer<TDynAttrSendDiscrete>(
            AttrRecord("TDynAttrSendDiscrete", 3, fields, PermissionWord()));
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->IsEqual(*attr));
    }

    // Null 8-bit texts of an older file read as empty wide texts.
    SetFileVersion("A8.5n");
    const auto read = ReadDamagedPointer<TDynAttrSendDiscrete>(
        AttrRecord("TDynAttrSendDiscrete", 3,
                   Concat({Word32(0), Word32(1), NullPointer, NullPointer, Ansi("Off", 4, true)})));
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->message.GetText(), L"");
    EXPECT_EQ(read->message.Get().Capacity(), 31);
    EXPECT_STREQ(read->setText.GetText(), L"");
    EXPECT_STREQ(read->clearText.GetText(), L"Off");
    EXPECT_EQ(read->fixedAction, 1);
}

// A chart's state is a value since "A9.2a": a discrete attribute bound to a
// chart in an older file names the chart for the project's warning.
TEST_F(SendStream, SendDiscreteOnAChartFromAnOlderFileIsNoted)
{
    const struct {
        const char* Version;
        int ItemType;
        bool Noted;
    } cases[] = {
        {"A9.0a", itChart, true},  {"A9.1z", itChart, true},    {"A9.2a", itChart, false},
        {"A9.3a", itChart, false}, {"A9.0a", itInteger, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Version << " item type " << c.ItemType);
        ClearChartStateWarnings();
        SetFileVersion("A8.10a");
        TDynAttrSendDiscrete attr;
        BindEngineTag(attr, "Batch Chart", c.ItemType);
        const Bytes bytes = WrittenSendAttr(attr);
        SetFileVersion(c.Version);
        ASSERT_NE(ReadDamagedPointer<TDynAttrSendDiscrete>(bytes), nullptr);
        EXPECT_EQ(ChartStateWarnings().count("Batch Chart"), c.Noted ? 1u : 0u);
        EXPECT_EQ(ChartStateWarnings().size(), c.Noted ? 1u : 0u);
    }
}

//
// Send String
//

TEST_F(SendStream, SendStringRecordAsWritten)
{
    const auto attr = FilledSendString();
    const Bytes golden =
        AttrRecord("TDynAttrSendString", 4,
                   Concat({Word32(1), Ansi("Batch 7", 128), Wide(L"Recipe name"), Word32(1)}));
    EXPECT_EQ(Hex(WrittenSendAttr(*attr)), Hex(golden));
    const auto read = ReadDamagedPointer<TDynAttrSendString>(golden);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*attr));
    EXPECT_EQ(read->promptForData, 1);
}

// Before "1.0.8" there is no hide flag: it stays 0, and the object behind
// the record still reads.
TEST_F(SendStream, SendStringLeavesTheNextFieldUnreadBeforeTheHideFlag)
{
    for (const char* version : {"1.0.7", "1.0.8", "A8.5n", "A8.5o"}) {
        SCOPED_TRACE(version);
        SetFileVersion(version);
        const bool hide = CompareFileVersion("1.0.8") != fvOlder;
        const Bytes fields = Concat({Word32(1), Ansi("Batch 7", 8, ShortCounts()),
                                     Message("Recipe name"), hide ? Word32(1) : Bytes{}});
        const Bytes bytes = Concat({AttrRecord("TDynAttrSendString", 4, fields, PermissionWord()),
                                    Ansi("next", 5, ShortCounts())});
        ReadingStream in(bytes);
        TDynAttrSendString* read = nullptr;
        in.Stream() >> read;
        const std::unique_ptr<TDynAttrSendString> owner(read);
        TVantikString* next = nullptr;
        in.Stream() >> next;
        const std::unique_ptr<TVantikString> nextOwner(next);
        ASSERT_TRUE(in.Stream().Good());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->hideCharacters, hide ? 1 : 0);
        EXPECT_STREQ(read->message.GetText(), L"Recipe name");
        EXPECT_STREQ(read->fixedString.GetText(), "Batch 7");
        ASSERT_NE(next, nullptr);
        EXPECT_STREQ(next->GetText(), "next");
    }
}

//
// Hostile records
//

TEST_F(SendStream, EveryCutRecordFails)
{
    ExpectEveryCutFails<TDynAttrSendData>(WrittenSendAttr(*FilledSendData()));
    ExpectEveryCutFails<TDynAttrSendDiscrete>(WrittenSendAttr(*FilledSendDiscrete()));
    ExpectEveryCutFails<TDynAttrSendString>(WrittenSendAttr(*FilledSendString()));
    SetFileVersion("A8.5n");
    ExpectEveryCutFails<TDynAttrSendDiscrete>(AttrRecord(
        "TDynAttrSendDiscrete", 3,
        Concat({Word32(1), Word32(3), Message("Pump?"), Message("Run"), Message("Halt")})));
}

// The texts have no fixed field: an over-long one is kept whole, and the
// fields behind it are read in their places.
TEST_F(SendStream, OverLongTextsAreKeptWhole)
{
    const std::wstring longMessage(5000, L'm');
    const Bytes fields =
        Concat({Word32(0), Ansi(std::string(200, 's'), 201), Wide(longMessage), Word32(1)});
    const auto read =
        ReadDamagedPointer<TDynAttrSendString>(AttrRecord("TDynAttrSendString", 4, fields));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::wstring(read->message.GetText()), longMessage);
    EXPECT_EQ(std::string(read->fixedString.GetText()), std::string(200, 's'));
    EXPECT_EQ(read->hideCharacters, 1);
    const std::unique_ptr<TDynAttrSendString> copy(read->Clone());
    EXPECT_TRUE(copy->IsEqual(*read));
}

TEST_F(SendStream, DamagedStringsFailTheReadOrReadEmpty)
{
    const Bytes tail = Concat({Wide(L"m"), Word32(0)});
    // A count beyond the data, and a back-reference where the attribute
    // owns its string, fail the read.
    for (const Bytes& fixed :
         {Concat({{owl::ptObject}, RecordOpening("TVantikString"), Word32(0x7FFFFFF0), {'A'}}),
          BackReference(1)}) {
        const Bytes bytes = AttrRecord("TDynAttrSendString", 4, Concat({Word32(0), fixed, tail}));
        EXPECT_EQ(ReadDamagedPointer<TDynAttrSendString>(bytes), nullptr) << Hex(fixed);
    }
    // A string of the other class in the slot reads as an empty text.
    const auto read = ReadDamagedPointer<TDynAttrSendString>(
        AttrRecord("TDynAttrSendString", 4, Concat({Word32(0), Wide(L"wide"), tail})));
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->fixedString.GetText(), "");
    EXPECT_EQ(read->fixedString.Get().Capacity(), 128);
    EXPECT_STREQ(read->message.GetText(), L"m");
}

TEST_F(SendStream, FlippedBytesReadSafely)
{
    ForEachFlippedRead<TDynAttrSendData>(WrittenSendAttr(*FilledSendData()), {0x01, 0x80, 0xFF},
                                         [](const TDynAttrSendData& read, std::size_t) {
                                             EXPECT_NE(read.message.GetText(), nullptr);
                                             EXPECT_NE(read.fixedText.GetText(), nullptr);
                                         });
    ForEachFlippedRead<TDynAttrSendDiscrete>(WrittenSendAttr(*FilledSendDiscrete()), {0x01, 0xFF},
                                             [](const TDynAttrSendDiscrete& read, std::size_t) {
                                                 THugeBufferW report(0, 0.0F);
                                                 read.AppendReport(report);
                                                 EXPECT_GT(report.Length(), 0);
                                             });
}

} // namespace
