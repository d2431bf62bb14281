// The trigger's operator, its defaults, its edge evaluation on float and
// 64-bit samples, and copying and comparing triggers.

#include "dynattr/Trigger.h"
#include "foundation/text/Int64Value.h"
#include "foundation/text/StringResource.h"
#include "tags/Quelan200Tag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the trigger from its operator up to whole triggers. A float sample that carries a value
// moves the current state to the previous one and stores whether the condition holds now; Evaluate
// answers 1 only when that goes from 0 to 1. The condition is the operator against the threshold,
// or, for value kind 0, whether the sample is non-zero or zero. The 64-bit path shares these two
// states but treats comparisons and missing values differently. Because the states carry over
// between calls, the order of the samples matters and table rows use fresh triggers.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// The float sample that means no reading. It is below 2^24 in size, so a float holds it exactly.
constexpr float NoValue = -9999999.0f;

//
// Operator
//

TEST(TriggerOperator, HoldsOnlyTheSixCodesOrNone)
{
    EXPECT_EQ(TTriggerOperator().Get(), 0);
    for (int code : {0, 3, 5})
        EXPECT_EQ(TTriggerOperator(code).Get(), code);
    // The constructor turns a bad code into none, while Set below refuses it and keeps the old
    // one.
    for (int code : {-2, -1, 6, 1000})
        EXPECT_EQ(TTriggerOperator(code).Get(), -1) << code;

    TTriggerOperator op(2);
    // This Set answers 0 for a refusal and -1 for success, so test its result against zero and not
    // against 1.
    EXPECT_EQ(op.Set(6), 0);
    EXPECT_EQ(op.Get(), 2);
    // Set refuses -1 too; an operator becomes none by assigning one constructed with a bad code,
    // as the evaluation test does.
    EXPECT_EQ(op.Set(-1), 0);
    EXPECT_EQ(op.Get(), 2);
    EXPECT_EQ(op.Set(5), -1);
    EXPECT_EQ(op.Get(), 5);
}

