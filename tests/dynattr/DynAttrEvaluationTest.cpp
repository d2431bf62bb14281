// The graphic attributes' evaluation of tag values: engine status colours
// and the Text In display text; and the copies of a graphic's attributes.

#include "dynattr/DynAttrContStat.h"
#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrSize.h"
#include "dynattr/DynAttrTextIn.h"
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
// Engine colours
//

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

TEST(DynAttrContStat, CloneKeepsTheBaseTheEnginesAndTheColours)
{
    TDynAttrContStat status;
    status.SetFlags(0x4);
    status.EngineIds = {3, 7};
    status.StatusColors[2] = RGB(5, 6, 7);
    const std::unique_ptr<TDynAttrContStat> copy(status.Clone());
    EXPECT_EQ(copy->GetKind(), 13);
    EXPECT_EQ(copy->GetFlags(), 0x4u);
    EXPECT_NE(copy->GetTag(), status.GetTag());
    EXPECT_EQ(copy->EngineIds, (std::vector<int>{3, 7}));
    EXPECT_EQ(copy->StatusColors, status.StatusColors);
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
        text.SetFormat(c.Format);
        int changed = 0;
        text.EvaluateFloat(c.Value, changed);
        EXPECT_STREQ(text.GetDisplayText(), c.Text) << c.Format;
        EXPECT_EQ(changed, 1);
    }
}

TEST(DynAttrTextIn, OnlyANewValueIsAChange)
{
    TDynAttrTextIn text;
    text.SetFormat(L"# kg");
    int changed = 0;
    text.EvaluateInt(-3, changed);
    EXPECT_STREQ(text.GetDisplayText(), L"-3 kg");
    text.EvaluateInt(-3, changed);
    EXPECT_EQ(changed, 0);
    text.EvaluateWideString(L"-3", changed);
    EXPECT_EQ(changed, 1);
    text.EvaluateString("-3", changed);
    EXPECT_EQ(changed, 1);
    text.EvaluateString("-3", changed);
    EXPECT_EQ(changed, 0);
    const TInt64Value big = Big(-5000000000LL);
    text.EvaluateInt64(big, changed);
    EXPECT_STREQ(text.GetDisplayText(), L"-5000000000 kg");
    text.EvaluateInt64(big, changed);
    EXPECT_EQ(changed, 0);
    text.ResetLastValue();
    text.EvaluateInt64(big, changed);
    EXPECT_EQ(changed, 1);
}

TEST(DynAttrTextIn, DiscreteValuesShowTheOnAndOffTexts)
{
    TDynAttrTextIn text;
    text.valueKind.Set(0);
    text.SetOnText(L"Open");
    text.SetOffText(L"Shut");
    // As an attribute read from a file has them.
    text.hasOnText = 1;
    text.hasOffText = 1;
    EXPECT_TRUE(text.IsDiscrete());
    int changed = 0;
    text.EvaluateDiscrete(2, changed);
    EXPECT_STREQ(text.GetDisplayText(), L"Open");
    text.EvaluateDiscreteInt64(Big(1), changed);
    EXPECT_STREQ(text.GetDisplayText(), L"Open");
    text.EvaluateDiscreteInt64(Big(0), changed);
    EXPECT_STREQ(text.GetDisplayText(), L"Shut");
}

// A graphic's container copies its attributes whole.
TEST(DynAttrGraphic, ClonesKeepTheirClassAndSettings)
{
    TDynObjInterface source;
    auto* size = new TDynAttrSize(6);
    size->maxPercent = 140;
    source.SetEngineAttr(size);
    auto* slider = new TDynAttrSlider(1);
    slider->movementRight = 33;
    source.AddOperatorAttr(slider);
    TDynObjInterface copy;
    copy.CopyFrom(&source);
    const auto* sizeCopy = dynamic_cast<TDynAttrSize*>(copy.GetEngineAttr(6));
    ASSERT_NE(sizeCopy, nullptr);
    EXPECT_NE(sizeCopy, size);
    EXPECT_EQ(sizeCopy->maxPercent, 140);
    const auto* sliderCopy = dynamic_cast<TDynAttrSlider*>(copy.GetOperatorAttr(1, 0));
    ASSERT_NE(sliderCopy, nullptr);
    EXPECT_EQ(sliderCopy->movementRight, 33);
    EXPECT_EQ(sliderCopy->GetKind(), 1);
}

} // namespace
