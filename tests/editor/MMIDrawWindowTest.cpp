// The screen window: its frame, caption, space and scroller from its
// settings record, its scroll ranges and view as its contents and size
// change, the settings written back and applied, the graphics it attaches,
// and what the attributes use of it (title, menu-command flag, modified
// mark).

#include "editor/MMIDrawWindow.h"

#include "ClientSize.h"
#include "MetafilePrinter.h"
#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "controls/URLControl.h"
#include "dynattr/DynAttrScript.h"
#include "editor/GPrinter.h"
#include "editor/GScroller.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/port/Port.h"
#include "project/ConProject.h"
#include "project/WindowProperties.h"
#include "shapes/PNG.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLogList.h"
#include "trends/SuperTrendMgr.h"

#include "support/AlarmPointTesting.h"
#include "support/DialogDriving.h"
#include "support/RuntimeMode.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

using testing_support::WideTextOf;
using testing_support::WindowPropertiesFor;

namespace {

// The callers pass get() of the temporary straight to SetContents, and the picture is gone at the
// end of that statement. Whatever a test looks at afterwards it therefore has to fetch from the
// window with GetContents().
std::unique_ptr<TPicture> RectangleContents(int x1, int y1, int x2, int y2)
{
    auto contents = std::make_unique<TPicture>(0);
    contents->Add(new TRectangle(x1, y1, x2, y2, 1));
    return contents;
}

// GetClientRect gives the left and top as 0, so right and bottom are the client area's width and
// height.
RECT ClientOf(const TMMIDrawWindow& window)
{
    RECT client;
    GetClientRect(window.GetHandle(), &client);
    return client;
}

// The four checks are not fatal, so one wrong corner still lets the others be reported. A failure
// points at these lines and not at the caller, which is why the callers that loop set a trace
// first.
void ExpectCorners(const TMathRect& rect, int x1, int y1, int x2, int y2)
{
    EXPECT_EQ(rect.Left(), x1);
    EXPECT_EQ(rect.Top(), y1);
    EXPECT_EQ(rect.Right(), x2);
    EXPECT_EQ(rect.Bottom(), y2);
}

// A pair lets one EXPECT_EQ compare both coordinates and print them when they differ.
std::pair<int, int> XYOf(const TMMIPoint& point) { return {point.X, point.Y}; }

// This is the style the existing window has now, while Attr().Style is what the window object
// holds, with or without a handle. The cast makes the signed result comparable with the WS_ masks.
DWORD StyleOf(const TMMIDrawWindow& window)
{
    return static_cast<DWORD>(GetWindowLongA(window.GetHandle(), GWL_STYLE));
}

// A created window without scroll bars whose client area is 800 x 600.
class SizedWindow : public testing::Test {
  protected:
    SizedWindow()
    {
        auto properties = WindowPropertiesFor(L"Sized", 3);
        Window = std::make_unique<TMMIDrawWindow>(nullptr, properties.get());
    }

    // The window is created here and not in the constructor because the fatal ASSERT macros return
    // from the function, which a constructor does not allow.
    void SetUp() override
    {
        ASSERT_TRUE(Window->Create());
        SetClientSize(*Window, 800, 600);
        // The tests' expected numbers are worked out from exactly 800 x 600, so a window that did
        // not get that size stops the test here and not in a misleading comparison later.
        const RECT client = ClientOf(*Window);
        ASSERT_EQ(client.right, 800);
        ASSERT_EQ(client.bottom, 600);
    }

    std::unique_ptr<TMMIDrawWindow> Window;
};

} // namespace

// Both settings of the scroll bars are run, since they decide the style bits and the scroller's
// ranges, unit and mode together. What comes before Create() holds without a window handle.
TEST(MMIDrawWindow, TakesFrameCaptionSpaceAndScrollerFromItsSettings)
{
    for (const bool scrollBars : {true, false}) {
        SCOPED_TRACE(scrollBars);
        auto properties = WindowPropertiesFor(L"Kessel \u00DC", 12);
        properties->X = 15;
        properties->Y = 25;
        properties->Width = 320;
        properties->Height = 240;
        properties->ShowScrollBars = scrollBars ? 1 : 0;
        properties->Background->SetStyle(2);
        TMMIDrawWindow window(nullptr, properties.get());
        EXPECT_NE(window.GetProperties(), properties.get()) << "the window keeps a copy";
        EXPECT_EQ(window.GetWindowId(), 12);
        EXPECT_STREQ(window.GetCaptionW(), L"Kessel \u00DC");
        EXPECT_EQ(window.GetBackgroundBrush()->GetStyle(), 2);
        EXPECT_FALSE(window.IsLoaded());
        EXPECT_EQ(window.IsA(), 10904);
        EXPECT_STREQ(window.NameOf(), "TMMIDrawWindow");

        const owl::TWindowAttr& attr = window.Attr();
        EXPECT_EQ(attr.X, 15);
        EXPECT_EQ(attr.Y, 25);
        EXPECT_EQ(attr.W, 320);
        EXPECT_EQ(attr.H, 240);
        // The two bar bits are inside the mask in both rounds, so the round without scroll bars
        // also proves that they are absent. WS_CLIPSIBLINGS is expected either way.
        const DWORD bars = scrollBars ? WS_HSCROLL | WS_VSCROLL : 0;
        EXPECT_EQ(attr.Style & (WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL), WS_CLIPSIBLINGS | bars);
        // The space starts at the origin with the size from the settings: 320 x 240 gives the
        // corners 0, 0, 320, 240, and the position 15, 25 does not enter into it.
        ExpectCorners(window.GetGraphSpace()->GetExtent(), 0, 0, 320, 240);
        ExpectCorners(window.GetGraphSpace()->GetWindow(), 0, 0, 320, 240);

        const auto* scroller = dynamic_cast<const TGScroller*>(window.GetScroller());
        ASSERT_NE(scroller, nullptr);
        // With bars the ranges are the window's size, 320 and 240 at one pixel a unit, and
        // AutoMode is off. Without bars the ranges and the unit are 0 and AutoMode is on.
        EXPECT_EQ(scroller->XRange, scrollBars ? 320 : 0);
        EXPECT_EQ(scroller->YRange, scrollBars ? 240 : 0);
        EXPECT_EQ(scroller->XUnit, scrollBars ? 1 : 0);
        EXPECT_EQ(scroller->XLine, 1);
        EXPECT_EQ(scroller->AutoMode, !scrollBars);

        ASSERT_TRUE(window.Create());
        EXPECT_EQ(WideTextOf(window.GetHandle()), L"Kessel \u00DC");
        char className[64] = {};
        GetClassNameA(window.GetHandle(), className, sizeof className);
        EXPECT_STREQ(className, "DaskelMMIDrawWindow");
        // Only these two bits are compared, so other class styles may be added freely. Without
        // CS_DBLCLKS Windows sends the window no double-click messages.
        EXPECT_EQ(GetClassLongA(window.GetHandle(), GCL_STYLE) & (CS_BYTEALIGNCLIENT | CS_DBLCLKS),
                  DWORD(CS_BYTEALIGNCLIENT | CS_DBLCLKS));
    }
}

