// The graphic attributes' evaluation of tag values: colours and visibility
// states by ranges, percentages, offsets and angles along their ranges in
// the three value forms, slider values and the Text In display text.

#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrContStat.h"
#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrSize.h"
#include "dynattr/DynAttrTextIn.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TInt64Value Big(std::int64_t value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    return TInt64Value(static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(bits));
}

//
// Ranges
//

TEST(DynAttrColor, ACutoffBelongsToTheRangeBelowIt)
{
    TDynAttrColor color(1);
    color.Colors.Limits = {10.0F, 20.0F, 30.0F, 40.0F};
    color.Colors.IntLimits = {10, 20, 30, 40};
    color.Colors.Int64Limits = {Big(10), Big(20), Big(30), Big(1LL << 40)};
    color.Colors.Ranges = {RGB(0, 0, 0), RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0)};
    const struct {
        float Value;
        COLORREF Color;
    } cases[] = {{-5.0F, RGB(0, 0, 0)}, {10.0F, RGB(0, 0, 0)}, {10.5F, RGB(1, 0, 0)},
                 {40.0F, RGB(3, 0, 0)}, {41.0F, RGB(4, 0, 0)}};
    for (const auto& c : cases) {
        COLORREF result = 0;
        int changed = 0;
        color.EvaluateFloat(c.Value, result, changed);
        EXPECT_EQ(result, c.Color) << c.Value;
    }
    COLORREF result = 0;
    int changed = 0;
    color.EvaluateInt(21, result, changed);
    EXPECT_EQ(result, RGB(2, 0, 0));
    const TInt64Value large = Big(1LL << 39);
    color.EvaluateInt64(&large, result, changed);
    EXPECT_EQ(result, RGB(3, 0, 0));
    const TInt64Value negative = Big(-1);
    color.EvaluateInt64(&negative, result, changed);
    EXPECT_EQ(result, RGB(0, 0, 0));
}

