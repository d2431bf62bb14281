// The Alarm Point attribute: the colours of a point's states, flashing, the
// copies and comparisons, the report through the program's alarm-point
// database and the stream record of every file version.

#include "dynattr/DynAttrAlarmPoint.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dynattr/AlarmPointState.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/AttrTestBytes.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"
#include "tags/Tag.h"

#include "support/AlarmPointTesting.h"
#include "support/BufferText.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The point types as plain ints, so that they fit StateCase::Type beside a raw number such as the
// 5 in the table, which stands for a type that is neither of the two.
constexpr int Discrete = TAlarmPointState::DiscreteType;
constexpr int Value = TAlarmPointState::ValueType;

// The values of a colour set, in order.
template <std::size_t N>
std::vector<COLORREF> ValuesOf(const std::array<std::unique_ptr<TMMIColor>, N>& colors)
{
    // Colours may be null here, so each goes through ValueOf instead of being dereferenced. The
    // result keeps the array's order, which lets one vector comparison check both the values and
    // their places.
    std::vector<COLORREF> values;
    for (const auto& color : colors)
        values.push_back(ValueOf(color.get()));
    return values;
}

// Index i holds the colour of state i + 1 for indexes 0 to 5 (HiHi, Hi, Normal, Lo, LoLo,
// acknowledged), and index 6 holds that of state 16, Silenced. HiHi and LoLo share red and Hi and
// Lo share yellow, so tests that must tell these places apart set colours of their own.
const std::vector<COLORREF> StandardValueColors = {
    RGB(255, 0, 0), RGB(255, 255, 0),   RGB(0, 128, 0),  RGB(255, 255, 0),
    RGB(255, 0, 0), RGB(128, 128, 128), RGB(128, 128, 0)};
// In order: the point is ON, the point is OFF, acknowledged, Silenced. The first two follow the
// position of the point and not its alarm state; which of them means an alarm depends on
// AlarmsWhenOn.
const std::vector<COLORREF> StandardDiscreteColors = {RGB(255, 255, 255), RGB(0, 0, 0),
                                                      RGB(192, 192, 192), RGB(128, 128, 0)};

TEST(DynAttrAlarmPoint, NewAttributeHasNoPointAndTheStandardColours)
{
    const TDynAttrAlarmPoint attr(AlarmPointKind);
    // The kind is compared with a literal, since this number is written into the stream record and
    // changing the constant would make existing records unreadable as this attribute.
    EXPECT_EQ(attr.GetKind(), 12);
    EXPECT_EQ(attr.alarmPointId, -1);
    EXPECT_EQ(attr.flashing, 0);
    EXPECT_EQ(ValuesOf(attr.valueColors), StandardValueColors);
    EXPECT_EQ(ValuesOf(attr.discreteColors), StandardDiscreteColors);
    EXPECT_EQ(attr.IsA(), 10958);
    // The same name heads the stream record, as the Record calls further down show, so it has to
    // stay as it is for files to load.
    EXPECT_STREQ(attr.StreamableName(), "TDynAttrAlarmPoint");
}

TEST(DynAttrAlarmPoint, LinksTheColourAndVisibilityKinds)
{
    const TDynAttrAlarmPoint attr(AlarmPointKind);
    // The set starts full, so the call has to clear the kinds above 3 as well as leave 0 to 3 set.
    // Starting from an empty set would not show whether the others are cleared.
    TIndexBitSet kinds(EngineAttrKindCount);
    kinds.SetAll();
    attr.GetLinkedEngineKinds(kinds);
    for (int kind = 0; kind < EngineAttrKindCount; ++kind)
        EXPECT_EQ(kinds.IsSet(kind), kind <= 3) << kind;
}

//
// States and colours
//