// The frame options set the frame bits; the settings' own style gives the
// others, never child, popup, frame or scroll-bar bits.
TEST(MMIDrawWindow, WindowStyleComesFromTheFrameOptions)
{
    // In the second row the style 0xFFFF1234 loses WS_POPUP and WS_CHILD, which turns the top byte
    // FF into 3F, and all the frame and bar bits of the next byte, which becomes 00; the low word
    // 1234 passes through. A border gives WS_EX_DLGMODALFRAME only in the first row, where there
    // is neither a caption nor a sizing frame. WS_CAPTION already contains WS_BORDER.
    const struct {
        int Caption, SizeHandles, Border, Minimize, Maximize, SystemMenu;
        DWORD Style;
        DWORD Expected;
        DWORD ExStyle;
    } cases[] = {
        {0, 0, 1, 0, 0, 0, 0, WS_BORDER, WS_EX_DLGMODALFRAME},
        {0, 0, 0, 0, 0, 0, 0xFFFF1234, 0x3F001234, 0},
        {1, 0, 1, 0, 0, 0, 0, WS_CAPTION | WS_BORDER, 0},
        {0, 1, 1, 0, 0, 0, 0, WS_THICKFRAME | WS_BORDER, 0},
        {1, 1, 1, 1, 1, 1, WS_VISIBLE,
         WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU,
         0},
    };
    // One window takes all the rows in turn, so each row also shows that bits of the row before do
    // not linger: the extended style set by the first must be 0 again after the second. The window
    // is never created, as ApplyWindowStyle is judged by Attr() alone.
    TMMIDrawWindow window(nullptr, WindowPropertiesFor(L"Style", 1).get());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Expected);
        auto properties = WindowPropertiesFor(L"Style", 1);
        properties->HasCaption = c.Caption;
        properties->SizeHandles = c.SizeHandles;
        properties->Border = c.Border;
        properties->MinimizeBox = c.Minimize;
        properties->MaximizeBox = c.Maximize;
        properties->SystemMenu = c.SystemMenu;
        properties->Style = c.Style;
        // The position shows that ApplyWindowStyle takes over more from the record than the style
        // bits.
        properties->X = 7;
        window.ApplyWindowStyle(properties.get());
        EXPECT_EQ(window.Attr().Style, c.Expected);
        EXPECT_EQ(window.Attr().ExStyle, c.ExStyle);
        EXPECT_EQ(window.Attr().X, 7);
    }
}

// Each axis is judged alone: contents wider or higher than the client area get a range on that
// axis, and contents that fit get 0.
TEST_F(SizedWindow, ScrollRangesFollowTheContentsAgainstTheClientArea)
{
    // A range is the far edge of the contents plus the thickness of a scroll bar. Contents 2000
    // wide in a client area of 800 give 2000 + cx, while contents 500 wide give 0. The thickness
    // depends on the system's settings, so it is asked for and not written as a number.
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    const struct {
        int X1, Y1, X2, Y2;
        int XRange, YRange;
    } cases[] = {
        {0, 0, 2000, 1500, 2000 + cx, 1500 + cy},
        {0, 0, 500, 300, 0, 0},
        {0, 0, 1000, 300, 1000 + cx, 0},
        {0, 0, 300, 1000, 0, 1000 + cy},
        // Bounds that start right of and below the origin reach back to it.
        {40, 30, 840, 630, 840 + cx, 630 + cy},
        {-100, -50, 700, 550, 0, 0},
    };
    // In the row that starts at 40 the rectangle is just 800 wide, but counted from the origin it
    // needs 840 and gets a range. The row from -100 to 700 spans exactly 800 x 600, which still
    // fits, so both its ranges are 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X1 << "," << c.Y1 << " " << c.X2 << "," << c.Y2);
        Window->SetContents(RectangleContents(c.X1, c.Y1, c.X2, c.Y2).get());
        Window->SetScrollRanges();
        EXPECT_EQ(Window->GetScroller()->XRange, c.XRange);
        EXPECT_EQ(Window->GetScroller()->YRange, c.YRange);
    }

    // A picture without members has no bounds to measure. The ranges are then 0 and the world is
    // the client area itself, 800 x 600.
    const TPicture empty(0);
    Window->SetContents(&empty);
    Window->SetScrollRanges();
    EXPECT_EQ(Window->GetScroller()->XRange, 0);
    EXPECT_EQ(Window->GetScroller()->YRange, 0);
    ExpectCorners(Window->GetGraphSpace()->GetExtent(), 0, 0, 800, 600);
}

