// Point editing: a polyline's vertices dragged with the mouse, the end of
// the mode and the undo step the frame recorded when it began.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "editor/DrawWindowCursors.h"
#include "graphics/model/PointCollection.h"
#include "shapes/Polyshape.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

using editor_testing::NoKeys;

class ConDrawWindowPointsTest : public editor_testing::DrawWindowTest {
  protected:
    // Handles of 4 x 4 units, whose bounds reach 5 units past the vertices.
    static void SetUpTestSuite() { TPolymark::InitHandlePrototypes(12, 12); }

    void SetUp() override
    {
        DrawWindowTest::SetUp();
        Window = MakeWindow(1);
        Shape = new TPolyline(0);
        for (const TMMIPoint& p : std::vector<TMMIPoint>{{20, 20}, {100, 20}, {100, 80}, {103, 83}})
            Shape->AddVertex(new TMMIPoint(p));
        Shape->FitBoundsToVertices();
        Shape->SyncPointArray();
        Window->GetContents()->Add(Shape);
        Select(*Window, {Shape});
        Window->GetSelection()->RecalcBounds();
        Window->BeginEditPoints();
        ASSERT_TRUE(Window->IsEditingPoints());
    }

    void Press(int x, int y)
    {
        TMMIPoint point(x, y);
        Window->OnMouseDown(&point, NoKeys);
    }
    void Drag(int x, int y)
    {
        TMMIPoint point(x, y);
        Window->OnMouseDrag(&point, NoKeys);
    }
    void Release(int x, int y)
    {
        TMMIPoint point(x, y);
        Window->OnMouseUp(&point, NoKeys);
    }
    void Move(TMMIPoint from, TMMIPoint to)
    {
        Press(from.X, from.Y);
        Drag(to.X, to.Y);
        Release(to.X, to.Y);
    }
    TMMIPoint VertexAt(int i) const { return *Shape->GetVertices()->At(i); }

    std::unique_ptr<TConDrawWindow> Window;
    TPolyline* Shape = nullptr;
};

TEST_F(ConDrawWindowPointsTest, EndingWithoutAMoveWithdrawsTheStep)
{
    EXPECT_EQ(Window->GetHandles()->GetCount(), 4);
    Press(20, 20);
    Release(20, 20);
    SendMessageA(Window->GetHandle(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 20));

    EXPECT_FALSE(Window->IsEditingPoints());
    EXPECT_EQ(Frame.DroppedSteps, 1);
    EXPECT_EQ(Window->GetSelectionCount(), 0);
    EXPECT_EQ(Window->GetHandles()->GetCount(), 0);
    EXPECT_EQ(Window->GetCursorId(), draw_cursors::Finger);
    EXPECT_EQ(Frame.AttributeEditorCommands, 0) << "the double click only ends the mode";
}

// Two vertices within the handle size of the press: the later one is
// grabbed. The drag moves it; the window is modified and the shape's bounds
// follow, and the step stays.
TEST_F(ConDrawWindowPointsTest, DragMovesTheLastVertexNearThePress)
{
    Press(102, 82);
    EXPECT_EQ(Window->GetGrabbedVertex(), 3);
    Drag(130, 90);
    Release(140, 95);

    EXPECT_EQ(VertexAt(3).X, 140);
    EXPECT_EQ(VertexAt(3).Y, 95);
    EXPECT_EQ(VertexAt(2).X, 100);
    EXPECT_EQ(Shape->Right(), 140);
    EXPECT_EQ(Shape->Bottom(), 95);
    EXPECT_EQ(Window->IsModified(), 1);
    Window->EndEditPoints();
    EXPECT_EQ(Frame.DroppedSteps, 0);
}

// Inside the selection widened by 5 but outside the handles' bounds: the
// mode ends and nothing stays selected; the press then acts as a Select
// press on an empty selection.
TEST_F(ConDrawWindowPointsTest, PressBesideTheHandlesEndsTheMode)
{
    // Handles of 1 unit reach 2 units past the vertices (up to y = 85).
    TPolymark::InitHandlePrototypes(3, 3);
    Window->GetHandles()->SetPrototypeA(nullptr);
    TPolymark::InitHandlePrototypes(12, 12);
    Window->BeginEditPoints();
    Press(60, 87);

    EXPECT_FALSE(Window->IsEditingPoints());
    EXPECT_EQ(Window->GetSelectionCount(), 0);
    EXPECT_EQ(Window->GetHandles()->GetCount(), 0);
    EXPECT_EQ(Frame.DroppedSteps, 1);
}

// A press near no vertex grabs nothing, even after an earlier grab: its
// drag moves nothing.
TEST_F(ConDrawWindowPointsTest, PressNearNoVertexDropsTheEarlierGrab)
{
    Move({20, 20}, {25, 25});
    Move({60, 50}, {70, 60});

    EXPECT_EQ(Window->GetGrabbedVertex(), -1);
    EXPECT_EQ(VertexAt(0).X, 25);
    EXPECT_EQ(VertexAt(1).X, 100);
    EXPECT_EQ(VertexAt(1).Y, 20);
}

// The end compares with the shape as the mode found it: a vertex moved and
// a later grab without a move keep the step.
TEST_F(ConDrawWindowPointsTest, LaterGrabKeepsTheStepOfAnEarlierMove)
{
    Move({20, 20}, {30, 30});
    Press(100, 20);
    Release(100, 20);
    Window->EndEditPoints();
    EXPECT_EQ(Frame.DroppedSteps, 0);
}

// The window's command 248 starts the mode again (the handles rebuilt), and
// a handle under the mouse shows the square cursor.
TEST_F(ConDrawWindowPointsTest, CommandRestartsAndHandlesShowTheSquareCursor)
{
    Window->EndEditPoints();
    Select(*Window, {Shape});
    SendMessageA(Window->GetHandle(), WM_COMMAND, CM_EDIT_POINTS, 0);
    ASSERT_TRUE(Window->IsEditingPoints());
    EXPECT_EQ(Window->GetHandles()->GetCount(), 4);
    TMMIPoint overVertex(100, 20);
    Window->OnMouseHover(&overVertex, NoKeys);
    EXPECT_EQ(Window->GetCursorId(), draw_cursors::PointEdit);
}

} // namespace
