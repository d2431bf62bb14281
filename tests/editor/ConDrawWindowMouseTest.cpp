// The draw window's mouse tools, driven through its mouse hooks with logical
// points and key states: what each tool draws and records, the Select
// tool's band, move and resize, the zoom band, the curve tool, the
// rotated-graphic scaling rule and the Size command.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "alarms/AlarmWindow.h"
#include "controls/DACombo.h"
#include "foundation/system/SystemMessage.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/PointCollection.h"
#include "shapes/Curve.h"
#include "shapes/Ellipse.h"
#include "shapes/GIF.h"
#include "shapes/Jpeg.h"
#include "shapes/Line.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Polyshape.h"
#include "trends/SuperTrend.h"
#include "trends/XYPlot.h"

#include "support/BmpBytes.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using Labels = std::vector<std::string>;
using editor_testing::NoKeys;

class ConDrawWindowMouseTest : public editor_testing::DrawWindowTest {
  protected:
    static void Press(TConDrawWindow& window, int x, int y, UINT keys = NoKeys)
    {
        TMMIPoint point(x, y);
        window.OnMouseDown(&point, keys);
    }
    static void Drag(TConDrawWindow& window, int x, int y, UINT keys = NoKeys)
    {
        TMMIPoint point(x, y);
        window.OnMouseDrag(&point, keys);
    }
    static void Release(TConDrawWindow& window, int x, int y, UINT keys = NoKeys)
    {
        TMMIPoint point(x, y);
        window.OnMouseUp(&point, keys);
    }
    static void Hover(TConDrawWindow& window, const TMMIPoint& at)
    {
        TMMIPoint point = at;
        window.OnMouseHover(&point, NoKeys);
    }
    static void DragFromTo(TConDrawWindow& window, TMMIPoint from, TMMIPoint to,
                           UINT keys = NoKeys)
    {
        Press(window, from.X, from.Y, keys);
        Drag(window, to.X, to.Y, keys);
        Release(window, to.X, to.Y, keys);
    }
    // The centre of the selection handle of the kind, after the mouse moved
    // over it.
    static TMMIPoint GrabHandle(TConDrawWindow& window, int kind)
    {
        window.UpdateSelectionHandles();
        for (TGraphic* handle : MembersOf(*window.GetHandles()))
            if (static_cast<int>(handle->GetObjectId()) == kind) {
                TMMIPoint centre;
                handle->GetCenter(centre);
                Hover(window, centre);
                return centre;
            }
        ADD_FAILURE() << "no handle " << kind;
        return {};
    }
    static std::vector<int> CornersOf(const TGraphic& g)
    {
        return {g.FirstCorner().X, g.FirstCorner().Y, g.SecondCorner().X, g.SecondCorner().Y};
    }
};

} // namespace

