// The editor's draw window: what it takes from its properties and the main
// frame when made and set up, each tool's feedback object and cursor,
// scaling with the Resize Tool, what moving, closing, double-clicking and
// pressing its frame ask of the main frame and the project, the properties
// it stores and what it paints.

#include "editor/ConDrawWindow.h"

#include "ClientSize.h"
#include "DrawWindowTesting.h"
#include "alarms/AlarmWindow.h"
#include "controls/URLControl.h"
#include "editor/EditorFrame.h"
#include "graphics/color/MMIColor.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/MathRect.h"
#include "graphics/model/PointCollection.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/Port.h"
#include "graphics/port/PortTables.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/MMIIcon.h"
#include "shapes/Picture.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"

#include "support/CanvasWindow.h"
#include "support/MemoryCanvas.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testing_support::CanvasWindow;
using testing_support::MemoryCanvas;
using editor_testing::TSize;
using testing_support::WindowPropertiesFor;

namespace {

TMathRect CornerRectOf(const TGraphic& graphic)
{
    return TMathRect(graphic.FirstCorner().X, graphic.FirstCorner().Y, graphic.SecondCorner().X,
                     graphic.SecondCorner().Y);
}

std::string Corners(const TMathRect& rect)
{
    return std::to_string(rect.Left()) + "," + std::to_string(rect.Top()) + " " +
           std::to_string(rect.Right()) + "," + std::to_string(rect.Bottom());
}

class ConDrawWindowTest : public editor_testing::DrawWindowTest {
  protected:
    // A window with a 400 x 300 client area holding one rectangle, from
    // (40, 30) to (120, 90).
    std::unique_ptr<TConDrawWindow> MakeWindowWithRectangle()
    {
        auto window = MakeWindow(1);
        SetClientSize(*window, 400, 300);
        TPicture contents(0);
        contents.Add(new TRectangle(40, 30, 120, 90, 1));
        window->SetContents(&contents);
        return window;
    }
};

} // namespace

// The tool and the default tools come from the frame; the grid, its display
// and snap from the properties. The Polygon tool's vertex list exists once
// the window is set up.
TEST_F(ConDrawWindowTest, TakesToolDefaultsAndGridFromFrameAndProperties)
{
    Frame.Tool = CM_TOOL_POLYGON;
    auto properties = WindowPropertiesFor(L"Polygons", 4);
    properties->Grid = std::make_unique<TMMIPoint>(-6, 4);
    properties->ViewGrid = 1;
    properties->SnapToGrid = 1;
    properties->ShowScrollBars = 1;
    TConDrawWindow window(&Frame, properties.get());
    EXPECT_EQ(window.GetTool(), CM_TOOL_POLYGON);
    EXPECT_EQ(window.GetVertices(), nullptr);
    EXPECT_EQ(window.Attr().Style & (WS_CHILD | WS_HSCROLL | WS_VSCROLL),
              DWORD(WS_CHILD | WS_HSCROLL | WS_VSCROLL))
        << "a child window, with the scroll bars the properties ask for";
    EXPECT_EQ(window.GetGraphSpace()->GetGrid().X, 6);
    EXPECT_EQ(window.GetGraphSpace()->GetGrid().Y, 4);
    EXPECT_EQ(window.ShowsGrid(), 1);
    EXPECT_EQ(window.SnapsToGrid(), 1);
    EXPECT_TRUE(window.HasGrid());
    EXPECT_EQ(window.GetCursorId(), 8);
    ASSERT_NE(window.GetIconGraphic(), nullptr);
    EXPECT_STREQ(window.GetIconGraphic()->GetIconName(), "Draw");
    EXPECT_FALSE(window.IsRuntimeWindow());
    EXPECT_TRUE(window.CanUnloadContents());
    std::string name;
    WORD id = 0;
    const std::pair<int, LPCSTR> sizing[] = {{15, IDC_SIZEWE}, {16, IDC_SIZENS}, {17, IDC_SIZE}};
    for (const auto& [slot, cursor] : sizing) {
        ASSERT_TRUE(GetCursorSlot(slot, name, id));
        EXPECT_EQ(name, "");
        EXPECT_EQ(id, LOWORD(reinterpret_cast<ULONG_PTR>(cursor))) << slot;
    }
    ASSERT_TRUE(GetCursorSlot(18, name, id));
    EXPECT_EQ(name, "SQUARE");

    ASSERT_TRUE(window.Create());
    EXPECT_EQ(window.GetTool(), CM_TOOL_POLYGON);
    ASSERT_NE(window.GetVertices(), nullptr);
    EXPECT_EQ(window.GetVertices()->GetCount(), 0);
    ASSERT_NE(window.GetFeedback(), nullptr);
    EXPECT_EQ(window.GetFeedback()->IsA(), TypeId::TLine);
    EXPECT_EQ(window.GetDefaultPen()->GetWidth(), 3);
    EXPECT_EQ(window.GetDefaultBrush()->GetStyle(), bsFirstPattern);
    EXPECT_EQ(window.GetDefaultTextPen()->GetHeight(), 27);

    // Without a frame: the Select tool and the window's own defaults.
    SetEditorFrame(nullptr);
    auto alone = WindowPropertiesFor(L"Alone", 5);
    alone->Grid = std::make_unique<TMMIPoint>(0, 0);
    TConDrawWindow unframed(&Frame, alone.get());
    const bool created = unframed.Create();
    SetEditorFrame(&Frame);
    ASSERT_TRUE(created);
    EXPECT_EQ(unframed.GetTool(), CM_TOOL_SELECT);
    EXPECT_EQ(unframed.GetFeedback()->IsA(), TypeId::TChooser);
    EXPECT_EQ(unframed.GetDefaultPen()->GetWidth(), 0);
    EXPECT_FALSE(unframed.HasGrid());
}

