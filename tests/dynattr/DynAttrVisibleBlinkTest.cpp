// The visibility attribute: states by discrete value or by range, the
// deadband that suppresses small changes, equality, copies, the report with
// its own state names and the stream record with its version gates.

#include "dynattr/DynAttrVisibleBlink.h"

#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"
#include "tags/Quelan200Tag.h"

#include "ValueRangesTestBytes.h"
#include "support/BufferText.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;
using namespace value_ranges_test;

namespace {

// Cutoffs 0, 10, 20, 30 in every form; the ranges Invisible, Visible, Slow,
// Medium and Fast Blink.
std::unique_ptr<TDynAttrVisibleBlink> RangeVisibility(float deadband = 0.0F)
{
    auto visibility = std::make_unique<TDynAttrVisibleBlink>();
    // All forms hold the same cutoffs, so one value falls into the same range whether it is
    // evaluated as float, int or 64-bit value.
    for (int i = 0; i < 4; ++i) {
        visibility->limits[i] = 10.0F * static_cast<float>(i);
        visibility->intLimits[i] = 10 * i;
        // Only the low half is set. The high half stays 0 from construction, which is right for
        // cutoffs up to 30.
        visibility->int64LimitLow[i] = static_cast<std::uint32_t>(10 * i);
        visibility->limitTexts[i]->Assign(std::to_string(10 * i).c_str(), 0);
    }
    // Four cutoffs bound five ranges, and a cutoff belongs to the range below it: up to 0
    // Invisible, above 0 to 10 Visible, to 20 Slow Blink, to 30 Medium Blink, beyond that Fast
    // Blink. So 30 gives Medium Blink and 31 Fast Blink.
    const int states[] = {vsInvisible, vsVisible, vsSlowBlink, vsMediumBlink, vsFastBlink};
    for (int i = 0; i < 5; ++i)
        visibility->rangeStates[i] = states[i];
    // Sets the number only; the deadband's text keeps its default "0". Tests that compare against
    // a stored record have to set the text as well.
    visibility->deadband = deadband;
    return visibility;
}

// One evaluation of a value in one form.
using BlinkEvaluation = std::function<void(TDynAttrVisibleBlink&, int*, int*)>;

// Wraps one call with its value, so that a sequence can mix floats, ints and 64-bit values in a
// single list. The value is captured by copy, as the function runs long after this one has
// returned.
BlinkEvaluation BlinkFloat(float value)
{
    return [value](TDynAttrVisibleBlink& v, int* state, int* changed) {
        v.EvaluateFloat(value, state, changed);
    };
}

BlinkEvaluation BlinkInt(int value)
{
    return [value](TDynAttrVisibleBlink& v, int* state, int* changed) {
        v.EvaluateInt(value, state, changed);
    };
}

BlinkEvaluation BlinkInt64(std::int64_t value)
{
    return [value](TDynAttrVisibleBlink& v, int* state, int* changed) {
        // EvaluateInt64 takes its value by address, so it needs a local that lives through the
        // call.
        const TInt64Value big = Big(value);
        v.EvaluateInt64(&big, state, changed);
    };
}

// What an evaluation wrote: the state (Untouched when none) and changed.
constexpr int Untouched = 99;
// The defaulted comparison lets whole vectors of outcomes be compared in one expectation.
struct Outcome {
    int State;
    int Changed;
    bool operator==(const Outcome&) const = default;
};

// Lets a failed comparison print pairs such as {2, 1} in place of raw bytes. It has to stay in the
// namespace of Outcome to be found.
std::ostream& operator<<(std::ostream& os, const Outcome& outcome)
{
    return os << "{" << outcome.State << ", " << outcome.Changed << "}";
}

// Runs all evaluations on the same attribute, in order, so the value recorded by one step decides
// whether the next one passes the deadband.
std::vector<Outcome> Outcomes(TDynAttrVisibleBlink& visibility,
                              const std::vector<BlinkEvaluation>& sequence)
{
    std::vector<Outcome> outcomes;
    for (const BlinkEvaluation& evaluate : sequence) {
        // Both fields start at values that no evaluation is expected to write. A state that was
        // left alone shows as Untouched, and -1 would reveal that the changed flag was not written
        // at all.
        Outcome outcome{Untouched, -1};
        evaluate(visibility, &outcome.State, &outcome.Changed);
        outcomes.push_back(outcome);
    }
    return outcomes;
}

TEST(DynAttrVisibleBlink, ANewAttributeShowsEveryRangeAndTheOnValue)
{
    const TDynAttrVisibleBlink visibility;
    EXPECT_EQ(visibility.GetKind(), 3);
    // Kind 1 selects by range; the tests set 0 for the discrete kind, where the on and off states
    // apply.
    EXPECT_EQ(visibility.valueKind.Get(), 1);
    EXPECT_EQ(visibility.onState.Get(), vsVisible);
    EXPECT_EQ(visibility.offState.Get(), vsInvisible);
    for (const TVisibilityState& state : visibility.rangeStates)
        EXPECT_EQ(state.Get(), vsVisible);
    EXPECT_EQ(visibility.IsA(), 10949);
    EXPECT_STREQ(visibility.StreamableName(), "TDynAttrVisibleBlink");
    // The deadband starts with the text "0", while the cutoffs start with empty texts.
    EXPECT_STREQ(visibility.deadbandText->GetText(), "0");
    EXPECT_STREQ(visibility.limitTexts[0]->GetText(), "");

    TIndexBitSet engineKinds(14);
    // All bits are set beforehand, so the check below proves that the call clears them; a set that
    // began empty would pass without the call doing anything.
    engineKinds.SetAll();
    visibility.GetLinkedEngineKinds(engineKinds);
    for (int kind = 0; kind < 14; ++kind)
        EXPECT_FALSE(engineKinds.IsSet(kind)) << kind;
}

// This constructor prepares an object for a read: kind and states are none and the deadband has no
// text object yet, unlike after the default constructor. Code that uses the text must wait until a
// record has filled it in.
TEST(DynAttrVisibleBlink, TheStreamingConstructorLeavesEveryStateNone)
{
    const TDynAttrVisibleBlink visibility{owl::streamableInit};
    EXPECT_EQ(visibility.valueKind.Get(), -1);
    EXPECT_EQ(visibility.onState.Get(), vsNone);
    EXPECT_EQ(visibility.offState.Get(), vsNone);
    for (const TVisibilityState& state : visibility.rangeStates)
        EXPECT_EQ(state.Get(), vsNone);
    EXPECT_EQ(visibility.deadbandText, nullptr);
}

// One row of the table: the steps run on one new attribute, with exactly one expected outcome for
// each step.
struct SequenceCase {
    const char* What;
    // The discrete kind looks only at zero or not zero and does not apply the deadband: with a
    // deadband of 5, the step from 0.0 to 0.5 still passes.
    bool Discrete;
    // A change equal to the deadband passes, a smaller one does not. Starting from 0 with a
    // deadband of 5, the value -4 is suppressed and -5 gets through.
    float Deadband;
    // Differences count from the last value that passed, not the last one seen. After 12, the
    // value 16 is suppressed; 6 is then measured against 12, passes with a difference of 6 and
    // becomes the new base. From there 10.9 is too close and 11 is just far enough.
    std::vector<BlinkEvaluation> Sequence;
    // A changed flag of 1 means that the value passed, not that the state is a new one: 12 and
    // then 18 both give Slow Blink with 1. A suppressed value writes 0 and leaves the state alone.
    std::vector<Outcome> Outcomes;
};

TEST(DynAttrVisibleBlink, StatesAndTheDeadband)
{
    // The large 64-bit values need both halves. 1LL << 32 has a low half of zero and must still
    // show; 11 - (1LL << 33) has the same low half as 11 and must still pass the deadband. For
    // 64-bit values the deadband 5.9 counts as 5, so the step from 6 to 11 passes and the one from
    // 11 to 15 does not. Ints and floats share one last value: after int 12, float 15 is
    // suppressed and int 17 passes.
    const SequenceCase cases[] = {
        {"discrete: zero hides, anything else shows",
         true,
         5.0F,
         {BlinkFloat(0.0F), BlinkFloat(0.5F), BlinkInt(0), BlinkInt(-3), BlinkInt64(0),
          BlinkInt64(1LL << 32)},
         {{vsInvisible, 1},
          {vsVisible, 1},
          {vsInvisible, 1},
          {vsVisible, 1},
          {vsInvisible, 1},
          {vsVisible, 1}}},
        {"ranges of floats",
         false,
         0.0F,
         {BlinkFloat(-1.0F), BlinkFloat(5.0F), BlinkFloat(30.0F), BlinkFloat(31.0F),
          BlinkFloat(5.0F)},
         {{vsInvisible, 1}, {vsVisible, 1}, {vsMediumBlink, 1}, {vsFastBlink, 1}, {vsVisible, 1}}},
        {"ranges of ints",
         false,
         0.0F,
         {BlinkInt(0), BlinkInt(1), BlinkInt(20), BlinkInt(21)},
         {{vsInvisible, 1}, {vsVisible, 1}, {vsSlowBlink, 1}, {vsMediumBlink, 1}}},
        {"ranges of 64-bit values",
         false,
         0.0F,
         {BlinkInt64(-(1LL << 40)), BlinkInt64(10), BlinkInt64(11), BlinkInt64(1LL << 33)},
         {{vsInvisible, 1}, {vsVisible, 1}, {vsSlowBlink, 1}, {vsFastBlink, 1}}},
        {"a small change is suppressed",
         false,
         5.0F,
         {BlinkFloat(12.0F), BlinkFloat(14.0F), BlinkFloat(18.0F)},
         {{vsSlowBlink, 1}, {Untouched, 0}, {vsSlowBlink, 1}}},
        {"values start from 0",
         false,
         5.0F,
         {BlinkInt(3), BlinkFloat(-4.0F), BlinkFloat(-5.0F)},
         {{Untouched, 0}, {Untouched, 0}, {vsInvisible, 1}}},
        {"measured from the value applied last",
         false,
         5.0F,
         {BlinkFloat(12.0F), BlinkFloat(16.0F), BlinkFloat(6.0F), BlinkFloat(10.9F),
          BlinkFloat(11.0F)},
         {{vsSlowBlink, 1}, {Untouched, 0}, {vsVisible, 1}, {Untouched, 0}, {vsSlowBlink, 1}}},
        {"ints and floats share the last value",
         false,
         5.0F,
         {BlinkInt(12), BlinkFloat(15.0F), BlinkInt(17)},
         {{vsSlowBlink, 1}, {Untouched, 0}, {vsSlowBlink, 1}}},
        {"64-bit values pass by the full difference",
         false,
         5.0F,
         {BlinkInt64(100), BlinkInt64(110), BlinkInt64(104), BlinkInt64(102)},
         {{vsFastBlink, 1}, {vsFastBlink, 1}, {vsFastBlink, 1}, {Untouched, 0}}},
        {"64-bit values start from 0; the deadband without its fraction",
         false,
         5.9F,
         {BlinkInt64(3), BlinkInt64(6), BlinkInt64(11), BlinkInt64(15),
          BlinkInt64(11LL - (1LL << 33))},
         {{Untouched, 0}, {vsVisible, 1}, {vsSlowBlink, 1}, {Untouched, 0}, {vsInvisible, 1}}},
    };
    for (const SequenceCase& c : cases) {
        // A new attribute for each row, because a last value left over from the row before would
        // shift the differences.
        auto visibility = RangeVisibility(c.Deadband);
        // RangeVisibility builds the kind that goes by ranges, so the discrete row switches it
        // here.
        if (c.Discrete)
            visibility->valueKind.Set(0);
        EXPECT_EQ(Outcomes(*visibility, c.Sequence), c.Outcomes) << c.What;
    }
}

TEST(DynAttrVisibleBlink, OnlyAnAppliedValueIsRecorded)
{
    auto visibility = RangeVisibility(5.0F);
    int state = 0;
    int changed = 0;
    visibility->EvaluateFloat(12.0F, &state, &changed);
    // 14 is only 2 away from 12, below the deadband of 5, so 12 has to remain the recorded value.
    visibility->EvaluateFloat(14.0F, &state, &changed);
    EXPECT_EQ(visibility->GetLastValue().GetDouble(), 12.0);
    const TInt64Value big = Big(1LL << 36);
    // 64-bit values are recorded in a place of their own: this one passes and is stored there,
    // while the last int or float value stays 12.
    visibility->EvaluateInt64(&big, &state, &changed);
    EXPECT_EQ(visibility->GetLastInt64Value(), big);
    EXPECT_EQ(visibility->GetLastValue().GetDouble(), 12.0);
}

// After the reset before run time every int or float value passes.
TEST(DynAttrVisibleBlink, TheResetLetsTheFirstValuePass)
{
    auto visibility = RangeVisibility(5.0F);
    // The cast is used unchecked: the attribute built by RangeVisibility has to hold a
    // TQuelan200Tag.
    auto* tag = dynamic_cast<TQuelan200Tag*>(visibility->GetTag());
    tag->engineId = 1;
    tag->objectId = 2;
    tag->itemType = 1;
    tag->SetName("Level");
    int state = Untouched;
    int changed = 0;
    visibility->EvaluateFloat(12.0F, &state, &changed);
    visibility->ResetLastValue();
    // Puts the marker back, so that the Slow Blink from the first evaluation cannot be taken for
    // the result of the second.
    state = Untouched;
    // 13 is only 1 away from 12 and would be suppressed without the reset.
    visibility->EvaluateFloat(13.0F, &state, &changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(state, vsSlowBlink);
}

//
// Equality and copies
//

struct BlinkEqualityCase {
    const char* What;
    // Applied to one attribute of an otherwise equal pair.
    std::function<void(TDynAttrVisibleBlink&)> Change;
    bool Equal;
};

TEST(DynAttrVisibleBlink, Equality)
{
    // The int cutoffs are the one field listed here that IsEqual leaves out. Texts are compared as
    // texts, so a deadband of "00" differs from "0" although the number is the same, and a missing
    // limit text differs from one that is there.
    const BlinkEqualityCase cases[] = {
        {"identical", [](TDynAttrVisibleBlink&) {}, true},
        {"int cutoff", [](TDynAttrVisibleBlink& v) { v.intLimits[0] = 7; }, true},
        {"flags", [](TDynAttrVisibleBlink& v) { v.Disable(); }, false},
        {"value kind", [](TDynAttrVisibleBlink& v) { v.valueKind.Set(0); }, false},
        {"on state", [](TDynAttrVisibleBlink& v) { v.onState = vsFastBlink; }, false},
        {"off state", [](TDynAttrVisibleBlink& v) { v.offState = vsVisible; }, false},
        {"range state", [](TDynAttrVisibleBlink& v) { v.rangeStates[2] = vsNone; }, false},
        {"float cutoff", [](TDynAttrVisibleBlink& v) { v.limits[1] = 11.0F; }, false},
        {"limit text", [](TDynAttrVisibleBlink& v) { v.limitTexts[1]->Assign("ten", 0); }, false},
        {"no limit text", [](TDynAttrVisibleBlink& v) { v.limitTexts[1].reset(); }, false},
        {"64-bit low half", [](TDynAttrVisibleBlink& v) { v.int64LimitLow[2] = 1; }, false},
        {"64-bit high half", [](TDynAttrVisibleBlink& v) { v.int64LimitHigh[2] = 1; }, false},
        {"deadband", [](TDynAttrVisibleBlink& v) { v.deadband = 0.5F; }, false},
        {"deadband text", [](TDynAttrVisibleBlink& v) { v.deadbandText->Assign("00", 0); }, false},
    };
    const auto reference = RangeVisibility();
    for (const BlinkEqualityCase& c : cases) {
        auto other = RangeVisibility();
        c.Change(*other);
        // Asked in both directions, so the row without a limit text meets the null pointer once on
        // each side of the comparison.
        EXPECT_EQ(reference->IsEqual(*other), c.Equal) << c.What;
        EXPECT_EQ(other->IsEqual(*reference), c.Equal) << c.What;
    }
}

TEST(DynAttrVisibleBlink, CloneCopiesEverythingTheIntCutoffsIncluded)
{
    auto visibility = RangeVisibility(2.0F);
    visibility->valueKind.Set(0);
    visibility->onState = vsMediumBlink;
    visibility->offState = vsSlowBlink;
    // 31 departs from the float cutoff 30, so a clone that worked out the int cutoffs from the
    // floats would be caught.
    visibility->intLimits[3] = 31;
    // A limit text may be absent; the clone has to keep it null and must not dereference it.
    visibility->limitTexts[3].reset();
    const std::unique_ptr<TDynAttrVisibleBlink> copy(visibility->Clone());
    EXPECT_TRUE(copy->IsEqual(*visibility));
    // Needs its own check because IsEqual does not look at the int cutoffs.
    EXPECT_EQ(copy->intLimits[3], 31);
    EXPECT_EQ(copy->limitTexts[3], nullptr);
    // Each attribute owns its text, so the clone needs a separate object.
    EXPECT_NE(copy->deadbandText.get(), visibility->deadbandText.get());

    // The target is filled in first, so this shows that assigning from null leaves existing
    // settings alone and does not reset them.
    auto target = RangeVisibility();
    target->AssignFrom(nullptr);
    EXPECT_TRUE(target->IsEqual(*RangeVisibility()));
}

//
// Report
//

std::wstring ReportOf(const TDynAttrVisibleBlink& visibility)
{
    THugeBufferW report(256, 0);
    visibility.AppendReport(report);
    return TextOf(report);
}

TEST(DynAttrVisibleBlink, ReportNamesTheStatesInItsOwnWords)
{
    // Takes plain ints to try values outside the states as well: -1, 5 and 7 must each give
    // "Undefined" and not reach past the names.
    const struct {
        int State;
        const char* Name;
    } cases[] = {{0, "Invisible"},  {1, "Visible"},   {2, "Slow Blink"}, {3, "Medium Blink"},
                 {4, "Fast Blink"}, {5, "Undefined"}, {-1, "Undefined"}, {7, "Undefined"}};
    for (const auto& c : cases)
        EXPECT_STREQ(VisibilityReportName(c.State), c.Name) << c.State;
}

// The states' lines follow a line that ends in a blank after CR LF.
const wchar_t* const RangeStateLines = L"Cutoff States                 :\r\n "
                                       L"                   Invisible\r\n"
                                       L"                   Visible\r\n"
                                       L"                   Slow Blink\r\n"
                                       L"                   Medium Blink\r\n"
                                       L"                   Fast Blink\r\n";

TEST(DynAttrVisibleBlink, ReportListsTheFloatCutoffsWithSixDecimals)
{
    auto visibility = RangeVisibility(5.0F);
    // Only the float is changed; the limit text stays "30". The expected -2.500000 thus shows that
    // the report prints the numbers, not the texts, and in array order even when they do not rise.
    visibility->limits[3] = -2.5F;
    visibility->deadbandText->Assign("5", 0);
    const std::wstring expected = std::wstring(L"Visibility/Blink:\r\n"
                                               L"Setup By                      : Value\r\n"
                                               L"Cutoff Values                 :\r\n"
                                               L"                   0.000000\r\n"
                                               L"                   10.000000\r\n"
                                               L"                   20.000000\r\n"
                                               L"                   -2.500000\r\n")
        + RangeStateLines + L"\r\nDeadband                      : 5.000000\r\n";
    EXPECT_EQ(ReportOf(*visibility), expected);
    // Run a second time to show that reporting leaves nothing behind: the output is the same, and
    // the deadband's text is still "5", not "5.000000".
    EXPECT_EQ(ReportOf(*visibility), expected);
    EXPECT_STREQ(visibility->deadbandText->GetText(), "5");
}

TEST(DynAttrVisibleBlink, ReportOfASixtyFourBitTagListsTheSixtyFourBitCutoffs)
{
    // Both item types make the report take the 64-bit cutoffs in place of the floats, which still
    // hold 0 to 30 here.
    for (const int itemType : {44, 45}) {
        auto visibility = RangeVisibility();
        dynamic_cast<TQuelan200Tag*>(visibility->GetTag())->itemType = itemType;
        const TInt64Value negative = Big(-5);
        // Both halves are needed for a negative cutoff: -5 has the low half 0xFFFFFFFB and the
        // high half 0xFFFFFFFF.
        visibility->int64LimitLow[0] = negative.Low;
        visibility->int64LimitHigh[0] = negative.High;
        // Together with the low half 30 this makes 4294967296 + 30 = 4294967326, a value that the
        // low half alone could not give. The deadband is still printed as a float.
        visibility->int64LimitHigh[3] = 1;
        const std::wstring expected = std::wstring(L"Visibility/Blink:\r\n"
                                                   L"Setup By                      : Value\r\n"
                                                   L"Cutoff Values                 :\r\n"
                                                   L"                   -5\r\n"
                                                   L"                   10\r\n"
                                                   L"                   20\r\n"
                                                   L"                   4294967326\r\n")
            + RangeStateLines + L"\r\nDeadband                      : 0.000000\r\n";
        EXPECT_EQ(ReportOf(*visibility), expected) << itemType;
    }
}

// The discrete kind lists only the on and off states; cutoffs, range states and deadband are left
// out. The state none is printed as "Undefined".
TEST(DynAttrVisibleBlink, ReportOfDiscreteStates)
{
    TDynAttrVisibleBlink visibility;
    visibility.valueKind.Set(0);
    visibility.onState = vsMediumBlink;
    visibility.offState = vsNone;
    EXPECT_EQ(ReportOf(visibility),
              L"Visibility/Blink:\r\n"
              L"Setup By                      : Discrete\r\n"
              L"On                            : Medium Blink\r\n"
              L"Off                           : Undefined\r\n");
}

//
// Stream record
//

Bytes States(std::initializer_list<std::uint32_t> states)
{
    Bytes bytes;
    // Each state takes up one 32-bit word, in the order given.
    for (const std::uint32_t state : states)
        bytes = Concat({bytes, Word32(state)});
    return bytes;
}

// The same numbers and texts as in RangeVisibility, so that an attribute built there and one read
// from the record can be equal.
const Cutoffs WrittenCutoffs = {{0.0F, 10.0F, 20.0F, 30.0F}, {"0", "10", "20", "30"}};

// RangeVisibility(5) with deadband text "5", a plain tag and 64-bit cutoffs
// 0, 10, 20 and -1.
Bytes BlinkRecordData(std::uint32_t valueKind = 1, std::uint32_t topState = vsFastBlink)
{
    // The last cutoff is -1, not 30, so that a high half other than 0 is in the record too.
    const std::array<std::int64_t, 4> int64Limits = {0, 10, 20, -1};
    // The order is that of the stream: base part with kind 3, value kind, on and off state,
    // cutoffs, the five range states, then the deadband with the 64-bit cutoffs. The value kind
    // and the top state are raw words, so a test can store numbers that no enumeration has.
    return Concat({BasePart(3), Word32(valueKind), States({1, 0}), CutoffBytes(WrittenCutoffs),
                   States({0, 1, 2, 3, topState}), DeadbandBytes("5", 5.0F, &int64Limits)});
}

class DynAttrVisibleBlinkStream : public FileVersionFixture {
  protected:
    // Reads one attribute from the given data, wrapped in prefix and class name. The reader goes
    // by the current file version, so the test has to set it before the call. The caller owns the
    // result and should check it for null.
    std::unique_ptr<TDynAttrVisibleBlink> Read(const Bytes& data)
    {
        ReadingStream stream(Concat({Prefix, NewRecord("TDynAttrVisibleBlink", data)}));
        TDynAttrVisibleBlink* visibility = nullptr;
        stream.Stream() >> visibility;
        // Only notes the failure and goes on, so the tests still assert the pointer before using
        // it.
        EXPECT_TRUE(stream.Stream().Good());
        return std::unique_ptr<TDynAttrVisibleBlink>(visibility);
    }
};

TEST_F(DynAttrVisibleBlinkStream, GoldenBytesOfTheCurrentVersion)
{
    SetFileVersion("A9.2a");
    auto visibility = RangeVisibility(5.0F);
    // The stored record holds a plain tag, so the attribute gets one here; otherwise the bytes
    // would differ.
    visibility->SetTag(new TTag);
    visibility->deadbandText->Assign("5", 0);
    // Both halves all ones make the -1 that the record stores as its last 64-bit cutoff.
    visibility->int64LimitLow[3] = 0xFFFFFFFF;
    visibility->int64LimitHigh[3] = 0xFFFFFFFF;
    const Bytes whole = Concat({Prefix, NewRecord("TDynAttrVisibleBlink", BlinkRecordData())});
    // Compared in both directions: first the attribute is written and must give exactly these
    // bytes, then the same bytes are read back and must give an equal attribute.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << visibility.get(); })), Hex(whole));

    const std::unique_ptr<TDynAttrVisibleBlink> read = Read(BlinkRecordData());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*visibility));
    // The int cutoffs are outside IsEqual, so one of them is looked at directly.
    EXPECT_EQ(read->intLimits[2], 20);
}

