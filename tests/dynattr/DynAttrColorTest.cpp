// The colour attribute: colours by discrete value or by range, the deadband
// that raises a range from the second evaluation on, equality, copies, the
// report and the stream record with its version gates.

#include "dynattr/DynAttrColor.h"

#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"
#include "tags/Quelan200Tag.h"

#include "ValueRangesTestBytes.h"
#include "support/BufferText.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;
using namespace value_ranges_test;

namespace {

// Cutoffs 10, 20, 30, 40 in every form, the 64-bit ones 10, 20, 30 and 2^40;
// each range a colour of its own.
std::unique_ptr<TDynAttrColor> RangeColour(float deadband = 0.0F)
{
    // Kind 1 is the one whose report opens with Fill Color. The int cutoffs are set by hand here
    // because nothing has been read from a stream, where they would be taken from the limit texts.
    auto color = std::make_unique<TDynAttrColor>(1);
    const char* const texts[] = {"10", "20", "30", "40"};
    const std::int64_t int64Limits[] = {10, 20, 30, 1LL << 40};
    for (int i = 0; i < 4; ++i) {
        color->limits[i] = 10.0F * static_cast<float>(i + 1);
        color->intLimits[i] = 10 * (i + 1);
        color->limitTexts[i]->Assign(texts[i], 0);
        // Big splits the number into the two 32-bit halves the attribute stores. For 2^40 the low
        // half is 0 and the high half 256, so a comparison that looked at the low half alone would
        // go wrong.
        const TInt64Value limit = Big(int64Limits[i]);
        color->int64LimitLow[i] = limit.Low;
        color->int64LimitHigh[i] = limit.High;
    }
    // The reds run 0, 50, 100, 150, 200. Range 0 is therefore black, just like the untouched on
    // and off colours, and only its address tells it apart from them.
    for (int i = 0; i < 5; ++i)
        color->rangeColors[i]->SetRGB(i * 50, 0, 0);
    color->deadband = deadband;
    return color;
}

// The index of the range colour the result is, -1 for none of them.
int RangeIndex(const TDynAttrColor& color, const TMMIColor* result)
{
    // Compares addresses, not colour values, since several colours may hold the same RGB. A null
    // result matches the first range whose colour is null, so -1 does not stand for a null result
    // as such.
    for (int i = 0; i < 5; ++i)
        if (color.rangeColors[i].get() == result)
            return i;
    return -1;
}

// One evaluation of a value in one form.
using Evaluation = std::function<void(TDynAttrColor&, TMMIColor**, int*)>;

// Wraps one EvaluateFloat call so that a case table can mix the value forms. The value is captured
// by copy because the function runs long after this call has returned.
Evaluation Float(float value)
{
    return [value](TDynAttrColor& c, TMMIColor** r, int* changed) {
        c.EvaluateFloat(value, r, changed);
    };
}

Evaluation Int(int value)
{
    return [value](TDynAttrColor& c, TMMIColor** r, int* changed) {
        c.EvaluateInt(value, r, changed);
    };
}

Evaluation Int64(std::int64_t value)
{
    return [value](TDynAttrColor& c, TMMIColor** r, int* changed) {
        // EvaluateInt64 takes its value by address, so the pair is built inside the lambda and
        // lives until the call is done.
        const TInt64Value big = Big(value);
        c.EvaluateInt64(&big, r, changed);
    };
}

// The range colours a sequence of evaluations gives, each checked for
// changed = 1.
std::vector<int> Ranges(TDynAttrColor& color, const std::vector<Evaluation>& sequence)
{
    // The whole sequence runs on one attribute, so the first evaluation flag passes from each step
    // to the next. The order of the evaluations is thus part of the case.
    std::vector<int> ranges;
    for (const Evaluation& evaluate : sequence) {
        // Both outputs start at values a finished evaluation must overwrite. A call that left them
        // alone would show up as changed = 0 and as range -1 for an attribute that has all its
        // colours.
        TMMIColor* result = nullptr;
        int changed = 0;
        evaluate(color, &result, &changed);
        EXPECT_EQ(changed, 1);
        ranges.push_back(RangeIndex(color, result));
    }
    return ranges;
}

TEST(DynAttrColor, ANewAttributeHasBlackColoursOfItsOwnAndValueRanges)
{
    const TDynAttrColor color(2);
    EXPECT_EQ(color.GetKind(), 2);
    // Value kind 1 is the range mode and 0 the discrete one, so a new attribute works by ranges
    // until told otherwise.
    EXPECT_EQ(color.valueKind.Get(), 1);
    EXPECT_EQ(color.IsA(), 10948);
    EXPECT_STREQ(color.StreamableName(), "TDynAttrColor");
    EXPECT_EQ(color.firstEvaluation, 1);
    // Gathers the on, off and range colours so that each pair is compared once by address. A
    // shared object would let a change to one colour alter another.
    std::vector<const TMMIColor*> colours = {color.onColor.get(), color.offColor.get()};
    for (const auto& range : color.rangeColors)
        colours.push_back(range.get());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        ASSERT_NE(colours[i], nullptr);
        EXPECT_EQ(colours[i]->GetValue(), RGB(0, 0, 0));
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(colours[i], colours[j]);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(color.limitTexts[i]->GetText(), "");
        EXPECT_EQ(color.limitTexts[i]->Capacity(), 16);
    }
    EXPECT_STREQ(color.deadbandText->GetText(), "0");
    EXPECT_EQ(color.deadbandText->Capacity(), 16);
}