// Contents that fit the new client area both ways are shown from the
// origin again; larger ones keep the view, and the world ends at the client
// area's edge.
TEST_F(SizedWindow, ResizingShowsFittingContentsFromTheOrigin)
{
    // The first contents, 500 x 300, fit into 820 x 620: the view goes back to 0, 0 and the world
    // keeps the 400 x 400 given below. The second, 2000 x 1500, do not fit: the view stays at 100,
    // 50 and the world becomes 820 x 620, without the view's offset being added.
    const struct {
        int Width, Height;
        int ViewX, ViewY;
        int WorldRight, WorldBottom;
    } cases[] = {
        {500, 300, 0, 0, 400, 400},
        {2000, 1500, 100, 50, 820, 620},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Width);
        Window->SetContents(RectangleContents(0, 0, c.Width, c.Height).get());
        TMMIPoint scrolled(100, 50);
        // Scroll records the origin but may leave the view where it was, as the next test shows.
        // The space's window is therefore moved directly as well, so that view and scroll origin
        // both start at 100, 50.
        Window->Scroll(&scrolled);
        Window->GetGraphSpace()->MoveWindowTo(&scrolled);
        // A world that matches neither the contents nor a client size makes it visible whether the
        // resize has set it.
        const TMathRect world(0, 0, 400, 400);
        Window->GetGraphSpace()->SetExtentRect(&world);

        SetClientSize(*Window, 820, 620);
        EXPECT_EQ(XYOf(Window->GetGraphSpace()->GetWindow().FirstCorner()),
                  std::make_pair(c.ViewX, c.ViewY));
        EXPECT_EQ(XYOf(Window->GetScrollOrigin()), std::make_pair(c.ViewX, c.ViewY));
        EXPECT_EQ(Window->GetGraphSpace()->GetExtent().Right(), c.WorldRight);
        EXPECT_EQ(Window->GetGraphSpace()->GetExtent().Bottom(), c.WorldBottom);
        // The size is put back so that the next case resizes too; starting at 820 x 620 its resize
        // would change nothing.
        SetClientSize(*Window, 800, 600);
    }
}

// The view moves unless the bar being moved shows its end already; the
// origin asked for is kept either way.
TEST(MMIDrawWindow, ScrollMovesTheViewUntilTheBarShowsItsEnd)
{
    auto properties = WindowPropertiesFor(L"Scrolled", 4);
    properties->ShowScrollBars = 1;
    TMMIDrawWindow window(nullptr, properties.get());
    ASSERT_TRUE(window.Create());
    // A bar is at its end when position and page reach the maximum: 917 + 600 = 1517 and 1217 +
    // 800 = 2017. The steps build on each other, so their order matters. In the second the view
    // stays at 0, 100 although the origin becomes 0, 1000; the third moves the view to the whole
    // origin, 50, 1000, and so makes up for the vertical move held back before.
    const struct {
        int Bar;
        int Position, Page, Maximum;
        std::pair<int, int> Origin;
        std::pair<int, int> View;
    } steps[] = {
        {SB_VERT, 0, 600, 1517, {0, 100}, {0, 100}},
        {SB_VERT, 917, 600, 1517, {0, 1000}, {0, 100}},
        {SB_HORZ, 100, 800, 2017, {50, 1000}, {50, 1000}},
        {SB_HORZ, 1217, 800, 2017, {60, 1000}, {50, 1000}},
        // The same origin reads no bar, which counts as at its end.
        {SB_HORZ, 0, 800, 2017, {60, 1000}, {50, 1000}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.Origin.first << "," << step.Origin.second);
        // Only the numbers of the bar are set, with the minimum left at 0 and no redraw. Scroll
        // reads them back from the window, so they must be in place before it is called.
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = step.Maximum;
        info.nPage = static_cast<UINT>(step.Page);
        info.nPos = step.Position;
        SetScrollInfo(window.GetHandle(), step.Bar, &info, FALSE);
        TMMIPoint origin(step.Origin.first, step.Origin.second);
        window.Scroll(&origin);
        EXPECT_EQ(XYOf(window.GetGraphSpace()->GetWindow().FirstCorner()), step.View);
        EXPECT_EQ(XYOf(window.GetScrollOrigin()), step.Origin);
    }
}

// The window has no handle here: the scroller follows the new space without one. The space's scale
// of 2 becomes the line step on both axes, and its world of 1000 x 800 becomes the ranges.
TEST(MMIDrawWindow, ANewSpaceGivesTheScrollerItsScaleAndWorld)
{
    auto properties = WindowPropertiesFor(L"Space", 5);
    properties->ShowScrollBars = 1;
    TMMIDrawWindow window(nullptr, properties.get());
    TGraphSpace space(guPixels, 2);
    const TMathRect world(0, 0, 1000, 800);
    space.SetExtentRect(&world);
    window.SetGraphSpace(&space);
    const owl::TScroller& scroller = *window.GetScroller();
    EXPECT_EQ(scroller.XLine, 2);
    EXPECT_EQ(scroller.YLine, 2);
    EXPECT_EQ(scroller.XRange, 1000);
    EXPECT_EQ(scroller.YRange, 800);
}

