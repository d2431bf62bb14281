// The coordinate window: numbers drawn only when they change, sizes blanked,
// and its place at the parent's top right inside the desktop.

#include "editor/CoordDialog.h"

#include "graphics/label/MMILabel.h"
#include "graphics/model/MMIPoint.h"

#include "support/LabelTexts.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::AnsiLabelText;

namespace {

// A parent window of the test's own at the given place.
class Parent {
  public:
    Parent(int x, int y, int width, int height)
    {
        Window.Attr().Style = WS_POPUP | WS_VISIBLE;
        Window.Attr().X = x;
        Window.Attr().Y = y;
        Window.Attr().W = width;
        Window.Attr().H = height;
        EXPECT_TRUE(Window.Create());
    }
    ~Parent() { Window.Destroy(); }
    Parent(const Parent&) = delete;
    Parent& operator=(const Parent&) = delete;

    owl::TFrameWindow Window{nullptr, "CoordDialogTestParent"};
};

// Counts the repaints of its numbers.
class CountingCoordDialog : public TCoordDialog {
  public:
    using TCoordDialog::TCoordDialog;
    ~CountingCoordDialog() override { Destroy(); }
    void Paint(TPort* port, TMathRect* update) override
    {
        ++Paints;
        TCoordDialog::Paint(port, update);
    }
    int Paints = 0;
};

} // namespace

// A number already shown is not drawn again; a new one is, at once.
TEST(CoordDialog, ShowsOnlyChangedNumbers)
{
    Parent parent(100, 100, 600, 400);
    CountingCoordDialog dialog(&parent.Window);
    ASSERT_TRUE(dialog.Create());
    UpdateWindow(dialog.GetHandle());
    EXPECT_EQ(dialog.GetLastW(), -1);

    const TMMIPoint point(12, 345);
    dialog.ShowPosition(&point);
    EXPECT_EQ(AnsiLabelText(dialog.GetValueLabel(0)), "  12");
    EXPECT_EQ(AnsiLabelText(dialog.GetValueLabel(1)), " 345");
    const int paints = dialog.Paints;
    EXPECT_GT(paints, 0);
    dialog.ShowPosition(&point);
    EXPECT_EQ(dialog.Paints, paints);

    dialog.ShowSize(40, 7);
    EXPECT_EQ(AnsiLabelText(dialog.GetValueLabel(2)), "  40");
    EXPECT_EQ(dialog.GetLastH(), 7);
    dialog.ClearSize();
    EXPECT_EQ(dialog.GetLastW(), -1);
    EXPECT_EQ(dialog.GetLastH(), -1);
    EXPECT_EQ(AnsiLabelText(dialog.GetValueLabel(2)), "");
    EXPECT_EQ(dialog.GetLastX(), 12);
}

// Against the parent's right edge and the desktop's right and bottom edges.
TEST(CoordDialog, StandsAtTheParentsTopRightInsideTheDesktop)
{
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    const int frame = GetSystemMetrics(SM_CYFRAME);
    const int below = frame + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU);
    struct Case {
        const char* What;
        int X, Y, W, H;
        int ExpectedX, ExpectedY;
    };
    for (const Case c :
         {Case{"inside", 100, 100, 600, 400, 700 - frame - 150, 100 + below},
          {"past the right edge", desktop.right - 100, 50, 400, 300,
           desktop.right - frame - 150, 50 + below},
          {"near the bottom", 100, desktop.bottom - 20, 400, 300, 500 - frame - 150,
           desktop.bottom - 70}}) {
        Parent parent(c.X, c.Y, c.W, c.H);
        CountingCoordDialog dialog(&parent.Window);
        ASSERT_TRUE(dialog.Create());
        RECT placed;
        GetWindowRect(dialog.GetHandle(), &placed);
        EXPECT_EQ(placed.left, c.ExpectedX) << c.What;
        EXPECT_EQ(placed.top, c.ExpectedY) << c.What;
        EXPECT_EQ(placed.right - placed.left, 150) << c.What;
    }
}