TEST(DynAttrColor, ExcludesNoKind)
{
    const TDynAttrColor color(0);
    TIndexBitSet engineKinds(14);
    TIndexBitSet operatorKinds(12);
    // All bits are set beforehand, so the loops below pass only if the two calls clear them; sets
    // that began empty would prove nothing.
    engineKinds.SetAll();
    operatorKinds.SetAll();
    color.GetLinkedEngineKinds(engineKinds);
    color.GetLinkedOperatorKinds(operatorKinds);
    for (int kind = 0; kind < 14; ++kind)
        EXPECT_FALSE(engineKinds.IsSet(kind)) << kind;
    for (int kind = 0; kind < 12; ++kind)
        EXPECT_FALSE(operatorKinds.IsSet(kind)) << kind;
}

//
// Evaluation
//

struct DiscreteCase {
    // One value in one form, and whether it should select the on colour.
    const char* What;
    Evaluation Evaluate;
    bool On;
};

TEST(DynAttrColor, DiscreteModeGivesTheOnColourForANonZeroValue)
{
    const TInt64Value highOnly(1, 0);
    // Minus zero compares equal to zero and so gives the off colour. 2^32 has a low half of 0 and
    // a high half of 1, so it counts as non-zero only when both halves are looked at.
    const DiscreteCase cases[] = {
        {"float 0", Float(0.0F), false},
        {"float -0.5", Float(-0.5F), true},
        {"float -0", Float(-0.0F), false},
        {"int 0", Int(0), false},
        {"int 7", Int(7), true},
        {"64-bit 0", Int64(0), false},
        {"64-bit high half only", Int64(1LL << 32), true},
        {"64-bit -1", Int64(-1), true},
    };
    for (const DiscreteCase& c : cases) {
        // The deadband and the cutoffs are filled in although discrete mode must ignore them. Each
        // case gets a fresh attribute so that no state carries over.
        auto color = RangeColour(2.0F);
        color->valueKind.Set(0);
        TMMIColor* result = nullptr;
        int changed = 0;
        c.Evaluate(*color, &result, &changed);
        EXPECT_EQ(result, c.On ? color->onColor.get() : color->offColor.get()) << c.What;
        EXPECT_EQ(changed, 1) << c.What;
        // A discrete evaluation leaves the flag at 1, so it does not use up the first evaluation
        // that the deadband of the range mode waits for.
        EXPECT_EQ(color->firstEvaluation, 1) << c.What;
    }
}

