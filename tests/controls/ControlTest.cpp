/*
 * Checks how the push button and the combo box relate to the Windows controls that stand for them.
 * An object starts with its data alone; creating its window makes a hidden child of the owner
 * window over the object's rectangle, shifted by the owner's scroll position. Drawing through a
 * port makes and shows the button's control, and destroying the button ends it. Copies take over
 * captions, fonts and the owner but start without a control. Tests with a null owner cover what
 * works with no control at all, while the HostedControl fixture supplies a real Owner window.
 */
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"

#include "graphics/port/Port.h"
#include "owl/FrameWindow.h"
#include "owl/Scroller.h"
#include "owl/Window.h"

#include "support/CanvasWindow.h"
#include "support/DialogDriving.h"
#include "support/HostedControls.h"
#include "support/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testing_support::CanvasWindow;
using testing_support::ClassOf;
using testing_support::PlaceOf;
using testing_support::WideTextOf;
using HostedControl = testing_support::ControlOwnerTest;

TEST(ButtonGraphic, IdentityAndOptionBits)
{
    const TButtonGraphic button(nullptr, 0, 0, 10, 10, 1);
    EXPECT_EQ(button.IsA(), 11058);
    EXPECT_STREQ(button.NameOf(), "TButtonGraphic");
    EXPECT_STREQ(button.GetTypeLabel(), "Button");
    EXPECT_EQ(button.CanRotate(), 0);
    EXPECT_EQ(button.TestFlags(TGraphic::OptionFlag1), 0);
    // The button sets this option bit and the combo box further down does not, while both leave
    // OptionFlag1 clear.
    EXPECT_EQ(button.TestFlags(TGraphic::OptionFlag2), 1);
    EXPECT_EQ(button.TestFlags(TGraphic::BlinkPhaseFlag), 1);
    EXPECT_EQ(button.GetText(), nullptr);
    EXPECT_EQ(button.GetControlHandle(), nullptr);
}

TEST(ButtonGraphic, NoControlWithoutAnOwnerWindow)
{
    TButtonGraphic button(nullptr, 0, 0, 10, 10, 1);
    EXPECT_EQ(button.CreateButtonWindow(), nullptr);
    // The caption belongs to the object and not to the control, so setting it must work when there
    // is no control to pass it to.
    button.SetText(L"Start");
    EXPECT_STREQ(button.GetText(), L"Start");
}

TEST_F(HostedControl, ButtonIsAHiddenChildOverItsRectangle)
{
    TButtonGraphic button(&Owner, 10, 20, 90, 50, 0);
    // Set while no control exists, so the creation itself has to hand the caption over.
    button.SetText(L"Start");
    HWND control = button.CreateButtonWindow();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(button.GetControlHandle(), control);
    EXPECT_EQ(ClassOf(control), L"Button");
    EXPECT_EQ(GetParent(control), Owner.GetHandle());
    EXPECT_EQ(WideTextOf(control), L"Start");
    // Creation leaves the control hidden; it becomes visible when the button is drawn.
    EXPECT_FALSE(IsWindowVisible(control));
    const RECT place = PlaceOf(control);
    EXPECT_EQ(place.left, 10);
    EXPECT_EQ(place.top, 20);
    EXPECT_EQ(place.right, 90);
    EXPECT_EQ(place.bottom, 50);
}

TEST(ButtonGraphic, ControlIsShiftedByTheOwnersScrollPosition)
{
    owl::TFrameWindow owner(nullptr, "Scrolled control owner");
    owner.Attr().Style = WS_POPUP | WS_VISIBLE;
    owner.MoveWindow(0, 0, 300, 300);
    owner.SetScroller(new owl::TScroller(&owner, 1, 1, 500, 500));
    ASSERT_TRUE(owner.Create());
    // Scrolled before the control exists, so the creation itself must apply the offset: 10 - 5 =
    // 5, 20 - 7 = 13 and 90 - 5 = 85.
    owner.GetScroller()->XPos = 5;
    owner.GetScroller()->YPos = 7;

    TButtonGraphic button(&owner, 10, 20, 90, 50, 1);
    HWND control = button.CreateButtonWindow();
    ASSERT_NE(control, nullptr);
    const RECT place = PlaceOf(control);
    EXPECT_EQ(place.left, 5);
    EXPECT_EQ(place.top, 13);
    EXPECT_EQ(place.right, 85);
}

TEST_F(HostedControl, ButtonCaptions)
{
    TButtonGraphic button(&Owner, 0, 0, 80, 30, 1);
    HWND control = button.CreateButtonWindow();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(WideTextOf(control), L"");

    button.SetText(L"Stop");
    EXPECT_EQ(WideTextOf(control), L"Stop");
    // The wide and the 8-bit caption are kept side by side. The control shows the one set last, so
    // it changes to "Pause" while GetText still gives "Stop".
    button.SetTextA("Pause");
    EXPECT_EQ(WideTextOf(control), L"Pause");
    EXPECT_STREQ(button.GetText(), L"Stop");
    ASSERT_NE(button.GetTextA(), nullptr);
    EXPECT_STREQ(button.GetTextA()->GetText(), "Pause");
    button.SetText(nullptr);
    EXPECT_EQ(button.GetText(), nullptr);
}