// A Rectangle drag from (10, 10) to (30, 20): Ctrl makes a square in the
// drag's direction, Shift draws from the centre, both a centred square. The
// copy of the feedback is added on top, selected, with "Add Rectangle".
TEST_F(ConDrawWindowMouseTest, RectangleToolCornersFollowTheModifiers)
{
    const struct {
        const char* Name;
        TMMIPoint To;
        UINT Keys;
        std::vector<int> Corners;
    } cases[] = {
        {"plain", {30, 20}, NoKeys, {10, 10, 30, 20}},
        {"ctrl", {30, 20}, MK_CONTROL, {10, 10, 30, 30}},
        {"ctrl up and left", {0, 5}, MK_CONTROL, {0, 0, 10, 10}},
        {"shift", {30, 20}, MK_SHIFT, {-10, 0, 30, 20}},
        {"shift and ctrl", {30, 20}, MK_SHIFT | MK_CONTROL, {-10, -10, 30, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto window = MakeWindow(1);
        window->SetTool(CM_TOOL_RECTANGLE);
        Frame.Recorded.clear();
        DragFromTo(*window, {10, 10}, c.To, c.Keys);
        ASSERT_EQ(window->GetContents()->GetCount(), 1);
        const TGraphic* added = window->GetContents()->At(0);
        EXPECT_EQ(added->IsA(), TypeId::TRectangle);
        EXPECT_EQ(CornersOf(*added), c.Corners);
        EXPECT_EQ(SelectionOf(*window), std::vector<TGraphic*>{window->GetContents()->At(0)});
        EXPECT_EQ(Frame.Recorded, Labels{"Add Rectangle"});
        EXPECT_TRUE(window->IsModified());
    }
}

// A drag's release that comes with no move to its point (a quick drag, a
// late move under load) still ends the rectangle where the button came up:
// the window's own messages, a move half-way and the release further on.
TEST_F(ConDrawWindowMouseTest, ARectangleEndsWhereTheButtonComesUpWithoutAMoveThere)
{
    auto window = MakeWindow(1);
    window->SetTool(CM_TOOL_RECTANGLE);
    const HWND handle = window->GetHandle();
    // Posted first: a window that scrolls while the button is held reads
    // them in its own loop, any other from the queue after the press.
    PostMessageA(handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 15));
    PostMessageA(handle, WM_LBUTTONUP, 0, MAKELPARAM(30, 20));
    SendMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    MSG message;
    while (PeekMessageA(&message, handle, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);

    ASSERT_EQ(window->GetContents()->GetCount(), 1);
    EXPECT_EQ(CornersOf(*window->GetContents()->At(0)), (std::vector<int>{10, 10, 30, 20}));
    EXPECT_FALSE(window->IsCaptured());
}

// The divider tool places its icon and the Bitmap tool, with no bitmap
// chosen, the "divider" picture, each centred on the click.
TEST_F(ConDrawWindowMouseTest, PictureToolsPlaceTheirPictureCentredOnTheClick)
{
    const struct {
        int Tool;
        int Type;
        const char* Label;
    } cases[] = {
        {CM_TOOL_DIVIDER, TypeId::TMMIIcon, "Add Shape"},
        {CM_TOOL_BITMAP, TypeId::TMMIBitmap, "Add Bitmap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        auto window = MakeWindow(1);
        window->SetTool(c.Tool);
        Frame.Recorded.clear();
        Press(*window, 100, 80);
        Release(*window, 100, 80);
        ASSERT_EQ(window->GetContents()->GetCount(), 1);
        const TGraphic* placed = window->GetContents()->At(0);
        EXPECT_EQ(placed->IsA(), c.Type);
        EXPECT_GT(placed->Width(), 0);
        EXPECT_GT(placed->Height(), 0);
        TMMIPoint centre;
        placed->GetCenter(centre);
        EXPECT_NEAR(centre.X, 100, 1);
        EXPECT_NEAR(centre.Y, 80, 1);
        EXPECT_EQ(Frame.Recorded, Labels{c.Label});
    }
}

// The Bitmap tool places the frame's chosen file; a chosen file that cannot
// be read places nothing, records no step and is told, named.
TEST_F(ConDrawWindowMouseTest, BitmapToolPlacesTheChosenFile)
{
    const testing_support::TempFolder folder("BitmapTool");
    testing_support::WriteWholeFile(folder.In("chosen.bmp"),
                                    testing_support::BmpFileBytes(7, 3, '\x40'));

    Frame.ChosenBitmap = folder.In("chosen.bmp");
    auto window = MakeWindow(1);
    window->SetTool(CM_TOOL_BITMAP);
    Frame.Recorded.clear();
    Press(*window, 100, 80);
    Release(*window, 100, 80);
    ASSERT_EQ(window->GetContents()->GetCount(), 1);
    const auto* placed = static_cast<const TMMIBitmap*>(window->GetContents()->At(0));
    ASSERT_EQ(placed->IsA(), TypeId::TMMIBitmap);
    ASSERT_NE(placed->GetDibHeader(), nullptr);
    EXPECT_EQ(placed->GetDibHeader()->bmiHeader.biWidth, 7);
    EXPECT_EQ(placed->GetDibHeader()->bmiHeader.biHeight, 3);
    EXPECT_EQ(Frame.Recorded, Labels{"Add Bitmap"});

    const std::string whole = testing_support::BmpFileBytes(7, 3, '\x40');
    std::string hugeHeader = whole;
    hugeHeader[10] = '\xff';
    hugeHeader[13] = '\x7f';
    const std::string notABitmap = "It is not a bitmap file that can be placed.";
    const struct {
        const char* Name;
        bool Exists;
        std::string Content;
        std::string Reason;
    } cases[] = {
        {"missing.bmp", false, {}, SystemMessageText(ERROR_FILE_NOT_FOUND)},
        {"empty.bmp", true, {}, notABitmap},
        {"cut.bmp", true, whole.substr(0, whole.size() - 20), notABitmap},
        {"huge header.bmp", true, hugeHeader, notABitmap},
        {"text.bmp", true, "Tag1 = 42\r\n", notABitmap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder.In(c.Name);
        if (c.Exists)
            testing_support::WriteWholeFile(path, c.Content);
        Frame.ChosenBitmap = path;
        Frame.Recorded.clear();
        MessageBoxRecorder boxes;
        Press(*window, 150, 80);
        Release(*window, 150, 80);
        EXPECT_EQ(window->GetContents()->GetCount(), 1) << "nothing placed";
        EXPECT_TRUE(Frame.Recorded.empty());
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(testing_support::Narrow(boxes.Calls()[0].Text),
                  "Cannot read the bitmap " + path + ".\n\n" + c.Reason);
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    }
}

// Ctrl forces a line horizontal when it is wider than high, else vertical
// (equal distances give vertical); a line keeps the direction it was drawn
// in.
TEST_F(ConDrawWindowMouseTest, LineToolForcesAxesAndKeepsItsDirection)
{
    const struct {
        TMMIPoint From;
        TMMIPoint To;
        UINT Keys;
        std::vector<int> Corners;
    } cases[] = {
        {{0, 0}, {10, 10}, MK_CONTROL, {0, 0, 0, 10}},
        {{0, 0}, {10, 4}, MK_CONTROL, {0, 0, 10, 0}},
        {{0, 0}, {4, 10}, MK_CONTROL, {0, 0, 0, 10}},
        {{30, 30}, {10, 5}, NoKeys, {30, 30, 10, 5}},
    };
    for (const auto& c : cases) {
        auto window = MakeWindow(1);
        window->SetTool(CM_TOOL_LINE);
        Frame.Recorded.clear();
        DragFromTo(*window, c.From, c.To, c.Keys);
        ASSERT_EQ(window->GetContents()->GetCount(), 1);
        EXPECT_EQ(CornersOf(*window->GetContents()->At(0)), c.Corners);
        EXPECT_EQ(Frame.Recorded, Labels{"Add Line"});
    }
}

// The object tools make their graphic on the dragged rectangle with its
// label; buttons and combo boxes take the frame's pen, the others keep
// their own. A drag of no size makes nothing.
TEST_F(ConDrawWindowMouseTest, ObjectToolsMakeTheirGraphics)
{
    editor_testing::AlarmProject project;
    Frame.Pen->SetWidth(5);
    const struct {
        int Tool;
        int Type;
        const char* Label;
        bool FramePen;
        int Bottom; // a combo box keeps its own height
        // A table, an alarm window and a SuperTrend are at least 100 wide, a
        // trend 90, an XY plot 120 by 90: their right edges move out.
        int Right = 90;
    } cases[] = {
        {CM_TOOL_TREND, TypeId::TTrend, "Add Trend", false, 80, 100},
        {CM_TOOL_BUTTON, TypeId::TButtonGraphic, "Add Button", true, 80},
        {CM_TOOL_COMBO_BOX, TypeId::TDACombo, "Add ComboBox", true, 44},
        {CM_TOOL_ALARM, TypeId::TAlarm, "Add Alarm", false, 80, 110},
        {CM_TOOL_SUPER_TREND, TypeId::TSuperTrend, "Add SuperTrend", false, 80, 110},
        {CM_TOOL_TABLE, TypeId::TTable, "Add Table", false, 80, 110},
        {CM_TOOL_XY_PLOT, TypeId::TXYPlot, "Add XYPlot", false, 110, 130},
        {CM_TOOL_ELLIPSE, TypeId::TEllipse, "Add Ellipse", true, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        auto window = MakeWindow(1);
        window->SetTool(c.Tool);
        Frame.Recorded.clear();
        DragFromTo(*window, {40, 40}, {40, 40});
        EXPECT_EQ(window->GetContents()->GetCount(), 0) << "a drag of no size";
        EXPECT_TRUE(Frame.Recorded.empty());

        DragFromTo(*window, {90, 80}, {10, 20});
        ASSERT_EQ(window->GetContents()->GetCount(), 1);
        TGraphic* added = window->GetContents()->At(0);
        EXPECT_EQ(added->IsA(), c.Type);
        EXPECT_EQ(CornersOf(*added), (std::vector<int>{10, 20, c.Right, c.Bottom}));
        EXPECT_EQ(added->GetPen()->GetWidth() == 5, c.FramePen);
        EXPECT_EQ(SelectionOf(*window), std::vector<TGraphic*>{added});
        EXPECT_EQ(Frame.Recorded, Labels{c.Label});
    }
    // The placed alarm window and SuperTrend are the registered ones.
    EXPECT_EQ(project.AlarmWindows.Count(), 0) << "their windows are gone";
    auto window = MakeWindow(2);
    window->SetTool(CM_TOOL_ALARM);
    DragFromTo(*window, {10, 10}, {200, 150});
    auto* alarm = static_cast<TAlarm*>(window->GetContents()->At(0));
    EXPECT_NE(alarm->GetAlarmWindowId(), -1);
    EXPECT_TRUE(project.AlarmWindows.Contains(alarm));
    EXPECT_NE(alarm->GetListView(), nullptr);
    window->SetTool(CM_TOOL_SUPER_TREND);
    DragFromTo(*window, {10, 160}, {200, 300});
    auto* trend = static_cast<TSuperTrend*>(window->GetContents()->At(1));
    EXPECT_NE(trend->GetSuperTrendId(), -1);
    EXPECT_EQ(trend->GetWindowId(), 2);
    EXPECT_NE(project.SuperTrends.FindById(trend->GetSuperTrendId()), nullptr);
    // The XY plot shows in the window it is drawn in, laid out on it.
    window->SetTool(CM_TOOL_XY_PLOT);
    DragFromTo(*window, {220, 10}, {400, 150});
    auto* plot = static_cast<TXYPlot*>(window->GetContents()->At(2));
    EXPECT_EQ(plot->GetWindow(), window.get());
    EXPECT_EQ(plot->GetWindowId(), 2);
    EXPECT_NE(plot->GetBackground(), nullptr);
}

// A band dragged right to left selects what it touches; left to right only
// what it encloses. A click without a move on an unselected graphic selects
// it alone and records nothing.
TEST_F(ConDrawWindowMouseTest, SelectToolBandAndClickSelect)
{
    const struct {
        const char* Name;
        TMMIPoint From;
        TMMIPoint To;
        std::vector<int> Selected; // indexes into the contents
    } cases[] = {
        {"right to left touches", {45, 45}, {15, 15}, {0, 1}},
        {"left to right encloses", {15, 15}, {45, 45}, {0}},
        {"click picks the topmost", {32, 32}, {32, 32}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto window = MakeWindow(1);
        window->GetContents()->Add(new TRectangle(20, 20, 40, 40, 1));
        window->GetContents()->Add(new TRectangle(30, 30, 60, 60, 1));
        window->SetTool(CM_TOOL_SELECT);
        Frame.Recorded.clear();
        DragFromTo(*window, c.From, c.To);
        std::vector<TGraphic*> expected;
        for (int i : c.Selected)
            expected.push_back(window->GetContents()->At(i));
        EXPECT_EQ(SelectionOf(*window), expected);
        EXPECT_TRUE(Frame.Recorded.empty());
        EXPECT_FALSE(window->IsModified());
    }
}

// Dragging a selection moves it with "Move"; a recorder that says not to
// go on leaves it where it was. The arrow-key move does the same and leaves
// position-locked graphics where they are.
TEST_F(ConDrawWindowMouseTest, MovesRecordMoveAndStopOnNo)
{
    for (const bool answer : {true, false}) {
        auto window = MakeWindow(1);
        auto* rectangle = new TRectangle(20, 20, 40, 40, 1);
        auto* locked = new TRectangle(100, 100, 120, 120, 1);
        locked->SetLocked(1);
        window->GetContents()->Add(rectangle);
        window->GetContents()->Add(locked);
        window->SetTool(CM_TOOL_SELECT);
        Select(*window, {rectangle});
        window->UpdateSelectionHandles();
        Hover(*window, {30, 30});
        Frame.RecordAnswer = answer;
        Frame.Recorded.clear();
        DragFromTo(*window, {30, 30}, {35, 40});
        const std::vector<int> moved = answer ? std::vector<int>{25, 30, 45, 50}
                                              : std::vector<int>{20, 20, 40, 40};
        EXPECT_EQ(CornersOf(*rectangle), moved);
        EXPECT_EQ(Frame.Recorded, Labels{"Move"});

        Select(*window, {rectangle, locked});
        Frame.Recorded.clear();
        window->MoveSelectionBy(3, -4);
        const std::vector<int> keyed =
            answer ? std::vector<int>{28, 26, 48, 46} : std::vector<int>{20, 20, 40, 40};
        EXPECT_EQ(CornersOf(*rectangle), keyed);
        EXPECT_EQ(CornersOf(*locked), (std::vector<int>{100, 100, 120, 120}));
        EXPECT_EQ(Frame.Recorded, Labels{"Move"});
        EXPECT_EQ(window->IsModified() != 0, answer);
    }
}

// Over a handle the cursor says what the handle sizes: a GIF is never
// sized, a combo box only in width.
TEST_F(ConDrawWindowMouseTest, HandleCursorsFollowWhatMaySize)
{
    enum Kind { Plain, WithGif, WithCombo };
    const struct {
        Kind With;
        int Handle;
        int Cursor;
    } cases[] = {
        {Plain, 1, 16}, {Plain, 4, 15},    {Plain, 7, 17},    {WithGif, 1, 14},
        {WithGif, 4, 14}, {WithGif, 0, 14}, {WithCombo, 6, 14}, {WithCombo, 3, 15},
        {WithCombo, 2, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Handle);
        auto window = MakeWindow(1);
        std::vector<TGraphic*> selected = {new TRectangle(20, 20, 80, 80, 1)};
        if (c.With == WithGif) {
            auto* gif = new TGIF();
            gif->SetCorners(100, 100, 140, 140);
            selected.push_back(gif);
        } else if (c.With == WithCombo) {
            selected.push_back(new TDACombo(window.get(), 100, 100, 180, 120, 1));
        }
        for (TGraphic* g : selected)
            window->GetContents()->Add(g);
        window->SetTool(CM_TOOL_SELECT);
        Select(*window, selected);
        GrabHandle(*window, c.Handle);
        EXPECT_EQ(window->GetCursorId(), c.Cursor);
    }
}

// Clicks add vertices; a click on the last vertex finishes the shape, which
// is selected under the Select tool with its undo step.
TEST_F(ConDrawWindowMouseTest, PolygonFinishesOnTheLastVertex)
{
    for (const int tool : {CM_TOOL_POLYGON, CM_TOOL_POLYLINE}) {
        auto window = MakeWindow(1);
        window->SetTool(tool);
        Frame.Tool = tool;
        Frame.Recorded.clear();
        DragFromTo(*window, {10, 10}, {50, 10});
        ASSERT_EQ(window->GetVertices()->GetCount(), 2);
        DragFromTo(*window, {50, 10}, {50, 50});
        EXPECT_EQ(window->GetContents()->GetCount(), 0);
        DragFromTo(*window, {51, 49}, {51, 49});
        ASSERT_EQ(window->GetContents()->GetCount(), 1);
        auto* shape = static_cast<TPolyshape*>(window->GetContents()->At(0));
        EXPECT_EQ(shape->IsA(), tool == CM_TOOL_POLYGON ? TypeId::TPolygon : TypeId::TPolyline);
        EXPECT_EQ(shape->GetPointCount(), 3);
        EXPECT_EQ(window->GetTool(), CM_TOOL_SELECT);
        EXPECT_EQ(Frame.Tool, CM_TOOL_SELECT);
        EXPECT_EQ(SelectionOf(*window), std::vector<TGraphic*>{shape});
        EXPECT_GT(window->GetHandles()->GetCount(), 0);
        EXPECT_EQ(Frame.Recorded,
                  Labels{tool == CM_TOOL_POLYGON ? "New Polygon" : "New PolyLine"});
    }
}

// The zoom tool zooms only to a band wider and taller than 5 pixels.
TEST_F(ConDrawWindowMouseTest, ZoomBandOfFivePixelsOrLessKeepsTheScale)
{
    const struct {
        TMMIPoint To;
        int State;
    } cases[] = {{{15, 40}, CM_NORMAL_SCALE}, {{40, 15}, CM_NORMAL_SCALE}, {{16, 16}, CM_ZOOM_TOOL}};
    for (const auto& c : cases) {
        auto window = MakeWindow(1);
        window->SetTool(CM_ZOOM_TOOL);
        DragFromTo(*window, {10, 10}, c.To);
        EXPECT_EQ(window->GetZoomState(), c.State);
        const TMathRect& view = window->GetGraphSpace()->GetWindow();
        EXPECT_EQ(view.Width() == 6, c.State == CM_ZOOM_TOOL);
    }
}

// A click within 2 units of the curve's last point finishes a curve of at
// least 4 points, cut to whole segments; otherwise the click adds a point.
TEST_F(ConDrawWindowMouseTest, CurveToolFinishesOnWholeSegments)
{
    const struct {
        int Points;
        int Off; // the finishing click's distance from the last point
        int Kept; // 0: the curve goes on
    } cases[] = {{3, 0, 0}, {6, 0, 4}, {7, 0, 7}, {4, 2, 4}, {4, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Points);
        auto window = MakeWindow(1);
        window->SetTool(CM_TOOL_CURVE);
        Frame.Recorded.clear();
        for (int i = 0; i < c.Points; ++i)
            DragFromTo(*window, {10 + 20 * i, 10 + 10 * (i % 2)}, {10 + 20 * i, 10 + 10 * (i % 2)});
        const int lastX = 10 + 20 * (c.Points - 1);
        const int lastY = 10 + 10 * ((c.Points - 1) % 2);
        DragFromTo(*window, {lastX + c.Off, lastY + c.Off}, {lastX + c.Off, lastY + c.Off});
        if (c.Kept == 0) {
            EXPECT_EQ(window->GetContents()->GetCount(), 0);
            EXPECT_EQ(static_cast<const TBezier*>(window->GetFeedback())->GetPointCount(),
                      c.Points + 1);
            EXPECT_TRUE(Frame.Recorded.empty());
            continue;
        }
        ASSERT_EQ(window->GetContents()->GetCount(), 1);
        auto* curve = static_cast<TBezier*>(window->GetContents()->At(0));
        EXPECT_EQ(curve->GetPointCount(), c.Kept);
        EXPECT_EQ(SelectionOf(*window), std::vector<TGraphic*>{curve});
        EXPECT_EQ(Frame.Recorded, Labels{"Add Curve"});
        EXPECT_EQ(static_cast<const TBezier*>(window->GetFeedback())->GetPointCount(), 0);
    }
}

// Grabbing a handle of rotated graphics that cannot be scaled turned is
// refused with one message, and nothing stays selected; a rotated JPEG
// resizes.
TEST_F(ConDrawWindowMouseTest, RotatedGraphicsThatCannotScaleAreRefused)
{
    enum Kind { Rectangle, PolygonAndEllipse, Jpeg };
    const struct {
        Kind Make;
        const wchar_t* Message; // null: no refusal
    } cases[] = {
        {Rectangle, L"The selected rotated graphic type may not currently be scaled."},
        {PolygonAndEllipse,
         L"One or more of the selected rotated graphic types may not currently be scaled."},
        {Jpeg, nullptr},
    };
    const TMMIPoint centre(50, 50);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Make);
        auto window = MakeWindow(1);
        std::vector<TGraphic*> graphics;
        if (c.Make == Rectangle) {
            graphics.push_back(new TRectangle(20, 20, 80, 60, 1));
        } else if (c.Make == PolygonAndEllipse) {
            auto* polygon = new TPolygon(1);
            TPointCollection points;
            points.Add(new TMMIPoint(20, 20));
            points.Add(new TMMIPoint(80, 20));
            points.Add(new TMMIPoint(50, 80));
            polygon->SetVertices(&points);
            graphics = {polygon, new TEllipse(30, 30, 70, 70, 1)};
        } else {
            auto* jpeg = new TJpeg();
            jpeg->SetCorners(20, 20, 80, 60);
            graphics.push_back(jpeg);
        }
        for (TGraphic* g : graphics) {
            g->Rotate(30, &centre);
            window->GetContents()->Add(g);
        }
        window->SetTool(CM_TOOL_SELECT);
        Select(*window, graphics);
        const int widthBefore = window->GetSelection()->Width();
        const TMMIPoint grip = GrabHandle(*window, 4);
        MessageBoxRecorder boxes;
        Frame.Recorded.clear();
        Press(*window, grip.X, grip.Y);
        if (c.Message != nullptr) {
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].Text, c.Message);
            EXPECT_EQ(boxes.Calls()[0].Caption, L"Unable to scale graphic(s)");
            EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
            EXPECT_TRUE(SelectionOf(*window).empty());
        }
        Drag(*window, grip.X + 40, grip.Y);
        Release(*window, grip.X + 40, grip.Y);
        if (c.Message == nullptr) {
            EXPECT_TRUE(boxes.Calls().empty());
            EXPECT_EQ(Frame.Recorded, Labels{"Resize"});
            EXPECT_EQ(window->GetSelection()->Width(), widthBefore + 40);
        } else {
            EXPECT_TRUE(Frame.Recorded.empty()) << "the drag only draws a band";
        }
    }
}

// The refusal's message shows with the mouse let go: the press that grabbed
// the handle has ended, so that no drag or scrolling loop outlives the
// message (the release the user gives while it is up stays unread). After
// the message nothing is selected, and a click on the rectangle selects it.
TEST_F(ConDrawWindowMouseTest, ScaleRefusalEndsThePressAndAClickAfterItSelects)
{
    auto window = MakeWindow(1);
    const HWND handle = window->GetHandle();
    auto* rectangle = new TRectangle(60, 40, 120, 80, 1);
    TMMIPoint centre;
    rectangle->GetCenter(centre);
    rectangle->Rotate(30, &centre);
    rectangle->UpdateRotation();
    window->GetContents()->Add(rectangle);
    window->SetTool(CM_TOOL_SELECT);
    Select(*window, {rectangle});
    const TMMIPoint grip = GrabHandle(*window, 4);
    bool heldWhileShown = true;
    MessageBoxRecorder boxes({}, [&](const TMessageBoxCall&) {
        heldWhileShown = window->IsCaptured() || GetCapture() == handle;
        PostMessageA(handle, WM_LBUTTONUP, 0, MAKELPARAM(grip.X, grip.Y));
    });

    SendMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.X, grip.Y));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Unable to scale graphic(s)");
    EXPECT_FALSE(heldWhileShown);
    EXPECT_FALSE(window->IsCaptured());
    EXPECT_TRUE(SelectionOf(*window).empty());
    MSG release;
    EXPECT_TRUE(PeekMessageA(&release, handle, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
        << "a loop took the release";

    PostMessageA(handle, WM_LBUTTONUP, 0, MAKELPARAM(centre.X, centre.Y));
    SendMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.X, centre.Y));
    EXPECT_EQ(SelectionOf(*window), std::vector<TGraphic*>{rectangle});
    EXPECT_FALSE(window->IsCaptured());
    EXPECT_TRUE(Frame.Recorded.empty());
}