struct StateCase {
    const char* What;
    // One of the two constants above or another number; a type that is not discrete takes the
    // value colours.
    int Type;
    // Matters for discrete points: with 1 the alarm colour is the ON colour and Normal shows the
    // OFF colour, with 0 the two change places.
    int AlarmsWhenOn;
    // Silencing a point stops the flashing but leaves the colour of its state alone.
    int Silenced;
    int State;
    COLORREF Colour; // 0xFFFFFFFF: no colour
    // The value expected after the evaluation. Rows without a colour expect FlashingBefore,
    // because such a state must leave the member untouched.
    int Flashing;
};

// RGB leaves the top byte zero, so this value cannot equal a real colour. It is what ValueOf has
// to return for the null pointer handed back when a state has no colour.
constexpr COLORREF None = 0xFFFFFFFF;
// flashing before every evaluation, so that "keeps its value" shows.
constexpr int FlashingBefore = 7;

// States 1, 2, 4 and 5 belong to value points and state 7 to discrete ones; the wrong pairing
// gives no colour. For a discrete point in state 7 with AlarmsWhenOn 1 the point is ON, so the
// answer is white, flashing; with AlarmsWhenOn 0 the same state means OFF and gives black. Normal
// is the reverse: black for 1, white for 0.
const StateCase StateCases[] = {
    {"value HiHi", Value, 1, 0, 1, RGB(255, 0, 0), 1},
    {"value HiHi silenced", Value, 1, 1, 1, RGB(255, 0, 0), 0},
    {"value Hi", Value, 1, 0, 2, RGB(255, 255, 0), 1},
    {"value Hi silenced", Value, 1, 1, 2, RGB(255, 255, 0), 0},
    {"value Normal", Value, 1, 0, 3, RGB(0, 128, 0), 0},
    {"value Lo", Value, 1, 0, 4, RGB(255, 255, 0), 1},
    {"value LoLo", Value, 1, 0, 5, RGB(255, 0, 0), 1},
    {"value LoLo silenced", Value, 1, 1, 5, RGB(255, 0, 0), 0},
    {"value acknowledged", Value, 1, 0, 6, RGB(128, 128, 128), 0},
    {"value Silenced", Value, 1, 0, 16, RGB(128, 128, 0), 0},
    {"value In Alarm has no colour", Value, 1, 0, 7, None, FlashingBefore},
    {"value state 0 has no colour", Value, 1, 0, 0, None, FlashingBefore},
    {"other type is coloured as value", 5, 1, 0, 1, RGB(255, 0, 0), 1},
    {"discrete ON-alarm Normal", Discrete, 1, 0, 3, RGB(0, 0, 0), 0},
    {"discrete ON-alarm In Alarm", Discrete, 1, 0, 7, RGB(255, 255, 255), 1},
    {"discrete ON-alarm In Alarm silenced", Discrete, 1, 1, 7, RGB(255, 255, 255), 0},
    {"discrete OFF-alarm Normal", Discrete, 0, 0, 3, RGB(255, 255, 255), 0},
    {"discrete OFF-alarm In Alarm", Discrete, 0, 0, 7, RGB(0, 0, 0), 1},
    {"discrete acknowledged", Discrete, 1, 0, 6, RGB(192, 192, 192), 0},
    {"discrete Silenced", Discrete, 0, 0, 16, RGB(128, 128, 0), 0},
    {"discrete HiHi has no colour", Discrete, 1, 0, 1, None, FlashingBefore},
    {"discrete Lo has no colour", Discrete, 0, 0, 4, None, FlashingBefore},
};