// Sequence and Ranges run in parallel: entry n of Ranges is the range expected after evaluation n,
// with the state left by the ones before it.
struct RangeCase {
    const char* What;
    float Deadband;
    std::vector<Evaluation> Sequence;
    std::vector<int> Ranges;
};

// Range 0 is the first colour.
TEST(DynAttrColor, ValueRangesAndTheDeadband)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // From the second evaluation on, a value moves up one range once it reaches its upper cutoff
    // less the deadband. With 2, the 9 first gives range 0, then 1 because 9 >= 10 - 2, while 7.9
    // stays in 0. Likewise 18 goes to 2, 17.9 stays in 1 and 38 goes to 4. A deadband of 0 raises
    // nothing: 40 as a third value stays in range 3. The 64-bit form uses 2 for 2.9; rounding up
    // to 3 would raise 17 as well.
    const RangeCase cases[] = {
        {"a cutoff belongs to the range below it",
         0.0F,
         {Float(10.0F), Float(10.5F), Float(40.0F), Float(41.0F), Float(-1e30F)},
         {0, 1, 3, 4, 0}},
        {"no number lands in the top range", 0.0F, {Float(nan)}, {4}},
        {"int cutoffs", 0.0F, {Int(10), Int(11), Int(40), Int(41), Int(-5)}, {0, 1, 3, 4, 0}},
        {"64-bit cutoffs beyond 32 bits",
         0.0F,
         {Int64(30), Int64(31), Int64(1LL << 39), Int64(1LL << 40), Int64((1LL << 40) + 1),
          Int64(-(1LL << 40))},
         {2, 3, 3, 3, 4, 0}},
        {"the deadband waits for the second evaluation",
         2.0F,
         {Float(9.0F), Float(9.0F), Float(7.9F)},
         {0, 1, 0}},
        {"a value at the lowered cutoff is raised",
         2.0F,
         {Float(0.0F), Float(18.0F), Float(17.9F), Float(38.0F)},
         {0, 2, 1, 4}},
        {"the top range stays", 2.0F, {Float(0.0F), Float(45.0F)}, {0, 4}},
        {"no number is not raised", 2.0F, {Float(0.0F), Float(nan)}, {0, 4}},
        {"int 18 takes the third colour from the second evaluation",
         2.0F,
         {Int(18), Int(18), Int(17)},
         {1, 2, 1}},
        {"64-bit deadband without its fraction",
         2.9F,
         {Int64(18), Int64(18), Int64(17), Int64((1LL << 40) - 2)},
         {1, 2, 1, 4}},
        {"forms share the first evaluation", 2.0F, {Int(0), Float(19.0F), Int64(28)}, {0, 2, 3}},
    };
    for (const RangeCase& c : cases) {
        auto color = RangeColour(c.Deadband);
        EXPECT_EQ(Ranges(*color, c.Sequence), c.Ranges) << c.What;
        // One flag serves all three forms, and any range evaluation clears it. That is why, in the
        // last case, an int evaluation lets the float one after it use the deadband: 19 >= 20 - 2
        // gives range 2.
        EXPECT_EQ(color->firstEvaluation, 0) << c.What;
    }
}

TEST(DynAttrColor, EveryEvaluationRecordsItsValue)
{
    // Float and int values are kept in one slot, read back as a double. The 64-bit value has a
    // slot of its own, so after the last call the double still holds the -3 of the int evaluation.
    auto color = RangeColour();
    TMMIColor* result = nullptr;
    int changed = 0;
    color->EvaluateFloat(12.5F, &result, &changed);
    EXPECT_EQ(color->GetLastValue().GetDouble(), 12.5);
    color->EvaluateInt(-3, &result, &changed);
    EXPECT_EQ(color->GetLastValue().GetDouble(), -3.0);
    const TInt64Value big = Big(-(1LL << 35));
    color->EvaluateInt64(&big, &result, &changed);
    EXPECT_EQ(color->GetLastInt64Value(), big);
    EXPECT_EQ(color->GetLastValue().GetDouble(), -3.0);
}

