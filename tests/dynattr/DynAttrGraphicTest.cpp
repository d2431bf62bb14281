/*
 * Tests the common base of the graphic attributes together with the free functions for its
 * reports, chart warnings and stream form. A small subclass opens up AcceptValue, so the tests can
 * store last values and then see what a reset, a copy or a read makes of them. The report tests
 * put a report together from header, tag description and label lines. The stream tests build the
 * expected bytes by hand, compare them with what is written and read them back, after setting the
 * file version that decides the layout. The chart warnings are kept in a list shared by the whole
 * process, so their test clears it first.
 */
#include "dynattr/DynAttrGraphic.h"

#include "dynattr/AttrTestBytes.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"
#include "graphics/color/MMIColor.h"
#include "project/MMIProject.h"
#include "tags/Quelan200Tag.h"

#include "support/BufferText.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// Requires that the attribute still has its control engine tag. With a plain tag or none the cast
// gives null, so it must not be used after SetTag has put in either.
TQuelan200Tag& EngineTag(const TDynAttrGraphic& attr)
{
    return *dynamic_cast<TQuelan200Tag*>(attr.GetTag());
}

// A tag bound to object 17 of engine 3, an integer named PLANT:Levels.
void Bind(TQuelan200Tag& tag)
{
    tag.engineId = 3;
    tag.objectId = 17;
    // The report test shows this item type as Integer.
    tag.itemType = 1;
    tag.SetEngineName("PLANT");
    tag.SetName("Levels");
}

// Lets a test accept values as an evaluation does.
class TEvaluatingAttr : public TDynAttrGraphic {
  public:
    using TDynAttrGraphic::AcceptValue;
    using TDynAttrGraphic::TDynAttrGraphic;
};

using GraphicAttr = CurrentFileVersionFixture;

TEST_F(GraphicAttr, NewAttributeHasItsKindAndNoLastValue)
{
    const TDynAttrGraphic attr(7);
    EXPECT_EQ(attr.GetKind(), 7);
    EXPECT_EQ(attr.IsEnabled(), 1);
    EXPECT_EQ(attr.GetExtra(), 1);
    ASSERT_NE(dynamic_cast<TQuelan200Tag*>(attr.GetTag()), nullptr);
    EXPECT_EQ(attr.GetLastValue().GetType(), vtNull);
    EXPECT_EQ(attr.GetLastDouble(), 0.0);
    EXPECT_EQ(attr.GetLastInt64Value(), TInt64Value(0, 0));
    EXPECT_EQ(attr.IsA(), 10944);
    EXPECT_STREQ(attr.StreamableName(), "TDynAttrGraphic");
    // The base answers false even when compared with itself, so its answer cannot be used to tell
    // whether two attributes match.
    EXPECT_FALSE(attr.IsEqual(attr));

    // The constructor for streaming makes no tag, since the read supplies it. Until then GetTag
    // gives null, unlike after the ordinary constructor.
    const TDynAttrGraphic streamed(owl::streamableInit);
    EXPECT_EQ(streamed.GetTag(), nullptr);
    EXPECT_EQ(streamed.GetLastValue().GetType(), vtNull);
}

TEST_F(GraphicAttr, AcceptedValuesAreKeptAsTheContractSays)
{
    TEvaluatingAttr attr(0);
    attr.AcceptValue(12.5);
    EXPECT_EQ(attr.GetLastValue().GetType(), vtDouble);
    EXPECT_EQ(attr.GetLastDouble(), 12.5);
    // The two words are the high and low halves of -2. A 64-bit value has a place of its own, so
    // the double accepted before is still 12.5 afterwards.
    attr.AcceptValue(TInt64Value(0xFFFFFFFFu, 0xFFFFFFFEu));
    EXPECT_EQ(attr.GetLastInt64Value(), TInt64Value(0xFFFFFFFFu, 0xFFFFFFFEu));
    EXPECT_EQ(attr.GetLastDouble(), 12.5);

    // A value of another type replaces the double without a type box.
    attr.AcceptValue(TValue(7));
    EXPECT_EQ(attr.GetLastValue().GetType(), vtInteger);
    EXPECT_EQ(attr.GetLastDouble(), 7.0);
    attr.AcceptValue(TValue());
    EXPECT_EQ(attr.GetLastValue().GetType(), vtNull);
    EXPECT_EQ(attr.GetLastDouble(), 0.0);
}

