// "Set Transparency": opacity and percentage both ways; set-up and an OK
// without a change leave every opacity alone; a typed percentage fades the
// selected graphics and the members of selected groups at once; a number
// above 100 loses its last digit; keyboard and page moves of the trackbar
// wait for OK; a dragged thumb fades the selected graphics and its release
// their group members too; a window takes the percentage as its alpha.

#include "dialogs/common/SetTransparencyDialog.h"

#include "editor/MMIDrawWindow.h"
#include "resources/dialogs/common/ColorDialogsIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include "support/DialogDriving.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <vector>

using namespace testing_support;

namespace {

TEST(SetTransparencyDialogPercent, OpacityAndPercentBothWays)
{
    struct Case {
        int Opacity;
        int Percent;
    };
    for (const Case& c : {Case{0, 100}, Case{127, 51}, Case{128, 50}, Case{255, 0}}) {
        SCOPED_TRACE(c.Opacity);
        EXPECT_EQ(TSetTransparencyDialog::PercentOf(c.Opacity), c.Percent);
    }
    for (const Case& c : {Case{255, 0}, Case{127, 50}, Case{2, 99}, Case{0, 100}, Case{0, 150}}) {
        SCOPED_TRACE(c.Percent);
        EXPECT_EQ(TSetTransparencyDialog::OpacityOf(c.Percent), c.Opacity);
    }
}

// A shown window holding a selection of two rectangles (opacities 128 and
// 200) and a group whose one member has opacity 90.
class SetTransparencyDialogTest : public testing::Test {
  protected:
    SetTransparencyDialogTest()
    {
        Selection.Add(MakeRect(128));
        Selection.Add(MakeRect(200));
        auto* group = new TPicture(1);
        group->Add(MakeRect(90));
        Selection.Add(group);
        Member = group->At(0);
    }

    static TGraphic* MakeRect(int opacity)
    {
        auto* rectangle = new TRectangle(10, 10, 60, 40, 1);
        rectangle->SetOpacity(opacity);
        return rectangle;
    }

    void Open()
    {
        if (Window->GetHandle() == nullptr) {
            ASSERT_TRUE(Window->Create());
        }
        Dialog = std::make_unique<TSetTransparencyDialog>(Window.get(), &Selection);
        ASSERT_TRUE(Dialog->Create());
        Edit = Dialog->GetDlgItem(IDE_TRANSPARENCY_PERCENT);
        Slider = Dialog->GetDlgItem(IDC_TRANSPARENCY_SLIDER);
    }

    // The opacities of the two rectangles and the group's member.
    std::vector<int> Opacities() const
    {
        return {Selection.At(0)->GetOpacity(), Selection.At(1)->GetOpacity(), Member->GetOpacity()};
    }

    int SliderPosition() const { return int(SendMessageA(Slider, TBM_GETPOS, 0, 0)); }

    void TypePercent(const char* text)
    {
        SendMessageA(Edit, EM_SETSEL, 0, -1);
        Type(Edit, text);
    }

    // What the trackbar tells its dialog of a move.
    void SliderSends(int code)
    {
        SendMessageA(Dialog->GetHandle(), WM_HSCROLL, MAKEWPARAM(code, SliderPosition()),
                     reinterpret_cast<LPARAM>(Slider));
    }

