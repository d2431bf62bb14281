// The screen windows' scroller: clamped positions that move the window's
// view, the repaint rule, pages from the client area in logical units, and
// the speed of automatic scrolling.

#include "editor/GScroller.h"

#include "editor/GWindow.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/MathRect.h"

#include <gtest/gtest.h>

namespace {

// A borderless window of its own with the client size given, whose mouse
// stands where the test puts it (the display's real mouse is shared by every
// test process).
class ScrolledWindow : public TGWindow {
  public:
    ScrolledWindow(int width, int height) : TGWindow(nullptr, "GScrollerTest")
    {
        Attr().Style = WS_POPUP | WS_VISIBLE;
        Attr().X = 0;
        Attr().Y = 0;
        Attr().W = width;
        Attr().H = height;
        Scroller = new TGScroller(this, 1, 1, 0, 0);
        SetScroller(Scroller);
        EXPECT_TRUE(Create());
    }
    ~ScrolledWindow() override { Destroy(); }

    void GetCursorLogicalPos(TMMIPoint* out) override { *out = Mouse; }

    // Whether any of the client area waits for painting.
    bool HasUpdate() const { return GetUpdateRect(Handle, nullptr, FALSE) != FALSE; }
    // The whole client area waits for painting.
    bool WholeUpdate() const
    {
        RECT update;
        RECT client;
        GetUpdateRect(Handle, &update, FALSE);
        GetClientRect(Handle, &client);
        return EqualRect(&update, &client) != FALSE;
    }

    TGScroller* Scroller;
    TMMIPoint Mouse;
};

} // namespace

// Positions are clamped to 0 .. range and the view starts at the new
// origin; scrolling to where it stands does nothing.
TEST(GScroller, ScrollToClampsAndMovesTheView)
{
    ScrolledWindow window(200, 150);
    window.Scroller->SetRange(100, 40);
    window.Scroller->ScrollTo(-5, 50);
    EXPECT_EQ(window.Scroller->XPos, 0);
    EXPECT_EQ(window.Scroller->YPos, 40);
    EXPECT_EQ(window.GetGraphSpace()->GetWindow().FirstCorner().X, 0);
    EXPECT_EQ(window.GetGraphSpace()->GetWindow().FirstCorner().Y, 40);

    UpdateWindow(window.GetHandle());
    window.Scroller->ScrollTo(0, 40);
    EXPECT_FALSE(window.HasUpdate());
}

// A move of less than a page both ways repaints at once what scrolled in; a
// jump of a page or more leaves the whole window to repaint.
TEST(GScroller, SmallMovesRepaintAtOnceAndJumpsRepaintEverything)
{
    ScrolledWindow window(200, 150);
    window.Scroller->SetRange(1000, 1000);
    window.Scroller->XPage = 100;
    window.Scroller->YPage = 100;
    UpdateWindow(window.GetHandle());

    window.Scroller->ScrollTo(10, 20);
    EXPECT_FALSE(window.HasUpdate());
    window.Scroller->ScrollTo(10, 120);
    EXPECT_TRUE(window.WholeUpdate());
}

// Pages are the client area in logical units.
TEST(GScroller, PagesComeFromTheClientArea)
{
    ScrolledWindow window(799, 599);
    window.Scroller->SetPageSize();
    EXPECT_EQ(window.Scroller->XPage, 799);
    EXPECT_EQ(window.Scroller->YPage, 599);
    TGraphSpace twice(guPixels, 1);
    const TMathRect view(0, 0, 799, 599);
    twice.SetWindowRect(&view);
    twice.SetZoom(50, 50);
    twice.Recompute();
    window.SetGraphSpace(&twice);
    window.Scroller->SetPageSize();
    TMMIPoint corner(799, 599);
    twice.DeviceToLogical(&corner, corner);
    EXPECT_EQ(window.Scroller->XPage, corner.X);
    EXPECT_GT(corner.X, 1590);
}

// One line more for every ten units outside, between a line and a page per
// call, towards the mouse. The mouse is in logical units, which move with
// the view.
TEST(GScroller, AutoScrollSpeedGrowsWithTheDistance)
{
    ScrolledWindow window(300, 300);
    window.Scroller->SetRange(10000, 10000);
    window.Scroller->AutoMode = true;
    window.Scroller->YLine = 1;
    window.Scroller->YPage = 300;
    struct Case {
        int Above;
        int Step;
    };
    for (const Case c : {Case{25, 2}, {5, 1}, {5000, 300}}) {
        window.Scroller->ScrollTo(0, 5000);
        window.Mouse.Set(100, 5000 - c.Above);
        window.Scroller->AutoScroll();
        EXPECT_EQ(window.Scroller->YPos, 5000 - c.Step) << c.Above << " above";
        EXPECT_EQ(window.Scroller->XPos, 0);
    }
    window.Mouse.Set(100, 4700 + 100);
    window.Scroller->AutoScroll();
    EXPECT_EQ(window.Scroller->YPos, 4700);
}
