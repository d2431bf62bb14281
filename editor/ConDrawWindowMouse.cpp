// The draw window's mouse: what a press, a drag, a release and a bare move
// do for each drawing tool. A tool's feedback object is drawn inverted
// while the mouse drags; the release makes the new graphic from it, or, for
// the Select tool, selects, moves or resizes. Also the commands that move,
// scale and size the selection.

#include "editor/ConDrawWindow.h"

#include "alarms/AlarmWindow.h"
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "editor/DrawWindowCursors.h"
#include "editor/EditingDialogs.h"
#include "editor/EditorFrame.h"
#include "editor/GraphicControls.h"
#include "editor/PortBinding.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/MathRect.h"
#include "graphics/model/PointCollection.h"
#include "graphics/port/Port.h"
#include "owl/Scroller.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chooser.h"
#include "shapes/Chosen.h"
#include "shapes/Curve.h"
#include "shapes/Line.h"
#include "shapes/MMIBitmap.h"
#include "shapes/MMIRegion.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/Polymark.h"
#include "shapes/Polyshape.h"
#include "trends/SuperTrend.h"
#include "trends/Trend.h"
#include "trends/XYPlot.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int InvisibleBrushStyle = 2;
// The bitmap the Bitmap tool places.
constexpr const char* DividerBitmapName = "divider";
// A release or a click this close to the last vertex of a polygon,
// polyline or curve, in each direction, finishes the shape.
constexpr int FinishSlack = 2;
// A zoom band must be wider and taller than this, in pixels.
constexpr int SmallestZoomBand = 5;
// Margins of the areas repainted round a dragged line and a resized
// selection.
constexpr int LineMargin = 2;
constexpr int ResizeMargin = 10;
// The handle kind of the anchor mark, which sizes nothing.
constexpr int AnchorHandle = 8;