// The flag works unevenly: true adds the bars that the contents need and leaves those already
// shown, while false takes both away whatever the contents need.
TEST(MMIDrawWindow, UpdateScrollBarsShowsWhatTheContentsFillAndHidesNone)
{
    auto properties = WindowPropertiesFor(L"Bars", 6);
    properties->ShowScrollBars = 1;
    TMMIDrawWindow window(nullptr, properties.get());
    ASSERT_TRUE(window.Create());
    constexpr DWORD Both = WS_HSCROLL | WS_VSCROLL;
    // In the first row the contents of 100 x 100 need no bar, yet the two that are shown stay. In
    // the last row contents of 500 x 500 would need both, and still none is left. The rows between
    // begin without bars and get one for each side that does not fit.
    const struct {
        bool Shown;
        int Width, Height;
        bool Show;
        DWORD Bars;
    } cases[] = {
        {true, 100, 100, true, Both},
        {false, 100, 100, true, 0},
        {false, 400, 100, true, WS_HSCROLL},
        {false, 100, 400, true, WS_VSCROLL},
        {false, 500, 500, true, Both},
        {true, 500, 500, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Shown << " " << c.Width << "x" << c.Height << " "
                                        << c.Show);
        // The bars are put into the row's starting state first, since the window carries them over
        // from the row before. ShowScrollBar changes the style bits WS_HSCROLL and WS_VSCROLL,
        // which is what StyleOf reads afterwards.
        ShowScrollBar(window.GetHandle(), SB_BOTH, c.Shown);
        window.SetContents(RectangleContents(0, 0, c.Width, c.Height).get());
        window.UpdateScrollBars(c.Show);
        EXPECT_EQ(StyleOf(window) & Both, c.Bars);
    }

    // The position goes from the space to the scroller: the view is moved behind the scroller's
    // back, and UpdateScrollBars brings XPos and YPos into line with it.
    TMMIPoint view(30, 40);
    window.GetGraphSpace()->MoveWindowTo(&view);
    window.UpdateScrollBars(true);
    EXPECT_EQ(window.GetScroller()->XPos, 30);
    EXPECT_EQ(window.GetScroller()->YPos, 40);
}

TEST(MMIDrawWindow, StorePropertiesWritesTheWindowsStateBack)
{
    auto properties = WindowPropertiesFor(L"Stored", 8);
    properties->HasCaption = 0;
    properties->MaximizeBox = 1;
    TMMIDrawWindow window(nullptr, properties.get());
    ASSERT_TRUE(window.Create());
    window.MoveWindow(11, 22, 333, 222);
    TMMIBrush brush(nullptr);
    brush.SetStyle(3);
    window.SetBackgroundBrush(&brush);
    // This is the window's own record, not the one it was made from. Its name and id are spoiled
    // on purpose, so they can be right at the end only if StoreProperties writes them again.
    TWindowProperties& stored = *window.GetProperties();
    stored.SetName(L"Old");
    stored.WindowId = 99;

    window.StoreProperties();
    EXPECT_STREQ(stored.Name, L"Stored");
    EXPECT_EQ(stored.WindowId, 8u);
    EXPECT_EQ(stored.X, 11);
    EXPECT_EQ(stored.Y, 22);
    EXPECT_EQ(stored.Width, 333);
    EXPECT_EQ(stored.Height, 222);
    // The style stored is the one the live window has, so the window must exist when
    // StoreProperties is called.
    EXPECT_EQ(stored.Style, StyleOf(window));
    // A border without a caption is the telling case: WS_CAPTION includes the WS_BORDER bit, so a
    // caption read from the style shows only when all the bits of WS_CAPTION are compared.
    EXPECT_EQ(stored.HasCaption, 0);
    EXPECT_EQ(stored.Border, 1);
    EXPECT_EQ(stored.SizeHandles, 1);
    EXPECT_EQ(stored.MinimizeBox, 1);
    EXPECT_EQ(stored.MaximizeBox, 1);
    EXPECT_EQ(stored.SystemMenu, 0);
    EXPECT_EQ(stored.Background->GetStyle(), 3);
}