//
// Equality and copies
//

struct EqualityCase {
    // Change is applied to one of two attributes built alike, and Equal tells whether they still
    // count as equal afterwards.
    const char* What;
    std::function<void(TDynAttrColor&)> Change;
    bool Equal;
};

TEST(DynAttrColor, Equality)
{
    // Only the int cutoffs and the first evaluation flag may differ between equal attributes.
    // Texts are compared as written, not by their number: 30.0 differs from 30, and a deadband
    // text of 0.0 from 0.
    const EqualityCase cases[] = {
        {"identical", [](TDynAttrColor&) {}, true},
        {"int cutoff", [](TDynAttrColor& c) { c.intLimits[1] = 99; }, true},
        {"first evaluation", [](TDynAttrColor& c) { c.firstEvaluation = 0; }, true},
        {"kind", [](TDynAttrColor& c) { c.SetKind(2); }, false},
        {"flags", [](TDynAttrColor& c) { c.Disable(); }, false},
        {"value kind", [](TDynAttrColor& c) { c.valueKind.Set(2); }, false},
        {"on colour", [](TDynAttrColor& c) { c.onColor->SetRGB(1, 2, 3); }, false},
        {"off colour", [](TDynAttrColor& c) { c.offColor->SetRGB(1, 2, 3); }, false},
        {"no off colour", [](TDynAttrColor& c) { c.offColor.reset(); }, false},
        {"float cutoff", [](TDynAttrColor& c) { c.limits[3] = 41.0F; }, false},
        {"limit text", [](TDynAttrColor& c) { c.limitTexts[2]->Assign("30.0", 0); }, false},
        {"64-bit low half", [](TDynAttrColor& c) { c.int64LimitLow[0] = 11; }, false},
        {"64-bit high half", [](TDynAttrColor& c) { c.int64LimitHigh[3] = 2; }, false},
        {"range colour", [](TDynAttrColor& c) { c.rangeColors[4]->SetRGB(0, 0, 1); }, false},
        {"deadband", [](TDynAttrColor& c) { c.deadband = 1.0F; }, false},
        {"deadband text", [](TDynAttrColor& c) { c.deadbandText->Assign("0.0", 0); }, false},
    };
    const auto reference = RangeColour();
    for (const EqualityCase& c : cases) {
        auto other = RangeColour();
        c.Change(*other);
        // Asked in both directions, so that the answer does not depend on which side holds the
        // change. This matters most for the missing off colour, where either side may be the one
        // with the null.
        EXPECT_EQ(reference->IsEqual(*other), c.Equal) << c.What;
        EXPECT_EQ(other->IsEqual(*reference), c.Equal) << c.What;
    }
    // An object of another attribute class is unequal even though its kind is the same 1.
    EXPECT_FALSE(reference->IsEqual(TDynAttrGraphic(1)));
}

TEST(DynAttrColor, CloneCopiesEverythingButTheFirstEvaluationIntoColoursOfItsOwn)
{
    auto color = RangeColour(2.0F);
    color->SetKind(2);
    color->valueKind.Set(0);
    color->onColor->SetRGB(255, 0, 0);
    color->deadbandText->Assign("2", 0);
    // 33 contradicts the limit text, which still says 30. A copy that holds 33 has therefore taken
    // the number itself and not worked it out again from the text.
    color->intLimits[2] = 33;
    // Set away from its starting value, so that the 1 found in the copy shows the flag was not
    // carried over. IsEqual ignores this flag and the int cutoffs, hence the separate checks
    // below.
    color->firstEvaluation = 0;
    const std::unique_ptr<TDynAttrColor> copy(color->Clone());
    EXPECT_TRUE(copy->IsEqual(*color));
    EXPECT_EQ(copy->GetKind(), 2);
    EXPECT_EQ(copy->intLimits[2], 33);
    EXPECT_EQ(copy->firstEvaluation, 1);
    // The attributes hold these objects through owning pointers. A shared one would be deleted
    // twice, and a change to the original would show in the copy.
    EXPECT_NE(copy->onColor.get(), color->onColor.get());
    EXPECT_NE(copy->limitTexts[0].get(), color->limitTexts[0].get());
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(copy->rangeColors[i].get(), color->rangeColors[i].get());
}

