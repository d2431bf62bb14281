// The main frame's edit and arrange commands on the active draw window:
// each change makes exactly one undo step under its label, made before the
// change when it must keep the old state and after it when it must hold the
// new graphics, so that one Undo gives back the drawing as it was and one
// Redo the drawing as the command left it. A recorder that may not record
// abandons the command; without an active window nothing happens. A
// deleted SuperTrend leaves nothing drawn.

#include "FrameTesting.h"

#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "owl/Except.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"
#include "support/MemoryCanvas.h"
#include "support/MessageBoxRecorder.h"
#include "support/SharedStateLock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The drawing as a test compares it: each graphic of the contents in
// z-order with its kind, its frame, its lock and its members' count.
using TDrawing = std::vector<std::vector<int>>;

TDrawing DrawingOf(TConDrawWindow& window)
{
    TDrawing drawing;
    TPicture& contents = *window.GetContents();
    for (int index = 0; index < contents.GetCount(); ++index) {
        const TGraphic* graphic = contents.At(index);
        int rect[4] = {};
        graphic->GetRect(rect);
        const auto* group = dynamic_cast<const TPicture*>(graphic);
        drawing.push_back({graphic->IsA(), rect[0], rect[1], rect[2], rect[3], graphic->IsLocked(),
                           group != nullptr ? group->GetCount() : -1});
    }
    return drawing;
}

class EditCommandsTest : public FrameTest {
  protected:
    // A project with one active window holding three rectangles of
    // different sizes, the first two selected.
    TConDrawWindow& Open(bool failingCopies = false)
    {
        StartWithoutProject();
        TConDrawWindow& window = *GiveProject({1}).front();
        Frame->ActivateDrawWindow(0, 1);
        const int places[3][4] = {{10, 10, 40, 30}, {60, 20, 120, 70}, {30, 90, 50, 140}};
        for (const auto& p : places) {
            TGraphic* graphic = failingCopies
                ? static_cast<TGraphic*>(new FailingRectangle(p[0], p[1], p[2], p[3]))
                : new TRectangle(p[0], p[1], p[2], p[3], 1);
            window.GetContents()->Add(graphic);
        }
        SelectAt(window, {0, 1});
        return window;
    }
};

} // namespace