// The contents follow a new size by its ratio to the old one; an old size
// of 0 gives no ratio and leaves them as they were.
TEST(MMIDrawWindow, ApplyPropertiesRescalesTheContentsToTheNewSize)
{
    // From 640 x 480 to 1280 x 960 both ratios are 2, so the corners 10, 20, 110, 220 become 20,
    // 40, 220, 440; the way back halves them to 5, 10, 55, 110. One old side of 0 is enough to
    // leave both axes alone, and so is RescaleOnResize of 0.
    const struct {
        int Rescale;
        int OldWidth, OldHeight, Width, Height;
        int X1, Y1, X2, Y2;
    } cases[] = {
        {1, 640, 480, 1280, 960, 20, 40, 220, 440},
        {1, 1280, 960, 640, 480, 5, 10, 55, 110},
        {1, 0, 480, 1280, 960, 10, 20, 110, 220},
        {1, 640, 0, 1280, 960, 10, 20, 110, 220},
        {1, 0, 0, 1280, 960, 10, 20, 110, 220},
        {0, 640, 480, 1280, 960, 10, 20, 110, 220},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.OldWidth << "x" << c.OldHeight << " to " << c.Width
                                        << "x" << c.Height);
        auto old = WindowPropertiesFor(L"Tank", 9);
        old->Width = c.OldWidth;
        old->Height = c.OldHeight;
        TMMIDrawWindow window(nullptr, old.get());
        ASSERT_TRUE(window.Create());
        window.SetContents(RectangleContents(10, 20, 110, 220).get());
        std::unique_ptr<TWindowProperties> updated(old->Clone(1));
        updated->Width = c.Width;
        updated->Height = c.Height;
        updated->RescaleOnResize = c.Rescale;
        // The new record is handed over to the window and the local pointer is empty afterwards,
        // so the checks read it through GetProperties(). The old record stays with the test and
        // only has to live through the call.
        window.ApplyProperties(old.get(), std::move(updated));
        ExpectCorners(*window.GetContents()->At(0), c.X1, c.Y1, c.X2, c.Y2);
        EXPECT_EQ(window.GetProperties()->Width, c.Width);
    }
}

TEST(MMIDrawWindow, ApplyPropertiesGivesTheWindowTheNewFrameCaptionAndScroller)
{
    auto old = WindowPropertiesFor(L"Before", 10);
    TMMIDrawWindow window(nullptr, old.get());
    ASSERT_TRUE(window.Create());
    // The window must start with a caption, or its absence after the change would prove nothing.
    EXPECT_EQ(StyleOf(window) & WS_CAPTION, DWORD(WS_CAPTION));
    std::unique_ptr<TWindowProperties> updated(old->Clone(1));
    updated->SetName(L"After");
    updated->HasCaption = 0;
    updated->ShowScrollBars = 1;
    updated->X = 30;
    updated->Y = 40;
    updated->Width = 500;
    updated->Height = 300;
    updated->Background->SetStyle(4);
    window.ApplyProperties(old.get(), std::move(updated));

    EXPECT_EQ(WideTextOf(window.GetHandle()), L"After");
    EXPECT_STREQ(window.GetCaptionW(), L"After");
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Masking with both and finding only
    // WS_BORDER shows that the caption is gone and the border has stayed.
    EXPECT_EQ(StyleOf(window) & WS_CAPTION, DWORD(WS_BORDER)) << "a border without a caption";
    EXPECT_NE(StyleOf(window) & WS_VISIBLE, 0u);
    EXPECT_EQ(window.GetBackgroundBrush()->GetStyle(), 4);
    RECT place;
    // GetWindowRect measures the whole window with its frame, in screen coordinates, so the
    // settings' position and size mean the outer window and not its client area.
    GetWindowRect(window.GetHandle(), &place);
    EXPECT_EQ(place.left, 30);
    EXPECT_EQ(place.top, 40);
    EXPECT_EQ(place.right - place.left, 500);
    EXPECT_EQ(place.bottom - place.top, 300);
    const auto* scroller = dynamic_cast<const TGScroller*>(window.GetScroller());
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(scroller->HasHScrollBar);
    EXPECT_TRUE(scroller->HasVScrollBar);
    // This differs from a window built with scroll bars in its settings, whose scroller has
    // AutoMode off. Here the bars arrive through ApplyProperties and AutoMode is on.
    EXPECT_TRUE(scroller->AutoMode);
}

// Only top-level members count; a group is not searched.
TEST(MMIDrawWindow, HoldingTellsTheKindsOfTopLevelMembers)
{
    TMMIDrawWindow window(nullptr, WindowPropertiesFor(L"Kinds", 11).get());
    auto grouped = std::make_unique<TPicture>(0);
    grouped->Add(new TTable(nullptr, 0, 0, 10, 10, 1));
    // A SuperTrend counts for both trend questions. The last row holds a table one level down in a
    // group, and none of the four answers may be true for it.
    const struct {
        TGraphic* Member;
        bool Trend, SuperTrend, Alarm, Table;
    } cases[] = {
        {new TSuperTrend(0, 0, 10, 10, 1), true, true, false, false},
        {new TAlarm(nullptr, 0, 0, 10, 10, 1), false, false, true, false},
        {new TTable(nullptr, 0, 0, 10, 10, 1), false, false, false, true},
        {grouped.release(), false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Member->NameOf());
        TPicture contents(0);
        contents.Add(new TRectangle(0, 0, 5, 5, 1));
        // The picture takes the member over, so each row's pointer serves for one round only. The
        // rectangle goes in before it so that the search has to look past the first member.
        contents.Add(c.Member);
        window.SetContents(&contents);
        EXPECT_EQ(window.HasTrendOrSuperTrend(), c.Trend);
        EXPECT_EQ(window.HasSuperTrend(), c.SuperTrend);
        EXPECT_EQ(window.HasAlarm(), c.Alarm);
        EXPECT_EQ(window.HasTable(), c.Table);
    }
}