// The edges a selection handle sits on, by handle kind (0 top left to 7
// bottom right): -1 the left or top, 1 the right or bottom, 0 neither.
struct THandleEdges {
    int X;
    int Y;
};
constexpr THandleEdges HandleEdges[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                         {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

const char* const ScaleRefusedCaption = "Unable to scale graphic(s)";
const char* const OneRotatedRefused =
    "The selected rotated graphic type may not currently be scaled.";
const char* const SomeRotatedRefused =
    "One or more of the selected rotated graphic types may not currently be scaled.";

struct TInsertLabel {
    int Tool;
    const char* Label;
};

constexpr TInsertLabel InsertLabels[] = {
    {CM_TOOL_RECTANGLE, "Add Rectangle"},   {CM_TOOL_LINE, "Add Line"},
    {CM_TOOL_ROUND_RECTANGLE, "Add Round Rectangle"}, {CM_TOOL_ELLIPSE, "Add Ellipse"},
    {CM_TOOL_BITMAP, "Add Bitmap"},         {CM_TOOL_ALARM, "Add Alarm"},
    {CM_TOOL_TREND, "Add Trend"},           {CM_TOOL_SUPER_TREND, "Add SuperTrend"},
    {CM_TOOL_XY_PLOT, "Add XYPlot"},        {CM_TOOL_TABLE, "Add Table"},
    {CM_TOOL_BUTTON, "Add Button"},         {CM_TOOL_COMBO_BOX, "Add ComboBox"},
};

const char* InsertLabelOf(int tool)
{
    for (const TInsertLabel& entry : InsertLabels)
        if (entry.Tool == tool)
            return entry.Label;
    return "Add Shape";
}

// The tools whose graphic is made on the dragged rectangle rather than
// cloned from the feedback object.
bool IsObjectTool(int tool)
{
    switch (tool) {
    case CM_TOOL_ALARM:
    case CM_TOOL_TREND:
    case CM_TOOL_SUPER_TREND:
    case CM_TOOL_XY_PLOT:
    case CM_TOOL_TABLE:
    case CM_TOOL_BUTTON:
    case CM_TOOL_COMBO_BOX:
        return true;
    default:
        return false;
    }
}

// The object graphics that keep their own tools.
bool KeepsOwnTools(int tool) { return IsObjectTool(tool) && tool != CM_TOOL_BUTTON && tool != CM_TOOL_COMBO_BOX; }

// The tools whose feedback stays where the press put it.
bool HasDragFeedback(int tool)
{
    return tool != CM_TOOL_TEXT && tool != CM_TOOL_DIVIDER && tool != CM_TOOL_CURVE &&
           tool != CM_TOOL_BITMAP;
}

bool IsRectangleShapeTool(int tool)
{
    return tool == CM_TOOL_RECTANGLE || tool == CM_TOOL_ROUND_RECTANGLE ||
           tool == CM_TOOL_ELLIPSE;
}

// The graphic's pen (a copy) with the inverting raster operation.
void InvertPen(TGraphic& graphic)
{
    TMMIPen pen(nullptr);
    pen.Assign(graphic.GetPen());
    pen.SetRop(TConDrawWindow::InvertingRop);
    graphic.SetPen(&pen);
}

// A drawing tool's feedback: an inverted thin black outline, no fill.
void MakeOutlineFeedback(TGraphic& graphic)
{
    TMMIPen pen(nullptr);
    pen.Assign(graphic.GetPen());
    pen.SetRop(TConDrawWindow::InvertingRop);
    pen.SetWidth(0);
    const TMMIColor black(scBlack);
    pen.SetColor(&black);
    graphic.SetPen(&pen);
    graphic.SetBrushStyle(InvisibleBrushStyle);
}

// The graphic's corners, left-top first.
TMathRect NormalisedCorners(const TGraphic& graphic)
{
    TMathRect corners;
    corners.SetCorners(graphic.FirstCorner().X, graphic.FirstCorner().Y, graphic.SecondCorner().X,
                       graphic.SecondCorner().Y);
    corners.Normalize();
    return corners;
}

// The new graphic an object tool makes on the rectangle.
std::unique_ptr<TGraphic> MakeObjectGraphic(int tool, TConDrawWindow* window, const TMathRect& r)
{
    const int x1 = r.Left(), y1 = r.Top(), x2 = r.Right(), y2 = r.Bottom();
    switch (tool) {
    case CM_TOOL_BUTTON:
        return std::make_unique<TButtonGraphic>(window, x1, y1, x2, y2, 1);
    case CM_TOOL_COMBO_BOX:
        return std::make_unique<TDACombo>(window, x1, y1, x2, y2, 1);
    case CM_TOOL_XY_PLOT:
        return std::make_unique<TXYPlot>(window, x1, y1, x2, y2, 1);
    case CM_TOOL_SUPER_TREND:
        // At least 100 by 50 from the first corner, with the window's id.
        return std::make_unique<TSuperTrend>(window, window->GetWindowId(), x1, y1, x2, y2, 1);
    case CM_TOOL_ALARM:
        return std::make_unique<TAlarm>(window, x1, y1, x2, y2, 1);
    case CM_TOOL_TABLE:
        return std::make_unique<TTable>(window, x1, y1, x2, y2, 1);
    case CM_TOOL_TREND:
        return std::make_unique<TTrend>(x1, y1, x2, y2, 1);
    default:
        return nullptr;
    }
}

bool SelectionHolds(const TChosen& selection, int typeId)
{
    return selection.FirstThat([](TGraphic* member, void* type) {
        return member->IsA() == *static_cast<int*>(type);
    }, &typeId) != nullptr;
}

} // namespace

TMMIPoint TConDrawWindow::Snapped(const TMMIPoint& point) const
{
    TMMIPoint snapped = point;
    const bool emptySelect = Tool == CM_TOOL_SELECT && Selection->GetCount() == 0;
    if (SnapToGrid != 0 && !emptySelect)
        GetGraphSpace()->SnapToGrid(snapped);
    return snapped;
}

void TConDrawWindow::DrawFeedback()
{
    const TWindowPortBinding binding(*this);
    if (TPort* port = binding.GetPort(); port != nullptr && Feedback != nullptr)
        Feedback->Draw(port);
}

// Whatever starts a timer on the window gets a picture of the selection to
// drag: the feedback object is taken off the screen and replaced by the
// selection rendered into an inverted bitmap one unit larger each way.
LRESULT TConDrawWindow::EvTimer(WPARAM, LPARAM)
{
    DrawFeedback();
    TMathRect bounds;
    Selection->GetBounds(bounds);
    auto snapshot = std::make_unique<TMMIBitmap>(bounds.Left(), bounds.Top(), bounds.Right() + 1,
                                                 bounds.Bottom() + 1, 0);
    {
        const TWindowPortBinding binding(*this);
        if (TPort* port = binding.GetPort()) {
            Selection->RenderToBitmap(port, 1, snapshot.get());
            InvertPen(*snapshot);
            snapshot->Draw(port);
        }
    }
    Feedback = std::move(snapshot);
    SetCursorId(draw_cursors::Finger);
    return 0;
}

void TConDrawWindow::AddOnTop(TGraphic* graphic)
{
    {
        const TWindowPortBinding binding(*this);
        if (TPort* port = binding.GetPort())
            graphic->Draw(port);
    }
    GetContents()->Add(graphic);
    SetModified();
}

void TConDrawWindow::DrawHandles()
{
    const TWindowPortBinding binding(*this);
    if (TPort* port = binding.GetPort(); port != nullptr && Handles->GetCount() > 0)
        Handles->Draw(port);
}

void TConDrawWindow::RecordInsert(const char* label)
{
    if (TEditorFrame* frame = EditorFrame())
        frame->RecordInsertUndo(this, Selection.get(), 1, label);
}

bool TConDrawWindow::RecordMove(const char* label)
{
    TEditorFrame* frame = EditorFrame();
    return frame == nullptr || frame->RecordMoveUndo(this, Selection.get(), 1, label);
}

bool TConDrawWindow::RecordChange(const char* label)
{
    TEditorFrame* frame = EditorFrame();
    return frame == nullptr || frame->RecordAttributeChangeUndo(this, Selection.get(), 1, label, 1);
}

bool TConDrawWindow::RestoreLiftedLine()
{
    if (LiftedLine == nullptr)
        return false;
    GetContents()->InsertAt(std::min(GrabbedLineIndex, GetContents()->GetCount()), LiftedLine);
    LiftedLine = nullptr;
    return true;
}

//
// The press
//

void TConDrawWindow::OnMouseDown(TMMIPoint* point, UINT keys)
{
    if (point == nullptr)
        return;
    if (PointEditing)
        EndEditPointsOutside(*point);
    EnableFormatMenus();
    if (Tool == CM_TOOL_RESIZE) {
        ScaleWithWindow = false;
        ScaledByResize = false;
    }
    if (Feedback == nullptr)
        return;
    ActivateInFrame(GetWindowId());
    TMMIPoint at = Snapped(*point);
    if (Tool == CM_TOOL_TEXT) {
        TextMouseDown(&at, keys);
        return;
    }
    if (Tool != CM_TOOL_SELECT && Tool != CM_ZOOM_TOOL && Tool != CM_TOOL_BITMAP)
        MakeOutlineFeedback(*Feedback);
    if (Tool == CM_TOOL_CURVE) {
        CurveMouseDown(&at, keys);
    } else if (Vertices != nullptr) {
        PolyMouseDown(&at, keys);
    } else if (Tool == CM_TOOL_SELECT) {
        if (PointEditing) {
            PickEditPoint(&at);
            return;
        }
        SelectMouseDown(&at, keys);
    } else if (Tool == CM_TOOL_BITMAP) {
        // The frame's chosen bitmap; one that cannot be read is told and
        // leaves the picture empty, and an empty picture is never placed.
        auto bitmap = std::make_unique<TMMIBitmap>(0, 0, 0, 0, 0);
        const TEditorFrame* frame = EditorFrame();
        if (const char* chosen = frame != nullptr ? frame->GetChosenBitmap() : nullptr)
            ReadChosenBitmap(*bitmap, chosen);
        else
            bitmap->LoadResourceByName(DividerBitmapName, GetGraphSpace());
        bitmap->CenterAt(at);
        Feedback = std::move(bitmap);
    } else if (Tool == CM_TOOL_DIVIDER) {
        Feedback->CenterAt(at);
    } else {
        DragStart = at;
        Feedback->SetFirstCorner(&at);
        Feedback->SetSecondCorner(&at);
    }
    DrawFeedback();
}

// The file may be anything the choice named: missing, empty, cut, or no
// bitmap at all. The box takes the mouse, which ends the press.
void TConDrawWindow::ReadChosenBitmap(TMMIBitmap& bitmap, const char* path)
{
    SetLastError(ERROR_SUCCESS);
    if (bitmap.ReadBmpFile(path, GetGraphSpace()))
        return;
    const std::string text = std::string("Cannot read the bitmap ") + path + ".\n\n"
        + SystemMessageText(GetLastError(), "It is not a bitmap file that can be placed.");
    ShowMessageBox(Handle, text.c_str(), ApplicationName(), MB_OK | MB_ICONEXCLAMATION);
}

void TConDrawWindow::PolyMouseDown(TMMIPoint* point, UINT)
{
    if (Vertices->GetCount() > 0) {
        Feedback->SetFirstCorner(Vertices->Last());
    } else {
        Vertices->Add(new TMMIPoint(*point));
        Feedback->SetFirstCorner(point);
    }
    Feedback->SetSecondCorner(point);
}

void TConDrawWindow::CurveMouseDown(TMMIPoint* point, UINT)
{
    auto* curve = static_cast<TBezier*>(Feedback.get());
    const int count = curve->GetPointCount();
    TMathRect finish;
    if (const TMMIPoint* last = curve->LastVertex()) {
        finish.SetCorners(last->X, last->Y, last->X, last->Y);
        finish.Inflate(FinishSlack, FinishSlack);
    }
    {
        const TWindowPortBinding binding(*this);
        if (TPort* port = binding.GetPort()) {
            curve->Draw(port);
            Handles->Draw(port);
        }
    }
    Handles->DeleteAll();
    if (count < 4 || curve->LastVertex() == nullptr || !finish.ContainsPoint(*point)) {
        curve->AddVertex(new TMMIPoint(*point));
        curve->AddSizingHandles(Handles.get());
        DrawHandles();
        return;
    }
    // Only whole segments of four points, each sharing its first with the
    // one before, stay.
    for (int i = 0; i < (count - 4) % 3; ++i)
        curve->DeleteVertexAt(curve->GetPointCount() - 1);
    curve->FitBoundsToVertices();
    curve->SyncPointArray();
    curve->SetPen(Pen.get());
    curve->SetBrush(Brush.get());
    TGraphic* added = Feedback.release();
    AddOnTop(added);
    Selection->ForgetAll();
    Selection->Add(added);
    RecordInsert("Add Curve");
    Feedback = CreateGraphicForTool(CM_TOOL_CURVE);
}

void TConDrawWindow::SelectMouseDown(TMMIPoint* point, UINT keys)
{
    using namespace draw_cursors;
    TMathRect bounds;
    Selection->GetBounds(bounds);
    DragLastPoint = std::make_unique<TMMIPoint>(*point);
    const bool sizing = IsSizing(GetCursorId());
    const bool modifier = (keys & (MK_CONTROL | MK_SHIFT)) != 0;
    if (Selection->GetCount() > 0 && !modifier && bounds.ContainsPoint(*point) && !sizing) {
        if (Selection->RemoveLockedMembers() && Selection->GetCount() == 0) {
            DragLastPoint.reset();
            EraseHandles();
        }
        auto region = std::make_unique<TMMIRegion>(0);
        Selection->AddBoundsToRegion(region.get());
        InvertPen(*region);
        Feedback = std::move(region);
        if (Selection->GetCount() == 0)
            return;
        SetCursorId(WaitCursor);
    } else if ((keys & MK_SHIFT) != 0) {
        EraseHandles();
        Feedback = std::make_unique<TChooser>(0, 0);
        Feedback->SetCorners(bounds.Left(), bounds.Top(), bounds.Right(), bounds.Bottom());
    } else {
        EraseHandles();
        Feedback.reset();
        if (Selection->RemoveLockedMembers())
            SetCursorId(Finger);
        const int count = Selection->GetCount();
        if (!sizing) {
            Feedback = std::make_unique<TChooser>(point->X, point->Y);
            if ((keys & MK_CONTROL) == 0)
                Selection->ForgetAll();
        } else if (Selection->RemoveRotatedUnscalable()) {
            // Nothing is left to size: the press goes on as a rubber band
            // from its own point, as a press beside the selection does. The
            // message ends the press (its box takes the mouse), so the band
            // ends there too and selects only what lies under that point.
            SetCursorId(Finger);
            ShowMessageBox(Handle, count == 1 ? OneRotatedRefused : SomeRotatedRefused,
                           ScaleRefusedCaption, MB_ICONERROR);
            Selection->ForgetAll();
            Feedback = std::make_unique<TChooser>(point->X, point->Y);
        } else {
            TGraphic* only = Selection->GetCount() == 1 ? Selection->At(0) : nullptr;
            if (only != nullptr && only->IsA() == TypeId::TLine) {
                TPicture* contents = GetContents();
                GrabbedLineIndex = contents->IndexOf(only);
                contents->Remove(only);
                LiftedLine = only;
                InvalidateLineArea(*only);
                UpdateWindow(Handle);
                auto line = std::make_unique<TLine>(0, 0, 0, 0, 0);
                MakeOutlineFeedback(*line);
                if (GrabbedHandle == 0) {
                    GrabbedHandle = 7;
                    line->SetFirstCorner(&only->SecondCorner());
                    line->SetSecondCorner(&only->FirstCorner());
                } else {
                    line->SetFirstCorner(&only->FirstCorner());
                    line->SetSecondCorner(&only->SecondCorner());
                }
                Feedback = std::move(line);
            } else {
                Selection->GetBounds(bounds);
                Feedback = std::make_unique<TChooser>(0, 0);
                Feedback->SetCorners(bounds.Left(), bounds.Top(), bounds.Right(), bounds.Bottom());
            }
        }
    }
    ActivateInFrame(GetWindowId());
}

//
// The drag
//

void TConDrawWindow::OnMouseDrag(TMMIPoint* point, UINT keys)
{
    if (point == nullptr || Tool == CM_TOOL_RESIZE)
        return;
    if (PointEditing) {
        VertexMoved = true;
        DragEditPoint(point);
        return;
    }
    if (Feedback == nullptr || !HasDragFeedback(Tool))
        return;
    const TMMIPoint at = Snapped(*point);
    DrawFeedback();
    if (Tool == CM_TOOL_SELECT && Selection->GetCount() > 0 && (keys & MK_CONTROL) == 0) {
        DragSelectFeedback(at, keys);
    } else if (IsRectangleShapeTool(Tool)) {
        DragShapeCorners(at, keys);
    } else if (Tool == CM_TOOL_LINE && (keys & MK_CONTROL) != 0) {
        const TMMIPoint first = Feedback->FirstCorner();
        const bool horizontal = std::abs(at.Y - DragStart.Y) < std::abs(at.X - DragStart.X);
        const TMMIPoint end = horizontal ? TMMIPoint(at.X, first.Y) : TMMIPoint(first.X, at.Y);
        Feedback->SetSecondCorner(&end);
    } else {
        Feedback->SetSecondCorner(&at);
    }
    DrawFeedback();
    ShowPositionInToolbox(nullptr, Feedback.get());
}

void TConDrawWindow::DragSelectFeedback(const TMMIPoint& point, UINT)
{
    if (!draw_cursors::IsSizing(GetCursorId())) {
        if (DragLastPoint == nullptr)
            return;
        TMMIPoint delta;
        DragLastPoint->Delta(&point, delta);
        Feedback->MoveBy(delta);
        *DragLastPoint = point;
        return;
    }
    TMMIPoint p = point;
    if (SnapToGrid == 0)
        p.Offset(&GrabOffset);
    // The corner handles move a corner as drawn, the others the edges they
    // sit on.
    if (GrabbedHandle == 0) {
        Feedback->SetFirstCorner(&p);
    } else if (GrabbedHandle == 7) {
        Feedback->SetSecondCorner(&p);
    } else if (GrabbedHandle > 0 && GrabbedHandle < 7) {
        const THandleEdges edges = HandleEdges[GrabbedHandle];
        if (edges.X < 0)
            Feedback->SetLeft(p.X);
        else if (edges.X > 0)
            Feedback->SetRight(p.X);
        if (edges.Y < 0)
            Feedback->SetTop(p.Y);
        else if (edges.Y > 0)
            Feedback->SetBottom(p.Y);
    }
}

void TConDrawWindow::DragShapeCorners(const TMMIPoint& point, UINT keys)
{
    int dx = std::abs(point.X - DragStart.X);
    int dy = std::abs(point.Y - DragStart.Y);
    TMMIPoint first = DragStart;
    TMMIPoint second = point;
    if ((keys & MK_SHIFT) != 0) {
        if ((keys & MK_CONTROL) != 0)
            dx = dy = std::max(dx, dy);
        first = TMMIPoint(DragStart.X - dx, DragStart.Y - dy);
        second = TMMIPoint(DragStart.X + dx, DragStart.Y + dy);
    } else if ((keys & MK_CONTROL) != 0) {
        const int side = std::max(dx, dy);
        if (point.X < DragStart.X)
            first.X -= side;
        if (point.Y < DragStart.Y)
            first.Y -= side;
        second = TMMIPoint(first.X + side, first.Y + side);
    }
    Feedback->SetFirstCorner(&first);
    Feedback->SetSecondCorner(&second);
}

//
// The bare move
//

void TConDrawWindow::OnMouseHover(TMMIPoint* point, UINT)
{
    using namespace draw_cursors;
    if (point == nullptr)
        return;
    if (ScaleWithWindow && ScaledByResize) {
        ScaleWithWindow = false;
        ScaledByResize = false;
        if (TEditorFrame* frame = EditorFrame())
            frame->CmSelectTool(CM_TOOL_SELECT);
    }
    if (Selection->GetCount() == 0) {
        ShowPositionInToolbox(point, nullptr);
        return;
    }
    ShowPositionInToolbox(nullptr, Selection.get());
    const TGraphic* handle = Handles->TopmostAt(point);
    if (handle == nullptr) {
        SetCursorId(Finger);
        return;
    }
    // The handles of point editing are the shape's vertices: none sizes.
    if (PointEditing) {
        SetCursorId(PointEdit);
        return;
    }
    GrabbedHandle = static_cast<int>(handle->GetObjectId());
    // A combo box keeps its height and a GIF its size.
    const bool fixedSize = SelectionHolds(*Selection, TypeId::TGIF);
    const bool fixedHeight = fixedSize || SelectionHolds(*Selection, TypeId::TDACombo);
    switch (GrabbedHandle) {
    case 1:
    case 6:
        SetCursorId(fixedHeight ? Finger : SizeNorthSouth);
        break;
    case 3:
    case 4:
        SetCursorId(fixedSize ? Finger : SizeWestEast);
        break;
    case AnchorHandle:
        break;
    default:
        SetCursorId(fixedHeight ? Finger : SizeAll);
        break;
    }
    // The reference is a single line's own ends, else the selection's
    // corners.
    const TGraphic* only = Selection->GetCount() == 1 ? Selection->At(0) : nullptr;
    const TGraphic& reference =
        only != nullptr && only->IsA() == TypeId::TLine ? *only : *Selection;
    const int h = GrabbedHandle;
    GrabOffset.X = h == 0 || h == 3 || h == 5   ? reference.FirstCorner().X - point->X
                   : h == 2 || h == 4 || h == 7 ? reference.SecondCorner().X - point->X
                                                : 0;
    GrabOffset.Y = h == 0 || h == 1 || h == 2   ? reference.FirstCorner().Y - point->Y
                   : h == 5 || h == 6 || h == 7 ? reference.SecondCorner().Y - point->Y
                                                : 0;
}

//
// The release
//

void TConDrawWindow::OnMouseUp(TMMIPoint* point, UINT keys)
{
    if (point == nullptr)
        return;
    if (Tool == CM_TOOL_RESIZE) {
        ShowPositionInToolbox(nullptr, Selection.get());
        return;
    }
    if (PointEditing) {
        DropEditPoint(point);
        return;
    }
    if (Vertices != nullptr) {
        FinishPolyShape(point, keys);
    } else if (Tool != CM_TOOL_TEXT && Tool != CM_TOOL_CURVE && Feedback != nullptr) {
        if (Tool != CM_TOOL_BITMAP)
            DrawFeedback();
        if (Tool == CM_ZOOM_TOOL)
            ZoomToRubberBand(point, keys);
        else if (Tool == CM_TOOL_SELECT)
            FinishMoveOrResize(point, keys);
        else if (Feedback->Width() != 0 || Feedback->Height() != 0)
            PlaceNewGraphic();
    }
    if (Tool != CM_TOOL_TEXT)
        ShowPositionInToolbox(nullptr, Selection.get());
}

void TConDrawWindow::PlaceNewGraphic()
{
    std::unique_ptr<TGraphic> graphic;
    if (IsObjectTool(Tool))
        graphic = MakeObjectGraphic(Tool, this, NormalisedCorners(*Feedback));
    else
        graphic.reset(Feedback->Clone());
    if (!KeepsOwnTools(Tool)) {
        const TEditorFrame* frame = EditorFrame();
        graphic->SetPen(frame != nullptr ? frame->GetDefaultPen() : Pen.get());
        graphic->SetBrush(frame != nullptr ? frame->GetDefaultBrush() : Brush.get());
    }
    // A line keeps the direction it was drawn in.
    if (graphic->IsA() != TypeId::TLine)
        graphic->Normalize();
    TGraphic* added = graphic.release();
    AddOnTop(added);
    if (auto* trend = OfType<TSuperTrend>(added, TypeId::TSuperTrend))
        trend->AttachToWindow(this);
    else if (auto* alarm = OfType<TAlarm>(added, TypeId::TAlarm))
        alarm->AttachToWindow(this);
    else if (auto* table = OfType<TTable>(added, TypeId::TTable))
        table->AttachToWindow(this);
    else if (Tool == CM_TOOL_BUTTON || Tool == CM_TOOL_COMBO_BOX)
        CreateChildWindows(added, *this, true);
    RecountHeldKinds();
    if (Tool == CM_TOOL_BITMAP)
        Feedback = std::make_unique<TMMIBitmap>(0, 0, 0, 0, 0);
    ActivateInFrame(GetWindowId());
    Selection->ForgetAll();
    Selection->Add(added);
    RecordInsert(InsertLabelOf(Tool));
}

void TConDrawWindow::FinishPolyShape(TMMIPoint*, UINT)
{
    const TMMIPoint end = Feedback->SecondCorner();
    const TMMIPoint* last = Vertices->Last();
    TMathRect finish;
    finish.SetCorners(last->X, last->Y, last->X, last->Y);
    finish.Inflate(FinishSlack, FinishSlack);
    if (!finish.ContainsPoint(end)) {
        Vertices->Add(new TMMIPoint(end));
        return;
    }
    std::unique_ptr<TPolyshape> shape;
    if (Tool == CM_TOOL_POLYLINE)
        shape = std::make_unique<TPolyline>(0);
    else
        shape = std::make_unique<TPolygon>(0);
    shape->SetVertices(Vertices.get());
    shape->SetPen(Pen.get());
    shape->SetBrush(Brush.get());
    TPolyshape* added = shape.release();
    GetContents()->Add(added);
    SetModified();
    {
        const TWindowPortBinding binding(*this);
        if (TPort* port = binding.GetPort())
            added->Invalidate(port);
    }
    UpdateWindow(Handle);
    // The frame passes the Select tool to every window; a window it did not
    // reach takes it here.
    if (TEditorFrame* frame = EditorFrame())
        frame->CmSelectTool(CM_TOOL_SELECT);
    if (Tool != CM_TOOL_SELECT)
        SetTool(CM_TOOL_SELECT);
    SelectOnly(added);
    ActivateInFrame(GetWindowId());
    RecordInsert(added->IsA() == TypeId::TPolyline ? "New PolyLine" : "New Polygon");
}

void TConDrawWindow::SelectOnly(TGraphic* graphic)
{
    EraseHandles();
    Selection->ForgetAll();
    Selection->Add(graphic);
    UpdateSelectionHandles();
    DrawHandles();
}

// Each way a release ends repaints what it changed, and no more: the
// feedback is inverted away, handles are inverted or their areas repainted,
// and a moved or resized selection repaints its old and new places. On a
// window of many graphics a whole repaint would take far longer than the
// drag.
void TConDrawWindow::FinishMoveOrResize(TMMIPoint* point, UINT keys)
{
    if (point == nullptr || Feedback == nullptr)
        return;
    // A dragged line end goes back first, whatever becomes of the drag, and
    // shows again where it was: the press repainted its place without it.
    TGraphic* const lifted = LiftedLine;
    const bool lineEnd = RestoreLiftedLine();
    if (lineEnd)
        InvalidateLineArea(*lifted);
    const int count = Selection->GetCount();
    const bool sizing = draw_cursors::IsSizing(GetCursorId());
    const bool control = (keys & MK_CONTROL) != 0;
    const bool shift = (keys & MK_SHIFT) != 0;
    if (count > 0 && !control && !shift) {
        ApplyMoveOrResize(point, lineEnd);
        DragLastPoint.reset();
    } else if (shift && count > 0 && !sizing) {
        ToggleSelected(point);
    } else if (Feedback->IsA() == TypeId::TChooser && !sizing) {
        SelectWithBand(keys);
    } else {
        // A drag with a modifier ends without applying.
        if (lineEnd && Feedback->IsA() == TypeId::TLine && Selection->GetCount() == 1) {
            if (!RecordChange("Resize Line"))
                return;
            UpdateWindow(Handle);
        }
        if (Selection->GetCount() == 0) {
            Handles->DeleteAll();
            ActivateInFrame(GetWindowId());
            return;
        }
        // The press erased the handles.
        InvalidateSelection();
        Selection->RecalcBounds();
        UpdateSelectionHandles();
        InvalidateSelection();
        const TWindowPortBinding binding(*this);
        InvalidateHandleArea(binding.GetPort());
    }
    if (Selection->GetCount() == 1 && Selection->At(0)->IsA() == TypeId::TTable) {
        TGraphic* hit = GetContents()->TopmostAt(point);
        if (hit != nullptr && hit != Selection->At(0))
            SelectOnly(hit);
    }
    SetScrollRanges();
    ActivateInFrame(GetWindowId());
}

void TConDrawWindow::SelectWithBand(UINT keys)
{
    const auto* band = static_cast<const TChooser*>(Feedback.get());
    TGraphic* oldFirst = Selection->GetCount() > 0 ? Selection->At(0) : nullptr;
    Selection->ForgetAll();
    if ((keys & MK_CONTROL) != 0 && oldFirst != nullptr)
        band->SelectNextInto(GetContents(), oldFirst, Selection.get());
    else
        band->SelectInto(GetContents(), Selection.get(), band->DraggedRightToLeft());
    if (Selection->GetCount() > 0) {
        UpdateSelectionHandles();
        DrawHandles();
    }
}

void TConDrawWindow::ToggleSelected(TMMIPoint* point)
{
    TGraphic* hit = GetContents()->TopmostAt(point);
    if (hit == nullptr)
        return;
    EraseHandles();
    if (Selection->IndexOf(hit) >= 0) {
        Selection->Remove(hit);
    } else {
        // The selection keeps the contents' order.
        const std::vector<TGraphic*> old = MembersOf(*Selection);
        Selection->ForgetAll();
        for (TGraphic* graphic : MembersOf(*GetContents()))
            if (graphic == hit || std::find(old.begin(), old.end(), graphic) != old.end())
                Selection->Add(graphic);
    }
    UpdateSelectionHandles();
    DrawHandles();
}

// A recorder that says not to go on leaves everything as it was, the
// window not repainted.
void TConDrawWindow::ApplyMoveOrResize(TMMIPoint* point, bool lineEnd)
{
    if (draw_cursors::IsSizing(GetCursorId())) {
        if (lineEnd && Feedback->IsA() == TypeId::TLine) {
            if (!RecordChange("Resize Line"))
                return;
            TGraphic* line = Selection->At(0);
            ChangeSelectionGeometry([this, line] {
                line->SetFirstCorner(&Feedback->FirstCorner());
                line->SetSecondCorner(&Feedback->SecondCorner());
            });
        } else {
            if (!RecordChange("Resize"))
                return;
            const TMathRect target = NormalisedCorners(*Feedback);
            ChangeSelectionGeometry([this, &target] {
                Selection->ScaleToSize(target.Width(), target.Height());
                Selection->MoveTo(target.FirstCorner());
            });
        }
        TMathRect area;
        Selection->GetBounds(area);
        area.Inflate(ResizeMargin, ResizeMargin);
        const TWindowPortBinding binding(*this);
        if (TPort* port = binding.GetPort())
            port->InvalidateArea(&area, 1);
        return;
    }
    if (Feedback->FirstCorner().X == Selection->FirstCorner().X &&
        Feedback->FirstCorner().Y == Selection->FirstCorner().Y) {
        TGraphic* hit = GetContents()->TopmostAt(point);
        if (hit != nullptr && Selection->IndexOf(hit) < 0)
            SelectOnly(hit);
        return;
    }
    // Only the places the selection left and took, with their handles, are
    // repainted, as the drag itself draws only its feedback.
    if (RecordMove("Move"))
        ChangeSelectionGeometry([this] { Selection->MoveTo(Feedback->FirstCorner()); });
}

void TConDrawWindow::ZoomToRubberBand(TMMIPoint*, UINT)
{
    if (Feedback == nullptr)
        return;
    TGraphSpace* space = GetGraphSpace();
    const TMathRect band = NormalisedCorners(*Feedback);
    TMMIPoint device;
    space->LogicalToDeviceSize(TMMIPoint(band.Width(), band.Height()), device);
    if (std::abs(device.X) <= SmallestZoomBand || std::abs(device.Y) <= SmallestZoomBand)
        return;
    owl::TScroller* scroller = GetScroller();
    if (scroller != nullptr)
        scroller->SetRange(1, 1);
    space->SetIndependentAxes(0);
    space->SetWindowRect(&band);
    TMathRect client;
    GetClientMathRect(&client);
    space->SetViewportRect(&client);
    if (scroller != nullptr) {
        const TMathRect& extent = space->GetExtent();
        const TMathRect& view = space->GetWindow();
        scroller->SetRange(extent.Width() - view.Width(), extent.Height() - view.Height());
        scroller->ScrollTo(view.Left(), view.Top());
    }
    ZoomState = CM_ZOOM_TOOL;
    InvalidateAll();
}

void TConDrawWindow::SetNormalScale()
{
    ZoomState = CM_NORMAL_SCALE;
    TGraphSpace* space = GetGraphSpace();
    // The rectangle is copied: the space replaces its view from it.
    const TMathRect world = space->GetExtent();
    space->SetWindowRect(&world);
    space->SetZoom(100, 100);
}

//
// The commands that move and scale the selection
//

void TConDrawWindow::MoveSelectionBy(int dx, int dy)
{
    Selection->RemoveLockedMembers();
    if (Selection->GetCount() == 0 || !RecordMove("Move"))
        return;
    ChangeSelectionGeometry([this, dx, dy] { Selection->MoveBy(TMMIPoint(dx, dy)); });
    UpdateWindow(Handle);
    ShowPositionInToolbox(nullptr, Selection.get());
}

void TConDrawWindow::ScaleSelection(int xPercent, int yPercent)
{
    ChangeSelectionGeometry([this, xPercent, yPercent] { Selection->ScaleBy(xPercent, yPercent); });
}

void TConDrawWindow::InvalidateLineArea(const TGraphic& line)
{
    TMathRect area;
    line.GetBounds(area);
    area.Inflate(LineMargin, LineMargin);
    const TWindowPortBinding binding(*this);
    if (TPort* port = binding.GetPort())
        port->InvalidateArea(&area, 1);
}

void TConDrawWindow::ChangeSelectionGeometry(const std::function<void()>& step)
{
    if (Selection->GetCount() == 0)
        return;
    const TWindowPortBinding binding(*this);
    TPort* port = binding.GetPort();
    // The graphics are repainted where they were: a label's text may reach
    // beyond the handles.
    InvalidateHandleArea(port);
    Selection->Invalidate(port);
    step();
    SetModified();
    Selection->Invalidate(port);
    Selection->RecalcBounds();
    UpdateSelectionHandles();
    InvalidateHandleArea(port);
    GetContents()->RecalcBounds();
}

void TConDrawWindow::SizeSelectionByDialog()
{
    TEditingDialogs* dialogs = EditingDialogs();
    TSizeChoices choices;
    if (Selection->GetCount() == 0 || dialogs == nullptr || !dialogs->RunSizeDialog(this, choices))
        return;
    // A selection emptied under the dialog has nothing to size.
    if (Selection->GetCount() == 0 || (choices.WidthMode == 0 && choices.HeightMode == 0)
        || !RecordChange("Resize"))
        return;
    RECT client = {};
    if (Handle != nullptr)
        GetClientRect(Handle, &client);
    ChangeSelectionGeometry([this, &choices, &client] {
        TChosen& s = *Selection;
        switch (choices.WidthMode) {
        case 1: s.MatchWidthsToNarrowest(); break;
        case 2: s.MatchWidthsToWidest(); break;
        case 3: s.SetMemberWidths(client.right); break;
        case 4: s.ScaleMembersToWidth(choices.Width); break;
        default: break;
        }
        switch (choices.HeightMode) {
        case 1: s.MatchHeightsToShortest(); break;
        case 2: s.MatchHeightsToTallest(); break;
        case 3: s.SetMemberHeights(client.bottom); break;
        case 4: s.ScaleMembersToHeight(choices.Height); break;
        default: break;
        }
    });
}