TEST_F(GraphicAttr, ResetSetsTheLowestFloatOnlyForAConfiguredTag)
{
    // The smallest float is the negated maximum; numeric_limits<float>::min() would be a tiny
    // positive number. It is widened to double because that is how the last value is kept.
    const double lowest = -static_cast<double>(std::numeric_limits<float>::max());
    // With a configured tag the reset stores the lowest float as a double, whether or not a value
    // was accepted before. With an unconfigured tag it changes nothing, so an accepted 4.0
    // survives. An attribute without a tag must get through the call as well.
    struct Case {
        const char* What;
        void (*Prepare)(TEvaluatingAttr&);
        int Type;
        double Last;
    } cases[] = {
        {"unconfigured tag, fresh", [](TEvaluatingAttr&) {}, vtNull, 0.0},
        {"unconfigured tag, a value accepted", [](TEvaluatingAttr& a) { a.AcceptValue(4.0); },
         vtDouble, 4.0},
        {"configured tag", [](TEvaluatingAttr& a) { Bind(EngineTag(a)); }, vtDouble, lowest},
        {"configured tag, a value accepted",
         [](TEvaluatingAttr& a) {
             Bind(EngineTag(a));
             a.AcceptValue(4.0);
         },
         vtDouble, lowest},
        {"no tag", [](TEvaluatingAttr& a) { a.SetTag(nullptr); }, vtNull, 0.0},
    };
    for (const Case& c : cases) {
        TEvaluatingAttr attr(0);
        c.Prepare(attr);
        attr.ResetLastValue();
        EXPECT_EQ(attr.GetLastValue().GetType(), c.Type) << c.What;
        EXPECT_EQ(attr.GetLastDouble(), c.Last) << c.What;
    }
    EXPECT_EQ(TDynAttrGraphic::ResetValue, lowest);
}

TEST_F(GraphicAttr, TheBaseExcludesNoKinds)
{
    const TDynAttrGraphic attr(4);
    TIndexBitSet engine(14);
    TIndexBitSet operatorKinds(13);
    // Both sets have bits in them before the calls, so finding them empty shows that the base
    // clears them and does not just leave them alone.
    engine.SetAll();
    operatorKinds.Set(0);
    attr.GetLinkedEngineKinds(engine);
    attr.GetLinkedOperatorKinds(operatorKinds);
    EXPECT_TRUE(engine.IsEmpty());
    EXPECT_TRUE(operatorKinds.IsEmpty());
}

TEST_F(GraphicAttr, AssignBaseCopiesTheDynamicAttributeButNotTheLastValues)
{
    TEvaluatingAttr source(8);
    Bind(EngineTag(source));
    source.SetFlags(0x5);
    source.SetExtra(3);
    source.AcceptValue(2.0);
    TEvaluatingAttr target(1);

    // A null source is refused with false and the target keeps its own kind, so a caller can go by
    // the result.
    EXPECT_FALSE(target.AssignBase(nullptr));
    EXPECT_EQ(target.GetKind(), 1);
    ASSERT_TRUE(target.AssignBase(&source));
    EXPECT_EQ(target.GetKind(), 8);
    EXPECT_EQ(target.GetFlags(), 0x5u);
    EXPECT_EQ(target.GetExtra(), 3);
    // The tag is cloned: another object with equal contents. Sharing the pointer would leave two
    // attributes owning one tag.
    EXPECT_NE(target.GetTag(), source.GetTag());
    EXPECT_TRUE(target.GetTag()->IsEqual(*source.GetTag()));
    // The source had accepted 2.0, but the copy starts without a last value, so its first
    // evaluation is not measured against the source's history.
    EXPECT_EQ(target.GetLastValue().GetType(), vtNull);
}