// Alarm windows join the project's database, SuperTrends (with their
// toolbars) and tables get the window as owner, and buttons, combo boxes and
// pictures get it at any depth of groups.
TEST(MMIDrawWindow, AttachStepsGiveTheGraphicsTheirWindow)
{
    // The project is declared before the window and so is destroyed after it; the alarm database
    // must still be there while the window and its alarm graphics go.
    TConProject project;
    TMMIDrawWindow window(nullptr, WindowPropertiesFor(L"Attached", 12).get());
    ASSERT_TRUE(window.Create());
    TPicture contents(0);
    contents.Add(new TAlarm(nullptr, 0, 0, 100, 100, 1));
    auto* trend = new TSuperTrend(0, 0, 100, 100, 1);
    trend->SetSuperTrendId(3);
    contents.Add(trend);
    contents.Add(new TTable(nullptr, 0, 0, 100, 100, 1));
    auto* inner = new TPicture(0);
    inner->Add(new TDACombo(nullptr, 0, 0, 100, 24, 1));
    inner->Add(new TPNG());
    auto* outer = new TPicture(0);
    outer->Add(new TButtonGraphic(nullptr, 0, 0, 80, 24, 1));
    outer->Add(inner);
    outer->Add(new TURLControl(nullptr, 0, 0, 80, 24, 1));
    contents.Add(outer);
    window.SetContents(&contents);
    // The graphics are looked up again in what the window holds, by the order in which they were
    // added, and are not taken from the pointers made above. The fatal check after the casts keeps
    // a wrong index from ending in a null access.
    const TPicture& held = *window.GetContents();
    auto* alarm = dynamic_cast<TAlarm*>(held.At(0));
    auto* superTrend = dynamic_cast<TSuperTrend*>(held.At(1));
    auto* table = dynamic_cast<TTable*>(held.At(2));
    const auto* group = dynamic_cast<const TPicture*>(held.At(3));
    ASSERT_TRUE(alarm && superTrend && table && group);
    auto* button = dynamic_cast<TButtonGraphic*>(group->At(0));
    const auto* nested = dynamic_cast<const TPicture*>(group->At(1));
    auto* url = dynamic_cast<TURLControl*>(group->At(2));
    ASSERT_TRUE(button && nested && url);
    auto* combo = dynamic_cast<TDACombo*>(nested->At(0));
    auto* png = dynamic_cast<TPNG*>(nested->At(1));
    ASSERT_TRUE(combo && png);
    // Setting the contents attaches nothing yet: both marks change only through the steps below,
    // which need the window's handle to create the controls in it.
    EXPECT_FALSE(window.HoldsAlarmWindow());
    EXPECT_FALSE(window.HoldsSuperTrend());

    window.RegisterAlarmGraphics();
    window.AttachSuperTrends();
    window.AttachTables();
    window.AttachButtonControls();
    window.AttachComboControls();

    owl::TWindow* const owner = &window;
    EXPECT_EQ(alarm->GetWindow(), owner);
    EXPECT_TRUE(GetAlarmDataBase()->Contains(alarm));
    EXPECT_TRUE(window.HoldsAlarmWindow());
    // Registering an alarm window also marks the settings so that the window stays in memory.
    EXPECT_EQ(window.GetProperties()->AlwaysInMemory, 1);
    EXPECT_EQ(superTrend->GetWindow(), owner);
    EXPECT_NE(superTrend->GetToolbarControl(TSuperTrend::HistoricalControl), nullptr);
    EXPECT_NE(superTrend->GetFrame(), nullptr);
    EXPECT_TRUE(window.HoldsSuperTrend());
    EXPECT_EQ(GetSuperTrendMgr()->GetCount(), 0) << "a SuperTrend read is registered already";
    EXPECT_EQ(table->GetOwnerWindow(), owner);
    EXPECT_NE(table->GetListView(), nullptr);
    EXPECT_EQ(button->GetOwnerWindow(), owner);
    EXPECT_EQ(combo->GetOwnerWindow(), owner);
    EXPECT_NE(combo->GetControlHandle(), nullptr);
    // The window has more than one base class, and a pointer to one of them may hold another
    // address than a pointer to the window. The cast yields the base that the picture stores.
    EXPECT_EQ(png->GetWindow(), static_cast<TDrawWindowRef*>(&window));
    EXPECT_EQ(url->GetOwnerWindow(), static_cast<TDrawWindowRef*>(&window));
    EXPECT_FALSE(window.HasOnlyHistoryAlarms());

    // A combo box that has its control keeps it.
    const HWND control = combo->GetControlHandle();
    // The step may run again on the same contents. An equal handle proves that the control was
    // kept and not destroyed and made anew.
    window.AttachComboControls();
    EXPECT_EQ(combo->GetControlHandle(), control);
}