TEST_F(DynAttrVisibleBlinkStream, FilesBeforeTheSixtyFourBitCutoffsKeepThemZero)
{
    SetFileVersion("A8.5o");
    // The null pointer leaves the 64-bit cutoffs out of the record, as a reader at A8.5o expects.
    // The cutoffs 1 to 4 differ from the defaults, so the loop below can tell that they were read.
    const Bytes data = Concat({BasePart(3), Word32(1), States({1, 0}),
                               CutoffBytes({{1.0F, 2.0F, 3.0F, 4.0F}, {"1", "2", "3", "4"}}, true),
                               States({0, 1, 2, 3, 4}), DeadbandBytes("0", 0.0F, nullptr)});
    const std::unique_ptr<TDynAttrVisibleBlink> visibility = Read(data);
    ASSERT_NE(visibility, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(visibility->int64LimitLow[i], 0u);
        EXPECT_EQ(visibility->int64LimitHigh[i], 0u);
        EXPECT_EQ(visibility->intLimits[i], i + 1);
    }
    // The last state before the deadband part; it comes out right only if the cutoffs ahead of it
    // were read at their proper length.
    EXPECT_EQ(visibility->rangeStates[4].Get(), vsFastBlink);
}

// States and value kinds outside their enumerations read as none: a state
// none reports as "Undefined".
TEST_F(DynAttrVisibleBlinkStream, StatesOutOfRangeReadAsNone)
{
    SetFileVersion("A9.2a");
    // Stores value kind 9 and top state 7, neither of which exists. They become -1 and vsNone,
    // while the state stored just before the bad one keeps its value.
    const std::unique_ptr<TDynAttrVisibleBlink> visibility = Read(BlinkRecordData(9, 7));
    ASSERT_NE(visibility, nullptr);
    EXPECT_EQ(visibility->valueKind.Get(), -1);
    EXPECT_EQ(visibility->rangeStates[4].Get(), vsNone);
    EXPECT_EQ(visibility->rangeStates[3].Get(), vsMediumBlink);
    const std::wstring report = ReportOf(*visibility);
    // The top range is the last line before the deadband, so the searched text ties "Undefined" to
    // that range. It also shows that an attribute with no value kind is reported by ranges.
    EXPECT_NE(report.find(L"Medium Blink\r\n                   Undefined\r\n\r\nDeadband"),
              std::wstring::npos);
    int state = Untouched;
    int changed = 0;
    // 100 lies above all cutoffs and selects the top range. Its state none is handed out like any
    // other, with the changed flag set.
    visibility->EvaluateFloat(100.0F, &state, &changed);
    EXPECT_EQ(state, vsNone);
    EXPECT_EQ(changed, 1);
}