TEST_F(GraphicAttr, ReportIsHeaderTagDescriptionAndLabelLines)
{
    TDynAttrGraphic attr(4);
    Bind(EngineTag(attr));
    THugeBufferW report(256, 0);
    // The base's AppendReport adds the tag's lines and nothing else. The header before them and
    // the label lines after them come from separate calls, made here in the order in which they
    // stand in a whole report.
    AppendEngineAttrHeader(report, attr.GetKind());
    attr.AppendReport(report);
    AppendLabelLine(report, 2, L"Setup By", L"Value");
    EXPECT_EQ(TextOf(report),
              L"Rotate:\r\n"
              L"PLANT:Levels\r\n"
              L"Tag Type                      : Integer (65537)\r\n"
              L"Refresh Group                 : Group 0\r\n"
              L"  Setup By                    : Value\r\n");

    // A tag that was never bound adds no lines at all, not even an empty one.
    THugeBufferW unbound(16, 0);
    TDynAttrGraphic(4).AppendReport(unbound);
    EXPECT_EQ(TextOf(unbound), L"");
}

TEST_F(GraphicAttr, HeadersNameTheKindOfEitherFamily)
{
    // The cases take both ends of each family: engine kinds run from 0 to 13 and operator kinds
    // from 0 to 11. A kind outside its range, -1 included, adds nothing.
    struct Case {
        bool Operator;
        int Kind;
        const wchar_t* Header;
    } cases[] = {
        {false, 0, L"Line Color:\r\n"},
        {false, 5, L"Horizontal Size (width):\r\n"},
        {false, 13, L"Control Engine Status:\r\n"},
        {false, 14, L""},
        {false, -1, L""},
        {true, 0, L"Horizontal Slider:\r\n"},
        {true, 11, L"Read and Clear:\r\n"},
        {true, 12, L""},
    };
    for (const Case& c : cases) {
        THugeBufferW report(64, 0);
        if (c.Operator)
            AppendOperatorAttrHeader(report, c.Kind);
        else
            AppendEngineAttrHeader(report, c.Kind);
        EXPECT_EQ(TextOf(report), c.Header) << c.Operator << " " << c.Kind;
    }
}

TEST(AttrReportLayout, TheColonStandsInColumn31WhateverTheIndent)
{
    // Indent and label together are padded to 30 characters. With an indent of 2, "Setup By" takes
    // 8 more and 20 spaces follow before the colon. A negative indent counts as 0, and a blank at
    // the end of a label is taken up by the padding. The label of 30 characters leaves no room, so
    // with an indent of 4 its colon moves to column 35.
    struct Case {
        int Indent;
        const wchar_t* Label;
        const wchar_t* Value;
        const wchar_t* Line;
    } cases[] = {
        {0, L"Setup By", L"Discrete", L"Setup By                      : Discrete\r\n"},
        {2, L"Setup By", L"Value", L"  Setup By                    : Value\r\n"},
        {4, L"Cutoff Values", L"", L"    Cutoff Values             : \r\n"},
        {0, L"Max Percent Width ", L"100", L"Max Percent Width             : 100\r\n"},
        {0, L"", L"x", L"                              : x\r\n"},
        {-3, L"On", L"Visible", L"On                            : Visible\r\n"},
        // A label that fills the columns or more is not cut.
        {0, L"Label of exactly thirty chars.", L"1", L"Label of exactly thirty chars.: 1\r\n"},
        {4, L"Label of exactly thirty chars.", L"2", L"    Label of exactly thirty chars.: 2\r\n"},
    };
    for (const Case& c : cases) {
        THugeBufferW report(64, 0);
        AppendLabelLine(report, c.Indent, c.Label, c.Value);
        EXPECT_EQ(TextOf(report), c.Line) << c.Indent << " " << c.Label;
    }
}