// Every tool change drops the selection, its handles and the Resize Tool's
// mark; the tool's feedback object, vertex list, handle look and cursor
// follow. A tool without a cursor of its own keeps the one shown.
TEST_F(ConDrawWindowTest, SetToolMakesEachToolsFeedbackAndCursor)
{
    constexpr int Keep = 1;
    constexpr COLORREF Black = RGB(0, 0, 0);
    constexpr COLORREF Blue = RGB(0, 0, 255);
    const struct {
        int Tool;
        int Feedback;  // type id; 0 for none
        int Prototype; // what CreateGraphicForTool makes; 0 for nothing
        int Cursor;
        bool Vertices;
        COLORREF HandleFill;
    } cases[] = {
        {CM_TOOL_CURVE, TypeId::TBezier, TypeId::TBezier, 8, false, Blue},
        {CM_TOOL_RECTANGLE, TypeId::TRectangle, 0, 8, false, Blue},
        {CM_TOOL_SELECT, TypeId::TChooser, 0, 14, false, Black},
        {CM_TOOL_LINE, TypeId::TLine, 0, 8, false, Black},
        {CM_TOOL_ROUND_RECTANGLE, TypeId::TRoundRect, TypeId::TRoundRect, 8, false, Black},
        {CM_TOOL_ELLIPSE, TypeId::TEllipse, TypeId::TEllipse, 8, false, Black},
        {CM_TOOL_POLYGON, TypeId::TLine, 0, 8, true, Black},
        {CM_TOOL_POLYLINE, TypeId::TLine, 0, 8, true, Black},
        {CM_TOOL_DIVIDER, TypeId::TMMIIcon, TypeId::TMMIIcon, 14, false, Black},
        {CM_TOOL_BITMAP, TypeId::TMMIBitmap, 0, 14, false, Black},
        {CM_TOOL_TEXT, TypeId::TMMILabel, TypeId::TMMILabel, 4, false, Black},
        {CM_TOOL_ALARM, TypeId::TRectangle, 0, 8, false, Black},
        {CM_TOOL_TREND, TypeId::TRectangle, 0, 8, false, Black},
        {CM_TOOL_SUPER_TREND, TypeId::TRectangle, 0, 8, false, Black},
        {CM_TOOL_XY_PLOT, TypeId::TRectangle, 0, 8, false, Black},
        {CM_TOOL_TABLE, TypeId::TRectangle, 0, 8, false, Black},
        {CM_TOOL_RESIZE, 0, 0, Keep, false, Black},
        {CM_TOOL_BUTTON, TypeId::TRectangle, 0, 8, false, Black},
        {CM_TOOL_COMBO_BOX, TypeId::TRectangle, 0, 8, false, Black},
        {CM_ZOOM_TOOL, TypeId::TChooser, 0, 14, false, Black},
        {312, 0, 0, Keep, false, Black},
    };
    auto window = MakeWindow(1);
    TPicture contents(0);
    contents.Add(new TRectangle(10, 10, 50, 50, 1));
    window->SetContents(&contents);
    const TMMIPoint corner(10, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tool);
        window->GetSelection()->Add(window->GetContents()->At(0));
        window->GetHandles()->AddHandleA(&corner);
        window->SetScaleWithWindow(true);
        window->SetCursorId(Keep);

        window->SetTool(c.Tool);
        EXPECT_EQ(window->GetTool(), c.Tool);
        EXPECT_EQ(window->GetSelectionCount(), 0);
        EXPECT_EQ(window->GetHandles()->GetCount(), 0);
        EXPECT_EQ(window->GetContents()->GetCount(), 1) << "only let go of";
        EXPECT_FALSE(window->ScalesWithWindow());
        const TGraphic* feedback = window->GetFeedback();
        EXPECT_EQ(feedback != nullptr ? feedback->IsA() : 0, c.Feedback);
        const std::unique_ptr<TGraphic> prototype = window->CreateGraphicForTool(c.Tool);
        EXPECT_EQ(prototype != nullptr ? prototype->IsA() : 0, c.Prototype);
        EXPECT_EQ(window->GetCursorId(), c.Cursor);
        EXPECT_EQ(window->GetVertices() != nullptr, c.Vertices);
        const TRectangle* handle = window->GetHandles()->GetPrototypeA();
        EXPECT_EQ(handle->GetBrush()->GetColor()->GetValue(), c.HandleFill);
        EXPECT_EQ(handle->GetPen()->GetRop(), 8) << "handles are drawn inverted";
        EXPECT_EQ(handle->Width(), 4);
    }
    const auto divider = window->CreateGraphicForTool(CM_TOOL_DIVIDER);
    const auto* icon = dynamic_cast<const TMMIIcon*>(divider.get());
    ASSERT_NE(icon, nullptr);
    EXPECT_STREQ(icon->GetIconName(), "dividers");
    const auto label = window->CreateGraphicForTool(CM_TOOL_TEXT);
    const wchar_t* text = static_cast<const TMMILabel&>(*label).GetWideText();
    EXPECT_TRUE(text == nullptr || *text == L'\0');
}

