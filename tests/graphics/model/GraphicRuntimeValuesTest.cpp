// Tag values reaching played graphics through their callbacks: what each
// kind changes, when the graphic counts as changed, how the window's count
// and dirty rectangle grow, and the colour pushes of alarm points and
// control engines.

#include "GraphicRuntimeTest.h"

#include "alarms/AlarmPoint.h"
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrTextIn.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "graphics/color/MMIColor.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MMIBrush.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/TimerTag.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using runtime_test::AddEngineAttr;
using runtime_test::ItemTag;
using runtime_test::TestWindow;

namespace {

// The tests compare TestFlags with 0 and 1, for this flag and for BlinkPhaseFlag alike, so its
// result is read as a yes or no and not as the masked bits.
constexpr std::uint32_t Changed = TGraphic::ChangedFlag;

COLORREF FillOf(const TGraphic& g) { return g.GetBrush()->GetColor()->GetValue(); }

// A failed check is reported at a line in here and not at the caller's, so a test that calls this
// twice needs the printed values to tell which call failed.
void ExpectRect(const TMathRect& r, int left, int top, int right, int bottom)
{
    EXPECT_EQ(r.Left(), left);
    EXPECT_EQ(r.Top(), top);
    EXPECT_EQ(r.Right(), right);
    EXPECT_EQ(r.Bottom(), bottom);
}

// The test framework builds a new fixture for each test, so the window's counts start afresh. The
// graphics are locals of the test bodies and die before Window, whose address PrepareRuntime
// receives; a graphic kept longer than the fixture would be left with a dead pointer.
class Values : public ::testing::Test {
  protected:
    // Prepared and then repainted: the window counts nothing.
    void Play(TGraphic& g)
    {
        // Gives a graphic that has no attributes an interface too, as in the timer test, which
        // plays a bare one.
        g.GetOrCreateInterface();
        g.PrepareRuntime(&Window);
        // Only the count is set back. The dirty rectangle, Invalidations and the graphic's own
        // flags stay as preparing left them, so attributes must be added before Play and not
        // after.
        Window.ChangedCount = 0;
    }