TEST(ChartTag, OnlyAControlEngineTagOfItemType36)
{
    TQuelan200Tag chart;
    chart.itemType = 36;
    TQuelan200Tag other;
    other.itemType = 35;
    // A plain tag has no item type to look at, so the answer is false for its class alone. A null
    // tag gives false too, so callers need not check first.
    const TTag plain;
    EXPECT_TRUE(IsChartTag(&chart));
    EXPECT_FALSE(IsChartTag(&other));
    EXPECT_FALSE(IsChartTag(&plain));
    EXPECT_FALSE(IsChartTag(nullptr));
}

TEST(ChartStateWarnings, NamesAreKeptSortedOnceUntilCleared)
{
    // The list outlives a single test, so names noted earlier would spoil the comparison below.
    ClearChartStateWarnings();
    NoteChartStateWarning("Trend B");
    NoteChartStateWarning("Trend A");
    NoteChartStateWarning("Trend B");
    NoteChartStateWarning(nullptr);
    // The second "Trend B" merges with the first, and the null name is kept as an empty one, which
    // sorts first.
    EXPECT_EQ(ChartStateWarnings(), (std::set<std::string>{"", "Trend A", "Trend B"}));
    ClearChartStateWarnings();
    EXPECT_TRUE(ChartStateWarnings().empty());

    NoteChartStateWarning("Trend C");
    NoteInvalidFieldTypeTag("Level");
    // Making a project object is enough to clear both lists, so warnings from one project do not
    // carry over into the next.
    const TMMIProject opened;
    EXPECT_TRUE(ChartStateWarnings().empty());
    EXPECT_TRUE(InvalidFieldTypeTags().empty());
}

//
// Stream form
//

using GraphicAttrStream = FileVersionFixture;

TEST_F(GraphicAttrStream, TheRecordIsTheDynamicAttributeRecord)
{
    SetFileVersion("A8.10a");
    TDynAttrGraphic attr(5);
    // A plain tag takes the place of the control engine tag that the constructor made, which keeps
    // the expected record short.
    attr.SetTag(new TTag);
    attr.SetFlags(0x10003);
    // The last word stands for the permissions, and 0 means that there are none.
    const Bytes whole =
        Concat({Prefix, NewRecord("TDynAttrGraphic", AttrData(5, 0x10003, Word32(0)))});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << &attr; })), Hex(whole));

    ReadingStream stream(whole);
    TDynAttrGraphic* read = nullptr;
    stream.Stream() >> read;
    // The pointer gets an owner before the first assertion, since a failing ASSERT leaves the test
    // at once.
    const std::unique_ptr<TDynAttrGraphic> owner(read);
    ASSERT_TRUE(stream.Stream().Good());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetKind(), 5);
    EXPECT_EQ(read->GetFlags(), 0x10003u);
    EXPECT_EQ(read->GetLastValue().GetType(), vtNull);
    ExpectEveryCutFails<TDynAttrGraphic>(whole);
}

TEST_F(GraphicAttrStream, BasePartIsTheClassVersionThenTheRecord)
{
    SetFileVersion("A8.10a");
    TDynAttrGraphic attr(12);
    attr.SetTag(new TTag);
    // Called for its side effect: it makes the permission object if there is none. Without it the
    // permission word would be 0 and no list would follow.
    attr.GetPermissions();
    const std::string everyone = "\\Everyone";
    // The list of a new permission object: no domain, the Everyone entry,
    // the four empty id sets.
    const Bytes list = Concat({NullPointer,
                               Word32(1),
                               {0x00},
                               StringBytes(everyone),
                               Word32(0),
                               Word32(0),
                               Word32(0),
                               Word32(0)});
    // The base part starts with the class version and has no class name, unlike a record. After
    // the kind, tag and flags comes the permission word, here 1, which announces the list behind
    // it.
    const Bytes part = Concat({Word32(1), AttrData(12, 1, Concat({Word32(1), list}))});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { WriteGraphicAttrBasePart(&attr, os); })),
              Hex(Concat({Prefix, part})));

    ReadingStream stream(Concat({Prefix, part}));
    TDynAttrGraphic read(owl::streamableInit);
    ReadGraphicAttrBasePart(&read, stream.Stream());
    EXPECT_TRUE(stream.Stream().Good());
    EXPECT_EQ(read.GetKind(), 12);
    EXPECT_NE(read.FindPermissions(), nullptr);
}