TEST(DynAttrColor, AssignFromNullChangesNothing)
{
    auto color = RangeColour(2.0F);
    // Built the same way and left alone, it stands for the state before the call.
    const auto reference = RangeColour(2.0F);
    color->AssignFrom(nullptr);
    EXPECT_TRUE(color->IsEqual(*reference));
}

//
// Report
//

// A bound integer tag and its description lines.
void BindTag(TDynAttrColor& color)
{
    auto* tag = dynamic_cast<TQuelan200Tag*>(color.GetTag());
    // A fatal assertion may only stand in a function returning void, and it leaves this helper
    // alone: the calling test carries on.
    ASSERT_NE(tag, nullptr);
    tag->engineId = 3;
    tag->objectId = 17;
    tag->itemType = 1;
    // The engine and tag names come out joined by a colon, as PLANT:Levels in the expected tag
    // lines.
    tag->SetEngineName("PLANT");
    tag->SetName("Levels");
}

// Without a project the tag names no refresh group.
const wchar_t* const TagLines =
    L"PLANT:Levels\r\nTag Type                      : Integer (65537)\r\n";

std::wstring ReportOf(const TDynAttrColor& color)
{
    // The report may grow well past the 256 given here; the over-long limit text alone adds more
    // than a thousand characters.
    THugeBufferW report(256, 0);
    color.AppendReport(report);
    return TextOf(report);
}

TEST(DynAttrColor, ReportOfValueRanges)
{
    auto color = RangeColour(2.5F);
    BindTag(*color);
    // The deadband text and number differ in form on purpose. The report prints the number as
    // 2.500000, whereas a limit is printed from its text, so 40 deg appears unchanged.
    color->deadbandText->Assign("2.50", 0);
    color->limitTexts[3]->Assign("40 deg", 0);
    const std::wstring expected = std::wstring(L"Fill Color:\r\n") + TagLines
        + L"  Setup By                    : Value\r\n"
          L"    Cutoff Values             : \r\n"
          L"                   10\r\n"
          L"                   20\r\n"
          L"                   30\r\n"
          L"                   40 deg\r\n"
          L"\r\n    Cutoff Colors             :\r\n"
          L"                   RGB(0, 0, 0)\r\n"
          L"                   RGB(50, 0, 0)\r\n"
          L"                   RGB(100, 0, 0)\r\n"
          L"                   RGB(150, 0, 0)\r\n"
          L"                   RGB(200, 0, 0)\r\n"
          L"\r\n    Deadband                  :2.500000\r\n";
    EXPECT_EQ(ReportOf(*color), expected);
    // A second report must match the first, and the deadband text must keep its 2.50: reporting
    // may not alter the attribute.
    EXPECT_EQ(ReportOf(*color), expected);
    EXPECT_STREQ(color->deadbandText->GetText(), "2.50");
}

TEST(DynAttrColor, ReportOfDiscreteColoursOfAnUnboundTag)
{
    // Kind 0 gives the Line Color heading. The unbound tag adds no lines, and discrete mode lists
    // its two colours without cutoffs or deadband.
    TDynAttrColor color(0);
    color.valueKind.Set(0);
    color.onColor->SetRGB(255, 128, 1);
    EXPECT_EQ(ReportOf(color),
              L"Line Color:\r\n"
              L"  Setup By                    : Discrete\r\n"
              L"  On Color                    : RGB(255, 128, 1)\r\n"
              L"  Off Color                   : RGB(0, 0, 0)\r\n");
}