// In Resize Tool mode the contents scale by the new client size over the
// old one in each direction; the tool palette shows the new size.
TEST_F(ConDrawWindowTest, ResizeToolScalesContentsByTheSizeRatio)
{
    auto window = MakeWindowWithRectangle();
    window->SetTool(CM_TOOL_RESIZE);
    window->SetScaleWithWindow(true);
    Frame.PaletteVisible = true;

    SetClientSize(*window, 800, 150);
    EXPECT_EQ(Corners(CornerRectOf(*window->GetContents()->At(0))), "80,15 240,45");
    EXPECT_TRUE(window->IsScaledByResize());
    ASSERT_FALSE(Frame.PaletteSizes.empty());
    EXPECT_EQ(Frame.PaletteSizes.back(), TSize(800, 150));
    EXPECT_EQ(Frame.PalettePositions.back(), TSize(0, 0));

    // Without the mark a resize only resizes.
    window->SetScaleWithWindow(false);
    SetClientSize(*window, 400, 300);
    EXPECT_EQ(Corners(CornerRectOf(*window->GetContents()->At(0))), "80,15 240,45");
}

// Minimising has no size to scale by: the contents stay as they are, through
// the minimising and the restoring, and the frame drops the window as its
// active one.
TEST_F(ConDrawWindowTest, MinimisingInResizeToolModeLeavesTheContentsIntact)
{
    auto window = MakeWindowWithRectangle();
    window->SetScaleWithWindow(true);
    Frame.Activated.clear();

    ShowWindow(window->GetHandle(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window->GetHandle()));
    EXPECT_EQ(Corners(CornerRectOf(*window->GetContents()->At(0))), "40,30 120,90");
    EXPECT_EQ(Frame.Activated, std::vector<int>{-1});

    ShowWindow(window->GetHandle(), SW_RESTORE);
    ASSERT_FALSE(IsIconic(window->GetHandle()));
    EXPECT_EQ(Corners(CornerRectOf(*window->GetContents()->At(0))), "40,30 120,90");
}

