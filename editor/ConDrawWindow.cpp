#include "editor/ConDrawWindow.h"

#include "editor/DrawWindowCursors.h"
#include "editor/EditorFrame.h"
#include "editor/PortBinding.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/ui/MessageBox.h"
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
#include "owl/Tooltip.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/graphics/CursorNames.h"
#include "shapes/Chooser.h"
#include "shapes/Chosen.h"
#include "shapes/Curve.h"
#include "shapes/Ellipse.h"
#include "shapes/Line.h"
#include "shapes/MMIBitmap.h"
#include "shapes/MMIIcon.h"
#include "shapes/Picture.h"
#include "shapes/Polymark.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"
#include "shapes/RoundRect.h"

namespace {

using draw_cursors::Crosshairs;
using draw_cursors::Finger;
using draw_cursors::IBeam;
// SetTool keeps the cursor for a tool without a cursor of its own.
constexpr int KeepCursor = 0;

// The icon resource of the window: shown while it is minimised and as its
// frame icon.
constexpr const char* DrawIconName = "Draw";
// The icon the divider tool places.
constexpr const char* DividerIconName = "dividers";

constexpr const char* DropTargetFailed = "Failed to register window as OLE DropTarget";

WORD SystemCursorId(LPCSTR cursor) { return LOWORD(reinterpret_cast<ULONG_PTR>(cursor)); }

// What SetTool gives each tool: its feedback object and its cursor. A
// prototype is made by CreateGraphicForTool; a tool not listed has no
// feedback object and keeps the cursor shown.
enum class TFeedback { None, Band, Rectangle, Line, Bitmap, Prototype };

struct TToolSetup {
    int Tool;
    TFeedback Feedback;
    int Cursor;
};

constexpr TToolSetup ToolSetups[] = {
    {CM_TOOL_SELECT, TFeedback::Band, Finger},
    {CM_TOOL_RECTANGLE, TFeedback::Rectangle, Crosshairs},
    {CM_TOOL_LINE, TFeedback::Line, Crosshairs},
    {CM_TOOL_ROUND_RECTANGLE, TFeedback::Prototype, Crosshairs},
    {CM_TOOL_ELLIPSE, TFeedback::Prototype, Crosshairs},
    {CM_TOOL_POLYGON, TFeedback::Line, Crosshairs},
    {CM_TOOL_POLYLINE, TFeedback::Line, Crosshairs},
    {CM_TOOL_CURVE, TFeedback::Prototype, Crosshairs},
    {CM_TOOL_DIVIDER, TFeedback::Prototype, Finger},
    {CM_TOOL_BITMAP, TFeedback::Bitmap, Finger},
    {CM_TOOL_TEXT, TFeedback::Prototype, IBeam},
    {CM_TOOL_ALARM, TFeedback::Rectangle, Crosshairs},
    {CM_TOOL_TREND, TFeedback::Rectangle, Crosshairs},
    {CM_TOOL_SUPER_TREND, TFeedback::Rectangle, Crosshairs},
    {CM_TOOL_XY_PLOT, TFeedback::Rectangle, Crosshairs},
    {CM_TOOL_TABLE, TFeedback::Rectangle, Crosshairs},
    {CM_TOOL_RESIZE, TFeedback::None, KeepCursor},
    {CM_TOOL_BUTTON, TFeedback::Rectangle, Crosshairs},
    {CM_TOOL_COMBO_BOX, TFeedback::Rectangle, Crosshairs},
    {CM_ZOOM_TOOL, TFeedback::Band, Finger},
};

TToolSetup SetupOf(int tool)
{
    for (const TToolSetup& setup : ToolSetups)
        if (setup.Tool == tool)
            return setup;
    return {tool, TFeedback::None, KeepCursor};
}

bool CollectsVertices(int tool) { return tool == CM_TOOL_POLYGON || tool == CM_TOOL_POLYLINE; }

// The curve tool's handles: the size of the standard handle, inverted, with
// a blue fill.
std::unique_ptr<TRectangle> CurveHandlePrototype(const TRectangle& standard)
{
    auto handle = std::make_unique<TRectangle>(0, 0, standard.Width(), standard.Height(), 0);
    TMMIPen pen(nullptr);
    pen.SetRop(TConDrawWindow::InvertingRop);
    handle->SetPen(&pen);
    const TMMIColor blue(scBlue);
    TMMIBrush brush(&blue);
    handle->SetBrush(&brush);
    return handle;
}

// The window's place in its parent's client area (the screen's for a
// top-level window).
RECT PlaceInParent(HWND window)
{
    RECT place = {};
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TConDrawWindow, TMMIDrawWindow)
    EV_MESSAGE(WM_WINDOWPOSCHANGED, EvWindowPosChanged),
    EV_MESSAGE(WM_SHOWWINDOW, EvShowWindow),
    EV_WM_SIZE,
    EV_MESSAGE(WM_NCLBUTTONDOWN, EvNcLButtonDown),
    EV_WM_LBUTTONDBLCLK,
    EV_WM_RBUTTONDOWN,
    EV_MESSAGE(WM_SYSCOMMAND, EvSysCommand),
    EV_MESSAGE(WM_CHILDACTIVATE, EvChildActivate),
    EV_NOTIFY_ANY_ID(TTN_GETDISPINFOA, EvTagTipText),
    EV_NOTIFY_ANY_ID(HDN_BEGINTRACKA, EvHeaderBeginTrack),
    EV_NOTIFY_ANY_ID(NM_CUSTOMDRAW, EvCustomDraw),
    EV_MESSAGE(WM_CHAR, EvChar),
    EV_MESSAGE(WM_TIMER, EvTimer),
END_RESPONSE_TABLE;
// clang-format on

// The base constructor applied the properties' style through its own
// version of ApplyWindowStyle, before this class existed; the child bit is
// what this class's version adds.
TConDrawWindow::TConDrawWindow(owl::TWindow* parent, const TWindowProperties* properties)
    : TMMIDrawWindow(parent, properties),
      Tool(EditorFrame() != nullptr ? EditorFrame()->GetCurrentTool() : CM_TOOL_SELECT),
      Feedback(std::make_unique<TLine>(0, 0, 0, 0, 0)), Pen(std::make_unique<TMMIPen>(nullptr)),
      Brush(std::make_unique<TMMIBrush>(nullptr)),
      TextPen(std::make_unique<TTextPen>(nullptr, nullptr)), Selection(std::make_unique<TChosen>(1)),
      Handles(std::make_unique<TPolymark>(0)), ZoomState(CM_NORMAL_SCALE),
      TextEditRect(std::make_unique<TMathRect>()), GrabbedVertex(NoVertex)
{
    Attr().Style |= WS_CHILD;
    ::SetCursorId(draw_cursors::SizeWestEast, SystemCursorId(IDC_SIZEWE));
    ::SetCursorId(draw_cursors::SizeNorthSouth, SystemCursorId(IDC_SIZENS));
    ::SetCursorId(draw_cursors::SizeAll, SystemCursorId(IDC_SIZE));
    SetCursorName(draw_cursors::PointEdit, CURSOR_SQUARE);
    SetCursorId(Crosshairs);
    const TMMIIcon icon(0, 0, DrawIconName);
    TGWindow::SetIcon(&icon);
    const TWindowProperties& p = *GetProperties();
    GetGraphSpace()->SetGrid(p.Grid.get());
    ShowGrid = p.ViewGrid;
    SnapToGrid = p.SnapToGrid;
}

// A line whose end was being dragged goes back, to be deleted with the
// contents. A handle that outlives this object (the kit destroys it later)
// no longer names it as its drop target.
TConDrawWindow::~TConDrawWindow()
{
    RestoreLiftedLine();
    if (Handle != nullptr)
        RevokeDragDrop(Handle);
    if (gTextEntryWindow == this)
        gTextEntryWindow = nullptr;
    if (TextEntryFont != nullptr)
        DeleteObject(TextEntryFont);
}

void TConDrawWindow::ApplyWindowStyle(const TWindowProperties* properties)
{
    TMMIDrawWindow::ApplyWindowStyle(properties);
    Attr().Style |= WS_CHILD;
}

bool TConDrawWindow::HasUrlControl() const { return HoldsType(TypeId::TURLControl); }

void TConDrawWindow::SetupWindow()
{
    TMMIDrawWindow::SetupWindow();
    TagTooltip = std::make_unique<owl::TTooltip>(this);
    TagTooltip->Create();
    if (const TEditorFrame* frame = EditorFrame()) {
        SetDefaultBrush(frame->GetDefaultBrush());
        SetDefaultPen(frame->GetDefaultPen());
        SetDefaultTextPen(frame->GetDefaultTextPen());
    }
    SetTool(Tool);
    owl::TFrameWindow::SetIcon(DrawIconName);
    // The window works on without drops.
    if (FAILED(RegisterDragDrop(Handle, this)))
        ShowMessageBox(Handle, DropTargetFailed, ApplicationName(), MB_OK);
    RECT client = {};
    GetClientRect(Handle, &client);
    ClientWidth = client.right;
    ClientHeight = client.bottom;
}

void TConDrawWindow::CleanupWindow()
{
    TMMIDrawWindow::CleanupWindow();
    RevokeDragDrop(Handle);
}

void TConDrawWindow::Paint(TPort* port, TMathRect* update)
{
    if (port == nullptr)
        return;
    const bool minimised = Handle != nullptr && IsIconic(Handle);
    if (ShowGrid != 0 && !minimised)
        port->DrawGridDots();
    TMMIDrawWindow::Paint(port, update);
    if (!minimised && Handles->GetCount() > 0)
        Handles->Draw(port);
}

// A modified window keeps its contents until they are saved: its file holds
// the older graphics, and reloading them would lose the changes.
bool TConDrawWindow::CanUnloadContents() const
{
    return GetProperties()->AlwaysInMemory == 0 && IsModified() == 0;
}

void TConDrawWindow::StoreProperties()
{
    TMMIDrawWindow::StoreProperties();
    TWindowProperties& p = *GetProperties();
    const TMMIPoint& grid = GetGraphSpace()->GetGrid();
    p.Grid = std::make_unique<TMMIPoint>(grid.X, grid.Y);
    p.ViewGrid = ShowGrid;
    p.SnapToGrid = SnapToGrid;
    if (HasAlarm()) {
        p.AlwaysInMemory = 1;
        MarkHoldsAlarmWindow();
    }
    if (!HoldsAlarmWindow())
        p.OpenOnNewAlarms = 0;
}

void TConDrawWindow::ShowDrawWindow(int cmdShow)
{
    OpenWindow(cmdShow, true, false);
    if (CurrentProject != nullptr)
        CurrentProject->UpdateOpenWindowOrder(this);
    StateChanged = 1;
}

std::unique_ptr<TGraphic> TConDrawWindow::CreateGraphicForTool(int tool) const
{
    switch (tool) {
    case CM_TOOL_ROUND_RECTANGLE:
        return std::make_unique<TRoundRect>(0, 0, 0, 0, 0);
    case CM_TOOL_ELLIPSE:
        return std::make_unique<TEllipse>(0, 0, 0, 0, 0);
    case CM_TOOL_CURVE:
        return std::make_unique<TBezier>(0);
    case CM_TOOL_DIVIDER:
        return std::make_unique<TMMIIcon>(0, 0, DividerIconName);
    case CM_TOOL_TEXT:
        return std::make_unique<TMMILabel>(0, 0, L"", 0);
    default:
        return nullptr;
    }
}

// Feedback objects have private tools: a press makes their pen inverting.
std::unique_ptr<TGraphic> TConDrawWindow::MakeFeedback(int tool) const
{
    switch (SetupOf(tool).Feedback) {
    case TFeedback::Band:
        return std::make_unique<TChooser>(0, 0);
    case TFeedback::Rectangle:
        return std::make_unique<TRectangle>(0, 0, 0, 0, 0);
    case TFeedback::Line:
        return std::make_unique<TLine>(0, 0, 0, 0, 0);
    case TFeedback::Bitmap:
        return std::make_unique<TMMIBitmap>(0, 0, 0, 0, 0);
    case TFeedback::Prototype:
        return CreateGraphicForTool(tool);
    case TFeedback::None:
        break;
    }
    return nullptr;
}

void TConDrawWindow::SetTool(int tool)
{
    RestoreLiftedLine();
    Tool = tool;
    EraseHandles();
    Selection->DeleteAll();
    Vertices.reset();
    ScaleWithWindow = false;
    Feedback = MakeFeedback(tool);
    if (CollectsVertices(tool))
        Vertices = std::make_unique<TPointCollection>();
    if (tool == CM_TOOL_SELECT)
        Handles->SetPrototypeA(nullptr);
    else if (tool == CM_TOOL_CURVE)
        Handles->SetPrototypeA(CurveHandlePrototype(*Handles->GetPrototypeA()).get());
    if (const int cursor = SetupOf(tool).Cursor; cursor != KeepCursor)
        SetCursorId(cursor);
}

void TConDrawWindow::EraseHandles()
{
    if (Handles->GetCount() > 0) {
        const TWindowPortBinding binding(*this);
        if (TPort* port = binding.GetPort())
            Handles->Draw(port);
    }
    Handles->DeleteAll();
}

void TConDrawWindow::SetDefaultBrush(const TMMIBrush* brush) { Brush->Assign(brush); }

void TConDrawWindow::SetDefaultPen(const TMMIPen* pen) { Pen->Assign(pen); }

void TConDrawWindow::SetDefaultTextPen(const TTextPen* textPen) { TextPen->Assign(textPen); }

int TConDrawWindow::GetSelectionCount() const { return Selection->GetCount(); }

bool TConDrawWindow::HasGrid() const
{
    const TMMIPoint& grid = GetGraphSpace()->GetGrid();
    return grid.X != 0 || grid.Y != 0;
}

void TConDrawWindow::ActivateInFrame(int windowId) const
{
    if (TEditorFrame* frame = EditorFrame())
        frame->ActivateDrawWindow(0, windowId);
}

// A minimised window keeps the place it had before in its attributes, so
// that the window's properties store its normal place; the change into and
// out of the minimised state still counts.
LRESULT TConDrawWindow::EvWindowPosChanged(WPARAM wParam, LPARAM lParam)
{
    const RECT place = PlaceInParent(Handle);
    const bool minimised = IsIconic(Handle) != FALSE;
    owl::TWindowAttr& attr = Attr();
    if (place.left != attr.X || place.top != attr.Y || place.right - place.left != attr.W ||
        place.bottom - place.top != attr.H || minimised != ShownMinimised) {
        SetModified();
        StateChanged = 1;
        if (!minimised) {
            attr.X = place.left;
            attr.Y = place.top;
            attr.W = place.right - place.left;
            attr.H = place.bottom - place.top;
        }
    }
    ShownMinimised = minimised;
    if (CurrentProject != nullptr)
        CurrentProject->UpdateOpenWindowOrder(this);
    // SetWindowPos shows a window without WM_SHOWWINDOW.
    if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) != 0)
        MakeDeferredAlarmControls();
    return Default(WM_WINDOWPOSCHANGED, wParam, lParam);
}

