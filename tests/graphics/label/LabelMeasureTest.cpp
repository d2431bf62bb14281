// Measuring a label on the display, re-measuring a rotated one, and fitting
// the text height to the label's width.

#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/TextPen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The label gets its own pen, so the height set here does not reach the shared default. Setting it
// marks the pen as changed, which the tests below rely on.
std::unique_ptr<TMMILabel> LabelOfHeight(const wchar_t* text, int height, int x = 0, int y = 0)
{
    auto label = std::make_unique<TMMILabel>(x, y, text, 0);
    label->SetTextHeight(height);
    return label;
}

// The text width on the display at the text height.
int DisplayWidth(const wchar_t* text, int height)
{
    // A new label for each call, so no earlier measure or extent can influence the width.
    const auto label = LabelOfHeight(text, height);
    label->MeasureOnDisplay(nullptr);
    return label->Width();
}

TEST(LabelMeasure, NoTextMeasuresFiveByFive)
{
    for (const wchar_t* text : {static_cast<const wchar_t*>(nullptr), L""}) {
        TMMILabel label(10, 20, nullptr, 0);
        if (text != nullptr)
            label.SetLabelTextW(text);
        EXPECT_EQ(label.MeasureOnDisplay(nullptr), 1);
        // Five pixels are added to each coordinate of the first corner: 10 + 5 = 15 and 20 + 5 =
        // 25.
        EXPECT_EQ(label.SecondCorner().X, 15);
        EXPECT_EQ(label.SecondCorner().Y, 25);
    }
}

TEST(LabelMeasure, TextIsMeasuredInDisplayPixelsWhateverTheSpace)
{
    const auto label = LabelOfHeight(L"Measure", 20, 10, 20);
    label->MeasureOnDisplay(nullptr);
    EXPECT_EQ(label->FirstCorner().X, 10);
    EXPECT_EQ(label->FirstCorner().Y, 20);
    const int width = label->Width();
    EXPECT_GT(width, 0);
    EXPECT_GE(label->Height(), 20);
    EXPECT_EQ(label->NeedsMeasure(), 0);

    // A space in another unit must not convert the result: the width stays the pixel count
    // measured without a space.
    TGraphSpace inches(guHundredthsOfInch, 100);
    label->SetLabelTextW(L"Measure");
    label->MeasureOnDisplay(&inches);
    EXPECT_EQ(label->Width(), width);

    EXPECT_GT(DisplayWidth(L"Measure longer", 20), width);
    EXPECT_GT(DisplayWidth(L"Measure", 40), width);
}

TEST(LabelMeasure, RotatedLabelIsMeasuredFromItsUnrotatedStart)
{
    const auto label = LabelOfHeight(L"abc", 12, 10, 20);
    const TMMIPoint first(40, 14);
    label->SetExtent(&first);
    label->Rotate(90, nullptr);
    // Rotate is followed by UpdateRotation before the angle is checked and the label gets its new
    // extent.
    label->UpdateRotation();
    ASSERT_EQ(label->GetAngle(), 90);

    label->SetLabelTextW(L"abcdef");
    const TMMIPoint second(60, 14);
    label->SetExtent(&second);
    EXPECT_EQ(label->FirstFrameCorner().X, 10);
    EXPECT_EQ(label->FirstFrameCorner().Y, 20);
    // The new extent is laid from the frame's first corner, not from the turned one: 10 + 60 = 70
    // and 20 + 14 = 34. Width and height follow this frame, while the corners describe the turned
    // label.
    EXPECT_EQ(label->SecondFrameCorner().X, 70);
    EXPECT_EQ(label->SecondFrameCorner().Y, 34);
    EXPECT_EQ(label->Width(), 60);
    EXPECT_EQ(label->Height(), 14);
    // The corners follow the turned frame.
    EXPECT_NE(label->FirstCorner().X, 10);
}

TEST(LabelMeasure, RotatedLabelAtRunTimeHasRoomAroundTheText)
{
    const auto label = LabelOfHeight(L"abc", 12, 10, 20);
    label->Rotate(90, nullptr);
    label->UpdateRotation();
    const TMMIPoint size(40, 14);
    // The run mode is a global, so it is switched on only around SetExtent and put back at once;
    // otherwise it would carry over into later tests.
    const bool saved = gRunMode;
    gRunMode = true;
    label->SetExtent(&size);
    gRunMode = saved;
    // Two pixels of room on each axis: 10 + 40 + 2 = 52 and 20 + 14 + 2 = 36. The unrotated label
    // below ends at 50 and 34.
    EXPECT_EQ(label->SecondFrameCorner().X, 52);
    EXPECT_EQ(label->SecondFrameCorner().Y, 36);

    // Unrotated labels get no room.
    const auto plain = LabelOfHeight(L"abc", 12, 10, 20);
    gRunMode = true;
    plain->SetExtent(&size);
    gRunMode = saved;
    EXPECT_EQ(plain->SecondCorner().X, 50);
    EXPECT_EQ(plain->SecondCorner().Y, 34);
}