// Components beyond a byte, as a damaged file may hold them: the range
// lines print them unsigned, the discrete lines signed.
TEST(DynAttrColor, ReportPrintsRangeComponentsUnsignedAndDiscreteOnesSigned)
{
    auto color = RangeColour();
    color->rangeColors[0]->SetRGB(-1, 256, 7);
    color->onColor->SetRGB(-1, 256, 7);
    // The search text starts with the end of the heading line, so it matches only when the colour
    // is the first in its list. As an unsigned 32-bit number, -1 prints as 4294967295.
    EXPECT_NE(ReportOf(*color).find(L":\r\n                   RGB(4294967295, 256, 7)\r\n"),
              std::wstring::npos);
    color->valueKind.Set(0);
    EXPECT_NE(ReportOf(*color).find(L"  On Color                    : RGB(-1, 256, 7)\r\n"),
              std::wstring::npos);
}

TEST(DynAttrColor, ReportCutsAnOverLongLimitTextToItsLine)
{
    auto color = RangeColour();
    color->limitTexts[0]->Assign(std::string(3000, 'x').c_str(), 0);
    const std::wstring report = ReportOf(*color);
    // The line comes to 19 + 1002 + 2 = 1023 characters. The cut falls on the text and not on the
    // line break, so the next cutoff still starts on a line of its own.
    const std::wstring line = std::wstring(19, L' ') + std::wstring(1002, L'x') + L"\r\n";
    EXPECT_NE(report.find(L": \r\n" + line + L"                   20\r\n"), std::wstring::npos);
}

//
// Stream record
//

// The record of RangeColour(2.5) with deadband text "2.5", on colour red and
// a plain tag, as the current version writes it.
Bytes CurrentRecordData(int valueKind = 1)
{
    const std::array<std::int64_t, 4> int64Limits = {10, 20, 30, 1LL << 40};
    const auto colour = [](int red, int green, int blue) {
        // A colour record holds red, blue, green in that order, then a zero byte; the arguments
        // come as red, green, blue.
        return NewRecord("TMMIColor", Concat({Word32(red), Word32(blue), Word32(green), {0}}));
    };
    // The order is the format: base, value kind, on and off colour, cutoffs, the five range
    // colours, then the deadband part, which is also given the 64-bit cutoffs. The int cutoffs are
    // not passed in; a reader gets them from the texts.
    return Concat({BasePart(1), Word32(static_cast<std::uint32_t>(valueKind)), colour(255, 0, 0),
                   colour(0, 0, 0),
                   CutoffBytes({{10.0F, 20.0F, 30.0F, 40.0F}, {"10", "20", "30", "40"}}),
                   colour(0, 0, 0), colour(50, 0, 0), colour(100, 0, 0), colour(150, 0, 0),
                   colour(200, 0, 0), DeadbandBytes("2.5", 2.5F, &int64Limits)});
}

std::unique_ptr<TDynAttrColor> WrittenColour()
{
    // Must agree field by field with CurrentRecordData. A change to one needs the same change to
    // the other, or the byte comparison fails.
    auto color = RangeColour(2.5F);
    // Replaces the tag a new attribute brings along by a plain one, which is what the base part of
    // the expected record holds.
    color->SetTag(new TTag);
    color->onColor->SetRGB(255, 0, 0);
    color->deadbandText->Assign("2.5", 0);
    return color;
}

// Reads an attribute from the bytes of its record alone, with the stream prefix and record header
// added here. The layout depends on the file version, so a test sets that before it calls Read.
class DynAttrColorStream : public FileVersionFixture {
  protected:
    std::unique_ptr<TDynAttrColor> Read(const Bytes& data)
    {
        ReadingStream stream(Concat({Prefix, NewRecord("TDynAttrColor", data)}));
        // Starts as null so that a read that builds nothing gives an empty pointer. A built
        // attribute passes to the caller, who then owns it.
        TDynAttrColor* color = nullptr;
        stream.Stream() >> color;
        EXPECT_TRUE(stream.Stream().Good());
        return std::unique_ptr<TDynAttrColor>(color);
    }
};