TEST(DynAttrAlarmPoint, EvaluatesEveryStateOfEveryPointType)
{
    for (const StateCase& c : StateCases) {
        SCOPED_TRACE(c.What);
        TAlarmPoint point(1);
        point.SetType(c.Type);
        point.SetAlarmsWhenOn(c.AlarmsWhenOn);
        point.SetSilenced(c.Silenced);
        TDynAttrAlarmPoint attr(AlarmPointKind);
        attr.flashing = FlashingBefore;
        // A colour that no row expects. When a state has none, the pointer must be overwritten
        // with null, so a call that merely leaves its outputs alone would still show (9, 9, 9) and
        // fail.
        TMMIColor before(9, 9, 9);
        TMMIColor* color = &before;
        // Neither 0 nor 1, so the evaluation has to write the result in both cases.
        int changed = -1;
        attr.EvaluateAlarmState(c.State, &point, &color, &changed);
        EXPECT_EQ(changed, c.Colour != None ? 1 : 0);
        EXPECT_EQ(ValueOf(color), c.Colour);
        EXPECT_EQ(attr.flashing, c.Flashing);
    }
}

TEST(DynAttrAlarmPoint, TheColourGivenIsTheAttributesOwn)
{
    TAlarmPoint point(1);
    point.SetType(Discrete);
    point.SetAlarmsWhenOn(1);
    TDynAttrAlarmPoint attr(AlarmPointKind);
    attr.discreteColors[TDynAttrAlarmPoint::OnColor]->SetRGB(1, 2, 3);
    TMMIColor* color = nullptr;
    int changed = 0;
    attr.EvaluateAlarmState(TAlarmPointState::InAlarmState, &point, &color, &changed);
    // The same pointer comes back, not a copy. The attribute's unique_ptr owns it, so a caller
    // must not delete it or use it after the attribute has gone or replaced that colour.
    EXPECT_EQ(color, attr.discreteColors[TDynAttrAlarmPoint::OnColor].get());
    EXPECT_EQ(ValueOf(color), RGB(1, 2, 3));
}

TEST(DynAttrAlarmPoint, WithoutAPointNoColourIsGiven)
{
    TDynAttrAlarmPoint attr(AlarmPointKind);
    // Starts at a real colour, so the null expected below can come from nothing but the call. The
    // state itself, HiHi, would have a colour if there were a point.
    TMMIColor* color = attr.valueColors[0].get();
    int changed = -1;
    attr.EvaluateAlarmState(TAlarmPointState::HiHiState, nullptr, &color, &changed);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(attr.flashing, 0);
}

//
// Copies and comparisons
//

TEST(DynAttrAlarmPoint, EqualityTable)
{
    // Builds a fresh attribute with point id 4 and applies one change to it, so each row differs
    // from the reference in that one respect and a field left out of IsEqual makes exactly its own
    // row fail.
    const auto make = [](const std::function<void(TDynAttrAlarmPoint&)>& change) {
        auto attr = std::make_unique<TDynAttrAlarmPoint>(AlarmPointKind);
        attr->alarmPointId = 4;
        change(*attr);
        return attr;
    };
    const auto reference = make([](TDynAttrAlarmPoint&) {});
    const struct {
        const char* What;
        std::function<void(TDynAttrAlarmPoint&)> Change;
        bool Equal;
    } cases[] = {
        {"same", [](TDynAttrAlarmPoint&) {}, true},
        {"flashing is not compared", [](TDynAttrAlarmPoint& a) { a.flashing = 1; }, true},
        {"point id", [](TDynAttrAlarmPoint& a) { a.alarmPointId = 5; }, false},
        {"first value colour", [](TDynAttrAlarmPoint& a) { a.valueColors[0]->SetRGB(1, 0, 0); },
         false},
        {"Silenced value colour", [](TDynAttrAlarmPoint& a) { a.valueColors[6]->SetRGB(1, 0, 0); },
         false},
        {"discrete OFF colour", [](TDynAttrAlarmPoint& a) { a.discreteColors[1]->SetRGB(1, 0, 0); },
         false},
        {"discrete Silenced colour",
         [](TDynAttrAlarmPoint& a) { a.discreteColors[3]->SetRGB(1, 0, 0); }, false},
        {"missing colour", [](TDynAttrAlarmPoint& a) { a.discreteColors[2].reset(); }, false},
        {"base flags", [](TDynAttrAlarmPoint& a) { a.Disable(); }, false},
        {"base kind", [](TDynAttrAlarmPoint& a) { a.SetKind(1); }, false},
    };
    for (const auto& c : cases) {
        const auto attr = make(c.Change);
        // Compared in both directions, since equality must not depend on the side. This matters
        // most for the missing colour, where the null stands once in the object and once in the
        // argument.
        EXPECT_EQ(attr->IsEqual(*reference), c.Equal) << c.What;
        EXPECT_EQ(reference->IsEqual(*attr), c.Equal) << c.What;
    }
    // An attribute of the base class is unequal even though it can be passed to IsEqual, so the
    // comparison has to check the class before it reads the colours.
    EXPECT_FALSE(reference->IsEqual(TDynamicAttr()));
}