TEST_F(HostedControl, ButtonIsShownByThePortAndEndsWithIt)
{
    auto button = std::make_unique<TButtonGraphic>(&Owner, 0, 0, 80, 30, 0);
    button->SetText(L"Go");
    testing_support::MemoryCanvas canvas(50, 50);
    CanvasWindow window(canvas.Context());
    TPort port;
    ASSERT_EQ(port.AttachWindow(&window), 1);
    // No window was created beforehand: drawing has to make the control as well as show it.
    button->Draw(&port);
    port.DetachWindow();

    HWND control = button->GetControlHandle();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(IsWindowVisible(control));
    EXPECT_EQ(WideTextOf(control), L"Go");

    // A copy has no control of its own yet.
    const std::unique_ptr<TGraphic> copy(button->Clone());
    const auto& copied = static_cast<const TButtonGraphic&>(*copy);
    EXPECT_EQ(copied.GetControlHandle(), nullptr);
    EXPECT_EQ(copied.GetOwnerWindow(), &Owner);
    EXPECT_STREQ(copied.GetText(), L"Go");
    // Different pointers mean that the copy holds its own text, which stays valid when the
    // original is destroyed below.
    EXPECT_NE(copied.GetText(), button->GetText());

    // The handle is taken beforehand, as the button can no longer be asked for it after this.
    button.reset();
    EXPECT_FALSE(IsWindow(control));
}

TEST(DACombo, IdentityAndOptionBits)
{
    const TDACombo combo(nullptr, 0, 0, 10, 10, 1);
    EXPECT_EQ(combo.IsA(), 11065);
    // The combo box gives its label as its name too, whereas the button has a class name and a
    // separate label.
    EXPECT_STREQ(combo.NameOf(), "DynamicComboBox");
    EXPECT_STREQ(combo.GetTypeLabel(), "DynamicComboBox");
    EXPECT_EQ(combo.AcceptsDynamicAttributes(), 0);
    EXPECT_EQ(combo.CanRotate(), 0);
    EXPECT_EQ(combo.TestFlags(TGraphic::OptionFlag1), 0);
    EXPECT_EQ(combo.TestFlags(TGraphic::OptionFlag2), 0);
    EXPECT_EQ(combo.TestFlags(TGraphic::BlinkPhaseFlag), 1);
    EXPECT_EQ(combo.GetHeightMultiplier(), 1);
}

TEST_F(HostedControl, ComboWithoutAFontGetsTheDefaultAndBecomes24High)
{
    // The rectangle starts 180 high, so the height of 24 found below can only come from creating
    // the control.
    TDACombo combo(&Owner, 10, 20, 110, 200, 1);
    EXPECT_EQ(combo.GetFont(), nullptr);
    HWND control = combo.CreateComboWindow();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(ClassOf(control), L"ComboBox");
    EXPECT_EQ(GetParent(control), Owner.GetHandle());
    // The two lowest style bits hold the kind of combo box, and CBS_DROPDOWNLIST is the value with
    // both set, so the mask keeps the other styles out of the comparison.
    EXPECT_EQ(GetWindowLongW(control, GWL_STYLE) & 0x3, CBS_DROPDOWNLIST);
    EXPECT_FALSE(IsWindowVisible(control));
    ASSERT_NE(combo.GetFont(), nullptr);
    const LOGFONTA font = combo.GetFont()->GetLogFont();
    EXPECT_STREQ(font.lfFaceName, "Microsoft Sans Serif");
    // A positive lfHeight asks for a cell height, where the negative heights of the other fonts
    // ask for a character height.
    EXPECT_EQ(font.lfHeight, 18);
    EXPECT_EQ(combo.Height(), 24);
    EXPECT_EQ(PlaceOf(control).left, 10);

    // Made again, the combo replaces its control.
    HWND again = combo.CreateComboWindow();
    // The first control must be destroyed and not just forgotten, or it would stay behind as a
    // second child of the owner.
    EXPECT_FALSE(IsWindow(control));
    EXPECT_TRUE(IsWindow(again));
}

TEST_F(HostedControl, ComboCopyKeepsFontAndOwner)
{
    TDACombo combo(&Owner, 0, 0, 100, 100, 1);
    // Needed for its side effects: it gives the combo the default font and the height of 24 that
    // the copy is checked for.
    combo.CreateComboWindow();
    const std::unique_ptr<TGraphic> copy(combo.Clone());
    const auto& copied = static_cast<const TDACombo&>(*copy);
    EXPECT_EQ(copied.GetControlHandle(), nullptr);
    EXPECT_EQ(copied.GetOwnerWindow(), &Owner);
    ASSERT_NE(copied.GetFont(), nullptr);
    EXPECT_NE(copied.GetFont(), combo.GetFont());
    EXPECT_EQ(copied.Height(), 24);
}

} // namespace