// A loaded alarm window is listed with the id it was saved with, no new id
// being handed out, its points learn that id, and it has its controls. The
// window counts as History-only while every alarm window shows History.
TEST(MMIDrawWindow, LoadedAlarmWindowsKeepTheirIdsAndTellWhetherAllShowHistory)
{
    const struct {
        std::vector<int> Views;
        bool HistoryOnly;
    } cases[] = {
        {{TAlarm::HistoryView}, true},
        {{TAlarm::HistoryView, TAlarm::HistoryView}, true},
        {{TAlarm::HistoryView, TAlarm::SummaryView}, false},
        {{TAlarm::DetailedView}, false},
    };
    for (const auto& c : cases) {
        // Every round gets a project of its own, so neither listed alarm windows nor the counter
        // for new ids carry over from the round before.
        TConProject project;
        TAlarmPoint* point =
            testing_support::AddWithItsId(*project.AlarmPoints, new TAlarmPoint(7));
        TMMIDrawWindow window(nullptr, WindowPropertiesFor(L"Loaded", 13).get());
        ASSERT_TRUE(window.Create());
        TPicture contents(0);
        std::vector<int> ids;
        for (const int view : c.Views) {
            auto* alarm = new TAlarm(nullptr, 0, 0, 100, 100, 1);
            alarm->SetView(view);
            // The size is read before the id is appended, so the alarm windows get 40, 41 and so
            // on. These lie well away from 1, the next id of a new project, so a newly handed out
            // id could not pass for a saved one.
            alarm->SetAlarmWindowId(40 + static_cast<int>(ids.size()));
            alarm->AddAlarmPoint(point);
            ids.push_back(alarm->GetAlarmWindowId());
            contents.Add(alarm);
        }
        window.SetContents(&contents);
        window.RegisterAlarmGraphics();

        // The point was added to the alarm windows before they were registered, and it lists their
        // ids in the order of the contents.
        EXPECT_EQ(point->GetAlarmWindowIds(), ids);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto* alarm = dynamic_cast<TAlarm*>(window.GetContents()->At(static_cast<int>(i)));
            ASSERT_NE(alarm, nullptr);
            EXPECT_EQ(alarm->GetAlarmWindowId(), ids[i]);
            EXPECT_TRUE(project.AlarmWindows->Contains(alarm));
            EXPECT_NE(alarm->GetListView(), nullptr);
        }
        EXPECT_EQ(window.HasOnlyHistoryAlarms(), c.HistoryOnly) << c.Views.size();
        EXPECT_EQ(project.AlarmWindows->NextWindowId(), 1) << "no id was handed out";
    }
}

namespace {

// A rectangle that notes how the port stood when it was drawn.
class DrawnRectangle : public TRectangle {
  public:
    using TRectangle::TRectangle;

    // Nothing is drawn and the base class is not called. The view and zoom are copied out because
    // the port lets go of the printer after printing, when the test comes to look at them.
    void Draw(TPort* port) override
    {
        ++Draws;
        Dc = port->GetDC();
        View.Assign(&port->GetGraphSpace()->GetWindow());
        Zoom = XYOf(port->GetGraphSpace()->GetZoom());
    }

    int Draws = 0;
    HDC Dc = nullptr;
    TMathRect View;
    std::pair<int, int> Zoom;
};

} // namespace

// The whole world is printed at 100%, from the printing offset the printer
// reports, whatever part and zoom the window shows.
TEST(MMIDrawWindow, PrintContentsDrawsTheWorldFromThePrintingOffset)
{
    MetafilePrinter device;
    device.Point = {30, 20};
    TMMIDrawWindow window(nullptr, WindowPropertiesFor(L"Printed", 13).get());
    ASSERT_TRUE(window.Create());
    TGraphSpace* shown = window.GetGraphSpace();
    // Zoom and scroll position are set to values that would spoil the result if the printout took
    // them from the window: the zoom must still come out as 100 and the view must not start at
    // 100, 50.
    shown->SetZoom(200, 200);
    TMMIPoint scrolled(100, 50);
    shown->MoveWindowTo(&scrolled);
    auto* drawn = new DrawnRectangle(0, 0, 100, 100, 1);
    // The rectangle goes straight into the window's own contents, so the pointer kept here is the
    // very object that PrintContents draws, and its notes can be read afterwards.
    window.GetContents()->Add(drawn);

    // Neither a null printer nor one without a started document may lead to drawing; the call
    // simply returns.
    window.PrintContents(nullptr);
    TGPrinter printer(nullptr);
    window.PrintContents(&printer);
    EXPECT_EQ(drawn->Draws, 0) << "no document, no printing";

    ASSERT_GT(printer.StartDoc("Screen"), 0);
    window.PrintContents(&printer);
    EXPECT_EQ(drawn->Draws, 1);
    EXPECT_EQ(drawn->Dc, printer.GetDC());
    // The view is the world of 400 x 400 moved to the printing offset: it starts at 30, 20 and
    // ends at 30 + 400 = 430 and 20 + 400 = 420.
    ExpectCorners(drawn->View, 30, 20, 430, 420);
    EXPECT_EQ(drawn->Zoom, std::make_pair(100, 100));
    EXPECT_EQ(window.GetPort()->GetDC(), nullptr) << "the port lets the printer go";
    printer.EndDoc();
    EXPECT_EQ(shown->GetZoom().X, 200) << "the window's own space stays";
}

namespace {

class MMIDrawWindowTest : public testing::Test {
  protected:
    // Style and size are put into Attr() before there is a handle, and Create() is left to the
    // tests, so that one of them can look at the window before it exists.
    MMIDrawWindowTest()
    {
        Window.Attr().Style = WS_OVERLAPPEDWINDOW;
        Window.Attr().W = 200;
        Window.Attr().H = 150;
    }

