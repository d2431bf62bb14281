// The Read and Clear attribute: the features it offers, its texts and number
// format, copies and comparison, its report and its stream record at each
// file version.

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrReadClear.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/Tag.h"

#include "dynattr/AttrTestBytes.h"
#include "support/FileVersionFixtures.h"
#include "support/NarrowText.h"
#include "support/StreamBytes.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The expected list is compared as a whole vector, so order counts as well as content. The numbers
// are not continuous: 10 is left out, and 101 and 102 stand apart. The names test walks this list
// by index beside its own array of names, so both must change together.
const std::vector<int> TenFeatures = {3, 4, 5, 6, 7, 8, 9, 11, 101, 102};

TEST(DynAttrReadClear, NewAttributeOffersTheTenFeaturesWithNoneChosen)
{
    const TDynAttrReadClear attr;
    EXPECT_EQ(attr.GetKind(), ReadClearKind);
    ASSERT_TRUE(attr.GetFeatures().has_value());
    EXPECT_EQ(*attr.GetFeatures(), TenFeatures);
    EXPECT_EQ(attr.feature, -1);
    EXPECT_EQ(attr.GetOnText(), L"On");
    EXPECT_EQ(attr.GetOffText(), L"Off");
    EXPECT_EQ(attr.GetNumberFormat(), 0);
    EXPECT_EQ(attr.IsA(), 10961);
    EXPECT_STREQ(attr.NameOf(), "TDynAttrReadClear");
}

TEST(DynAttrReadClear, FeaturesAreNamedAsTheTagFieldsTheyRead)
{
    const char* const names[] = {
        "Counts",           "On time total",     "Off time total", "Latch (ON)", "Latch (OFF)",
        "On pulse measure", "Off pulse measure", "Period",         "Minimum",    "Maximum"};
    // Position pairs number and name: index 7 is feature 11, "Period", and index 8 is feature 101,
    // "Minimum".
    for (std::size_t i = 0; i < TenFeatures.size(); ++i)
        EXPECT_EQ(Narrow(TDynAttrReadClear::FeatureText(TenFeatures[i])), names[i]);
    EXPECT_EQ(TDynAttrReadClear::FeatureText(-1), L"");
}

// Null and an empty text both leave the earlier text in place, while 100 characters are cut to the
// first 63. Reading differs from the setters here: an empty text in a record is read as empty.
TEST(DynAttrReadClear, TextSettersKeepTheTextForNothingAndCutLongTexts)
{
    const std::wstring longText(100, L'x');
    const struct {
        const wchar_t* Given;
        std::wstring Kept;
    } cases[] = {
        {nullptr, L"Old"},
        {L"", L"Old"},
        {L"Running", L"Running"},
        {longText.c_str(), std::wstring(63, L'x')},
    };
    for (const auto& c : cases) {
        TDynAttrReadClear attr;
        // The known text "Old" goes in first, so that a kept text can be told from the defaults
        // "On" and "Off".
        attr.SetOnText(L"Old");
        attr.SetOffText(L"Old");
        attr.SetOnText(c.Given);
        attr.SetOffText(c.Given);
        EXPECT_EQ(attr.GetOnText(), c.Kept);
        EXPECT_EQ(attr.GetOffText(), c.Kept);
    }
    TDynAttrReadClear attr;
    attr.SetNumberFormat(3);
    EXPECT_EQ(attr.GetNumberFormat(), 3);
}