// A move or resize marks the window and its state changed, and its stored
// place follows; a change of z-order alone changes nothing.
TEST_F(ConDrawWindowTest, MovingMarksTheWindowAndItsPropertiesFollow)
{
    auto window = MakeWindow(1);
    window->ClearModified();
    window->ClearStateChanged();
    SetWindowPos(window->GetHandle(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(window->IsModified(), 0);
    EXPECT_EQ(window->HasStateChanged(), 0);

    SetWindowPos(window->GetHandle(), nullptr, 70, 45, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(window->IsModified(), 1);
    EXPECT_EQ(window->HasStateChanged(), 1);
    window->StoreProperties();
    const TWindowProperties& stored = *window->GetProperties();
    EXPECT_EQ(stored.X, 70);
    EXPECT_EQ(stored.Y, 45);
    EXPECT_EQ(stored.Width, 300);
    EXPECT_EQ(stored.Height, 200);

    // A minimised window keeps its normal place; minimising still counts.
    window->ClearStateChanged();
    ShowWindow(window->GetHandle(), SW_MINIMIZE);
    EXPECT_EQ(window->HasStateChanged(), 1);
    window->StoreProperties();
    EXPECT_EQ(stored.X, 70);
    EXPECT_EQ(stored.Width, 300);
    window->ClearStateChanged();
    ShowWindow(window->GetHandle(), SW_RESTORE);
    EXPECT_EQ(window->HasStateChanged(), 1) << "restoring counts too";
}

// Closing from the system menu hides the window without destroying it, marks
// the project modified and activates the first window still open, or none.
TEST_F(ConDrawWindowTest, ClosingFromTheSystemMenuHidesAndActivatesTheFirstOpenWindow)
{
    auto first = MakeWindow(1);
    auto second = MakeWindow(2);
    TConProject project;
    project.UpdateOpenWindowOrder(first.get());
    project.UpdateOpenWindowOrder(second.get());
    ASSERT_EQ(project.OpenWindows->First(), second.get());
    project.Modified = 0;
    second->ClearStateChanged();
    Frame.Activated.clear();

    SendMessageA(second->GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(second->GetHandle()));
    EXPECT_TRUE(second->IsHidden());
    EXPECT_EQ(second->HasStateChanged(), 1);
    EXPECT_EQ(project.Modified, 1);
    EXPECT_EQ(project.OpenWindows->IndexOf(second.get()), -1);
    EXPECT_EQ(Frame.Activated, std::vector<int>{1});

    SendMessageA(first->GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(first->IsHidden());
    EXPECT_EQ(Frame.Activated, (std::vector<int>{1, -1}));
}

// Hiding a window drops its contents only when they are as saved: a
// modified window keeps them, so that the next save writes them.
TEST_F(ConDrawWindowTest, HidingKeepsTheContentsOfAModifiedWindow)
{
    TConProject project;
    auto window = MakeWindow(1);
    auto contents = std::make_unique<TPicture>(0);
    contents->Add(new TRectangle(40, 30, 120, 90, 1));
    window->AdoptContents(std::move(contents));
    window->SetModified();
    window->ShowDrawWindow(SW_HIDE);
    EXPECT_TRUE(window->IsLoaded());
    EXPECT_EQ(window->GetContents()->GetCount(), 1);

    window->ClearModified();
    window->ShowDrawWindow(SW_HIDE);
    EXPECT_FALSE(window->IsLoaded());
}

// A double-click with the Select tool asks the frame for the attribute
// editor; with any other tool it asks nothing.
TEST_F(ConDrawWindowTest, DoubleClickWithSelectAsksForTheAttributeEditor)
{
    auto window = MakeWindow(1);
    for (const auto& [tool, commands] : {std::pair{CM_TOOL_SELECT, 1}, std::pair{CM_TOOL_LINE, 0}}) {
        SCOPED_TRACE(tool);
        Frame.AttributeEditorCommands = 0;
        window->SetTool(tool);
        SendMessageA(window->GetHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 30));
        EXPECT_EQ(Frame.AttributeEditorCommands, commands);
    }
}

// A press on the frame of the window makes it the active one, except on the
// minimise button and while it is minimised.
TEST_F(ConDrawWindowTest, PressOnTheWindowFrameActivatesIt)
{
    auto window = MakeWindow(7, [](TWindowProperties& p) { p.MinimizeBox = 0; });
    Frame.Activated.clear();
    SendMessageA(window->GetHandle(), WM_NCLBUTTONDOWN, HTBORDER, 0);
    EXPECT_EQ(Frame.Activated, std::vector<int>{7});

    SendMessageA(window->GetHandle(), WM_NCLBUTTONDOWN, HTMINBUTTON, 0);
    EXPECT_EQ(Frame.Activated, std::vector<int>{7});

    ShowWindow(window->GetHandle(), SW_MINIMIZE);
    Frame.Activated.clear();
    SendMessageA(window->GetHandle(), WM_NCLBUTTONDOWN, HTBORDER, 0);
    EXPECT_TRUE(Frame.Activated.empty());
}

// The grid, its display and snap go into the properties. A window with an
// alarm window stays in memory and keeps "Open When New Alarms", also once
// the alarm window is gone from the contents held now; any other window
// drops that setting.
TEST_F(ConDrawWindowTest, StoresGridAndAlarmSettings)
{
    TConProject project;
    auto configure = [](TWindowProperties& p) {
        p.Grid = std::make_unique<TMMIPoint>(-8, 12);
        p.ViewGrid = 1;
        p.SnapToGrid = 0;
        p.OpenOnNewAlarms = 1;
    };
    auto plain = MakeWindow(1, configure, false);
    plain->StoreProperties();
    const TWindowProperties& stored = *plain->GetProperties();
    EXPECT_EQ(stored.Grid->X, 8);
    EXPECT_EQ(stored.Grid->Y, 12);
    EXPECT_EQ(stored.ViewGrid, 1);
    EXPECT_EQ(stored.SnapToGrid, 0);
    EXPECT_EQ(stored.AlwaysInMemory, 0);
    EXPECT_EQ(stored.OpenOnNewAlarms, 0);

    auto alarms = MakeWindow(2, configure, false);
    TPicture contents(0);
    contents.Add(new TAlarm(nullptr, 0, 0, 100, 100, 1));
    alarms->SetContents(&contents);
    alarms->StoreProperties();
    EXPECT_EQ(alarms->GetProperties()->AlwaysInMemory, 1);
    EXPECT_EQ(alarms->GetProperties()->OpenOnNewAlarms, 1);
    EXPECT_TRUE(alarms->HoldsAlarmWindow());
    EXPECT_FALSE(alarms->CanUnloadContents());

    const TPicture empty(0);
    alarms->SetContents(&empty);
    alarms->StoreProperties();
    EXPECT_EQ(alarms->GetProperties()->OpenOnNewAlarms, 1);
}

// The grid is dotted only while shown and the window is not minimised; the
// handles are drawn over the contents.
TEST_F(ConDrawWindowTest, PaintsTheGridOnlyWhenShown)
{
    constexpr COLORREF White = RGB(255, 255, 255);
    constexpr COLORREF Black = RGB(0, 0, 0);
    const struct {
        int ViewGrid;
        bool Minimised;
        COLORREF GridPoint;
    } cases[] = {{1, false, Black}, {0, false, White}, {1, true, White}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ViewGrid << c.Minimised);
        auto window = MakeWindow(1, [&c](TWindowProperties& p) {
            p.Grid = std::make_unique<TMMIPoint>(10, 10);
            p.ViewGrid = c.ViewGrid;
        });
        const TMMIPoint centre(75, 75);
        window->GetHandles()->AddHandleA(&centre);
        if (c.Minimised)
            ShowWindow(window->GetHandle(), SW_MINIMIZE);
        MemoryCanvas canvas(100, 100);
        CanvasWindow output(canvas.Context());
        TPort port;
        port.SetGraphSpace(window->GetGraphSpace());
        ASSERT_EQ(port.AttachWindow(&output), 1);
        window->Paint(&port, nullptr);
        port.Detach();

        EXPECT_EQ(canvas.Pixel(20, 30), c.GridPoint);
        EXPECT_EQ(canvas.Pixel(25, 35), White) << "between the grid points";
        EXPECT_EQ(canvas.Pixel(75, 75), c.Minimised ? White : Black) << "the handle";
    }
}

// Only a URL control among the top-level graphics counts, not one inside a
// group.
TEST_F(ConDrawWindowTest, HasUrlControlLooksAtTopLevelGraphics)
{
    auto window = MakeWindow(1, {}, false);
    AddRectangles(*window, 2);
    auto* group = new TPicture(1);
    group->Add(new TURLControl(nullptr, 10, 10, 90, 60, 1));
    window->GetContents()->Add(group);
    EXPECT_FALSE(window->HasUrlControl());
    window->GetContents()->Add(new TURLControl(nullptr, 100, 10, 190, 60, 1));
    EXPECT_TRUE(window->HasUrlControl());
}