TEST(TriggerOperator, StaticHelpersCoverTheSixCodes)
{
    EXPECT_EQ(TTriggerOperator::First(), 0);
    EXPECT_EQ(TTriggerOperator::Last(), 5);
    EXPECT_EQ(TTriggerOperator::Count(), 6);
    EXPECT_EQ(TTriggerOperator::StringId(-1), -1);
    EXPECT_EQ(TTriggerOperator::StringId(6), -1);
    std::vector<int> codes;
    // The callback has no captures, so the vector travels through the user pointer and is cast
    // back inside.
    TTriggerOperator::ForEach(
        [](int code, void* user) { static_cast<std::vector<int>*>(user)->push_back(code); },
        &codes);
    EXPECT_EQ(codes, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(TriggerOperator, SignsAndReportNames)
{
    struct Case {
        int Code;
        int StringId;
        const char* Sign;
        const wchar_t* ReportName;
    } cases[] = {
        {0, 5500, ">", L"Greater Than"},
        {1, 5501, "=", L"Equal To"},
        {2, 5502, "<", L"Less Than"},
        {3, 5503, ">=", L"Greater Than or Equal To"},
        {4, 5504, "<=", L"Less Than or Equal To"},
        {5, 5505, "not =", L"Not Equal To"},
    };
    // The ids run in step with the codes, 5500 plus the code. The sign comes from the string
    // table, the report name directly from the class as wide text.
    for (const Case& c : cases) {
        EXPECT_EQ(TTriggerOperator::StringId(c.Code), c.StringId);
        EXPECT_STREQ(TStringResource(c.StringId).GetText(), c.Sign);
        EXPECT_STREQ(TTriggerOperator::ReportName(c.Code), c.ReportName);
    }
    // A code out of range still gives a printable name and not a null pointer.
    EXPECT_STREQ(TTriggerOperator::ReportName(-1), L"<Undefined>");
    EXPECT_STREQ(TTriggerOperator::ReportName(6), L"<Undefined>");
}

TEST(TriggerOperator, ComparisonTable)
{
    // Samples below, at and above the threshold 10, and NaN.
    struct Case {
        // NaN compares false with everything except through not equal, so only code 5 has true in
        // its last column. Code -1 holds for no sample.
        int Code;
        bool Below, At, Above, NotANumber;
    } cases[] = {
        {0, false, false, true, false},   {1, false, true, false, false},
        {2, true, false, false, false},   {3, false, true, true, false},
        {4, true, true, false, false},    {5, true, false, true, true},
        {-1, false, false, false, false},
    };
    for (const Case& c : cases) {
        const TTriggerOperator op(c.Code);
        // 9.5, 10 and 10.5 are exact in binary, so the middle sample really equals the threshold.
        EXPECT_EQ(op.Holds(9.5f, 10.0f), c.Below) << c.Code;
        EXPECT_EQ(op.Holds(10.0f, 10.0f), c.At) << c.Code;
        EXPECT_EQ(op.Holds(10.5f, 10.0f), c.Above) << c.Code;
        EXPECT_EQ(op.Holds(NaN, 10.0f), c.NotANumber) << c.Code;
    }
}

//
// Construction
//

// The settings and states of a new trigger: Greater Than -1.0 with an empty
// text, a comparison, both states 0.
void ExpectNewTriggerFields(const TTrigger& trigger)
{
    EXPECT_EQ(trigger.GetValueKind(), 1);
    EXPECT_FALSE(trigger.IsTransition());
    EXPECT_EQ(trigger.GetOffTransition(), 0);
    // The threshold is -1.0 although the text is empty; neither is derived from the other.
    EXPECT_EQ(trigger.GetValue(), -1.0f);
    EXPECT_STREQ(trigger.GetValueText(), "");
    EXPECT_EQ(trigger.GetOperator().Get(), 0);
    EXPECT_EQ(trigger.GetPreviousState(), 0);
    EXPECT_EQ(trigger.GetCurrentState(), 0);
}

TEST(Trigger, NewTriggerIsAGreaterThanComparisonOfItsKind)
{
    const TTrigger trigger(30100);
    EXPECT_EQ(trigger.GetKind(), 30100);
    EXPECT_EQ(trigger.IsEnabled(), 1);
    // The constructor binds a TQuelan200Tag, which the Tag helper further down relies on for its
    // cast.
    EXPECT_NE(dynamic_cast<TQuelan200Tag*>(trigger.GetTag()), nullptr);
    ExpectNewTriggerFields(trigger);
    EXPECT_EQ(trigger.IsA(), 10926);
    EXPECT_STREQ(trigger.StreamableName(), "TTrigger");
}

TEST(Trigger, InitPutsEverySettingAndStateBack)
{
    TTrigger trigger(4);
    trigger.SetValueKind(0);
    trigger.SetOffTransition(1);
    trigger.SetValue(3.0f);
    trigger.SetValueText("3");
    trigger.GetOperator().Set(4);
    // With the off transition set, a sample of 0 is true. The first call gives previous 0 and
    // current 1, the second gives 1 and 1, so Init has both states to clear.
    trigger.Evaluate(0.0f);
    trigger.Evaluate(0.0f);
    trigger.Init();
    // Init leaves the kind as it was, unlike the settings checked next.
    EXPECT_EQ(trigger.GetKind(), 4);
    ExpectNewTriggerFields(trigger);
}

TEST(Trigger, ValueKindOutsideTheValueKindsMakesAComparison)
{
    TTrigger trigger(0);
    for (int kind : {0, 1, 5}) {
        trigger.SetValueKind(kind);
        EXPECT_EQ(trigger.GetValueKind(), kind);
    }
    for (int kind : {6, -1, 1000}) {
        // Goes back to 0 first, so the 1 found afterwards comes from the refused kind and not from
        // an earlier pass.
        trigger.SetValueKind(0);
        trigger.SetValueKind(kind);
        EXPECT_EQ(trigger.GetValueKind(), 1) << kind;
        EXPECT_FALSE(trigger.IsTransition()) << kind;
    }
}

TEST(Trigger, ValueTextTakesAtMostTwelveCharacters)
{
    TTrigger trigger(0);
    EXPECT_TRUE(trigger.SetValueText("123456789012"));
    EXPECT_STREQ(trigger.GetValueText(), "123456789012");
    // A text of 13 characters is refused whole and the old one stays; reading a record cuts a long
    // text to 12 instead.
    EXPECT_FALSE(trigger.SetValueText("1234567890123"));
    EXPECT_STREQ(trigger.GetValueText(), "123456789012");
    // Null is accepted and clears the text.
    EXPECT_TRUE(trigger.SetValueText(nullptr));
    EXPECT_STREQ(trigger.GetValueText(), "");
}

//
// Evaluation
//

struct EvaluationCase {
    const char* What;
    int ValueKind;
    int OffTransition;
    int Operator;
    // Fired holds one answer per sample, in the same order, and the states run on from one sample
    // to the next within a row.
    std::vector<float> Samples;
    std::vector<int> Fired;
};

TEST(TriggerEvaluation, FloatSamplesFireOnTheEdgeOnly)
{
    // With threshold 10, the samples 5, 12, 15, 8, 11 are false, true, true, false, true for
    // greater than, so only 12 and 11 fire. A missing value is skipped: in 12, NoValue, 13 the
    // current state stays 1 and 13 does not fire. NaN is evaluated like any sample: it is not
    // zero, so it fires the ON transition, but it fails greater than and clears the state, which
    // lets the next 12 fire again.
    const EvaluationCase cases[] = {
        {"greater than", 1, 0, 0, {5, 12, 15, 8, 11}, {0, 1, 0, 0, 1}},
        {"equal to", 1, 0, 1, {9, 10, 10, 11, 10}, {0, 1, 0, 0, 1}},
        {"less than", 1, 0, 2, {11, 9, 8, 12, 5}, {0, 1, 0, 0, 1}},
        {"greater or equal", 1, 0, 3, {9, 10, 11, 9, 10}, {0, 1, 0, 0, 1}},
        {"less or equal", 1, 0, 4, {11, 10, 9, 11, 10}, {0, 1, 0, 0, 1}},
        {"not equal", 1, 0, 5, {10, 9, 11, 10, 12}, {0, 1, 0, 0, 1}},
        {"no operator", 1, 0, -1, {5, 10, 15, NaN}, {0, 0, 0, 0}},
        {"any non-zero value kind compares", 3, 0, 0, {5, 12}, {0, 1}},
        {"first true sample fires", 1, 0, 0, {12, 13}, {1, 0}},
        {"ON transition", 0, 0, 0, {0, 1, 1, 0, 1}, {0, 1, 0, 0, 1}},
        {"ON transition ignores the operator", 0, 0, 2, {0, -5}, {0, 1}},
        {"Off transition", 0, 1, 0, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}},
        {"Off transition by any non-zero word", 0, 7, 0, {1, 0}, {0, 1}},
        {"no value between true samples", 1, 0, 0, {12, NoValue, 13}, {1, 0, 0}},
        {"no value after a false sample", 1, 0, 0, {5, NoValue, 13}, {0, 0, 1}},
        {"no value on a transition", 0, 0, 0, {1, NoValue, 1}, {1, 0, 0}},
        {"NaN fires ON transition", 0, 0, 0, {0, NaN}, {0, 1}},
        {"NaN keeps Off transition false", 0, 1, 0, {1, NaN}, {0, 0}},
        {"NaN fires not equal", 1, 0, 5, {10, NaN}, {0, 1}},
        {"NaN is no greater", 1, 0, 0, {5, NaN}, {0, 0}},
        {"NaN is no less", 1, 0, 2, {15, NaN}, {0, 0}},
        {"NaN is not equal to it", 1, 0, 1, {5, NaN}, {0, 0}},
        {"NaN clears the state", 1, 0, 0, {12, NaN, 12}, {1, 0, 1}},
    };
    for (const EvaluationCase& c : cases) {
        // A new trigger for each row starts with both states 0, so a first true sample counts as
        // an edge.
        TTrigger trigger(0);
        trigger.SetValueKind(c.ValueKind);
        trigger.SetOffTransition(c.OffTransition);
        // Assigned and not Set, because Set would refuse the -1 of the row without an operator.
        trigger.GetOperator() = TTriggerOperator(c.Operator);
        // The transition rows do not use this threshold: a sample of 1 fires there although it is
        // below 10.
        trigger.SetValue(10.0f);
        std::vector<int> fired;
        for (float sample : c.Samples)
            fired.push_back(trigger.Evaluate(sample));
        EXPECT_EQ(fired, c.Fired) << c.What;
    }
}

TEST(TriggerEvaluation, NoValueChangesNoState)
{
    TTrigger trigger(0);
    trigger.SetValue(10.0f);
    trigger.Evaluate(5.0f);
    trigger.Evaluate(12.0f);
    EXPECT_EQ(trigger.Evaluate(NoValue), 0);
    // The samples 5 and 12 left previous 0 and current 1. Had the missing value moved the states,
    // previous would now be 1.
    EXPECT_EQ(trigger.GetPreviousState(), 0);
    EXPECT_EQ(trigger.GetCurrentState(), 1);
}

TEST(TriggerEvaluation, ResetStateLetsTheNextTrueSampleFireAgain)
{
    TTrigger trigger(0);
    trigger.SetValue(10.0f);
    EXPECT_EQ(trigger.Evaluate(12.0f), 1);
    EXPECT_EQ(trigger.Evaluate(13.0f), 0);
    // 14 follows 13 with no false sample between them; it fires only because the reset put the
    // current state back to 0.
    trigger.ResetState();
    EXPECT_EQ(trigger.GetCurrentState(), 0);
    EXPECT_EQ(trigger.Evaluate(14.0f), 1);
    EXPECT_EQ(trigger.Evaluate(15.0f), 0);
}

// There is no operator column, since on this path a comparison does not fire whatever its
// operator.
struct Int64Case {
    const char* What;
    int ValueKind;
    int OffTransition;
    std::vector<TInt64Value> Samples;
    std::vector<int> Fired;
};

// Takes the high half first; the two halves make one 64-bit number, so (1, 0) is 2^32.
TInt64Value Int64(std::uint32_t high, std::uint32_t low) { return TInt64Value(high, low); }

TEST(TriggerEvaluation, Int64SamplesFireTransitionTriggersOnTheEdge)
{
    const TInt64Value zero = Int64(0, 0);
    // The missing value of this path is another number than the float one and is recognised by its
    // low half alone, so a high half of 7 makes no difference.
    const TInt64Value noValue = Int64(0, 0xC4653601u);
    // A missing value behaves unlike the float path: it makes the state false for both
    // transitions. In 5, noValue, 6 the 6 therefore fires again, where the float path would answer
    // 0, and noValue does not fire the off transition.
    const Int64Case cases[] = {
        {"ON transition",
         0,
         0,
         {zero, Int64(0, 1), Int64(0, 2), zero, Int64(0, 3)},
         {0, 1, 0, 0, 1}},
        {"high half alone is non-zero", 0, 0, {zero, Int64(1, 0)}, {0, 1}},
        {"negative is non-zero", 0, 0, {zero, Int64(0xFFFFFFFFu, 0xFFFFFFFFu)}, {0, 1}},
        {"Off transition", 0, 1, {Int64(0, 1), zero, zero, Int64(2, 0), zero}, {0, 1, 0, 0, 1}},
        {"no value between true samples fires again",
         0,
         0,
         {Int64(0, 5), noValue, Int64(0, 6)},
         {1, 0, 1}},
        {"no value is the low half only",
         0,
         0,
         {Int64(0, 5), Int64(7, 0xC4653601u), Int64(0, 6)},
         {1, 0, 1}},
        {"no value never fires Off transition", 0, 1, {Int64(0, 1), noValue}, {0, 0}},
        {"comparison never fires", 1, 0, {zero, Int64(0, 50), Int64(1, 0)}, {0, 0, 0}},
    };
    for (const Int64Case& c : cases) {
        TTrigger trigger(0);
        trigger.SetValueKind(c.ValueKind);
        trigger.SetOffTransition(c.OffTransition);
        // Threshold 10 with the default greater than would be met by the sample 50, which shows
        // that the comparison row stays at 0 by rule and not by its numbers.
        trigger.SetValue(10.0f);
        std::vector<int> fired;
        for (const TInt64Value& sample : c.Samples)
            fired.push_back(trigger.EvaluateInt64(sample));
        EXPECT_EQ(fired, c.Fired) << c.What;
    }
}

TEST(TriggerEvaluation, Int64SamplesMoveTheStatesEvenWithoutFiring)
{
    TTrigger comparison(0);
    comparison.SetValue(10.0f);
    EXPECT_EQ(comparison.Evaluate(12.0f), 1);
    // 12 is above 10, yet the comparison stores false here: previous becomes 1 and current 0. The
    // float 12 after it is a new edge and fires a second time.
    EXPECT_EQ(comparison.EvaluateInt64(TInt64Value(0, 12)), 0);
    EXPECT_EQ(comparison.GetPreviousState(), 1);
    EXPECT_EQ(comparison.GetCurrentState(), 0);
    EXPECT_EQ(comparison.Evaluate(12.0f), 1);

    TTrigger transition(0);
    transition.SetValueKind(0);
    EXPECT_EQ(transition.Evaluate(1.0f), 1);
    // Both paths use the same states, so a non-zero integer after the float 1.0 is true after true
    // and does not fire. The missing value then clears the state, and the next 1.0 fires again.
    EXPECT_EQ(transition.EvaluateInt64(TInt64Value(0, 1)), 0);
    EXPECT_EQ(transition.EvaluateInt64(TInt64Value(0, 0xC4653601u)), 0);
    EXPECT_EQ(transition.GetCurrentState(), 0);
    EXPECT_EQ(transition.Evaluate(1.0f), 1);
}

//
// Copying and comparing
//

TQuelan200Tag& Tag(const TTrigger& trigger)
{
    // Throws std::bad_cast if the trigger is bound to another tag class. The reference lets tests
    // change the tag even through a const trigger.
    return dynamic_cast<TQuelan200Tag&>(*trigger.GetTag());
}

// A transition trigger with every setting away from its default and both
// states set.
std::unique_ptr<TTrigger> ConfiguredTrigger()
{
    auto trigger = std::make_unique<TTrigger>(7);
    trigger->SetValueKind(0);
    trigger->SetOffTransition(1);
    trigger->SetValue(2.5f);
    trigger->SetValueText("2.5");
    trigger->GetOperator().Set(3);
    trigger->SetFlags(0x5);
    Tag(*trigger).engineId = 3;
    Tag(*trigger).SetName("Level");
    // For the off transition the sample 1 is false and the sample 0 is true, which ends with
    // previous 0 and current 1.
    trigger->Evaluate(1.0f);
    trigger->Evaluate(0.0f);
    return trigger;
}

TEST(Trigger, CloneCopiesTheSettingsAndNotTheStates)
{
    const std::unique_ptr<TTrigger> original = ConfiguredTrigger();
    const std::unique_ptr<TTrigger> copy(original->Clone());
    EXPECT_EQ(copy->GetKind(), 7);
    EXPECT_EQ(copy->GetFlags(), 0x5u);
    // The copy has a tag of its own with the same content, so changing one trigger's tag leaves
    // the other's alone.
    EXPECT_NE(copy->GetTag(), original->GetTag());
    EXPECT_STREQ(Tag(*copy).GetName(), "Level");
    EXPECT_EQ(copy->GetValueKind(), 0);
    EXPECT_EQ(copy->GetOffTransition(), 1);
    EXPECT_EQ(copy->GetValue(), 2.5f);
    EXPECT_STREQ(copy->GetValueText(), "2.5");
    EXPECT_EQ(copy->GetOperator().Get(), 3);
    EXPECT_EQ(copy->GetPreviousState(), 0);
    EXPECT_EQ(copy->GetCurrentState(), 0);
    // The original's current state is 1 and the copy's is 0, yet they are equal: states take no
    // part in IsEqual.
    EXPECT_TRUE(copy->IsEqual(*original));
}

TEST(Trigger, AssignKeepsTheTargetsStatesAndIgnoresNull)
{
    const std::unique_ptr<TTrigger> source = ConfiguredTrigger();
    TTrigger target(1);
    target.SetValue(10.0f);
    target.Evaluate(12.0f);
    // The cast picks the overload for triggers; a bare nullptr would not say which pointer type is
    // meant.
    target.Assign(static_cast<const TTrigger*>(nullptr));
    EXPECT_EQ(target.GetKind(), 1);
    target.Assign(source.get());
    EXPECT_TRUE(target.IsEqual(*source));
    // These are the states the sample 12 against threshold 10 had left before the assignment.
    EXPECT_EQ(target.GetPreviousState(), 0);
    EXPECT_EQ(target.GetCurrentState(), 1);
}

TEST(Trigger, EqualityTable)
{
    // Reference and other come from the same function, so they differ only by what Change does.
    // The text 2.50 counts as different from 2.5 even though the threshold number is the same.
    const std::unique_ptr<TTrigger> reference = ConfiguredTrigger();
    struct Case {
        const char* What;
        void (*Change)(TTrigger&);
        bool Equal;
    } cases[] = {
        {"identical", [](TTrigger&) {}, true},
        {"states differ", [](TTrigger& t) { t.Evaluate(1.0f); }, true},
        {"kind differs", [](TTrigger& t) { t.SetKind(8); }, false},
        {"flags differ", [](TTrigger& t) { t.Disable(); }, false},
        {"tag differs", [](TTrigger& t) { Tag(t).SetName("Other"); }, false},
        {"value kind differs", [](TTrigger& t) { t.SetValueKind(1); }, false},
        {"transition differs", [](TTrigger& t) { t.SetOffTransition(0); }, false},
        {"threshold differs", [](TTrigger& t) { t.SetValue(2.25f); }, false},
        {"threshold text differs", [](TTrigger& t) { t.SetValueText("2.50"); }, false},
        {"operator differs", [](TTrigger& t) { t.GetOperator().Set(4); }, false},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TTrigger> other = ConfiguredTrigger();
        c.Change(*other);
        EXPECT_EQ(reference->IsEqual(*other), c.Equal) << c.What;
        // Compared in both directions, so that the answer cannot depend on which trigger is asked.
        EXPECT_EQ(other->IsEqual(*reference), c.Equal) << c.What;
    }

    TDynamicAttr plain;
    // The cast selects the base class's Assign. The plain attribute takes over the base part of
    // the reference and still is not equal, because it is no trigger.
    plain.Assign(static_cast<const TDynamicAttr*>(reference.get()));
    EXPECT_FALSE(reference->IsEqual(plain));
}

TEST(Trigger, NaNThresholdsCompareByTheirBits)
{
    TTrigger a(0), b(0);
    a.SetValue(NaN);
    b.SetValue(NaN);
    // As floats two NaN are never equal, so a plain comparison would make a trigger with such a
    // threshold differ from its own copy.
    EXPECT_TRUE(a.IsEqual(b));
}

} // namespace