// ShowWindow tells the window even where the parent is hidden and no
// position change follows.
LRESULT TConDrawWindow::EvShowWindow(WPARAM shown, LPARAM status)
{
    if (shown != FALSE)
        MakeDeferredAlarmControls();
    return Default(WM_SHOWWINDOW, shown, status);
}

// A minimised window has no size to scale by: scaling by it would shrink
// the contents to nothing, and nothing brings them back. Its size is not
// remembered either, so that the next size compares with the last real one.
void TConDrawWindow::EvSize(UINT type, int width, int height)
{
    const bool minimised = type == SIZE_MINIMIZED;
    if (ClientWidth == 0 || ClientHeight == 0) {
        ClientWidth = width;
        ClientHeight = height;
    }
    SetScrollRanges();
    if (minimised)
        ActivateInFrame(-1);
    TMMIDrawWindow::EvSize(type, width, height);
    const bool realSize = !minimised && width > 0 && height > 0;
    TPicture* contents = GetContents();
    if (ScaleWithWindow && realSize && ClientWidth > 0 && ClientHeight > 0 && contents != nullptr) {
        contents->ScaleAll(static_cast<double>(width) / ClientWidth,
                           static_cast<double>(height) / ClientHeight);
        InvalidateAll();
        ScaledByResize = true;
    }
    if (realSize) {
        ClientWidth = width;
        ClientHeight = height;
    }
    if (TEditorFrame* frame = EditorFrame(); frame != nullptr && frame->IsToolPaletteVisible()) {
        frame->ShowPalettePosition(0, 0);
        frame->ShowPaletteSize(width, height);
    }
}