    TestWindow Window;
};

// The fill colour attribute applies every value, also one that gives the
// colour of the value before.
TEST_F(Values, EveryFillColourValueChangesTheGraphic)
{
    TGraphic g(0, 0, 10, 10);
    auto* fill = AddEngineAttr(g, new TDynAttrColor(1));
    fill->valueKind.Set(0);
    fill->onColor = std::make_unique<TMMIColor>(255, 0, 0);
    Play(g);

    g.OnFloatValue(1.0F, 1, -1, nullptr);
    EXPECT_EQ(g.TestFlags(Changed), 1);
    EXPECT_EQ(Window.ChangedCount, 1);
    // Refresh clears the graphic's changed flag but not the window's count. The next value
    // therefore counts again and takes it from 1 to 2, while the integer value further down comes
    // without a refresh and leaves it at 2.
    g.Refresh(0);
    g.OnFloatValue(2.0F, 1, -1, nullptr);
    EXPECT_EQ(g.TestFlags(Changed), 1);
    EXPECT_EQ(Window.ChangedCount, 2);
    g.OnIntValue(0, 1, -1, nullptr);
    EXPECT_EQ(g.TestFlags(Changed), 1);
    EXPECT_EQ(Window.ChangedCount, 2);
}

TEST_F(Values, LineAndTextColoursDoNotChangeTheGraphic)
{
    TGraphic g(0, 0, 10, 10);
    AddEngineAttr(g, new TDynAttrColor(0));
    AddEngineAttr(g, new TDynAttrColor(2));
    Play(g);
    g.OnFloatValue(1.0F, 0, -1, nullptr);
    g.OnIntValue(1, 2, -1, nullptr);
    EXPECT_EQ(g.TestFlags(Changed), 0);
    EXPECT_EQ(Window.ChangedCount, 0);
}

// Position values are scaled from the reference to valueAtRight over the movement: 10 of 100 with
// a movement of 100 gives a left edge of 110, and 30 gives 130. Both are offsets from the drawn
// position of 100, so they don't add up to 140.
TEST_F(Values, TwoChangesBeforeARepaintCountOnce)
{
    TGraphic g(100, 100, 120, 110);
    auto* position = AddEngineAttr(g, new TDynAttrPosition(7));
    position->SetTag(ItemTag(2));
    position->reference = 0;
    position->valueAtRight = 100.0F;
    position->movementLeft = 0;
    position->movementRight = 100;
    Play(g);
    // The sweep left the extent at 98..222 by 98..112.

    g.OnFloatValue(10.0F, 7, -1, nullptr);
    g.OnFloatValue(30.0F, 7, -1, nullptr);
    EXPECT_EQ(Window.ChangedCount, 1);
    EXPECT_EQ(g.Left(), 130);
    ExpectRect(Window.DirtyRect, 98, 98, 222, 112);

    g.Refresh(0);
    // Sets the count back by hand, as after a repaint of the window. The rectangle expected next
    // holds nothing of the old 98..222: it joins the refreshed bounds 130..150 with the 140..160
    // that the value 40 leads to, which gives 130..160.
    Window.ChangedCount = 0;
    g.OnFloatValue(40.0F, 7, -1, nullptr);
    // The extent is the bounds at the last refresh now.
    ExpectRect(Window.DirtyRect, 130, 100, 160, 110);
}

TEST_F(Values, AValueThatLeavesTheCornersChangesNothing)
{
    TGraphic g(100, 100, 120, 110);
    auto* position = AddEngineAttr(g, new TDynAttrPosition(8));
    position->SetTag(ItemTag(2));
    position->reference = 0;
    position->valueAtRight = 100.0F;
    position->movementLeft = 0;
    // With no movement on either side, the value 50 is scaled to a shift of 0. The attribute does
    // receive the value, but the corners come out the same, and that alone keeps the flag and the
    // count at 0.
    position->movementRight = 0;
    Play(g);
    g.OnFloatValue(50.0F, 8, -1, nullptr);
    EXPECT_EQ(g.TestFlags(Changed), 0);
    EXPECT_EQ(Window.ChangedCount, 0);
}

struct BlinkStep {
    float Value;
    int BlinkMark;
};

// Value 0 is Invisible, any other Visible.
TEST_F(Values, TheFirstVisibilityValueMarksTheBlinkAndARepeatClearsIt)
{
    TGraphic g(0, 0, 10, 10);
    AddEngineAttr(g, new TDynAttrVisibleBlink)->valueKind.Set(0);
    Play(g);
    // The steps run on one graphic, so their order matters. The first value finds no earlier
    // visibility and sets the mark, and 2.0 is Visible again and clears it. The change to
    // Invisible at 0.0 then leaves the mark at 0, as does its repeat.
    const std::vector<BlinkStep> steps = {{1.0F, 1}, {2.0F, 0}, {0.0F, 0}, {0.0F, 0}};
    for (const BlinkStep& step : steps) {
        g.OnFloatValue(step.Value, 3, -1, nullptr);
        EXPECT_EQ(g.GetBlinkMark(), static_cast<std::uint32_t>(step.BlinkMark)) << step.Value;
        const int state = step.Value != 0.0F ? vsVisible : vsInvisible;
        EXPECT_EQ(g.GetLastVisibility(), state);
        EXPECT_EQ(g.GetRuntimeData()->Visibility, state);
    }
    EXPECT_EQ(g.TestFlags(Changed), 0);
}

TEST_F(Values, IntegerVisibilityValuesLeaveTheBlinkMarkAlone)
{
    TGraphic g(0, 0, 10, 10);
    AddEngineAttr(g, new TDynAttrVisibleBlink)->valueKind.Set(0);
    Play(g);
    g.OnIntValue(0, 3, -1, nullptr);
    // TInt64Value takes the high half first, so this is 1. Both integer forms set the run-mode
    // visibility, but the last visibility stays at its starting -1, which the float values in the
    // test above do replace.
    const TInt64Value one(0, 1);
    g.OnInt64Value(&one, 3, -1, nullptr);
    EXPECT_EQ(g.GetRuntimeData()->Visibility, vsVisible);
    EXPECT_EQ(g.GetBlinkMark(), 0u);
    EXPECT_EQ(g.GetLastVisibility(), -1);
}

TEST_F(Values, ValuesOfPercentFillKindsChangeNothing)
{
    TGraphic g(0, 0, 10, 10);
    AddEngineAttr(g, new TDynAttrPosition(7));
    Play(g);
    // Read after Play, since preparing may itself move the graphic. The position attribute is of
    // kind 7, so values sent for kinds 9 and 10 must pass it by.
    const int left = g.Left();
    g.OnFloatValue(50.0F, 9, -1, nullptr);
    g.OnIntValue(50, 10, -1, nullptr);
    EXPECT_EQ(g.Left(), left);
    EXPECT_EQ(g.TestFlags(Changed), 0);
    EXPECT_EQ(Window.ChangedCount, 0);
}

TEST_F(Values, ADisabledGraphicOrAttributeIgnoresValues)
{
    TGraphic g(0, 0, 10, 10);
    auto* fill = AddEngineAttr(g, new TDynAttrColor(1));
    Play(g);
    fill->Disable();
    g.OnFloatValue(1.0F, 1, -1, nullptr);
    EXPECT_EQ(g.TestFlags(Changed), 0);
    // The attribute is enabled again before the graphic is disabled, so that the second value can
    // be stopped by the graphic's state alone.
    fill->Enable();
    g.Disable();
    g.OnFloatValue(1.0F, 1, -1, nullptr);
    EXPECT_EQ(g.TestFlags(Changed), 0);
}

//
// Text In
//

class TextIn : public Values {
  protected:
    // Hides the base's Play and adds the Text In attribute before preparing, so call it once for
    // each graphic. Attr then points to the attribute of the graphic played last. Set the
    // valueKind through it afterwards if a test needs another form.
    void Play(TGraphic& g, int justification = 0)
    {
        Attr = AddEngineAttr(g, new TDynAttrTextIn);
        Attr->justification = justification;
        Attr->SetOnText(L"on");
        Attr->SetOffText(L"off");
        // As an attribute read from a file has them.
        Attr->hasOnText = 1;
        Attr->hasOffText = 1;
        Values::Play(g);
    }