// A resize reaches the dragged size exactly: 333 units on a graphic 1,000
// wide are 333, not the 330 of a whole percentage.
TEST_F(ConDrawWindowMouseTest, ResizeReachesTheDraggedSizeExactly)
{
    for (const bool answer : {true, false}) {
        auto window = MakeWindow(1);
        auto* wide = new TRectangle(100, 50, 1100, 350, 1);
        window->GetContents()->Add(wide);
        window->SetTool(CM_TOOL_SELECT);
        Select(*window, {wide});
        const TMMIPoint grip = GrabHandle(*window, 7);
        ASSERT_EQ(window->GetCursorId(), 17);
        Frame.RecordAnswer = answer;
        Frame.Recorded.clear();
        DragFromTo(*window, grip, {grip.X - 667, grip.Y - 1});
        EXPECT_EQ(Frame.Recorded, Labels{"Resize"});
        const std::vector<int> corners = answer ? std::vector<int>{100, 50, 433, 349}
                                                : std::vector<int>{100, 50, 1100, 350};
        EXPECT_EQ(CornersOf(*wide), corners);
    }
}

// A single line grabbed by an end is out of the window while the end is
// dragged, and back at its place in the contents however the drag ends.
TEST_F(ConDrawWindowMouseTest, DraggedLineEndReturnsToItsPlace)
{
    enum End { Applied, RecorderSaysNo, ControlRelease, ToolChange };
    const struct {
        const char* Name;
        End How;
        std::vector<int> Corners;
    } cases[] = {
        {"applied", Applied, {10, 10, 90, 95}},
        {"recorder says no", RecorderSaysNo, {60, 60, 10, 10}},
        {"released with ctrl", ControlRelease, {60, 60, 10, 10}},
        {"tool changed", ToolChange, {60, 60, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto window = MakeWindow(1);
        const auto below = AddRectangles(*window, 1);
        auto* line = new TLine(60, 60, 10, 10, 1);
        window->GetContents()->Add(line);
        AddRectangles(*window, 1);
        window->SetTool(CM_TOOL_SELECT);
        Select(*window, {line});
        const TMMIPoint grip = GrabHandle(*window, 0);
        Frame.RecordAnswer = c.How != RecorderSaysNo;
        Frame.Recorded.clear();
        Press(*window, grip.X, grip.Y);
        EXPECT_EQ(window->GetContents()->IndexOf(line), -1) << "hidden during the drag";
        Drag(*window, grip.X + 30, grip.Y + 35);
        if (c.How == ToolChange)
            window->SetTool(CM_TOOL_RECTANGLE);
        else
            Release(*window, grip.X + 30, grip.Y + 35, c.How == ControlRelease ? MK_CONTROL : 0);
        EXPECT_EQ(window->GetContents()->IndexOf(line), 1);
        EXPECT_EQ(window->GetContents()->GetCount(), 3);
        EXPECT_EQ(CornersOf(*line), c.Corners);
        if (c.How != ToolChange) {
            EXPECT_EQ(Frame.Recorded, Labels{"Resize Line"});
        }
    }
}

// The Size command: after OK with a change, "Resize" is recorded and each
// selected graphic sized exactly; "Width of window" puts them at x = 0
// with the client width. Cancel, no change or a recorder saying no change
// nothing.
TEST_F(ConDrawWindowMouseTest, SizeDialogSizesExactlyWithOneUndoStep)
{
    const struct {
        const char* Name;
        TSizeChoices Answer;
        bool Ok;
        bool RecordAnswer;
        bool Recorded;
        std::vector<int> First;
        std::vector<int> Second;
    } cases[] = {
        {"entered height", {0, 4, 0, 333}, true, true, true, {10, 10, 1010, 343}, {50, 30, 70, 363}},
        {"entered value", {4, 0, 333, 0}, true, true, true, {10, 10, 343, 20}, {50, 30, 383, 50}},
        {"cancel", {4, 0, 333, 0}, false, true, false, {10, 10, 1010, 20}, {50, 30, 70, 50}},
        {"no change", {0, 0, 0, 0}, true, true, false, {10, 10, 1010, 20}, {50, 30, 70, 50}},
        {"recorder says no", {4, 0, 333, 0}, true, false, true, {10, 10, 1010, 20},
         {50, 30, 70, 50}},
    };
    editor_testing::ScriptedDialogs dialogs;
    // Two graphics of the window, selected.
    auto twoSelected = [](TConDrawWindow& window) {
        const std::vector<TGraphic*> two = {new TRectangle(10, 10, 1010, 20, 1),
                                            new TRectangle(50, 30, 70, 50, 1)};
        for (TGraphic* g : two)
            window.GetContents()->Add(g);
        Select(window, two);
        return two;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto window = MakeWindow(1);
        const std::vector<TGraphic*> two = twoSelected(*window);
        dialogs.Size = c.Answer;
        dialogs.SizeAnswer = c.Ok;
        Frame.RecordAnswer = c.RecordAnswer;
        Frame.Recorded.clear();
        window->SizeSelectionByDialog();
        EXPECT_EQ(Frame.Recorded, c.Recorded ? Labels{"Resize"} : Labels{});
        EXPECT_EQ(CornersOf(*two[0]), c.First);
        EXPECT_EQ(CornersOf(*two[1]), c.Second);
    }

    auto window = MakeWindow(1);
    const std::vector<TGraphic*> two = twoSelected(*window);
    dialogs.Size = {3, 0, 0, 0};
    dialogs.SizeAnswer = true;
    Frame.RecordAnswer = true;
    window->SizeSelectionByDialog();
    RECT client = {};
    GetClientRect(window->GetHandle(), &client);
    ASSERT_GT(client.right, 0);
    EXPECT_EQ(CornersOf(*two[0]), (std::vector<int>{0, 10, client.right, 20}));
    EXPECT_EQ(CornersOf(*two[1]), (std::vector<int>{0, 30, client.right, 50}));
}