TEST_F(EditCommandsTest, EachChangeIsOneStepThatUndoAndRedoReplay)
{
    // Paste and Duplicate run on the shared clipboard.
    const SharedStateLock clipboard("Clipboard");
    struct Case {
        UINT Command;
        const char* Label;
        // Run before the command, on the window with its first two selected.
        std::function<void(TConDrawWindow&)> Prepare;
    };
    const auto none = [](TConDrawWindow&) {};
    const auto copied = [this](TConDrawWindow&) { Send(CM_COPY); };
    const auto oneGroup = [this](TConDrawWindow&) { Send(CM_GROUP); };
    const auto lastTwo = [](TConDrawWindow& window) { SelectAt(window, {1, 2}); };
    const auto all = [](TConDrawWindow& window) { SelectAt(window, {0, 1, 2}); };
    const Case cases[] = {
        {CM_CUT, "Cut", none},
        {CM_DELETE, "Delete", none},
        {CM_PASTE, "Paste", copied},
        {CM_DUPLICATE, "Duplicate", none},
        {CM_BRING_TO_FRONT, "Bring To Front", none},
        {CM_SEND_TO_BACK, "Send To Back", lastTwo},
        {CM_MOVE_FORWARD, "Move Forward", none},
        {CM_MOVE_BACKWARD, "Move Backward", lastTwo},
        {CM_ALIGN_LEFT, "Align Left", none},
        {CM_ALIGN_CENTER, "Align Center", none},
        {CM_ALIGN_RIGHT, "Align Right", none},
        {CM_ALIGN_TOP, "Align Top", none},
        {CM_ALIGN_MIDDLE, "Align Middle", none},
        {CM_ALIGN_BOTTOM, "Align Bottom", none},
        {CM_GROW_TO_LARGEST_HEIGHT, "Grow to Largest Hheight", none},
        {CM_GROW_TO_LARGEST_WIDTH, "Grow to Largest Width", none},
        {CM_SHRINK_TO_SMALLEST_HEIGHT, "Shrink to Smallest Height", none},
        {CM_SHRINK_TO_SMALLEST_WIDTH, "Shrink to Smallest Width", none},
        {CM_SPACE_EVENLY_VERTICALLY, "Space Evenly Vertically", all},
        {CM_SPACE_EVENLY_HORIZONTALLY, "Space Evenly Horizontally", all},
        {CM_GROUP, "Group", none},
        {CM_UNGROUP, "UnGroup", oneGroup},
        {CM_FLIP_HORIZONTAL, "Flip Horizontal", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        TConDrawWindow& window = Open();
        c.Prepare(window);
        const TDrawing before = DrawingOf(window);
        const std::size_t steps = UndoSteps(*Frame);
        Send(c.Command);
        const TDrawing after = DrawingOf(window);
        EXPECT_NE(after, before) << "the command changes the drawing";
        ASSERT_EQ(UndoSteps(*Frame), steps + 1);
        EXPECT_EQ(std::string(Frame->GetUndoManager()->GetUndoMenuText()),
                  std::string("Undo ") + c.Label + "\tCtrl+Z");
        Send(CM_UNDO);
        EXPECT_EQ(DrawingOf(window), before);
        Send(CM_REDO);
        EXPECT_EQ(DrawingOf(window), after);
    }
}

// Copy, Select All and the position lock record nothing; the lock is
// taken and given back on the selected graphics only.
TEST_F(EditCommandsTest, CopySelectAllAndTheLockRecordNothing)
{
    const SharedStateLock clipboard("Clipboard");
    TConDrawWindow& window = Open();
    Send(CM_COPY);
    Send(CM_LOCK_POSITION);
    EXPECT_EQ(DrawingOf(window)[1][5], 1);
    EXPECT_EQ(DrawingOf(window)[2][5], 0);
    Send(CM_SELECT_ALL);
    EXPECT_EQ(window.GetSelection()->GetCount(), 3);
    Send(CM_UNLOCK_POSITION);
    for (const auto& graphic : DrawingOf(window))
        EXPECT_EQ(graphic[5], 0);
    EXPECT_EQ(UndoSteps(*Frame), 0u);
}

// Short of memory, a recorder that must record before the change asks
// whether to go on: No leaves the drawing and the history untouched.
TEST_F(EditCommandsTest, ANoToTheRecorderAbandonsTheCommand)
{
    for (const UINT command : {CM_CUT, CM_DELETE, CM_BRING_TO_FRONT, CM_ALIGN_LEFT,
                               CM_GROW_TO_LARGEST_WIDTH, CM_SPACE_EVENLY_HORIZONTALLY}) {
        SCOPED_TRACE(command);
        TConDrawWindow& window = Open(true);
        const TDrawing before = DrawingOf(window);
        MessageBoxRecorder boxes({IDNO});
        Send(command);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(DrawingOf(window), before);
        EXPECT_EQ(window.GetSelection()->GetCount(), 2);
        EXPECT_EQ(UndoSteps(*Frame), 0u);
    }
}

// Without an active draw window the edit commands do nothing, and Undo
// still steps back through the history.
TEST_F(EditCommandsTest, WithoutAnActiveWindowOnlyUndoRuns)
{
    TConDrawWindow& window = Open();
    Send(CM_ALIGN_TOP);
    const TDrawing aligned = DrawingOf(window);
    Frame->ActivateDrawWindow(0, 99);
    ASSERT_EQ(Frame->GetActiveDrawWindow(), nullptr);
    for (const UINT command :
         {CM_CUT, CM_DELETE, CM_DUPLICATE, CM_SELECT_ALL, CM_BRING_TO_FRONT, CM_ALIGN_LEFT,
          CM_GROUP, CM_FLIP_VERTICAL, CM_LOCK_POSITION, CM_MOVE_RIGHT, CM_REDO}) {
        Send(command);
        EXPECT_EQ(DrawingOf(window), aligned) << command;
    }
    EXPECT_EQ(UndoSteps(*Frame), 1u);
    Send(CM_UNDO);
    EXPECT_NE(DrawingOf(window), aligned);
    EXPECT_EQ(UndoSteps(*Frame), 0u);
}

// The arrow keys move the selection by one unit, each move one step.
TEST_F(EditCommandsTest, ArrowKeysMoveTheSelectionByOneUnit)
{
    const struct {
        UINT Command;
        int Dx;
        int Dy;
    } cases[] = {
        {CM_MOVE_LEFT, -1, 0}, {CM_MOVE_RIGHT, 1, 0}, {CM_MOVE_UP, 0, -1}, {CM_MOVE_DOWN, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        TConDrawWindow& window = Open();
        TDrawing expected = DrawingOf(window);
        for (const int place : {0, 1})
            for (const int corner : {1, 3}) {
                expected[std::size_t(place)][std::size_t(corner)] += c.Dx;
                expected[std::size_t(place)][std::size_t(corner + 1)] += c.Dy;
            }
        Send(c.Command);
        EXPECT_EQ(DrawingOf(window), expected);
        ASSERT_EQ(UndoSteps(*Frame), 1u);
        EXPECT_STREQ(Frame->GetUndoManager()->GetUndoMenuText(), "Undo Move\tCtrl+Z");
    }
}

// Edit Points records its step before the mode begins; the step goes again
// when the mode ends without a move, or when the selection is no shape with
// vertices and no mode begins.
TEST_F(EditCommandsTest, EditPointsKeepsItsStepOnlyForAMove)
{
    TConDrawWindow& window = Open();
    const std::size_t steps = UndoSteps(*Frame);
    Send(CM_EDIT_POINTS);
    EXPECT_FALSE(window.IsEditingPoints()) << "two rectangles have no vertices to edit";
    EXPECT_EQ(UndoSteps(*Frame), steps);

    auto* shape = new TPolyline(0);
    shape->AddVertex(new TMMIPoint(10, 10));
    shape->AddVertex(new TMMIPoint(50, 30));
    shape->FitBoundsToVertices();
    window.GetContents()->Add(shape);
    SelectAt(window, {3});
    Send(CM_EDIT_POINTS);
    ASSERT_TRUE(window.IsEditingPoints());
    ASSERT_EQ(UndoSteps(*Frame), steps + 1);
    EXPECT_EQ(std::string(Frame->GetUndoManager()->GetUndoMenuText()), "Undo Edit Points\tCtrl+Z");
    window.EndEditPoints();
    EXPECT_EQ(UndoSteps(*Frame), steps);
}

// Delete takes a SuperTrend placed with its tool off the screen whole, with
// no redraw asked for: the window paints its background over everything
// the SuperTrend drew, the plot area it draws straight onto the window
// among it, as over its toolbar.
TEST_F(EditCommandsTest, DeletingASuperTrendRepaintsAllItDrew)
{
    StartWithoutProject();
    // Shown, so that the window's pixels can be read.
    ShowWindow(Frame->GetHandle(), SW_SHOWNOACTIVATE);
    TConDrawWindow& window = *GiveProject({1}).front();
    Frame->ActivateDrawWindow(0, 1);
    window.SetTool(CM_TOOL_SUPER_TREND);
    TMMIPoint from(20, 20);
    TMMIPoint to(320, 220);
    window.OnMouseDown(&from, 0);
    window.OnMouseDrag(&to, 0);
    window.OnMouseUp(&to, 0);
    ASSERT_EQ(window.GetSelectionCount(), 1);
    const HWND shown = window.GetHandle();
    UpdateWindow(shown);
    const RECT drawn = {from.X, from.Y, to.X + 1, to.Y + 1};
    // Pixels of the SuperTrend's place other than the window's background.
    const auto drawnPixels = [&] {
        const testing_support::MemoryCanvas shot(400, 400);
        const HDC dc = GetDC(shown);
        BitBlt(shot.Context(), 0, 0, 400, 400, dc, 0, 0, SRCCOPY);
        ReleaseDC(shown, dc);
        const COLORREF background = shot.Pixel(340, 240);
        return shot.Count(drawn, [background](COLORREF pixel) { return pixel != background; });
    };
    ASSERT_GT(drawnPixels(), 1000) << "the SuperTrend draws its plot area";

    Send(CM_DELETE);
    EXPECT_EQ(window.GetContents()->GetCount(), 0);
    UpdateWindow(shown);
    EXPECT_EQ(drawnPixels(), 0);
}