    TDynAttrTextIn* Attr = nullptr;
};

TEST_F(TextIn, TheLabelsTextIsTheFormat)
{
    TMMILabel label(10, 10, L"Level ###.# m", 0);
    Play(label);
    // The one place after the point rounds 2.75 to 2.8, while the integer 7 fills the same format
    // without a point. Each later value still finds the placeholder, so the format must be kept
    // apart from the text that is shown.
    label.OnFloatValue(2.75F, 11, -1, nullptr);
    EXPECT_STREQ(label.GetWideText(), L"Level 2.8 m");
    EXPECT_EQ(label.GetTextChangedLatch(), 1);
    EXPECT_EQ(label.TestFlags(Changed), 1);
    EXPECT_EQ(Window.ChangedCount, 1);
    EXPECT_EQ(label.Left(), 10);
    EXPECT_GT(label.Width(), 5);

    label.OnIntValue(7, 11, -1, nullptr);
    EXPECT_STREQ(label.GetWideText(), L"Level 7 m");
    label.OnStringValue("abc", 11, -1, nullptr);
    EXPECT_STREQ(label.GetWideText(), L"Level abc m");
    label.OnWideStringValue(L"\u00e9t\u00e9", 11, -1, nullptr);
    EXPECT_STREQ(label.GetWideText(), L"Level \u00e9t\u00e9 m");
    // High half 1 and low half 0 make 1 * 2^32 = 4294967296, a value that would be lost if only
    // the low half were used.
    const TInt64Value big(1, 0);
    label.OnInt64Value(&big, 11, -1, nullptr);
    EXPECT_STREQ(label.GetWideText(), L"Level 4294967296 m");
    // The 64-bit value is taken at once.
    EXPECT_EQ(label.TestFlags(Changed), 0);
    EXPECT_EQ(Window.ChangedCount, 1);
}

TEST_F(TextIn, TheTextColourClearsTheLatch)
{
    TMMILabel label(10, 10, L"#", 0);
    AddEngineAttr(label, new TDynAttrColor(2));
    Play(label);
    label.OnIntValue(3, 11, -1, nullptr);
    EXPECT_EQ(label.GetTextChangedLatch(), 1);
    label.OnIntValue(3, 2, -1, nullptr);
    EXPECT_EQ(label.GetTextChangedLatch(), 0);
    // A string value changes the text without setting the latch, unlike the integer value above,
    // so the latch stays at the 0 that the text colour left.
    label.OnStringValue("x", 11, -1, nullptr);
    EXPECT_EQ(label.GetTextChangedLatch(), 0);
}

TEST_F(TextIn, TheRightJustifiedLabelKeepsItsRightEdge)
{
    TMMILabel label(10, 10, L"#", 0);
    Play(label, 2);
    label.OnIntValue(1, 11, -1, nullptr);
    // Taken after the first value, so that the comparison is between two shown texts. The longer
    // number then has to grow to the left, which brings the left edge below the 10 it was drawn
    // at.
    const int right = label.Right();
    label.OnIntValue(123456, 11, -1, nullptr);
    EXPECT_EQ(label.Right(), right);
    EXPECT_LT(label.Left(), 10);
}

TEST_F(TextIn, TheDiscreteFormShowsTheOnAndOffTexts)
{
    TMMILabel label(10, 10, L"Pump #", 0);
    Play(label);
    // Set after Play, so the form has to be looked up when a value arrives. Any nonzero value
    // counts as on, as 5 does here.
    Attr->valueKind.Set(TTagValueKind::Discrete);
    label.OnIntValue(5, 11, -1, nullptr);
    EXPECT_STREQ(label.GetWideText(), L"Pump on");
    label.OnIntValue(0, 11, -1, nullptr);
    EXPECT_STREQ(label.GetWideText(), L"Pump off");
    const TInt64Value one(0, 1);
    label.OnInt64Value(&one, 11, -1, nullptr);
    EXPECT_STREQ(label.GetWideText(), L"Pump on");
    const TInt64Value zero(0, 0);
    label.OnInt64Value(&zero, 11, -1, nullptr);
    EXPECT_STREQ(label.GetWideText(), L"Pump off");
}

TEST_F(TextIn, AButtonShowsTheTextAsItsCaption)
{
    TButtonGraphic button(nullptr, 0, 0, 40, 20, 1);
    Play(button);
    button.OnIntValue(42, 11, -1, nullptr);
    EXPECT_STREQ(button.GetText(), L"42");
    EXPECT_EQ(button.TestFlags(Changed), 1);
}

TEST_F(TextIn, AComboKeepsItsTextButCountsAsChanged)
{
    TDACombo combo(nullptr, 0, 0, 40, 20, 1);
    Play(combo);
    combo.OnIntValue(42, 11, -1, nullptr);
    EXPECT_EQ(combo.GetTextChangedLatch(), 1);
    EXPECT_EQ(combo.TestFlags(Changed), 1);
    EXPECT_EQ(Window.ChangedCount, 1);
    // The bounds don't follow the value's text, although the latch, the flag and the count behave
    // as they do for a label.
    ExpectRect(combo, 0, 0, 40, 20);
}

TEST_F(TextIn, EightBitTextKeepsTheAnchoredCentre)
{
    TMMILabel label(100, 10, L"x", 0);
    Play(label, 1);
    // The anchor is the centre stored in the runtime data, not one worked out from the current
    // bounds. The wider text must spread evenly around it, so the left edge falls below 100.
    const int centre = label.GetRuntimeData()->Centre.X;
    label.SetRuntimeText8(TVantikString("wider text"), 1);
    EXPECT_STREQ(label.GetNarrowText(), "wider text");
    EXPECT_STREQ(label.GetWideText(), L"wider text");
    EXPECT_EQ(label.Left() + label.Width() / 2, centre);
    EXPECT_LT(label.Left(), 100);

    TButtonGraphic button(nullptr, 0, 0, 40, 20, 1);
    Play(button);
    button.SetRuntimeText8(TVantikString("go"), 0);
    // An assertion that ends the test, because the next line dereferences the pointer.
    ASSERT_NE(button.GetTextA(), nullptr);
    EXPECT_STREQ(button.GetTextA()->GetText(), "go");
}

//
// Timer ticks
//

TEST_F(Values, TwoTimerTicksRestoreTheBlinkPhase)
{
    TGraphic g(0, 0, 10, 10);
    Play(g);
    TTimerTag tick(2);
    // The phase must start out set, or the two toggles below would prove nothing about restoring
    // it.
    ASSERT_EQ(g.TestFlags(TGraphic::BlinkPhaseFlag), 1);
    g.OnTagValue(&tick, TValue(), 0, -1, nullptr);
    EXPECT_EQ(g.TestFlags(TGraphic::BlinkPhaseFlag), 0);
    EXPECT_EQ(g.TestFlags(Changed), 0);
    g.OnTagValue(&tick, TValue(), 0, -1, nullptr);
    EXPECT_EQ(g.TestFlags(TGraphic::BlinkPhaseFlag), 1);
    TTag plain;
    g.OnTagValue(&plain, TValue(), 0, -1, nullptr);
    EXPECT_EQ(g.TestFlags(TGraphic::BlinkPhaseFlag), 1);
}

//
// Colour pushes
//

struct AlarmCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    const char* Name;
    int Type;
    int Silenced;
    int State;
    COLORREF Fill;
};