TEST_F(DynAttrColorStream, GoldenBytesOfTheCurrentVersion)
{
    SetFileVersion("A9.2a");
    const auto color = WrittenColour();
    const Bytes whole = Concat({Prefix, NewRecord("TDynAttrColor", CurrentRecordData())});
    // Compared as hex text, so that a failure shows the differing bytes in readable form.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << color.get(); })), Hex(whole));

    const std::unique_ptr<TDynAttrColor> read = Read(CurrentRecordData());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*color));
    // Neither the flag nor the int cutoffs take part in IsEqual, so both are checked here. The
    // flag starts again at 1, and the cutoffs 10 to 40 are worked out from the limit texts.
    EXPECT_EQ(read->firstEvaluation, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read->intLimits[i], 10 * (i + 1)) << i;
}

TEST_F(DynAttrColorStream, FilesBeforeTheSixtyFourBitCutoffsKeepThemZero)
{
    SetFileVersion("A8.5o");
    const Bytes data =
        Concat({BasePart(0), Word32(1), NullPointer, NullPointer,
                CutoffBytes({{1.0F, 2.0F, 3.0F, 4.0F}, {"1", "2", "3", "4"}}, true), NullPointer,
                NullPointer, NullPointer, NullPointer,
                NewRecord("TMMIColor", Concat({Word32(9), Word32(0), Word32(0), {0}})),
                DeadbandBytes("0", 0.0F, nullptr)});
    const std::unique_ptr<TDynAttrColor> color = Read(data);
    ASSERT_NE(color, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(color->int64LimitLow[i], 0u);
        EXPECT_EQ(color->int64LimitHigh[i], 0u);
        EXPECT_EQ(color->intLimits[i], i + 1);
    }
    // With all four 64-bit cutoffs at 0, the value 1 lies above each of them and lands in the top
    // range, the only one given a colour here.
    const TInt64Value one(0, 1);
    TMMIColor* result = nullptr;
    int changed = 0;
    color->EvaluateInt64(&one, &result, &changed);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result, color->rangeColors[4].get());
    EXPECT_EQ(result->Red(), 9);
    // Colours the file left out stay out, and the range of one is null.
    EXPECT_EQ(color->onColor, nullptr);
    // The int cutoffs did come from the texts, so 0 lies below the first one, 1, and selects range
    // 0. The variable still held the top colour, so the null was written by this call.
    color->EvaluateInt(0, &result, &changed);
    EXPECT_EQ(result, nullptr);
}

struct LimitTextCase {
    const char* Text;
    int IntLimit;
};

TEST_F(DynAttrColorStream, IntCutoffsComeFromTheLeadingIntegerOfTheirTexts)
{
    SetFileVersion("A9.2a");
    // Parsing skips leading blanks, takes a sign and stops at the first character that is no
    // digit, so -7.9 gives -7. Text without a number gives 0, and a number too large for an int is
    // held at 2147483647.
    const LimitTextCase cases[] = {{"12abc", 12}, {"", 0},    {"  -7.9", -7},
                                   {"+5", 5},     {"abc", 0}, {"99999999999", 2147483647}};
    for (const LimitTextCase& c : cases) {
        const std::array<std::int64_t, 4> zeros = {};
        // The float cutoffs are all 0, so the int cutoffs can only have come from the texts. The
        // last text is checked too, to show that each text feeds its own cutoff.
        const Bytes data = Concat({BasePart(1), Word32(1), NullPointer, NullPointer,
                                   CutoffBytes({{0.0F, 0.0F, 0.0F, 0.0F}, {c.Text, "1", "2", "3"}}),
                                   NullPointer, NullPointer, NullPointer, NullPointer, NullPointer,
                                   DeadbandBytes("0", 0.0F, &zeros)});
        const std::unique_ptr<TDynAttrColor> color = Read(data);
        ASSERT_NE(color, nullptr) << c.Text;
        EXPECT_EQ(color->intLimits[0], c.IntLimit) << c.Text;
        EXPECT_EQ(color->intLimits[3], 3) << c.Text;
    }
}

