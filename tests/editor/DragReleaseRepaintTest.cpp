// The release of a Select-tool drag repaints the places the dragged graphic
// left and took, with their handles, and nothing else of the window. The
// repaint is probed as the window makes it: every pixel whose picture the
// release changed was repainted, so the screen shows the graphic at its new
// place and nothing of it at the old.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "RepaintProbe.h"
#include "shapes/Line.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"

#include "support/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

namespace {

using editor_testing::NoKeys;
using editor_testing::RepaintRecorder;
using testing_support::MemoryCanvas;

// How far beyond a graphic's bounds its release may repaint: its handles,
// 12 units wide and centred 9 beyond the bounds, and the unit the port adds
// round every area it invalidates.
constexpr int HandleReach = 16;

const COLORREF White = RGB(255, 255, 255);

class DragReleaseRepaintTest : public editor_testing::DrawWindowTest {
  protected:
    static RECT Around(const TGraphic& graphic)
    {
        RECT area = {graphic.Left(), graphic.Top(), graphic.Right(), graphic.Bottom()};
        InflateRect(&area, HandleReach, HandleReach);
        return area;
    }

    static void Mouse(TConDrawWindow& window, void (TConDrawWindow::*hook)(TMMIPoint*, UINT),
                      const TMMIPoint& at)
    {
        TMMIPoint point = at;
        (window.*hook)(&point, NoKeys);
    }

    // The centre of the selection handle of the kind.
    static TMMIPoint HandleCentre(const TConDrawWindow& window, int kind)
    {
        for (TGraphic* handle : MembersOf(*window.GetHandles()))
            if (static_cast<int>(handle->GetObjectId()) == kind) {
                TMMIPoint centre;
                handle->GetCenter(centre);
                return centre;
            }
        ADD_FAILURE() << "no handle " << kind;
        return {};
    }
};

} // namespace

TEST_F(DragReleaseRepaintTest, RepaintsOnlyWhereTheGraphicWasAndIs)
{
    constexpr int Body = -1;
    const struct {
        const char* Name;
        bool Line;
        int Handle; // the handle grabbed, or Body
        TMMIPoint By;
        RECT Cleared; // shows the graphic before the drag, nothing after
        RECT Drawn;   // shows the graphic after
    } cases[] = {
        {"moved", false, Body, {120, 100}, {38, 50, 43, 70}, {158, 150, 163, 170}},
        {"shrunk by its corner", false, 7, {-30, -20}, {88, 65, 101, 81}, {66, 45, 73, 55}},
        {"a line's end dragged", true, 0, {140, -40}, {45, 45, 56, 56}, {100, 10, 111, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto window = MakeWindow(1);
        window->SetTool(CM_TOOL_SELECT);
        // A graphic the release leaves alone, which a whole repaint redraws.
        window->GetContents()->Add(new TRectangle(250, 250, 330, 320, 1));
        TGraphic* dragged = c.Line ? static_cast<TGraphic*>(new TLine(60, 60, 10, 10, 1))
                                   : new TRectangle(40, 40, 100, 80, 1);
        window->GetContents()->Add(dragged);
        Select(*window, {dragged});
        window->UpdateSelectionHandles();
        editor_testing::RepaintWhole(*window);
        const RECT oldPlace = Around(*dragged);
        const std::unique_ptr<MemoryCanvas> start = editor_testing::PaintedClient(*window);

        const TMMIPoint grip = c.Handle == Body ? TMMIPoint(70, 60) : HandleCentre(*window, c.Handle);
        Mouse(*window, &TConDrawWindow::OnMouseHover, grip);
        Mouse(*window, &TConDrawWindow::OnMouseDown, grip);
        UpdateWindow(window->GetHandle());
        // The screen as the press left it, beside the inverted feedback (a
        // line whose end is dragged is out of the window until the release).
        const std::unique_ptr<MemoryCanvas> before = editor_testing::PaintedClient(*window);
        std::unique_ptr<MemoryCanvas> after;
        RECT newPlace = {};
        bool beyond = true;
        RepaintRecorder::TChangedPixels pixels;
        RECT client;
        GetClientRect(window->GetHandle(), &client);
        {
            const RepaintRecorder repaints(window->GetHandle());
            const TMMIPoint to(grip.X + c.By.X, grip.Y + c.By.Y);
            Mouse(*window, &TConDrawWindow::OnMouseDrag, to);
            Mouse(*window, &TConDrawWindow::OnMouseUp, to);
            UpdateWindow(window->GetHandle());
            after = editor_testing::PaintedClient(*window);
            newPlace = Around(*dragged);
            const RECT places[] = {oldPlace, newPlace};
            beyond = repaints.ReachesBeyond(places, 2);
            pixels = repaints.Compare(*before, *after, client);
        }
        EXPECT_FALSE(EqualRect(&oldPlace, &newPlace)) << "the drag changed the graphic";
        EXPECT_FALSE(beyond) << "repainted beyond the graphic's old and new places";
        EXPECT_EQ(pixels.Stale, 0) << "pixels the release changed left on the screen";
        EXPECT_GT(start->Count(c.Cleared, [](COLORREF p) { return p != White; }), 0);
        EXPECT_EQ(after->Count(c.Cleared, [](COLORREF p) { return p != White; }), 0)
            << "the graphic still shows at its old place";
        EXPECT_GT(after->Count(c.Drawn, [](COLORREF p) { return p != White; }), 0)
            << "the graphic does not show at its new place";
    }
}