class AlarmColour : public Values, public ::testing::WithParamInterface<AlarmCase> {};

// The colour the graphic starts with, which also marks the cases where no push is expected. It
// must differ from the colours the states give, since the expected count is derived from the
// comparison with it.
constexpr COLORREF Unchanged = RGB(1, 2, 3);

TEST_P(AlarmColour, TheStatesColourBecomesTheFill)
{
    const AlarmCase c = GetParam();
    TGraphic g(0, 0, 10, 10);
    const TMMIColor start(1, 2, 3);
    g.SetBrushColor(&start);
    AddEngineAttr(g, new TDynAttrAlarmPoint(AlarmPointKind));
    Play(g);
    TAlarmPoint point(1);
    point.SetType(c.Type);
    // The discrete cases alarm when on.
    point.SetAlarmsWhenOn(1);
    point.SetSilenced(c.Silenced);
    g.ApplyAlarmPointColor(c.State, &point);
    EXPECT_EQ(FillOf(g), c.Fill);
    EXPECT_EQ(Window.ChangedCount, c.Fill != Unchanged ? 1 : 0);
    // The push reaches the window's count but leaves the graphic's flag clear, unlike a value for
    // the fill colour attribute, which sets both.
    EXPECT_EQ(g.TestFlags(Changed), 0);
}