    // The commands waiting for the window, taken from its queue.
    std::vector<WPARAM> PostedCommands()
    {
        std::vector<WPARAM> commands;
        MSG message;
        // Only WM_COMMAND is taken, and it is removed without being dispatched, so the commands
        // are not carried out and the next call starts with an empty list. The window must exist:
        // with a null handle PeekMessage would look at the messages of all the thread's windows.
        while (PeekMessageA(&message, Window.GetHandle(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
            EXPECT_EQ(message.lParam, 0);
            commands.push_back(message.wParam);
        }
        return commands;
    }

    TMMIDrawWindow Window{nullptr, WindowPropertiesFor(L"Tank Farm", 12).get()};
};

} // namespace

TEST_F(MMIDrawWindowTest, ExecutePostsTheCommandAfterSettingTheFlag)
{
    ASSERT_TRUE(Window.Create());
    // The last command is above 32767 and must arrive as 51683; passing it through a signed 16-bit
    // value would change it.
    const struct {
        int Command;
        int Flag;
    } cases[] = {
        {24310, 1}, {192, 0}, {1515, 1}, {24332, 1}, {1501, 0}, {51683, 0},
    };
    for (const auto& c : cases) {
        // The 7 is neither of the two results, so a flag of 0 shows that Execute wrote it and did
        // not merely leave it alone.
        Window.SetMenuCommandFlag(7);
        TDynAttrScript attr;
        attr.menuCommand = c.Command;
        attr.Execute(&Window);
        EXPECT_EQ(Window.GetMenuCommandFlag(), c.Flag) << c.Command;
        EXPECT_EQ(PostedCommands(), std::vector<WPARAM>{WPARAM(c.Command)}) << c.Command;
    }
}

// A script left as constructed has no command. Execute then touches neither the flag, which keeps
// its 7, nor the queue, and it accepts a null window.
TEST_F(MMIDrawWindowTest, ExecuteWithoutACommandDoesNothing)
{
    ASSERT_TRUE(Window.Create());
    Window.SetMenuCommandFlag(7);
    const TDynAttrScript attr;
    attr.Execute(&Window);
    attr.Execute(nullptr);
    EXPECT_EQ(Window.GetMenuCommandFlag(), 7);
    EXPECT_TRUE(PostedCommands().empty());
}

// Before Create() the title comes from the caption in the settings. Afterwards it is read from the
// window itself, so a change made through the Windows API, past the object, shows as well.
TEST_F(MMIDrawWindowTest, TitleIsTheWindowTextOnceTheWindowExists)
{
    EXPECT_EQ(Window.GetWindowTitle(), "Tank Farm");
    EXPECT_EQ(Window.GetWindowHandle(), nullptr);
    ASSERT_TRUE(Window.Create());
    EXPECT_EQ(Window.GetWindowHandle(), Window.GetHandle());
    EXPECT_EQ(Window.GetWindowTitle(), "Tank Farm");
    SetWindowTextA(Window.GetHandle(), "Renamed");
    EXPECT_EQ(Window.GetWindowTitle(), "Renamed");
    EXPECT_EQ(Window.GetWindowId(), 12);
}

TEST_F(MMIDrawWindowTest, ModifiedMarkIsSetAndCleared)
{
    EXPECT_EQ(Window.IsModified(), 0);
    Window.SetModified();
    EXPECT_EQ(Window.IsModified(), 1);
    Window.ClearModified();
    EXPECT_EQ(Window.IsModified(), 0);
}

namespace {

// The runner is installed as a plain function pointer and cannot carry state of its own, so the
// count lives outside it and the test sets it to 0 before use.
int MdwLogListRuns = 0;

// This takes the place of the log file list, so that a click on the button is counted and opens
// nothing that would wait for a user.
bool MdwCountLogList(owl::TWindow*, TSuperTrend&, std::string&, int, int)
{
    ++MdwLogListRuns;
    return false;
}

} // namespace

// In the runtime the SuperTrend manager's entries of the window get their
// toolbars, and a click on an entry's Historical button asks for a log file;
// the configurator leaves the toolbar without effect.
TEST(MMIDrawWindow, RuntimeSuperTrendsAreTheManagersEntriesAndTakeTheirButtons)
{
    TConProject project;
    TMMIDrawWindow window(nullptr, WindowPropertiesFor(L"Trended", 12).get());
    ASSERT_TRUE(window.Create());
    // The id ties an entry to its window: 12 is the window's own, so that entry is attached, while
    // the one with 13 must be left without a window. Neither is in the window's contents; the
    // runtime finds them through the manager.
    TSuperTrend placed(10, 10, 400, 200, 1);
    placed.SetWindowId(12);
    TSuperTrend* entry = GetSuperTrendMgr()->Register(placed);
    ASSERT_NE(entry, nullptr);
    TSuperTrend other(10, 10, 400, 200, 1);
    other.SetWindowId(13);
    TSuperTrend* elsewhere = GetSuperTrendMgr()->Register(other);
    SetSuperTrendLogListRunner(&MdwCountLogList);
    MdwLogListRuns = 0;
    {
        // The runtime mode lasts only as long as this block. The first click below therefore
        // happens in the configurator and must not count.
        const testing_support::RuntimeMode runtime;
        window.AttachSuperTrends();
    }
    EXPECT_EQ(entry->GetWindow(), &window);
    EXPECT_EQ(elsewhere->GetWindow(), nullptr);
    const HWND historical = entry->GetToolbarControl(TSuperTrend::HistoricalControl);
    ASSERT_NE(historical, nullptr);
    EXPECT_EQ(GetParent(historical), window.GetHandle());
    // BM_CLICK is sent and not posted, so the button's command has been handled by the time the
    // call returns and the count can be checked at once.
    SendMessageA(historical, BM_CLICK, 0, 0);
    EXPECT_EQ(MdwLogListRuns, 0);
    {
        const testing_support::RuntimeMode runtime;
        SendMessageA(historical, BM_CLICK, 0, 0);
    }
    EXPECT_EQ(MdwLogListRuns, 1);
    // The runner is shared by the whole program, so it is taken out again before another test
    // could reach it.
    SetSuperTrendLogListRunner(nullptr);
    // The entry belongs to the manager and not to the window, so its toolbar is taken down here,
    // while the window that is the parent of its controls still exists.
    entry->DestroyToolbar();
}
