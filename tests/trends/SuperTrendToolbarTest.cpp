/*
 * Checks the toolbar a TSuperTrend puts on its owner window, using real Win32 controls and asking
 * them for class, style, text and state. Most tests get a trend from Placed, which sets type and
 * scaling and then attaches it, and attaching is what builds the controls. They then compare two
 * views of the result: the trend's own GetToolbarControl slots and the owner's child windows from
 * Children. The tables of buttons and type cases say which slots must be filled and what each
 * button looks like.
 */
#include "trends/SuperTrend.h"

#include "owl/Window.h"
#include "shapes/Rectangle.h"

#include "support/HostedControls.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::ClassOf;
using testing_support::EdgesOf;
using StbEdges = std::array<long, 4>;

class SuperTrendToolbar : public testing_support::ControlOwnerTest {
  protected:
    // Type and scaling are set before the attaching, because the toolbar is built there and its
    // set of controls depends on both.
    std::unique_ptr<TSuperTrend> Placed(int trendType, int defaultScaling)
    {
        auto trend = std::make_unique<TSuperTrend>(10, 20, 600, 220, 1);
        trend->SetDisplayMode(trendType);
        trend->SetUseDefaultScaling(defaultScaling);
        trend->AttachToWindow(&Owner);
        return trend;
    }

    std::vector<HWND> Children() const
    {
        std::vector<HWND> children;
        EnumChildWindows(
            Owner.GetHandle(),
            [](HWND child, LPARAM list) {
                // EnumChildWindows also visits grandchildren, such as the combo box inside a
                // ComboBoxEx32. Keeping only windows whose parent is the root window makes the
                // chooser count as one control.
                if (GetParent(child) == GetAncestor(child, GA_ROOT))
                    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
                // TRUE keeps the enumeration going; FALSE would end it at this child.
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&children));
        return children;
    }
};

std::string StbTextOf(HWND window)
{
    char text[32] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// What a toolbar button must look like. Radio chooses between a push-like radio button and a plain
// push button, and Id is the expected control id, 0 for all but Zoom Pen.
struct StbControl {
    int Control;
    const char* Text;
    bool Radio;
    int Id;
};

// Twelve buttons; the pen chooser is the thirteenth control and is checked apart, being a combo
// box.
const StbControl StbButtons[] = {
    {TSuperTrend::RealTimeControl, "Real Time", true, 0},
    {TSuperTrend::HistoricalControl, "Historical", true, 0},
    {TSuperTrend::BeginingControl, "|<<", false, 0},
    {TSuperTrend::BigBackControl, "<<", false, 0},
    {TSuperTrend::LittleBackControl, "<", false, 0},
    {TSuperTrend::BigForwardControl, ">>", false, 0},
    {TSuperTrend::LittleForwardControl, ">", false, 0},
    {TSuperTrend::EndControl, ">>|", false, 0},
    {TSuperTrend::ZoomInControl, "+", true, 0},
    {TSuperTrend::ZoomNormalControl, "N", true, 0},
    {TSuperTrend::ZoomOutControl, "-", true, 0},
    {TSuperTrend::ZoomPenControl, "?", true, TSuperTrend::ZoomPenId},
};

// One combination of type and scaling. DefaultScaling 0 adds the pen chooser and Zoom Pen to what
// the type has with 1.
struct StbTypeCase {
    int TrendType;
    int DefaultScaling;
    // The controls that exist, by index.
    std::vector<int> Controls;
};

// Both ends are included, so the result depends on the order of the control constants: a new
// constant inside a range joins every case that uses it.
std::vector<int> StbRange(int first, int last)
{
    std::vector<int> range;
    for (int control = first; control <= last; ++control)
        range.push_back(control);
    return range;
}

std::vector<int> StbWith(std::vector<int> controls, std::initializer_list<int> more)
{
    controls.insert(controls.end(), more);
    return controls;
}

const StbTypeCase StbTypeCases[] = {
    {TSuperTrend::RealTime, 1, {}},
    {TSuperTrend::RealTime, 0, {TSuperTrend::PenChooserControl, TSuperTrend::ZoomPenControl}},
    {TSuperTrend::Historical, 1,
     StbRange(TSuperTrend::HistoricalControl, TSuperTrend::ZoomOutControl)},
    {TSuperTrend::Historical, 0,
     StbWith(StbRange(TSuperTrend::HistoricalControl, TSuperTrend::ZoomOutControl),
             {TSuperTrend::PenChooserControl, TSuperTrend::ZoomPenControl})},
    {TSuperTrend::Combined, 1, StbRange(TSuperTrend::RealTimeControl, TSuperTrend::ZoomOutControl)},
    {TSuperTrend::Combined, 0,
     StbRange(TSuperTrend::RealTimeControl, TSuperTrend::ToolbarControlCount - 1)},
};

// Each trend type gets its buttons, and pen scaling the chooser with the
// Zoom Pen button: buttons of class BUTTON with their texts, icons and
// styles, the chooser a drop-down ComboBoxEx32 with id 9998.
TEST_F(SuperTrendToolbar, HoldsTheControlsOfItsTypeAndScaling)
{
    for (const StbTypeCase& c : StbTypeCases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.TrendType << " scaling " << c.DefaultScaling);
        // The trend lives for one pass only. The child count below is exact, so controls left by
        // the former case would make it fail.
        const auto trend = Placed(c.TrendType, c.DefaultScaling);
        for (int control = 0; control < TSuperTrend::ToolbarControlCount; ++control) {
            const bool expected =
                std::find(c.Controls.begin(), c.Controls.end(), control) != c.Controls.end();
            EXPECT_EQ(trend->GetToolbarControl(control) != nullptr, expected) << control;
        }
        EXPECT_EQ(Children().size(), c.Controls.size());
        for (const StbControl& b : StbButtons) {
            const HWND button = trend->GetToolbarControl(b.Control);
            // A missing button is right for some cases, and the loop above has already compared
            // presence with the table.
            if (button == nullptr)
                continue;
            SCOPED_TRACE(b.Text);
            EXPECT_EQ(ClassOf(button), L"Button");
            EXPECT_EQ(StbTextOf(button), b.Text);
            EXPECT_EQ(GetParent(button), Owner.GetHandle());
            const LONG style = GetWindowLongA(button, GWL_STYLE);
            const LONG expectedStyle = WS_CHILD | WS_VISIBLE | BS_ICON
                | (b.Radio ? BS_RADIOBUTTON | BS_PUSHLIKE : BS_PUSHBUTTON);
            // The button type is a number in the low bits, not a set of flags, and BS_PUSHBUTTON
            // is 0. Masking with BS_TYPEMASK is what lets the comparison reject another type.
            EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | BS_ICON | BS_PUSHLIKE | BS_TYPEMASK),
                      expectedStyle);
            EXPECT_EQ(GetDlgCtrlID(button), b.Id);
            EXPECT_NE(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0), 0) << "its icon";
        }
        if (const HWND chooser = trend->GetToolbarControl(TSuperTrend::PenChooserControl)) {
            EXPECT_EQ(ClassOf(chooser), L"ComboBoxEx32");
            EXPECT_EQ(GetDlgCtrlID(chooser), TSuperTrend::PenChooserId);
            // CBS_DROPDOWNLIST consists of two bits, and each alone is another combo box style, so
            // both must be present.
            EXPECT_EQ(GetWindowLongA(chooser, GWL_STYLE) & CBS_DROPDOWNLIST, CBS_DROPDOWNLIST);
        }
    }
}