// Type 1 and type 0 points answer to different states: state 1 colours the first and leaves the
// second alone. Silencing a point holds back its normal and HiHi colours, but state 16 still gives
// its own.
INSTANTIATE_TEST_SUITE_P(
    Graphic, AlarmColour,
    ::testing::Values(AlarmCase{"NoStateIsNormal", 1, 0, 0, RGB(0, 128, 0)},
                      AlarmCase{"HiHi", 1, 0, 1, RGB(255, 0, 0)},
                      AlarmCase{"Acknowledged", 1, 0, 6, RGB(128, 128, 128)},
                      AlarmCase{"Silenced", 1, 0, 16, RGB(128, 128, 0)},
                      AlarmCase{"UnknownState", 1, 0, 9, Unchanged},
                      AlarmCase{"SilencedPointHiHi", 1, 1, 1, Unchanged},
                      AlarmCase{"SilencedPointNormal", 1, 1, 0, Unchanged},
                      AlarmCase{"SilencedPointSilenced", 1, 1, 16, RGB(128, 128, 0)},
                      AlarmCase{"DiscreteNoStateIsNormal", 0, 0, 0, RGB(0, 0, 0)},
                      AlarmCase{"DiscreteInAlarm", 0, 0, 7, RGB(255, 255, 255)},
                      AlarmCase{"DiscreteHiHi", 0, 0, 1, Unchanged}),
    [](const ::testing::TestParamInfo<AlarmCase>& info) { return info.param.Name; });

