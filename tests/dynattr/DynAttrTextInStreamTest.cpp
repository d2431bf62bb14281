// The Text In attribute's record: the bytes written, the fields each older
// file version holds, the chart note, and damaged or over-long records.

#include "dynattr/DynAttrTextIn.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/VantikString.h"
#include "tags/ItemTypes.h"

#include "dynattr/AttrTestBytes.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

// The base part of an enabled attribute of kind 11 without a tag; files
// older than the permission lists have no permission word.
Bytes TextInBasePart(bool withPermissionWord = true)
{
    // The words are the base part's version, the kind, the null tag, the enabled flag and the
    // permissions. An empty Bytes adds nothing, which drops the last word without moving the
    // others.
    return Concat(
        {Word32(1), Word32(11), NullPointer, Word32(1), withPermissionWord ? Word32(0) : Bytes{}});
}

// A record of the attribute with the fields behind the deadband.
Bytes TextInRecord(const Bytes& base, const Bytes& fields)
{
    // Puts the deadband as text and as number between the base part and the given fields. Both are
    // fixed at 0.5, the values Untagged sets, so the bytes can be compared with a written
    // attribute.
    return Concat({Prefix,
                   NewRecord("TDynAttrTextIn",
                             Concat({base, StringBytes("0.5"), FloatBytes(0.5F), fields}))});
}

// The attribute that matches TextInRecord: its null tag gives the null pointer of the base part,
// and the deadband is set twice because text and number are separate fields.
std::unique_ptr<TDynAttrTextIn> Untagged()
{
    auto attr = std::make_unique<TDynAttrTextIn>();
    attr->SetTag(nullptr);
    attr->SetDeadbandText("0.5");
    attr->deadband = 0.5F;
    return attr;
}

// Writes through a pointer to the base class; the record still carries the name TDynAttrTextIn, as
// the golden bytes show.
Bytes WrittenTextInAttr(const TDynAttrTextIn& attr)
{
    return Written([&](owl::opstream& os) { os << static_cast<const TDynamicAttr*>(&attr); });
}

class TextInStream : public CurrentFileVersionFixture {
  protected:
    // The list of chart warnings outlives a single attribute and test, so it is emptied on both
    // sides: entries from earlier tests would spoil the counts here, and entries from here the
    // tests that follow.
    TextInStream() { ClearChartStateWarnings(); }
    ~TextInStream() override { ClearChartStateWarnings(); }

    // The attribute read from the bytes; null when the read failed.
    static std::unique_ptr<TDynAttrTextIn> Read(const Bytes& bytes)
    {
        return ReadDamagedPointer<TDynAttrTextIn>(bytes);
    }
};

TEST_F(TextInStream, TheRecordAsWritten)
{
    const auto attr = Untagged();
    // Value kind 0, justification 2 and number format 1 all differ from a new attribute's 1, 0 and
    // 0, so a field that is skipped or swapped changes the bytes.
    attr->valueKind.Set(0);
    attr->justification = 2;
    attr->SetOnText(L"RUN");
    attr->SetOffText(L"STOP");
    attr->SetNumberFormat(1);
    // Behind the deadband come the on text, the off text, the value kind and the justification as
    // 32-bit words, and the number format as a 16-bit word.
    const Bytes golden = TextInRecord(
        TextInBasePart(),
        Concat({WideText(L"RUN"), WideText(L"STOP"), Word32(0), Word32(2), Word16(1)}));
    EXPECT_EQ(Hex(WrittenTextInAttr(*attr)), Hex(golden));

    const auto read = Read(golden);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetDeadbandText(), "0.5");
    EXPECT_STREQ(read->GetOnText(), L"RUN");
    EXPECT_STREQ(read->GetOffText(), L"STOP");
    EXPECT_EQ(read->hasOnText, 1);
    EXPECT_EQ(read->hasOffText, 1);
    // The two flags are not in the record; the read sets them from the texts it finds. The source
    // gets the same flags before the comparison, which counts them.
    attr->hasOnText = 1;
    attr->hasOffText = 1;
    EXPECT_TRUE(read->IsEqual(*attr));
}