TEST(DynAttrColor, OnlyADifferentColourIsAChange)
{
    TDynAttrColor color(0);
    color.Colors.ValueKind = 0;
    color.Colors.On = RGB(9, 9, 9);
    std::vector<int> changes;
    for (float value : {0.0F, -0.5F, 3.0F, 0.0F}) {
        COLORREF result = 0;
        int changed = 0;
        color.EvaluateFloat(value, result, changed);
        changes.push_back(changed);
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(color.GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(color.GetLastValue().GetDouble(), 0.0);

    COLORREF result = 0;
    int changed = 0;
    color.ResetLastValue();
    color.EvaluateInt(0, result, changed);
    EXPECT_EQ(changed, 1);
}

TEST(DynAttrVisibleBlink, EveryValueIsApplied)
{
    TDynAttrVisibleBlink visibility;
    visibility.States.Limits = {0.0F, 10.0F, 20.0F, 30.0F};
    visibility.States.Ranges = {vsInvisible, vsVisible, vsSlowBlink, vsMediumBlink, vsFastBlink};
    const struct {
        float Value;
        TVisibilityState State;
    } cases[] = {{-1.0F, vsInvisible}, {5.0F, vsVisible}, {5.0F, vsVisible},
                 {30.0F, vsMediumBlink}, {31.0F, vsFastBlink}};
    for (const auto& c : cases) {
        TVisibilityState state = vsNone;
        int changed = 0;
        visibility.EvaluateVisibilityFloat(c.Value, state, changed);
        EXPECT_EQ(state, c.State) << c.Value;
        EXPECT_EQ(changed, 1);
    }
}

TEST(DynAttrVisibleBlink, DiscreteByDefault)
{
    TDynAttrVisibleBlink visibility;
    visibility.States.ValueKind = 0;
    TVisibilityState state = vsNone;
    int changed = 0;
    visibility.EvaluateVisibilityInt(0, state, changed);
    EXPECT_EQ(state, vsInvisible);
    const TInt64Value high = TInt64Value(1, 0);
    visibility.EvaluateVisibilityInt64(&high, state, changed);
    EXPECT_EQ(state, vsVisible);
}

//
// Size, position and rotation along their ranges
//

TEST(DynAttrSize, PercentFollowsTheValueBetweenTheEnds)
{
    TDynAttrSize size(5);
    size.MinValue = 0.0F;
    size.MaxValue = 200.0F;
    size.MinValueInt = 0;
    size.MaxValueInt = 200;
    size.MinValue64 = Big(0);
    size.MaxValue64 = Big(200);
    size.MinPercent = 50;
    size.MaxPercent = 150;
    const struct {
        int Value;
        int Percent;
    } cases[] = {{-10, 50}, {0, 50}, {50, 75}, {101, 100}, {200, 150}, {999, 150}};
    for (const auto& c : cases) {
        int percent = 0;
        int changed = 0;
        size.EvaluateFloat(static_cast<float>(c.Value), percent, changed);
        EXPECT_EQ(percent, c.Percent) << "float " << c.Value;
        size.EvaluateInt(c.Value, percent, changed);
        EXPECT_EQ(percent, c.Percent) << "int " << c.Value;
        const TInt64Value big = Big(c.Value);
        size.EvaluateInt64(&big, percent, changed);
        EXPECT_EQ(percent, c.Percent) << "64-bit " << c.Value;
    }
}

TEST(DynAttrPosition, OffsetRunsFromTheLeftToTheRightMovement)
{
    TDynAttrPosition position(7);
    position.ValueAtLeft = 0.0F;
    position.ValueAtRight = 100.0F;
    position.MovementLeft = 20;
    position.MovementRight = 80;
    const struct {
        float Value;
        int Offset;
    } cases[] = {{-5.0F, -20}, {0.0F, -20}, {50.0F, 30}, {100.0F, 80}, {150.0F, 80}};
    for (const auto& c : cases) {
        int offset = 0;
        int changed = 0;
        position.EvaluateFloat(c.Value, offset, changed);
        EXPECT_EQ(offset, c.Offset) << c.Value;
        position.EvaluateInt(static_cast<int>(c.Value), offset, changed);
        EXPECT_EQ(offset, c.Offset) << c.Value;
    }
}

TEST(DynAttrPosition, ReversedEndsAndSixtyFourBitSteps)
{
    TDynAttrPosition position(8);
    position.ValueAtLeft = 100.0F;
    position.ValueAtRight = 0.0F;
    position.MovementLeft = 20;
    position.MovementRight = 80;
    int offset = 0;
    int changed = 0;
    position.EvaluateFloat(0.0F, offset, changed);
    EXPECT_EQ(offset, 80);
    position.EvaluateFloat(100.0F, offset, changed);
    EXPECT_EQ(offset, -20);

    position.ValueAtLeft64 = Big(0);
    position.ValueAtRight64 = Big(100);
    position.MovementLeft = 0;
    position.MovementRight = 10;
    const TInt64Value value = Big(33);
    position.EvaluateInt64(&value, offset, changed);
    EXPECT_EQ(offset, 3);
}

TEST(DynAttrPosition, EqualEndsSplitAtTheEnd)
{
    TDynAttrPosition position(7);
    position.ValueAtLeft = 5.0F;
    position.ValueAtRight = 5.0F;
    position.MovementLeft = 20;
    position.MovementRight = 80;
    int offset = 0;
    int changed = 0;
    position.EvaluateFloat(5.0F, offset, changed);
    EXPECT_EQ(offset, -20);
    position.EvaluateFloat(6.0F, offset, changed);
    EXPECT_EQ(offset, 80);
}

TEST(DynAttrSlider, ValueForOffsetInvertsThePosition)
{
    TDynAttrSlider slider(0);
    slider.ValueAtLeft = 0.0F;
    slider.ValueAtRight = 100.0F;
    slider.MovementLeft = 20;
    slider.MovementRight = 80;
    EXPECT_FLOAT_EQ(slider.ValueForOffset(30), 50.0F);
    EXPECT_FLOAT_EQ(slider.ValueForOffset(200), 100.0F);
    EXPECT_FLOAT_EQ(slider.ValueForOffset(-50), 0.0F);
}

TEST(DynAttrRotate, AngleRunsFromCounterClockwiseToClockwise)
{
    TDynAttrRotate rotate;
    rotate.ValueAtMaxCcw = 0.0F;
    rotate.ValueAtMaxCw = 100.0F;
    rotate.ValueAtMaxCcwInt = 0;
    rotate.ValueAtMaxCwInt = 100;
    rotate.ValueAtMaxCcw64 = Big(0);
    rotate.ValueAtMaxCw64 = Big(100);
    rotate.MaxCcwRotation = 30.0F;
    rotate.MaxCwRotation = 90.0F;
    const struct {
        int Value;
        float Angle;
    } cases[] = {{-1, -30.0F}, {0, -30.0F}, {25, 0.0F}, {50, 30.0F}, {100, 90.0F}, {400, 90.0F}};
    for (const auto& c : cases) {
        float angle = 0.0F;
        int changed = 0;
        rotate.EvaluateFloat(static_cast<float>(c.Value), angle, changed);
        EXPECT_FLOAT_EQ(angle, c.Angle) << "float " << c.Value;
        rotate.EvaluateInt(c.Value, angle, changed);
        EXPECT_FLOAT_EQ(angle, c.Angle) << "int " << c.Value;
        const TInt64Value big = Big(c.Value);
        rotate.EvaluateInt64(&big, angle, changed);
        EXPECT_NEAR(angle, c.Angle, 1e-4) << "64-bit " << c.Value;
    }
}

//
// Alarm and engine colours
//

TEST(DynAttrAlarmPoint, EveryKnownStateHasAColour)
{
    const TDynAttrAlarmPoint alarm;
    const struct {
        int State;
        int Changed;
        COLORREF Colour;
    } cases[] = {{1, 1, RGB(255, 0, 0)},     {3, 1, RGB(0, 128, 0)}, {5, 1, RGB(255, 0, 0)},
                 {6, 1, RGB(128, 128, 128)}, {16, 1, RGB(128, 128, 0)}, {0, 0, RGB(7, 7, 7)},
                 {7, 0, RGB(7, 7, 7)}};
    for (const auto& c : cases) {
        COLORREF colour = RGB(7, 7, 7);
        int changed = -1;
        alarm.ColorForState(c.State, colour, changed);
        EXPECT_EQ(changed, c.Changed) << c.State;
        EXPECT_EQ(colour, c.Colour) << c.State;
    }
}

TEST(DynAttrContStat, StatusesPickTheirColours)
{
    TDynAttrContStat status;
    status.StatusColors = {RGB(0, 1, 0), RGB(0, 2, 0), RGB(0, 3, 0), RGB(0, 4, 0)};
    const struct {
        int Status;
        COLORREF Colour;
    } cases[] = {{0, RGB(0, 1, 0)}, {2, RGB(0, 2, 0)}, {1, RGB(0, 3, 0)},
                 {6, RGB(0, 3, 0)}, {5, RGB(0, 4, 0)}, {3, RGB(9, 9, 9)}};
    for (const auto& c : cases) {
        COLORREF colour = RGB(9, 9, 9);
        int changed = 0;
        status.ColorForStatus(c.Status, colour, changed);
        EXPECT_EQ(colour, c.Colour) << c.Status;
        EXPECT_EQ(changed, c.Colour != RGB(9, 9, 9) ? 1 : 0) << c.Status;
    }
}

//
// Text In
//

TEST(DynAttrTextIn, TheFormatSplitsAroundTheDigits)
{
    const struct {
        const wchar_t* Format;
        float Value;
        const wchar_t* Text;
    } cases[] = {{L"Level ###.## m", 2.5F, L"Level 2.50 m"},
                 {L"Speed .##", 3.0F, L"Speed 3.00"},
                 {L"Count ###.", 4.0F, L"Count 4."},
                 {L"Level", 1.0F, L"Level1"},
                 {L"", 7.0F, L"7"}};
    for (const auto& c : cases) {
        TDynAttrTextIn text;
        text.SetFormatText(c.Format);
        int changed = 0;
        text.FormatFloat(c.Value, changed);
        EXPECT_STREQ(text.GetDisplayText(), c.Text) << c.Format;
        EXPECT_EQ(changed, 1);
    }
}

TEST(DynAttrTextIn, OnlyANewTextIsAChange)
{
    TDynAttrTextIn text;
    text.SetFormatText(L"# kg");
    int changed = 0;
    text.FormatInt(-3, changed);
    EXPECT_STREQ(text.GetDisplayText(), L"-3 kg");
    text.FormatWide(L"-3", changed);
    EXPECT_EQ(changed, 0);
    text.FormatString("x", changed);
    EXPECT_EQ(changed, 1);
    const TInt64Value big = Big(-5000000000LL);
    text.FormatInt64(&big, changed);
    EXPECT_STREQ(text.GetDisplayText(), L"-5000000000 kg");
    text.ResetLastValue();
    text.FormatInt64(&big, changed);
    EXPECT_EQ(changed, 1);
}

TEST(DynAttrTextIn, DiscreteValuesShowTheOnAndOffTexts)
{
    TDynAttrTextIn text;
    text.ValueKind = 0;
    text.OnText = L"Open";
    text.OffText = L"Shut";
    EXPECT_EQ(text.GetFormatFlag(), 1);
    int changed = 0;
    text.FormatIntAlt(2, changed);
    EXPECT_STREQ(text.GetDisplayText(), L"Open");
    const TInt64Value zero = Big(0);
    text.FormatInt64Alt(&zero, changed);
    EXPECT_STREQ(text.GetDisplayText(), L"Shut");
}

// A graphic's container copies its attributes whole.
TEST(DynAttrGraphic, ClonesKeepTheirClassAndSettings)
{
    TDynObjInterface source;
    auto* size = new TDynAttrSize(6);
    size->MaxPercent = 140;
    source.SetEngineAttr(size);
    auto* slider = new TDynAttrSlider(1);
    slider->MovementRight = 33;
    source.AddOperatorAttr(slider);
    TDynObjInterface copy;
    copy.CopyFrom(&source);
    const auto* sizeCopy = dynamic_cast<TDynAttrSize*>(copy.GetEngineAttr(6));
    ASSERT_NE(sizeCopy, nullptr);
    EXPECT_NE(sizeCopy, size);
    EXPECT_EQ(sizeCopy->MaxPercent, 140);
    const auto* sliderCopy = dynamic_cast<TDynAttrSlider*>(copy.GetOperatorAttr(1, 0));
    ASSERT_NE(sliderCopy, nullptr);
    EXPECT_EQ(sliderCopy->MovementRight, 33);
    EXPECT_EQ(sliderCopy->GetKind(), 1);
}

} // namespace