TEST_F(Values, TheWorstEngineStatusColoursTheFill)
{
    TControllerList engines;
    for (int id : {3, 4}) {
        auto* engine = new TController;
        engine->SetId(id);
        engines.Add(engine);
    }
    engines.FindById(4)->SetStatus(6);
    SetControllerList(&engines);
    TGraphic g(0, 0, 10, 10);
    auto* status = AddEngineAttr(g, new TDynAttrInputContStat(ContStatKind));
    // Engine 5 is not in the list, so an id without an engine must be passed over. Engine 4 with
    // status 6 decides the colour over engine 3, which keeps its initial status.
    status->engineIds = {3, 4, 5};
    status->statusColors[TDynAttrInputContStat::CommFailureColor]->SetRGB(200, 0, 0);
    Play(g);
    g.ApplyEngineStatusColor();
    EXPECT_EQ(FillOf(g), RGB(200, 0, 0));
    EXPECT_EQ(Window.Invalidations, 1);
    EXPECT_EQ(Window.ChangedCount, 1);
    EXPECT_EQ(g.TestFlags(Changed), 0);

    // Statuses 3 and 4 have no colour.
    engines.FindById(4)->SetStatus(3);
    g.ApplyEngineStatusColor();
    EXPECT_EQ(FillOf(g), RGB(200, 0, 0));
    // With no colour to apply, the fill keeps the earlier one and the window isn't invalidated a
    // second time.
    EXPECT_EQ(Window.Invalidations, 1);
    // The list is a local that the global setting would outlive. The checks above are EXPECT ones,
    // which go on after a failure, so this line is still reached; an ASSERT before it could leave
    // later tests with a dangling pointer.
    SetControllerList(nullptr);
}

//
// Graphics that were never prepared
//

TEST(GraphicRuntimeValues, AnUnpreparedGraphicIgnoresEveryValue)
{
    TGraphic g(0, 0, 10, 10);
    AddEngineAttr(g, new TDynAttrColor(1));
    AddEngineAttr(g, new TDynAttrPosition(7));
    AddEngineAttr(g, new TDynAttrTextIn);
    AddEngineAttr(g, new TDynAttrAlarmPoint(AlarmPointKind));
    AddEngineAttr(g, new TDynAttrInputContStat(ContStatKind));
    // Taken after the attributes are added, so that only the effect of the values is compared.
    const std::uint32_t flags = g.GetFlags();
    TTimerTag tick(1);
    const TInt64Value one(0, 1);
    TAlarmPoint point(1);

    g.OnFloatValue(1.0F, 1, -1, nullptr);
    g.OnIntValue(50, 7, -1, nullptr);
    g.OnInt64Value(&one, 7, -1, nullptr);
    g.OnStringValue("a", 11, -1, nullptr);
    g.OnWideStringValue(L"a", 11, -1, nullptr);
    g.OnTagValue(&tick, TValue(), 0, -1, nullptr);
    g.ApplyAlarmPointColor(1, &point);
    g.ApplyEngineStatusColor();
    EXPECT_EQ(g.GetFlags(), flags);
    EXPECT_EQ(g.Left(), 0);
    // Compares the pointer, not the colour: neither the fill value nor the two colour pushes may
    // give the graphic a brush of its own.
    EXPECT_EQ(g.GetBrush(), gDefaultBrush);
}

} // namespace