TEST(DynAttrReadClear, ExcludesTextInBesideItAndKeepsTheOtherKinds)
{
    const TDynAttrReadClear attr;
    TIndexBitSet engineKinds(EngineAttrKindCount);
    // One bit is set beforehand to show that the call adds to the set and does not rebuild it:
    // afterwards RotateKind and TextInKind are the two bits set. The operator set below gains
    // nothing and keeps SendValueKind.
    engineKinds.Set(RotateKind);
    attr.GetLinkedEngineKinds(engineKinds);
    for (int kind = 0; kind < EngineAttrKindCount; ++kind)
        EXPECT_EQ(engineKinds.IsSet(kind), kind == RotateKind || kind == TextInKind) << kind;

    TIndexBitSet operatorKinds(12);
    operatorKinds.Set(SendValueKind);
    attr.GetLinkedOperatorKinds(operatorKinds);
    for (int kind = 0; kind < 12; ++kind)
        EXPECT_EQ(operatorKinds.IsSet(kind), kind == SendValueKind) << kind;
}

TEST(DynAttrReadClear, ReportIsTheHeaderAndTheTagDescription)
{
    TagTextEngines lists;
    TDynAttrReadClear attr;
    attr.SetTag(PlantTag(itFloat, "Pulses").release());
    auto& tag = dynamic_cast<TQuelan200Tag&>(*attr.GetTag());
    tag.objectId = 12;
    tag.SetEngineName("PLANT");
    THugeBufferW report(64, 0);
    attr.AppendReport(report);
    EXPECT_EQ(Narrow(report.GetText()),
              "Read and Clear:\r\n"
              "PLANT:Pulses\r\n"
              "Tag Type                      : Float (131074)\r\n");
}

using TChange = std::function<void(TDynAttrReadClear&)>;

TEST(DynAttrReadClear, FeatureFormatAndTextsCountForEqualityButNotTheFeaturesOffered)
{
    // Each entry changes one property of a new attribute. The tag entry works through GetTag, so
    // it relies on a new attribute already having a TQuelan200Tag.
    const struct {
        const char* What;
        TChange Apply;
    } changes[] = {
        {"feature", [](TDynAttrReadClear& a) { a.feature = 6; }},
        {"number format", [](TDynAttrReadClear& a) { a.SetNumberFormat(1); }},
        {"on text", [](TDynAttrReadClear& a) { a.SetOnText(L"Set"); }},
        {"off text", [](TDynAttrReadClear& a) { a.SetOffText(L"Reset"); }},
        {"tag",
         [](TDynAttrReadClear& a) { dynamic_cast<TQuelan200Tag&>(*a.GetTag()).objectId = 12; }},
    };
    for (const auto& change : changes) {
        TDynAttrReadClear original;
        TDynAttrReadClear changed;
        change.Apply(changed);
        // The change must first break equality; only then do the two checks below prove that Clone
        // and AssignFrom carry the changed property over.
        EXPECT_FALSE(changed.IsEqual(original)) << change.What;
        const std::unique_ptr<TDynAttrReadClear> clone(changed.Clone());
        EXPECT_TRUE(clone->IsEqual(changed)) << change.What;
        original.AssignFrom(&changed);
        EXPECT_TRUE(original.IsEqual(changed)) << change.What;
    }
}

TEST(DynAttrReadClear, AssignFromKeepsTheOwnTextsForEmptyOnesAndTheOwnFeaturesForNone)
{
    TDynAttrReadClear target;
    target.SetOnText(L"Set");
    target.SetOffText(L"Reset");
    // The stream constructor leaves the source without the defaults of a new attribute. Its empty
    // texts and missing feature list must not overwrite the target's, while feature and number
    // format are taken as they are.
    TDynAttrReadClear source(owl::streamableInit);
    source.feature = 101;
    source.SetNumberFormat(2);
    target.AssignFrom(&source);
    EXPECT_EQ(target.feature, 101);
    EXPECT_EQ(target.GetNumberFormat(), 2);
    EXPECT_EQ(target.GetOnText(), L"Set");
    EXPECT_EQ(target.GetOffText(), L"Reset");
    EXPECT_EQ(*target.GetFeatures(), TenFeatures);

    target.AssignFrom(nullptr);
    EXPECT_EQ(target.feature, 101);
}

//
// Stream record
//