struct ChartCase {
    const char* Version;
    int ValueKind;
    int ItemType;
    bool Noted;
};

// Written with a bound tag and read back as a file of the version.
TEST_F(DynAttrColorStream, OldDiscreteChartsAreNotedAsInvalidFieldTypes)
{
    // A tag is noted only if the file is older than A9.2a, the value kind is 0 and the item type
    // is 36. The second, third and fourth cases each break just one of these conditions.
    const ChartCase cases[] = {
        {"A9.1z", 0, 36, true},  {"A9.2a", 0, 36, false}, {"A9.1z", 1, 36, false},
        {"A9.1z", 0, 35, false}, {"A8.6b", 0, 36, true},
    };
    for (const ChartCase& c : cases) {
        SetFileVersion("A9.2a");
        TDynAttrColor color(1);
        color.valueKind.Set(c.ValueKind);
        auto* tag = dynamic_cast<TQuelan200Tag*>(color.GetTag());
        tag->itemType = c.ItemType;
        tag->SetName("Trend 4");
        const Bytes bytes = Written([&](owl::opstream& os) { os << &color; });
        // The version changes between writing and reading, so each case reads bytes written in the
        // current layout and only the version check of the reader differs.
        SetFileVersion(c.Version);
        // The noted names are kept outside the attribute. Without this, a name noted by an earlier
        // case would still be counted in the next, which uses the same tag name.
        ClearInvalidFieldTypeTags();
        ReadingStream stream(bytes);
        TDynAttrColor* read = nullptr;
        stream.Stream() >> read;
        const std::unique_ptr<TDynAttrColor> owner(read);
        ASSERT_NE(read, nullptr) << c.Version;
        EXPECT_EQ(InvalidFieldTypeTags().count("Trend 4") == 1, c.Noted)
            << c.Version << " " << c.ValueKind << " " << c.ItemType;
    }
    ClearInvalidFieldTypeTags();
}

TEST_F(DynAttrColorStream, ATruncatedRecordFailsAndBuildsNothing)
{
    SetFileVersion("A9.2a");
    ExpectEveryCutFails<TDynAttrColor>(
        Concat({Prefix, NewRecord("TDynAttrColor", CurrentRecordData())}));
}

// Whatever a damaged record reads as, the attribute reports, copies and
// evaluates to its own colours.
TEST_F(DynAttrColorStream, DamagedRecordsReadAsUsableAttributesOrNone)
{
    SetFileVersion("A9.2a");
    // Value kind 0 is used because flipping its lowest bit turns it into 1, so the damaged records
    // reach the range mode as well as the discrete one.
    const Bytes whole = Concat({Prefix, NewRecord("TDynAttrColor", CurrentRecordData(0))});
    ForEachFlippedRead<TDynAttrColor>(whole, {0x01, 0x80}, [](TDynAttrColor& color, std::size_t) {
        ReportOf(color);
        const std::unique_ptr<TDynAttrColor> copy(color.Clone());
        EXPECT_TRUE(copy->IsEqual(color));
        // Against the undamaged cutoffs, these values lie below the first, between the first two
        // and above the last.
        for (const float value : {-100.0F, 15.0F, 1e9F}) {
            TMMIColor* result = nullptr;
            int changed = 0;
            color.EvaluateFloat(value, &result, &changed);
            // A colour lost to the damage is null, and a null result then matches it. The check
            // rules out only a pointer that belongs to none of the attribute's colours.
            const bool own = result == color.onColor.get() || result == color.offColor.get()
                || RangeIndex(color, result) >= 0;
            EXPECT_TRUE(own);
        }
    });
    ClearInvalidFieldTypeTags();
}

} // namespace