// Absent and empty texts are written as no text and read as absent.
TEST_F(TextInStream, AbsentAndEmptyTextsWriteNoCharacters)
{
    const auto attr = Untagged();
    attr->SetOnText(nullptr);
    attr->SetOffText(L"");
    // Each text is a zero length with nothing behind it. The following 1 is the value kind of a
    // new attribute.
    const Bytes golden = TextInRecord(
        TextInBasePart(), Concat({Word32(0), Word32(0), Word32(1), Word32(0), Word16(0)}));
    EXPECT_EQ(Hex(WrittenTextInAttr(*attr)), Hex(golden));
    const auto read = Read(golden);
    ASSERT_NE(read, nullptr);
    // An empty text does not survive the round trip as such: L"" was set, but the read gives a
    // null pointer, and the flag says that there is no text.
    EXPECT_EQ(read->GetOnText(), nullptr);
    EXPECT_EQ(read->GetOffText(), nullptr);
    EXPECT_EQ(read->hasOnText, 0);
    EXPECT_EQ(read->hasOffText, 0);
}

// Control characters are written as they stand and stay in the attribute,
// so saving never loses a text.
TEST_F(TextInStream, ControlCharactersAreWrittenAndKept)
{
    const auto attr = Untagged();
    attr->SetOnText(L"A\tB");
    attr->SetOffText(L"\x1F");
    const Bytes golden = TextInRecord(
        TextInBasePart(),
        Concat({WideText(L"A\tB"), WideText(L"\x1F"), Word32(1), Word32(0), Word16(0)}));
    EXPECT_EQ(Hex(WrittenTextInAttr(*attr)), Hex(golden));
    // The source is checked again after the write, since the write must not strip characters from
    // the attribute it saves.
    EXPECT_STREQ(attr->GetOnText(), L"A\tB");
    EXPECT_STREQ(attr->GetOffText(), L"\x1F");
    const auto read = Read(golden);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->GetOnText(), L"A\tB");
    EXPECT_STREQ(read->GetOffText(), L"\x1F");
}

// One file version with the bytes it holds behind the deadband and the settings expected from
// them. A null On or Off means that the text is absent after the read, while L"" is the empty text
// a new attribute starts with.
struct TextInGateCase {
    const char* Version;
    Bytes Fields;
    const wchar_t* On;
    const wchar_t* Off;
    int ValueKind, Justification, NumberFormat;
};

// What each file version holds behind the deadband.
TEST_F(TextInStream, EachVersionReadsTheFieldsItHolds)
{
    const Bytes ansi = Concat({AnsiText("Auf"), AnsiText("")});
    const Bytes wide = Concat({WideText(L"Auf"), Word32(0)});
    // The layout grows by steps: nothing at 0.5.1, texts and value kind at 0.5.2, justification at
    // 1.0.8, number format at A8.0c and wide texts from A8.5o. Pairs such as A8.0b and A8.0c stand
    // on both sides of a step. An off text may be an empty string or a null pointer, as at 1.0.7;
    // both read as absent.
    const TextInGateCase cases[] = {
        {"0.5.1", {}, L"", L"", 1, 0, 0},
        {"0.5.2", Concat({ansi, Word32(0)}), L"Auf", nullptr, 0, 0, 0},
        {"1.0.7", Concat({AnsiText("Auf"), NullPointer, Word32(2)}), L"Auf", nullptr, 2, 0, 0},
        {"1.0.8", Concat({ansi, Word32(0), Word32(1)}), L"Auf", nullptr, 0, 1, 0},
        {"A8.0b", Concat({ansi, Word32(0), Word32(2)}), L"Auf", nullptr, 0, 2, 0},
        {"A8.0c", Concat({ansi, Word32(0), Word32(2), Word16(3)}), L"Auf", nullptr, 0, 2, 3},
        {"A8.5n", Concat({ansi, Word32(0), Word32(2), Word16(2)}), L"Auf", nullptr, 0, 2, 2},
        {"A8.5o", Concat({wide, Word32(0), Word32(1), Word16(1)}), L"Auf", nullptr, 0, 1, 1},
        {"A8.10a", Concat({wide, Word32(3), Word32(0), Word16(2)}), L"Auf", nullptr, 3, 0, 2},
    };
    for (const TextInGateCase& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        // The permission word belongs to the base part and begins with A8.0c, the same version
        // that adds the number format, so both ends of the record change there.
        const bool permissions = CompareFileVersion("A8.0c") != fvOlder;
        const auto read = Read(TextInRecord(TextInBasePart(permissions), c.Fields));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetKind(), 11);
        EXPECT_EQ(read->GetDeadbandText(), "0.5");
        EXPECT_EQ(read->deadband, 0.5F);
        if (c.On != nullptr) {
            ASSERT_NE(read->GetOnText(), nullptr);
            EXPECT_STREQ(read->GetOnText(), c.On);
        } else {
            EXPECT_EQ(read->GetOnText(), nullptr);
        }
        if (c.Off != nullptr) {
            ASSERT_NE(read->GetOffText(), nullptr);
            EXPECT_STREQ(read->GetOffText(), c.Off);
        } else {
            EXPECT_EQ(read->GetOffText(), nullptr);
        }
        // The flags follow the pointer and not the length: at 0.5.1 the texts are the untouched
        // L"" of a new attribute, and both flags are still 1.
        EXPECT_EQ(read->hasOnText, c.On != nullptr ? 1 : 0);
        EXPECT_EQ(read->hasOffText, c.Off != nullptr ? 1 : 0);
        EXPECT_EQ(read->valueKind.Get(), c.ValueKind);
        EXPECT_EQ(read->justification, c.Justification);
        EXPECT_EQ(read->GetNumberFormat(), c.NumberFormat);
    }
}