struct BlinkChartCase {
    const char* Version;
    int ValueKind;
    int ItemType;
    bool Noted;
};

TEST_F(DynAttrVisibleBlinkStream, OldDiscreteChartsAreNotedAsInvalidFieldTypes)
{
    // A tag is noted only if three things come together: a file before A9.2a, the discrete kind 0
    // and item type 36. The first row has all three, and each of the others changes just one of
    // them.
    const BlinkChartCase cases[] = {
        {"A9.1z", 0, 36, true},
        {"A9.2a", 0, 36, false},
        {"A9.1z", 2, 36, false},
        {"A9.1z", 0, 44, false},
    };
    for (const BlinkChartCase& c : cases) {
        // The bytes are written at A9.2a in every row; the row's version is set only afterwards,
        // for the read.
        SetFileVersion("A9.2a");
        TDynAttrVisibleBlink visibility;
        visibility.valueKind.Set(c.ValueKind);
        auto* tag = dynamic_cast<TQuelan200Tag*>(visibility.GetTag());
        tag->itemType = c.ItemType;
        tag->SetName("Chart 2");
        const Bytes bytes = Written([&](owl::opstream& os) { os << &visibility; });
        SetFileVersion(c.Version);
        // The list of noted tags is shared beyond this object, so a name left from an earlier row
        // would spoil the count.
        ClearInvalidFieldTypeTags();
        ReadingStream stream(bytes);
        TDynAttrVisibleBlink* read = nullptr;
        stream.Stream() >> read;
        // Takes ownership before the assertion, which may leave the test early.
        const std::unique_ptr<TDynAttrVisibleBlink> owner(read);
        ASSERT_NE(read, nullptr) << c.Version;
        // The tag is found in the list by its name.
        EXPECT_EQ(InvalidFieldTypeTags().count("Chart 2") == 1, c.Noted)
            << c.Version << " " << c.ValueKind << " " << c.ItemType;
    }
    ClearInvalidFieldTypeTags();
}