TEST(DynAttrAlarmPoint, CloneAndAssignCopyEverythingButShareNoColour)
{
    TDynAttrAlarmPoint source(AlarmPointKind);
    source.alarmPointId = 9;
    source.Disable();
    source.flashing = 1;
    // Each colour gets its index as one component, (0, 1, 2), (1, 1, 2) and so on, so two colours
    // copied into each other's places would make the copy unequal.
    for (int i = 0; i < TDynAttrAlarmPoint::ValueColorCount; ++i)
        source.valueColors[static_cast<std::size_t>(i)]->SetRGB(i, 1, 2);
    for (int i = 0; i < TDynAttrAlarmPoint::DiscreteColorCount; ++i)
        source.discreteColors[static_cast<std::size_t>(i)]->SetRGB(3, i, 4);

    const std::unique_ptr<TDynAttrAlarmPoint> clone(source.Clone());
    // Built with the constructor used ahead of a stream read, so AssignFrom has to bring an object
    // from that state to a full copy as well.
    TDynAttrAlarmPoint assigned(owl::streamableInit);
    EXPECT_TRUE(assigned.AssignFrom(&source));
    for (const TDynAttrAlarmPoint* copy : {clone.get(), &assigned}) {
        EXPECT_TRUE(copy->IsEqual(source));
        EXPECT_EQ(copy->alarmPointId, 9);
        EXPECT_EQ(copy->IsEnabled(), 0);
        // Equal values behind different pointers: each attribute owns its colours through
        // unique_ptr, and a shared colour would be deleted twice.
        EXPECT_NE(copy->valueColors[0].get(), source.valueColors[0].get());
        EXPECT_NE(copy->discreteColors[3].get(), source.discreteColors[3].get());
    }
    // The clone was equal until now. Changing the source afterwards must not reach it, so the two
    // have to differ.
    source.valueColors[2]->SetRGB(9, 9, 9);
    EXPECT_FALSE(clone->IsEqual(source));

    // A null source is refused with false, and the values assigned earlier stay.
    EXPECT_FALSE(assigned.AssignFrom(nullptr));
    EXPECT_EQ(assigned.alarmPointId, 9);
}

//
// Report
//

class AlarmPointReport : public testing::Test {
  protected:
    AlarmPointReport()
    {
        // The database is a program-wide pointer that the report uses to look up the attribute's
        // point id. The constructor fills Points with ids 4 and 5, so other ids are unknown to
        // these tests.
        SetAlarmPointDataBase(&Points);
        // Keeps the type its constructor gives it, which the report shows as Value.
        auto* level = new TAlarmPoint(4);
        level->SetWideName(L"Tank Level");
        testing_support::AddWithItsId(Points, level);
        auto* pump = new TAlarmPoint(5);
        pump->SetType(Discrete);
        // The name ends in a character outside ASCII, so the report has to carry wide text through
        // unchanged.
        pump->SetWideName(L"Pump \x00C4");
        testing_support::AddWithItsId(Points, pump);
    }
    // The destructor body runs before the member Points is destroyed, so the program-wide pointer
    // never refers to a dead database.
    ~AlarmPointReport() override { SetAlarmPointDataBase(nullptr); }