// A discrete attribute on a chart read from a file older than the saved
// chart states names the chart in the project's list.
TEST_F(TextInStream, OlderDiscreteChartAttributesAreNoted)
{
    // Three conditions must meet: a file older than A9.2a, a chart tag and value kind 0. A9.1z and
    // A9.2a stand on both sides of the limit, and each of the last two rows breaks one other
    // condition.
    const struct {
        const char* Version;
        int ItemType;
        int ValueKind;
        bool Noted;
    } cases[] = {
        {"A8.10a", itChart, 0, true},  {"A9.1z", itChart, 0, true},
        {"A9.2a", itChart, 0, false},  {"A9.3a", itChart, 0, false},
        {"A8.10a", itChart, 1, false}, {"A8.10a", itInteger, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.Version << " item type " << c.ItemType << " value kind " << c.ValueKind);
        // The list keeps its entries from one case to the next, so without this a chart noted by
        // the first row would be counted in the later ones.
        ClearChartStateWarnings();
        // The bytes are written at A8.10a for all rows, and just the version set for the read
        // changes. The result then depends on that version and not on different bytes.
        SetFileVersion("A8.10a");
        TDynAttrTextIn attr;
        BindEngineTag(attr, "Batch Chart", c.ItemType);
        attr.valueKind.Set(c.ValueKind);
        const Bytes bytes = WrittenTextInAttr(attr);
        SetFileVersion(c.Version);
        const auto read = Read(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ChartStateWarnings().count("Batch Chart"), c.Noted ? 1u : 0u);
        // The size is checked beside the name, so a second entry under another name would fail as
        // well.
        EXPECT_EQ(ChartStateWarnings().size(), c.Noted ? 1u : 0u);
    }
}

//
// Hostile records
//

TEST_F(TextInStream, EveryCutRecordFails)
{
    const auto attr = Untagged();
    attr->SetOnText(L"RUN");
    attr->SetOffText(L"STOP");
    ExpectEveryCutFails<TDynAttrTextIn>(WrittenTextInAttr(*attr));
    // The second pass covers the layout with ANSI texts, which the current version no longer
    // writes. A8.5n is newer than A8.0c, so the base part keeps its permission word.
    SetFileVersion("A8.5n");
    ExpectEveryCutFails<TDynAttrTextIn>(
        TextInRecord(TextInBasePart(),
                     Concat({AnsiText("Auf"), AnsiText("Zu"), Word32(0), Word32(2), Word16(3)})));
}