Bytes ReadClearRecord(const Bytes& fields)
{
    return Concat({Prefix, NewRecord("TDynAttrReadClear", Concat({BasePart(11), fields}))});
}

// Adds a reader to the version fixture. A test sets the file version first, since the version
// decides how the fields are read, and then passes a whole record to Read.
class DynAttrReadClearStream : public FileVersionFixture {
  protected:
    // The stream operator creates the object and the result owns it. A failed stream is noted but
    // does not stop the test, so callers assert that the pointer is not null before they use it.
    static std::unique_ptr<TDynAttrReadClear> Read(const Bytes& bytes)
    {
        ReadingStream stream(bytes);
        TDynAttrReadClear* read = nullptr;
        stream.Stream() >> read;
        EXPECT_TRUE(stream.Stream().Good()) << CurrentFileVersion->GetText();
        return std::unique_ptr<TDynAttrReadClear>(read);
    }
};

TEST_F(DynAttrReadClearStream, WritesFeatureTextsAsByteCountsAndTheFormatAsAWord16)
{
    SetFileVersion("A8.10a");
    TDynAttrReadClear attr;
    BindPlainTag(attr);
    // An unchosen feature, -1, goes out as the 32-bit word 0xFFFFFFFF. The object itself is
    // inserted here, not a pointer to it, so the expected bytes come from Record and not from
    // NewRecord.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << attr; })),
              Hex(Concat({Prefix,
                          Record("TDynAttrReadClear",
                                 Concat({BasePart(11), Word32(0xFFFFFFFF), WideText(L"On"),
                                         WideText(L"Off"), Word16(0)}))})));

    attr.feature = 6;
    attr.SetOnText(L"Full");
    attr.SetOffText(L"Empty");
    attr.SetNumberFormat(3);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << attr; })),
              Hex(Concat({Prefix,
                          Record("TDynAttrReadClear",
                                 Concat({BasePart(11), Word32(6), WideText(L"Full"),
                                         WideText(L"Empty"), Word16(3)}))})));
}

TEST_F(DynAttrReadClearStream, ReadingFollowsTheVersionGates)
{
    // Under "A8.0e" the record ends after the feature, and the texts and format take their
    // defaults. From "A8.0f" they are in the record, as ANSI texts up to "A8.5n" and as wide texts
    // from "A8.5o". The word 0xFFFF reads as -1, so the format is signed, and an empty stored text
    // stays empty.
    const struct {
        const char* Version;
        Bytes Fields;
        const wchar_t* On;
        const wchar_t* Off;
        int Format;
    } cases[] = {
        {"A8.0e", Word32(7), L"On", L"Off", 0},
        {"A8.0f", Concat({Word32(7), AnsiText("Set"), AnsiText("Reset"), Word16(2)}), L"Set",
         L"Reset", 2},
        {"A8.5n", Concat({Word32(7), AnsiText("Set"), AnsiText("Reset"), Word16(3)}), L"Set",
         L"Reset", 3},
        {"A8.5o", Concat({Word32(7), WideText(L"Set"), WideText(L"Reset"), Word16(1)}), L"Set",
         L"Reset", 1},
        {"A8.10a", Concat({Word32(7), WideText(L""), WideText(L"Off"), Word16(0xFFFF)}), L"",
         L"Off", -1},
    };
    for (const auto& c : cases) {
        SetFileVersion(c.Version);
        const std::unique_ptr<TDynAttrReadClear> attr = Read(ReadClearRecord(c.Fields));
        ASSERT_NE(attr, nullptr) << c.Version;
        EXPECT_EQ(attr->feature, 7) << c.Version;
        EXPECT_EQ(attr->GetOnText(), c.On) << c.Version;
        EXPECT_EQ(attr->GetOffText(), c.Off) << c.Version;
        EXPECT_EQ(attr->GetNumberFormat(), c.Format) << c.Version;
        EXPECT_FALSE(attr->GetFeatures().has_value()) << c.Version;
    }
}

