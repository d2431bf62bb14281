// The graphic attributes' evaluation of tag values: the evaluation contract
// that every number-mapping kind follows, engine status colours and the Text
// In display text; and the copies of a graphic's attributes.

#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrSize.h"
#include "dynattr/DynAttrTextIn.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"

#include "dynattr/AttrTestBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using testing_support::Big;

namespace {

//
// The evaluation contract
//

// One kind's three evaluations, each answering changed.
struct TEvaluations {
    const char* What;
    // Owns the attribute that the three functions below refer to by raw pointer, so they may be
    // called only while this entry lives. Moving the entry is harmless because the attribute
    // itself stays where it is.
    std::unique_ptr<TDynAttrGraphic> Attr;
    std::function<int(int)> Int;
    std::function<int(float)> Float;
    std::function<int(const TInt64Value&)> Int64;
};

// The kinds whose evaluations hand the result back by reference.
template <class Result, class Attr>
TEvaluations ByReference(const char* what, Attr* attr)
{
    return {what, std::unique_ptr<TDynAttrGraphic>(attr),
            [attr](int value) {
                Result result{};
                // The flag starts at -1, so an evaluation that forgets to set it matches neither
                // the 0 nor the 1 the tests expect.
                int changed = -1;
                attr->EvaluateInt(value, result, changed);
                return changed;
            },
            [attr](float value) {
                Result result{};
                int changed = -1;
                attr->EvaluateFloat(value, result, changed);
                return changed;
            },
            [attr](const TInt64Value& value) {
                Result result{};
                int changed = -1;
                attr->EvaluateInt64(&value, result, changed);
                return changed;
            }};
}

// These evaluations take the addresses of the state and the changed flag where the other kinds
// take references, so ByReference cannot serve them. Like ByReference, it takes ownership of the
// attribute.
TEvaluations Visibility(TDynAttrVisibleBlink* attr)
{
    return {"visibility", std::unique_ptr<TDynAttrGraphic>(attr),
            [attr](int value) {
                int state = -1;
                int changed = -1;
                attr->EvaluateInt(value, &state, &changed);
                return changed;
            },
            [attr](float value) {
                int state = -1;
                int changed = -1;
                attr->EvaluateFloat(value, &state, &changed);
                return changed;
            },
            [attr](const TInt64Value& value) {
                int state = -1;
                int changed = -1;
                attr->EvaluateInt64(&value, &state, &changed);
                return changed;
            }};
}

// Each kind with the ends 0 and 100 in every value form and a deadband
// of 5.
std::vector<TEvaluations> DeadbandKinds()
{
    // The attributes are raw pointers until the calls at the end put them into their entries. Only
    // the upper end of each range is set, the lower one being the default 0.
    auto* rotate = new TDynAttrRotate;
    rotate->valueAtMaxCw = 100.0F;
    rotate->valueAtMaxCwInt = 100;
    rotate->valueAtMaxCw64 = Big(100);
    rotate->maxCcwRotation = 90.0F;
    rotate->maxCwRotation = 90.0F;
    rotate->deadband = 5.0F;
    auto* size = new TDynAttrSize(5);
    size->maxValue = 100.0F;
    size->maxValueInt = 100;
    size->maxValue64 = Big(100);
    size->minPercent = 10;
    size->maxPercent = 100;
    size->deadband = 5.0F;
    auto* position = new TDynAttrPosition(7);
    position->valueAtRight = 100.0F;
    position->valueAtRight64 = Big(100);
    position->movementLeft = 20;
    position->movementRight = 80;
    position->deadband = 5.0F;
    // Visibility gets nothing but the deadband, as the test looks at the changed flag and the last
    // value and not at the state.
    auto* visibility = new TDynAttrVisibleBlink;
    visibility->deadband = 5.0F;
    // An entry holds a unique_ptr and can only be moved, so the list is filled by push_back; an
    // initializer list would have to copy.
    std::vector<TEvaluations> kinds;
    kinds.push_back(ByReference<float>("rotate", rotate));
    kinds.push_back(ByReference<int>("size", size));
    kinds.push_back(ByReference<int>("position", position));
    kinds.push_back(Visibility(visibility));
    return kinds;
}

// A value that is applied becomes the last value (an int or float as a
// double, a 64-bit value as such); one that is not leaves it as it was,
// so the deadband counts from the value applied last.
TEST(DynAttrGraphic, OnlyAppliedValuesBecomeTheLastValue)
{
    for (const TEvaluations& kind : DeadbandKinds()) {
        const TDynAttrGraphic& attr = *kind.Attr;
        // There is no last value yet, so the first one is applied whatever the deadband.
        EXPECT_EQ(kind.Int(40), 1) << kind.What;
        EXPECT_EQ(attr.GetLastValue().GetType(), vtDouble) << kind.What;
        EXPECT_EQ(attr.GetLastDouble(), 40.0) << kind.What;

        // 43 lies within the deadband of 40 and is not applied; 46.5 lies
        // beyond it, though within the deadband of 43.
        EXPECT_EQ(kind.Float(43.0F), 0) << kind.What;
        EXPECT_EQ(attr.GetLastDouble(), 40.0) << kind.What;
        // 46.5 is 6.5 away from 40 but only 3.5 away from 43. Had the refused 43 become the last
        // value, this one would be refused too, and a slowly drifting tag would never move the
        // graphic.
        EXPECT_EQ(kind.Float(46.5F), 1) << kind.What;
        EXPECT_EQ(attr.GetLastValue().GetType(), vtDouble) << kind.What;
        EXPECT_EQ(attr.GetLastDouble(), 46.5) << kind.What;

        EXPECT_EQ(kind.Int64(Big(70)), 1) << kind.What;
        EXPECT_EQ(attr.GetLastInt64Value(), Big(70)) << kind.What;
        // The 64-bit value is kept apart from the double, which still holds 46.5 from the float
        // before.
        EXPECT_EQ(attr.GetLastDouble(), 46.5) << kind.What;
        EXPECT_EQ(kind.Int64(Big(73)), 0) << kind.What;
        EXPECT_EQ(attr.GetLastInt64Value(), Big(70)) << kind.What;
        // The same steps in 64 bits: 73 is 3 away from 70 and is refused, while 76 is 6 away from
        // 70 and is applied, though it is only 3 away from 73.
        EXPECT_EQ(kind.Int64(Big(76)), 1) << kind.What;
        EXPECT_EQ(attr.GetLastInt64Value(), Big(76)) << kind.What;
    }
}

//
// Text In
//

TEST(DynAttrTextIn, TheFormatSplitsAroundTheDigits)
{
    // The text before and after the digit marks is kept, and the marks after the point set the
    // decimals: 2.5 under "###.##" gives 2.50. With no marks before the point the whole part still
    // shows, with none after it the point stays. A format without marks puts the number straight
    // after its text.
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
        // A new attribute for each case has no last value, so the change reported below does not
        // depend on the case before.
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
    // The text reads the same as the integer before it, yet it counts as a change, and so does the
    // narrow string after the wide one. The form of the value is part of what is compared.
    text.EvaluateWideString(L"-3", changed);
    EXPECT_EQ(changed, 1);
    text.EvaluateString("-3", changed);
    EXPECT_EQ(changed, 1);
    text.EvaluateString("-3", changed);
    EXPECT_EQ(changed, 0);
    // This number lies below the 32-bit minimum of -2147483648, so a path that narrowed it would
    // show other digits.
    const TInt64Value big = Big(-5000000000LL);
    text.EvaluateInt64(big, changed);
    EXPECT_STREQ(text.GetDisplayText(), L"-5000000000 kg");
    text.EvaluateInt64(big, changed);
    EXPECT_EQ(changed, 0);
    // After a reset the same number counts as new again, which is how a caller forces the text to
    // be worked out afresh.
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
    // 2 shows the on text just as 1 does below, so on is not limited to the value 1.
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
    // The cast fails if the copy was made as a base class, which would lose the settings that
    // belong to the size attribute.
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