    std::unique_ptr<TWindowProperties> Properties = WindowPropertiesFor(L"Faded", 1);
    std::unique_ptr<TMMIDrawWindow> Window =
        std::make_unique<TMMIDrawWindow>(nullptr, Properties.get());
    TPicture Selection{1};
    TGraphic* Member = nullptr;
    std::unique_ptr<TSetTransparencyDialog> Dialog;
    HWND Edit = nullptr;
    HWND Slider = nullptr;
};

TEST_F(SetTransparencyDialogTest, OpenAndOkLeaveEveryOpacity)
{
    Open();
    EXPECT_EQ(TextOf(Edit), "50");
    EXPECT_EQ(SliderPosition(), 50);
    EXPECT_EQ(Dialog->GetInitialOpacity(), 128);
    EXPECT_EQ(Opacities(), (std::vector<int>{128, 200, 90}));
    Press(*Dialog, IDOK);
    EXPECT_FALSE(IsWindow(Edit));
    EXPECT_EQ(Opacities(), (std::vector<int>{128, 200, 90}));
}

TEST_F(SetTransparencyDialogTest, TypedPercentFadesSelectionAndGroupMembers)
{
    Open();
    TypePercent("30");
    EXPECT_EQ(SliderPosition(), 30);
    EXPECT_EQ(Opacities(), (std::vector<int>{178, 178, 178}));
    Press(*Dialog, IDOK);
    EXPECT_EQ(Opacities(), (std::vector<int>{178, 178, 178}));
}

TEST_F(SetTransparencyDialogTest, NumberAboveHundredLosesItsLastDigit)
{
    Open();
    TypePercent("150");
    EXPECT_EQ(TextOf(Edit), "15");
    EXPECT_EQ(SliderPosition(), 15);
    EXPECT_EQ(Opacities(), (std::vector<int>{216, 216, 216}));
}

// Keys and a click beside the thumb move it without telling the edit; OK
// takes the position.
TEST_F(SetTransparencyDialogTest, KeyboardAndPageMovesWaitForOk)
{
    struct Case {
        const char* Name;
        UINT Key;
        int Position;
    };
    for (const Case& c : {Case{"arrow", VK_RIGHT, 51}, Case{"page", VK_NEXT, 70}}) {
        SCOPED_TRACE(c.Name);
        Open();
        SendMessageA(Slider, WM_KEYDOWN, c.Key, 0);
        SendMessageA(Slider, WM_KEYUP, c.Key, 0);
        ASSERT_EQ(SliderPosition(), c.Position);
        EXPECT_EQ(TextOf(Edit), "50");
        EXPECT_EQ(Opacities(), (std::vector<int>{128, 200, 90}));
        Press(*Dialog, IDOK);
        const int opacity = TSetTransparencyDialog::OpacityOf(c.Position);
        EXPECT_EQ(Opacities(), (std::vector<int>{opacity, opacity, opacity}));
        Selection.At(0)->SetOpacity(128);
        Selection.At(1)->SetOpacity(200);
        Member->SetOpacity(90);
    }
}

// While the thumb is dragged only the selected graphics follow; its
// release gives the group's members the opacity too.
TEST_F(SetTransparencyDialogTest, DraggedThumbFadesSelectionAndReleaseTheMembers)
{
    Open();
    SendMessageA(Slider, TBM_SETPOS, TRUE, 20);
    SliderSends(TB_THUMBTRACK);
    EXPECT_EQ(TextOf(Edit), "20");
    EXPECT_EQ(Opacities(), (std::vector<int>{204, 204, 90}));
    SliderSends(TB_THUMBPOSITION);
    EXPECT_EQ(Opacities(), (std::vector<int>{204, 204, 204}));
}

// The window shows its own opacity and takes a percentage as its layered
// alpha; the opacity at set-up stays for the caller.
TEST_F(SetTransparencyDialogTest, WindowTakesThePercentAsItsAlpha)
{
    ASSERT_TRUE(Window->Create());
    SetWindowLongA(Window->GetHandle(), GWL_EXSTYLE,
                   GetWindowLongA(Window->GetHandle(), GWL_EXSTYLE) | WS_EX_LAYERED);
    EXPECT_EQ(Window->GetOpacity(), 255);
    Window->SetOpacity(128);
    TSetTransparencyDialog dialog(nullptr, Window.get());
    ASSERT_TRUE(dialog.Create());
    const HWND edit = dialog.GetDlgItem(IDE_TRANSPARENCY_PERCENT);
    EXPECT_EQ(TextOf(edit), "50");
    SendMessageA(edit, EM_SETSEL, 0, -1);
    Type(edit, "30");
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(Window->GetHandle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 178);
    EXPECT_EQ(flags & LWA_ALPHA, DWORD{LWA_ALPHA});
    EXPECT_EQ(Window->GetOpacity(), 178);
    EXPECT_EQ(dialog.GetInitialOpacity(), 128);
    Press(dialog, IDCANCEL);
}

} // namespace