TEST_F(GraphicAttrStream, BasePartFollowsTheStreamAndFileVersions)
{
    // The flags 0x20009 take four bytes in all three cases, but the unversioned stream gives back
    // just 0x9 while the later ones keep the full value. A8.0b and A8.0c lie on either side of the
    // gate for the permission word.
    struct Case {
        const char* Version;
        Bytes Bytes;
        std::uint32_t Flags;
    } cases[] = {
        // An unversioned stream has no class version word and word-sized ints.
        {"A3.9z",
         Concat({Word16(6), {owl::ptObject}, VersionZeroRecord("TTag", {}), Word32(0x20009)}), 0x9},
        // Before "A8.0c" no permission word follows the flags.
        {"A8.0b", Concat({Prefix, Word32(1), AttrData(6, 0x20009, {})}), 0x20009},
        {"A8.0c", Concat({Prefix, Word32(1), AttrData(6, 0x20009, Word32(0))}), 0x20009},
    };
    for (const Case& c : cases) {
        SetFileVersion(c.Version);
        ReadingStream stream(c.Bytes);
        TDynAttrGraphic read(owl::streamableInit);
        ReadGraphicAttrBasePart(&read, stream.Stream());
        EXPECT_TRUE(stream.Stream().Good()) << c.Version;
        // Nothing may be left over. An unread byte would mean that the reader took the layout of
        // another version, and whatever follows the base part would then be read from the wrong
        // place.
        EXPECT_EQ(stream.Stream().Buffer()->sgetc(), std::char_traits<char>::eof()) << c.Version;
        EXPECT_EQ(read.GetKind(), 6) << c.Version;
        EXPECT_NE(read.GetTag(), nullptr) << c.Version;
        EXPECT_EQ(read.GetFlags(), c.Flags) << c.Version;
        // A missing permission word and a word of 0 have the same result: no permission object.
        EXPECT_EQ(read.FindPermissions(), nullptr) << c.Version;
    }
}

TEST_F(GraphicAttrStream, ColoursAreObjectPointers)
{
    const TMMIColor color(10, 20, 30);
    // The stored order is red, blue, green: the 30 stands before the 20. Reading the words in the
    // usual order would swap green and blue.
    const Bytes colorRecord =
        NewRecord("TMMIColor", Concat({Word32(10), Word32(30), Word32(20), {0x00}}));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                  WriteColorPointer(os, &color);
                  WriteColorPointer(os, nullptr);
              })),
              Hex(Concat({Prefix, colorRecord, NullPointer})));

    ReadingStream stream(Concat({Prefix, colorRecord, NullPointer, BackReference(1)}));
    const std::unique_ptr<TMMIColor> read(ReadColorPointer(stream.Stream()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetValue(), RGB(10, 20, 30));
    // A stored null is a valid colour pointer and leaves the stream good. The failed read below
    // returns null as well, so only the state of the stream tells the two apart.
    EXPECT_EQ(ReadColorPointer(stream.Stream()), nullptr);
    EXPECT_TRUE(stream.Stream().Good());
    // A colour is owned by its attribute: a pointer back to one read before
    // fails the stream.
    EXPECT_EQ(ReadColorPointer(stream.Stream()), nullptr);
    EXPECT_FALSE(stream.Stream().Good());
}

} // namespace