TEST_F(DynAttrVisibleBlinkStream, ATruncatedRecordFailsAndBuildsNothing)
{
    SetFileVersion("A9.2a");
    // Uses the A9.2a layout with the 64-bit cutoffs at its end, so cuts within that last part are
    // covered too.
    ExpectEveryCutFails<TDynAttrVisibleBlink>(
        Concat({Prefix, NewRecord("TDynAttrVisibleBlink", BlinkRecordData())}));
}

TEST_F(DynAttrVisibleBlinkStream, DamagedRecordsReadAsUsableAttributesOrNone)
{
    SetFileVersion("A9.2a");
    const Bytes whole = Concat({Prefix, NewRecord("TDynAttrVisibleBlink", BlinkRecordData())});
    // An attribute that comes out of a changed record may hold odd values, but it has to stand up
    // to a report, a clone, a comparison and an evaluation.
    ForEachFlippedRead<TDynAttrVisibleBlink>(
        whole, {0x01, 0x80}, [](TDynAttrVisibleBlink& visibility, std::size_t) {
            // The text is thrown away; the report only has to finish.
            ReportOf(visibility);
            const std::unique_ptr<TDynAttrVisibleBlink> copy(visibility.Clone());
            EXPECT_TRUE(copy->IsEqual(visibility));
            int state = Untouched;
            int changed = 0;
            visibility.EvaluateFloat(15.0F, &state, &changed);
            // Either the deadband held the value back and the marker is still there, or the state
            // is one of the enumeration, none included. A raw number from the record must not come
            // through.
            EXPECT_TRUE(state == Untouched || (state >= vsNone && state <= vsFastBlink)) << state;
        });
    // The reads above can add to the shared list, so it is emptied for the tests that follow.
    ClearInvalidFieldTypeTags();
}

} // namespace