// A second build adds nothing; destroying leaves the owner without a child,
// and the next build makes them again.
TEST_F(SuperTrendToolbar, BuildsOnlyWhatIsMissingAndDestroysEverything)
{
    const auto trend = Placed(TSuperTrend::Combined, 0);
    const std::vector<HWND> first = Children();
    ASSERT_EQ(first.size(), 13u);
    trend->CreateToolbar();
    // Equal handles, not just an equal count, show that the controls were kept and not replaced.
    EXPECT_EQ(Children(), first);

    trend->DestroyToolbar();
    EXPECT_TRUE(Children().empty());
    for (int control = 0; control < TSuperTrend::ToolbarControlCount; ++control)
        EXPECT_EQ(trend->GetToolbarControl(control), nullptr);
    trend->CreateToolbar();
    EXPECT_EQ(Children().size(), 13u);
}

// The live view shows Real Time and the normal zoom pressed and the nine
// view buttons disabled; a clone has no toolbar.
TEST_F(SuperTrendToolbar, StartsInTheLiveViewAtTheNormalZoom)
{
    const auto trend = Placed(TSuperTrend::Combined, 0);
    MSG message;
    // Handles the messages already waiting in this thread's queue before any state is read.
    // PeekMessage returns at once when the queue is empty, so the loop ends.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    auto checked = [&trend](int control) {
        return SendMessageA(trend->GetToolbarControl(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    EXPECT_TRUE(checked(TSuperTrend::RealTimeControl));
    EXPECT_FALSE(checked(TSuperTrend::HistoricalControl));
    EXPECT_TRUE(checked(TSuperTrend::ZoomNormalControl));
    EXPECT_FALSE(checked(TSuperTrend::ZoomInControl));
    // The range includes the normal zoom button, which is thus pressed and disabled at the same
    // time.
    for (int control = TSuperTrend::BeginingControl; control <= TSuperTrend::ZoomOutControl;
         ++control)
        EXPECT_FALSE(IsWindowEnabled(trend->GetToolbarControl(control))) << control;
    EXPECT_EQ(trend->GetSelectedPen(), &trend->GetPen(1));
    // The clone comes back as an owning pointer, so the unique_ptr deletes it at the end of the
    // test.
    const std::unique_ptr<TSuperTrend> copy(static_cast<TSuperTrend*>(trend->Clone()));
    EXPECT_EQ(copy->GetToolbarControl(TSuperTrend::HistoricalControl), nullptr);
}

// The chooser lists the active pens by name, with the pen number as item
// data and its image.
TEST_F(SuperTrendToolbar, ChooserListsTheActivePens)
{
    // The pens get their names and active flags before the attaching, so the chooser is filled
    // from them when it is built.
    auto trend = std::make_unique<TSuperTrend>(10, 20, 600, 220, 1);
    trend->GetPen(2).SetActive(1);
    trend->GetPen(2).GetName().Assign(L"Level", 0);
    trend->GetPen(5).SetActive(1);
    trend->GetPen(5).GetName().Assign(L"Flow", 0);
    trend->AttachToWindow(&Owner);
    const HWND chooser = trend->GetToolbarControl(TSuperTrend::PenChooserControl);
    ASSERT_EQ(SendMessageA(chooser, CB_GETCOUNT, 0, 0), 2);
    std::vector<std::wstring> names;
    for (int index = 0; index < 2; ++index) {
        wchar_t text[32] = L"";
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_LPARAM;
        item.iItem = index;
        item.pszText = text;
        item.cchTextMax = 32;
        ASSERT_TRUE(SendMessageW(chooser, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        names.push_back(text);
        // Images count from 0 and pens from 1: pen 2 uses image 1 and pen 5 image 4.
        EXPECT_EQ(item.iImage, int(item.lParam) - 1);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Level", L"Flow"}));
    EXPECT_EQ(SendMessageA(chooser, CB_GETITEMDATA, 1, 0), 5);
    // The argument is a pen number, not a list position: pen 5 is the second entry, index 1.
    trend->SelectPenInChooser(5);
    EXPECT_EQ(SendMessageA(chooser, CB_GETCURSEL, 0, 0), 1);
}

// Each image shows the pen's line across its middle in the background; the
// marker's centre lies at (12, 7).
TEST_F(SuperTrendToolbar, PenImagesShowThePensColour)
{
    // The trend is never attached, so the images must not need an owner window.
    TSuperTrend trend(10, 20, 600, 220, 1);
    trend.GetPen(1).GetColor() = TMMIColor(255, 0, 0);
    trend.GetPen(2).GetColor() = TMMIColor(0, 0, 255);
    // Without its marker, pen 2 shows the line itself at the centre, while pen 1 keeps its marker
    // setting.
    trend.GetPen(2).SetMarkerShown(0);
    const HIMAGELIST images = trend.BuildPenImages();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(images), 16);
    int width = 0, height = 0;
    ImageList_GetIconSize(images, &width, &height);
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 14);
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a one-pixel monochrome
    // bitmap and a bitmap compatible with it would have no colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 24, 14);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    for (const auto& [index, colour] :
         {std::pair{0, RGB(255, 0, 0)}, std::pair{1, RGB(0, 0, 255)}}) {
        ImageList_Draw(images, index, memory, 0, 0, ILD_NORMAL);
        EXPECT_EQ(GetPixel(memory, 12, 7), colour) << index;
        EXPECT_EQ(GetPixel(memory, 2, 1), RGB(0, 0, 0)) << "the background, " << index;
    }
    // The bitmap must leave the context before it is deleted, as GDI doesn't delete one that is
    // still selected.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    ImageList_Destroy(images);
}

// A move takes the controls along; scaling by 1 and 1 keeps the corners
// and builds the toolbar again.
TEST_F(SuperTrendToolbar, FollowsMovesAndIsRebuiltByScaling)
{
    const auto trend = Placed(TSuperTrend::Combined, 0);
    const HWND begining = trend->GetToolbarControl(TSuperTrend::BeginingControl);
    const StbEdges before = EdgesOf(begining);
    // The same window handle is measured before and after, so the control itself must move. The
    // trend's bottom goes from 220 to 260, which puts the button's top at 260 - 24 + 1 = 237.
    trend->MoveBy(TMMIPoint(30, 40));
    const StbEdges after = EdgesOf(begining);
    EXPECT_EQ(after, (StbEdges{before[0] + 30, before[1] + 40, before[2] + 30, before[3] + 40}));
    EXPECT_EQ(after[1], 260 - 24 + 1) << "in the strip's row below the plot area";

    trend->ScaleBy(1.0, 1.0);
    EXPECT_EQ(trend->Left(), 40);
    EXPECT_EQ(trend->Bottom(), 260);
    // The old handle is dead after scaling, even by 1, so a handle read earlier must be fetched
    // again.
    EXPECT_FALSE(IsWindow(begining));
    EXPECT_EQ(EdgesOf(trend->GetToolbarControl(TSuperTrend::BeginingControl)), after);
    EXPECT_EQ(Children().size(), 13u);

    // Scaling multiplies the corners' coordinates themselves: left 40 becomes 80, right 630
    // becomes 1260, top 60 becomes 30 and bottom 260 becomes 130. The width of 590 doubles with
    // them.
    trend->ScaleBy(2.0, 0.5);
    EXPECT_EQ((StbEdges{trend->Left(), trend->Top(), trend->Right(), trend->Bottom()}),
              (StbEdges{80, 30, 80 + 2 * 590, 130}));
    EXPECT_EQ(trend->GetFrame()->Right(), 80 + 2 * 590);
}

} // namespace