TEST_F(DynAttrReadClearStream, CloneOfAReadAttributeOffersTheDefaultFeatures)
{
    SetFileVersion("A8.0e");
    const std::unique_ptr<TDynAttrReadClear> read = Read(ReadClearRecord(Word32(101)));
    ASSERT_NE(read, nullptr);
    const std::unique_ptr<TDynAttrReadClear> clone(read->Clone());
    ASSERT_TRUE(clone->GetFeatures().has_value());
    EXPECT_EQ(*clone->GetFeatures(), TenFeatures);
    EXPECT_EQ(clone->feature, 101);
    // Equality holds although the clone offers ten features and the read attribute none, so the
    // offered list is not compared.
    EXPECT_TRUE(clone->IsEqual(*read));
}

TEST_F(DynAttrReadClearStream, LongTextsFromFilesAreCutToSixtyThreeCharacters)
{
    const std::string ansi(200, 'a');
    const std::wstring wide(500, L'w');
    // The long text stands first in one case and second in the other. In the first, "b" and the
    // format 2 are read correctly after 200 characters, so the reader must consume the whole
    // stored text and not just the 63 it keeps.
    const struct {
        const char* Version;
        Bytes Texts;
        std::wstring On, Off;
    } cases[] = {
        {"A8.0f", Concat({AnsiText(ansi), AnsiText("b")}), std::wstring(63, L'a'), L"b"},
        {"A8.5o", Concat({WideText(L"b"), WideText(wide)}), L"b", std::wstring(63, L'w')},
    };
    for (const auto& c : cases) {
        SetFileVersion(c.Version);
        const std::unique_ptr<TDynAttrReadClear> attr =
            Read(ReadClearRecord(Concat({Word32(6), c.Texts, Word16(2)})));
        ASSERT_NE(attr, nullptr) << c.Version;
        EXPECT_EQ(attr->GetOnText(), c.On) << c.Version;
        EXPECT_EQ(attr->GetOffText(), c.Off) << c.Version;
        EXPECT_EQ(attr->GetNumberFormat(), 2) << c.Version;
    }
}

TEST_F(DynAttrReadClearStream, WrittenAndReadBackCompareEqual)
{
    SetFileVersion("A8.10a");
    TDynAttrReadClear original;
    original.feature = 102;
    original.SetOnText(L"\u00e9t\u00e9");
    original.SetNumberFormat(1);
    const std::unique_ptr<TDynAttrReadClear> read =
        Read(Written([&](owl::opstream& os) { os << &original; }));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(original));
}

TEST_F(DynAttrReadClearStream, EveryCutRecordFails)
{
    for (const char* version : {"A8.0f", "A8.10a"}) {
        SetFileVersion(version);
        // The text form must fit the version, or the uncut record would already be misread.
        const bool ansi = std::string(version) == "A8.0f";
        ExpectEveryCutFails<TDynAttrReadClear>(
            ReadClearRecord(Concat({Word32(6), ansi ? AnsiText("Set") : WideText(L"Set"),
                                    ansi ? AnsiText("Reset") : WideText(L"Reset"), Word16(2)})));
    }
}

TEST_F(DynAttrReadClearStream, DamagedRecordsNeverLeaveAnOverlongText)
{
    SetFileVersion("A8.10a");
    // The on text starts at the full 63 characters, so a damaged length can easily ask for more.
    // Damage may still give a readable record; the texts are then held to the limit, and the
    // feature and format are left unchecked.
    ForEachFlippedRead<TDynAttrReadClear>(
        ReadClearRecord(
            Concat({Word32(6), WideText(std::wstring(63, L'x')), WideText(L"Off"), Word16(2)})),
        {0x01, 0x80, 0xFF}, [](const TDynAttrReadClear& read, std::size_t) {
            EXPECT_LE(read.GetOnText().size(), 63u);
            EXPECT_LE(read.GetOffText().size(), 63u);
        });
}

} // namespace