TEST(LabelMeasure, MeasuringClearsTheTextPensChange)
{
    const auto label = LabelOfHeight(L"abc", 12);
    ASSERT_TRUE(label->GetTextPen()->IsChanged());
    label->MeasureOnDisplay(nullptr);
    EXPECT_FALSE(label->GetTextPen()->IsChanged());
    // A null extent is accepted and leaves the label measured.
    label->SetExtent(nullptr);
    EXPECT_EQ(label->NeedsMeasure(), 0);
}

// A label box of the width, the text at the height.
std::unique_ptr<TMMILabel> BoxOfWidth(const wchar_t* text, int width, int height)
{
    auto label = LabelOfHeight(text, height);
    const TMMIPoint size(width, 20);
    label->SetExtent(&size);
    return label;
}

// Growing stops one step past the fit. If height 31 gave a width of 198 and 32 gave 203, the
// result for a box of 200 would be 32. Checking both the height found and the one below it proves
// that no earlier height was passed over.
TEST(LabelFit, GrowsToTheFirstHeightWiderThanTheBox)
{
    const auto label = BoxOfWidth(L"Fit this", 200, 8);
    label->FitTextToWidth();
    const int height = label->GetTextPen()->GetHeight();
    EXPECT_GT(height, 8);
    EXPECT_GT(DisplayWidth(L"Fit this", height), 200);
    EXPECT_LE(DisplayWidth(L"Fit this", height - 1), 200);
    // Changed directly: the box is not measured again.
    EXPECT_FALSE(label->GetTextPen()->IsChanged());
    EXPECT_EQ(label->Width(), 200);
}

// Shrinking ends on the other side of the limit: the height found fits, and one more would not.
// With widths of 63 at height 13 and 58 at 12, a box of 60 gives 12.
TEST(LabelFit, ShrinksUntilTheTextFits)
{
    const auto label = BoxOfWidth(L"Fit this", 60, 40);
    label->FitTextToWidth();
    const int height = label->GetTextPen()->GetHeight();
    EXPECT_LT(height, 40);
    EXPECT_LE(DisplayWidth(L"Fit this", height), 60);
    EXPECT_GT(DisplayWidth(L"Fit this", height + 1), 60);
}

// Cases without a natural end.
TEST(LabelFit, EndsAtHeightOneAndAtTheLargestHeight)
{
    // No text is as narrow as 0, so the shrinking has to stop at height 1 by itself.
    const auto narrow = BoxOfWidth(L"Never fits", 0, 30);
    narrow->FitTextToWidth();
    EXPECT_EQ(narrow->GetTextPen()->GetHeight(), 1);

    // The box is too wide for a single letter to exceed, so the growing ends at the upper limit.
    const auto wide = BoxOfWidth(L"x", 1000000, 12);
    wide->FitTextToWidth();
    EXPECT_EQ(wide->GetTextPen()->GetHeight(), TMMILabel::MaxFitTextHeight);

    // Without text no height changes the width, so there is nothing to search for and the height
    // stays at 12.
    for (const wchar_t* text : {static_cast<const wchar_t*>(nullptr), L""}) {
        const auto empty = BoxOfWidth(nullptr, 100, 12);
        if (text != nullptr)
            empty->SetLabelTextW(text);
        empty->FitTextToWidth();
        EXPECT_EQ(empty->GetTextPen()->GetHeight(), 12);
    }
}

// A label starting on the shared pen must get its own before its height is fitted, or the new
// height would show in every label using the default. Hence both checks: the default keeps its
// height, and the label no longer points to it.
TEST(LabelFit, LeavesTheSharedDefaultAlone)
{
    const int before = gDefaultTextPen->GetHeight();
    TMMILabel label(0, 0, L"shared", 1);
    const TMMIPoint size(300, 20);
    label.SetExtent(&size);
    label.FitTextToWidth();
    EXPECT_EQ(gDefaultTextPen->GetHeight(), before);
    EXPECT_NE(label.GetTextPen(), gDefaultTextPen);
}

} // namespace