    TAlarmPointDataBase Points;
};

TEST_F(AlarmPointReport, AValuePointListsItsSevenColours)
{
    TDynAttrAlarmPoint attr(AlarmPointKind);
    attr.alarmPointId = 4;
    // One colour differs from the standard set, which shows that the lines come from this
    // attribute's own colours and in index order: it must appear third.
    attr.valueColors[2]->SetRGB(1, 20, 255);
    EXPECT_EQ(AppendedReport(attr),
              L"<Alarm Point\r\n"
              L"  Tank Level\r\n"
              L"  Setup By                    : Value\r\n"
              L"  Colors                      :\r\n"
              L"            RGB(255, 0, 0)\r\n"
              L"            RGB(255, 255, 0)\r\n"
              L"            RGB(1, 20, 255)\r\n"
              L"            RGB(255, 255, 0)\r\n"
              L"            RGB(255, 0, 0)\r\n"
              L"            RGB(128, 128, 128)\r\n"
              L"            RGB(128, 128, 0)\r\n");
}

TEST_F(AlarmPointReport, ADiscretePointListsItsFourColours)
{
    TDynAttrAlarmPoint attr(AlarmPointKind);
    attr.alarmPointId = 5;
    // A missing colour still gets its line, as RGB(0, 0, 0), so the list keeps four entries and
    // the last one is the Silenced place.
    attr.discreteColors[3].reset();
    EXPECT_EQ(AppendedReport(attr),
              L"<Alarm Point\r\n"
              L"  Pump \x00C4\r\n"
              L"  Setup By                    : Discrete\r\n"
              L"  Colors                      :\r\n"
              L"            RGB(255, 255, 255)\r\n"
              L"            RGB(0, 0, 0)\r\n"
              L"            RGB(192, 192, 192)\r\n"
              L"            RGB(0, 0, 0)\r\n");
}

// A kind out of range has no text; the rest of the report stands.
TEST_F(AlarmPointReport, AKindWithoutATextLeavesOnlyItsName)
{
    TDynAttrAlarmPoint attr(40);
    attr.alarmPointId = 5;
    // The 33 characters are 3 for the opening with its line end, 10 for the name line and 20 of
    // the Setup By line. The opening bracket is followed directly by the line end, because kind 40
    // has no text to put there.
    EXPECT_EQ(AppendedReport(attr).substr(0, 33), L"<\r\n  Pump \x00C4\r\n  Setup By          ");
}

TEST_F(AlarmPointReport, AnUnknownPointReportsNothing)
{
    TDynAttrAlarmPoint attr(AlarmPointKind);
    for (int id : {-1, 6}) {
        attr.alarmPointId = id;
        EXPECT_EQ(AppendedReport(attr), L"<") << id;
    }
    // Id 4 is known to Points, so the bare bracket that follows comes from the missing database
    // and not from an unknown id. The fixture's destructor sets the pointer to null again, which
    // does no harm.
    SetAlarmPointDataBase(nullptr);
    attr.alarmPointId = 4;
    EXPECT_EQ(AppendedReport(attr), L"<");
}

//
// Stream form
//

// The graphic attribute base part of kind 12, enabled, with a plain tag; the
// permission word from "A8.0c" on.
Bytes AlarmPointBasePart(bool permissionWord)
{
    // The reader takes fields by position, so the permission word must be left out for versions
    // that lack it. With one word too many, the point id would be read from the wrong place.
    return Concat({Word32(1), Word32(AlarmPointKind), PlainTag, Word32(1),
                   permissionWord ? Word32(0) : Bytes{}});
}

// Colour n of a record is RGB(n, 2n, 3n): value colours 0..6 are n = 1..7,
// discrete colours 0..3 are n = 11..14.
Bytes Numbered(int n) { return ColorPointer(n, 2 * n, 3 * n); }
// Colour 7, for example, is RGB(7, 14, 21). The largest, n = 14, gives (14, 28, 42), so all
// components fit a byte, and no two numbers give the same colour.
COLORREF NumberedValue(int n) { return RGB(n, 2 * n, 3 * n); }