// The press on the minimise button brings the window to the top instead of
// activating it.
LRESULT TConDrawWindow::EvNcLButtonDown(WPARAM hitTest, LPARAM lParam)
{
    if (hitTest == HTMINBUTTON)
        SetWindowPos(Handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW);
    else if (!IsIconic(Handle))
        ActivateInFrame(GetWindowId());
    return Default(WM_NCLBUTTONDOWN, hitTest, lParam);
}

void TConDrawWindow::EvLButtonDblClk(UINT, POINT)
{
    if (PointEditing)
        EndEditPoints();
    else if (Tool == CM_TOOL_SELECT)
        ::SendMessageA(GetParentH(), WM_COMMAND, CM_EDIT_DYNAMIC_ATTRIBUTES, 0);
}

LRESULT TConDrawWindow::EvCommand(UINT id, HWND control, UINT notifyCode)
{
    if (id == CM_EDIT_POINTS && control == nullptr)
        BeginEditPoints();
    return TMMIDrawWindow::EvCommand(id, control, notifyCode);
}

// Closing only hides the window: it stays in the project, which changed.
LRESULT TConDrawWindow::EvSysCommand(WPARAM command, LPARAM lParam)
{
    switch (command & 0xFFF0) {
    case SC_RESTORE:
        ActivateInFrame(GetWindowId());
        break;
    case SC_CLOSE: {
        ShowDrawWindow(SW_HIDE);
        if (CurrentProject == nullptr)
            return 0;
        CurrentProject->SetModified();
        const TMMIDrawWindow* first = CurrentProject->OpenWindows->First();
        ActivateInFrame(first != nullptr ? first->GetWindowId() : -1);
        return 0;
    }
    case SC_KEYMENU:
        if (IsIconic(Handle) && (GetWindowLongA(Handle, GWL_STYLE) & WS_SYSMENU) == 0)
            return 0;
        break;
    default:
        break;
    }
    return Default(WM_SYSCOMMAND, command, lParam);
}

// The frame decides which draw window is active, not the system.
LRESULT TConDrawWindow::EvChildActivate(WPARAM, LPARAM) { return 0; }