// Texts longer than their buffers keep what fits, and the fields behind
// them are read in their places.
TEST_F(TextInStream, OverLongTextsAreCutToTheirBuffers)
{
    const std::wstring longOn(200, L'n');
    // 22 characters, twice what the attribute keeps: the result is the first 11, "0.500000000".
    const std::string longDeadband = "0.50000000000000000001";
    for (const char* version : {"A8.10a", "A8.5n"}) {
        SCOPED_TRACE(version);
        SetFileVersion(version);
        const bool wide = CompareFileVersion("A8.5o") != fvOlder;
        const Bytes texts = wide ? Concat({WideText(longOn), WideText(L"Zu")})
                                 : Concat({AnsiText(std::string(200, 'n')), AnsiText("Zu")});
        // Built by hand because TextInRecord has a fixed deadband text of "0.5".
        const Bytes bytes =
            Concat({Prefix,
                    NewRecord("TDynAttrTextIn",
                              Concat({TextInBasePart(), StringBytes(longDeadband), FloatBytes(0.5F),
                                      texts, Word32(0), Word32(2), Word16(1)}))});
        const auto read = Read(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetDeadbandText(), longDeadband.substr(0, 11));
        // 200 characters become 63. The rest must still be skipped in the stream, or "Zu", the
        // justification 2 and the format 1 would be read from the middle of the long text.
        EXPECT_EQ(std::wstring(read->GetOnText()), std::wstring(63, L'n'));
        EXPECT_STREQ(read->GetOffText(), L"Zu");
        EXPECT_EQ(read->valueKind.Get(), 0);
        EXPECT_EQ(read->justification, 2);
        EXPECT_EQ(read->GetNumberFormat(), 1);
    }
}

TEST_F(TextInStream, ImpossibleTextLengthsFailTheRead)
{
    // A whole tail follows each bad text, so the length and not a missing field has to make the
    // read fail.
    const Bytes tail = Concat({Word32(0), Word32(1), Word32(0), Word16(0)});
    // The length counts bytes. Three bytes cannot hold whole two-byte characters, and the two
    // large lengths are even but far beyond the bytes present; 0xFFFFFFFE would be -2 if it were
    // taken as signed.
    const Bytes lengths[] = {
        Concat({Word32(3), {'A', 0, 'B'}}),
        Concat({Word32(0xFFFFFFFE), {'A', 0}}),
        Concat({Word32(0x7FFFFFFE), {'A', 0}}),
    };
    for (const Bytes& text : lengths)
        EXPECT_EQ(Read(TextInRecord(TextInBasePart(), Concat({text, tail}))), nullptr) << Hex(text);
}

// Codes outside their enumerations keep the defaults.
TEST_F(TextInStream, UnknownKindsAndFormatsKeepTheDefaults)
{
    // Value kind 6 and number format 4 lie just outside or beyond the codes used above, so the
    // read drops them and leaves 1 and 0. The justification has no such check: 9 is kept as read.
    const auto read = Read(TextInRecord(
        TextInBasePart(), Concat({Word32(0), Word32(0), Word32(6), Word32(9), Word16(4)})));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->valueKind.Get(), 1);
    EXPECT_EQ(read->GetNumberFormat(), 0);
    EXPECT_EQ(read->justification, 9);
}

TEST_F(TextInStream, FlippedBytesNeverOverrunAField)
{
    const auto attr = Untagged();
    attr->SetOnText(L"RUN");
    attr->SetOffText(L"STOP");
    // A flipped byte may turn a text into an absent one, so a null pointer counts as length 0.
    const auto length = [](const wchar_t* text) { return text != nullptr ? std::wcslen(text) : 0; };
    // Many damaged records can still be read, with other contents. The test therefore checks
    // bounds alone: 11 characters of deadband, 63 of each text and a format from 0 to 3.
    ForEachFlippedRead<TDynAttrTextIn>(WrittenTextInAttr(*attr), {0x01, 0x80, 0xFF},
                                       [&](const TDynAttrTextIn& read, std::size_t) {
                                           EXPECT_LE(read.GetDeadbandText().size(), 11u);
                                           EXPECT_LE(length(read.GetOnText()), 63u);
                                           EXPECT_LE(length(read.GetOffText()), 63u);
                                           EXPECT_GE(read.GetNumberFormat(), 0);
                                           EXPECT_LE(read.GetNumberFormat(), 3);
                                       });
}

} // namespace