// The data of a record of the file version's form: the base part, point id
// 21, value colours 0..5, discrete colours 0 and 1, then what the gates let
// in.
Bytes RecordData(bool acknowledged, bool silenced)
{
    // The silenced flag also decides the permission word, because both entered the record at
    // A8.0c.
    Bytes data = Concat({AlarmPointBasePart(silenced), Word32(21)});
    for (int n : {1, 2, 3, 4, 5, 6, 11, 12})
        data = Concat({data, Numbered(n)});
    if (acknowledged)
        data = Concat({data, Numbered(13)});
    // Newer fields go behind older ones, so value colour 6 does not follow value colour 5. A full
    // record holds n = 1 to 6, 11, 12, 13, 7, 14 in that order; writing the two arrays one after
    // the other would break it.
    if (silenced)
        data = Concat({data, Numbered(7), Numbered(14)});
    return data;
}

std::unique_ptr<TDynAttrAlarmPoint> NumberedAttr()
{
    auto attr = std::make_unique<TDynAttrAlarmPoint>(AlarmPointKind);
    // The base part contains the tag, so the attribute needs a plain one to match the PlainTag
    // bytes of the expected record.
    attr->SetTag(new TTag);
    attr->alarmPointId = 21;
    for (int i = 0; i < TDynAttrAlarmPoint::ValueColorCount; ++i)
        attr->valueColors[static_cast<std::size_t>(i)]->SetRGB(i + 1, 2 * (i + 1), 3 * (i + 1));
    for (int i = 0; i < TDynAttrAlarmPoint::DiscreteColorCount; ++i)
        attr->discreteColors[static_cast<std::size_t>(i)]->SetRGB(i + 11, 2 * (i + 11),
                                                                  3 * (i + 11));
    return attr;
}

using AlarmPointStream = CurrentFileVersionFixture;

TEST_F(AlarmPointStream, WritesEveryColourInRecordOrder)
{
    const auto attr = NumberedAttr();
    // Writing the object itself gives the Record form. Where an attribute is read through a
    // pointer, the tests use NewRecord instead.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *attr; })),
              Hex(Concat({Prefix, Record("TDynAttrAlarmPoint", RecordData(true, true))})));
}

struct GateCase {
    const char* Version;
    // Whether the version holds the acknowledged discrete colour, n = 13.
    bool Acknowledged;
    // Whether it holds the permission word and both Silenced colours, n = 7 and 14.
    bool Silenced;
};

TEST_F(AlarmPointStream, OlderFilesGetTheStandardColoursTheyLack)
{
    const COLORREF silver = RGB(192, 192, 192);
    const COLORREF olive = RGB(128, 128, 0);
    // A8.0b and A8.0c stand on either side of the second gate. A4.0i has neither addition and
    // A8.10a has both.
    const GateCase cases[] = {{"A4.0i", false, false},
                              {"A5.0a", true, false},
                              {"A8.0b", true, false},
                              {"A8.0c", true, true},
                              {"A8.10a", true, true}};
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        TDynAttrAlarmPoint attr(owl::streamableInit);
        // Flashing is not part of the record, so a read must reset it; starting at 1 makes that
        // visible.
        attr.flashing = 1;
        EXPECT_EQ(ReadInto(attr,
                           Concat({Prefix,
                                   Record("TDynAttrAlarmPoint",
                                          RecordData(c.Acknowledged, c.Silenced))})),
                  owl::pstream::goodbit);
        EXPECT_EQ(attr.GetKind(), AlarmPointKind);
        EXPECT_EQ(attr.alarmPointId, 21);
        EXPECT_EQ(attr.flashing, 0);
        // Places 0 to 5 come from the file in all versions. Place 6 falls back to the standard
        // olive before A8.0c, so an older file looks like a new attribute there.
        EXPECT_EQ(ValuesOf(attr.valueColors),
                  (std::vector<COLORREF>{NumberedValue(1), NumberedValue(2), NumberedValue(3),
                                         NumberedValue(4), NumberedValue(5), NumberedValue(6),
                                         c.Silenced ? NumberedValue(7) : olive}));
        EXPECT_EQ(ValuesOf(attr.discreteColors),
                  (std::vector<COLORREF>{NumberedValue(11), NumberedValue(12),
                                         c.Acknowledged ? NumberedValue(13) : silver,
                                         c.Silenced ? NumberedValue(14) : olive}));
    }
}

TEST_F(AlarmPointStream, ReadsBackWhatItWrote)
{
    const auto attr = NumberedAttr();
    const Bytes bytes = Written([&](owl::opstream& os) { os << attr.get(); });
    ReadingStream in(bytes);
    TDynAttrAlarmPoint* read = nullptr;
    in.Stream() >> read;
    // Takes ownership before the assertion below can leave the test, so the object is freed either
    // way; a null pointer is fine here.
    const std::unique_ptr<TDynAttrAlarmPoint> owner(read);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(in.Stream().Good());
    EXPECT_TRUE(read->IsEqual(*attr));
}

TEST_F(AlarmPointStream, EveryTruncatedRecordFails)
{
    // The shortest and the longest form. Field gates must follow the file version and not the
    // amount of data left: an A8.10a record that ends before its Silenced colours has to fail
    // rather than take the standard ones.
    for (const GateCase& c : {GateCase{"A4.0i", false, false}, GateCase{"A8.10a", true, true}}) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        ExpectEveryCutFails<TDynAttrAlarmPoint>(Concat(
            {Prefix, NewRecord("TDynAttrAlarmPoint", RecordData(c.Acknowledged, c.Silenced))}));
    }
}

// A record may hold a null colour: its state then gives no colour, and the
// report shows it black.
TEST_F(AlarmPointStream, ANullColourGivesNoColourAndReportsBlack)
{
    // Point id 4 matches the point added below, and a null pointer stands where colour n = 1, the
    // HiHi colour, would be.
    Bytes data = Concat({AlarmPointBasePart(true), Word32(4), NullPointer});
    for (int n : {2, 3, 4, 5, 6, 11, 12, 13, 7, 14})
        data = Concat({data, Numbered(n)});
    TDynAttrAlarmPoint attr(owl::streamableInit);
    ASSERT_EQ(ReadInto(attr, Concat({Prefix, Record("TDynAttrAlarmPoint", data)})),
              owl::pstream::goodbit);
    // The null is kept as read and not replaced by a standard colour; that replacement is for
    // fields the version does not hold.
    EXPECT_EQ(attr.valueColors[0], nullptr);

    TAlarmPointDataBase points;
    SetAlarmPointDataBase(&points);
    auto* point = new TAlarmPoint(4);
    testing_support::AddWithItsId(points, point);
    // Starts at another colour of the attribute, so that the evaluation has to write the null
    // itself.
    TMMIColor* color = attr.valueColors[1].get();
    int changed = -1;
    attr.EvaluateAlarmState(TAlarmPointState::HiHiState, point, &color, &changed);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(changed, 0);
    THugeBufferW report(16, 0);
    attr.AppendReport(report);
    // The leading colon and line end tie the black line to the first place after the Colors
    // heading, and RGB(2, 4, 6), colour n = 2, must follow it.
    EXPECT_NE(TextOf(report).find(L":\r\n            RGB(0, 0, 0)\r\n            RGB(2, 4, 6)\r\n"),
              std::wstring::npos);
    // Must come before the local database is destroyed. The test's one ASSERT stands ahead of the
    // call that installs the database, so no early return can skip this line.
    SetAlarmPointDataBase(nullptr);
}

} // namespace
