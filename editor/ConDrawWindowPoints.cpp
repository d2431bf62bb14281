// Point editing: the vertices of one polyline, polygon or curve shown as
// handles and dragged with the mouse. The frame records the undo step
// "Edit Points" before the mode begins; the end of the mode withdraws it
// when no vertex moved.

#include "editor/ConDrawWindow.h"

#include "editor/DrawWindowCursors.h"
#include "editor/EditorFrame.h"
#include "editor/PortBinding.h"
#include "graphics/model/MathRect.h"
#include "graphics/model/PointCollection.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Polymark.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"

#include <cstdlib>

namespace {

// A press this far outside the selection still belongs to the shape.
constexpr int PressSlack = 5;

TPolyshape* FirstPolyshape(const TChosen& selection)
{
    return selection.GetCount() > 0 ? dynamic_cast<TPolyshape*>(selection.At(0)) : nullptr;
}

bool SameVertices(const TPolyshape& shape, const TPolyshape& copy)
{
    const TPointCollection* vertices = shape.GetVertices();
    const TPointCollection* before = copy.GetVertices();
    const int count = vertices != nullptr ? vertices->GetCount() : 0;
    if (count != (before != nullptr ? before->GetCount() : 0))
        return false;
    for (int i = 0; i < count; ++i) {
        const TMMIPoint* now = vertices->At(i);
        const TMMIPoint* then = before->At(i);
        if (now->X != then->X || now->Y != then->Y)
            return false;
    }
    return true;
}

} // namespace

// The copy the end compares with is the shape as the mode found it, so that
// the undo step recorded then is kept whenever any vertex moved since.
void TConDrawWindow::BeginEditPoints()
{
    TPolyshape* shape = FirstPolyshape(*Selection);
    if (shape == nullptr)
        return;
    EraseHandles();
    shape->AddSizingHandles(Handles.get());
    DrawHandles();
    if (!PointEditing) {
        EditShape = shape;
        EditShapeCopy.reset(static_cast<TPolyshape*>(shape->Clone()));
    }
    GrabbedVertex = NoVertex;
    VertexMoved = false;
    PointEditing = true;
}

// Each press starts without a grab: a press near no vertex moves nothing.
void TConDrawWindow::PickEditPoint(TMMIPoint* point)
{
    TMathRect handleArea;
    Handles->GetBounds(handleArea);
    if (!handleArea.ContainsPoint(*point)) {
        EndEditPoints();
        return;
    }
    GrabbedVertex = NoVertex;
    const TRectangle* handle = Handles->GetPrototypeA();
    const TPointCollection* vertices = EditShape != nullptr ? EditShape->GetVertices() : nullptr;
    if (handle == nullptr || vertices == nullptr)
        return;
    for (int i = 0; i < vertices->GetCount(); ++i) {
        const TMMIPoint* vertex = vertices->At(i);
        if (std::abs(vertex->X - point->X) <= handle->Width()
            && std::abs(vertex->Y - point->Y) <= handle->Height())
            GrabbedVertex = i;
    }
}

void TConDrawWindow::DragEditPoint(TMMIPoint* point)
{
    if (GrabbedVertex != NoVertex)
        MoveEditPoint(point);
}

void TConDrawWindow::DropEditPoint(TMMIPoint* point)
{
    if (!VertexMoved || GrabbedVertex == NoVertex)
        return;
    VertexMoved = false;
    MoveEditPoint(point);
    SetModified();
}

// The handles' areas before and after are repainted, so that the shape
// shows at its new place.
void TConDrawWindow::MoveEditPoint(TMMIPoint* point)
{
    if (EditShape == nullptr)
        return;
    EditShape->MoveVertex(GrabbedVertex, point);
    EditShape->FitBoundsToVertices();
    EditShape->SyncPointArray();
    const TWindowPortBinding binding(*this);
    InvalidateHandleArea(binding.GetPort());
    Handles->DeleteAll();
    EditShape->AddSizingHandles(Handles.get());
    InvalidateHandleArea(binding.GetPort());
}

// A shape that left the window meanwhile (deleted with an undo step of its
// own) is not compared: the last step is then not the mode's.
void TConDrawWindow::EndEditPoints()
{
    if (!PointEditing)
        return;
    SetCursorId(draw_cursors::Finger);
    PointEditing = false;
    EraseHandles();
    Selection->ForgetAll();
    const bool inWindow = EditShape != nullptr && GetContents()->IndexOf(EditShape) >= 0;
    if (inWindow && EditShapeCopy != nullptr && SameVertices(*EditShape, *EditShapeCopy))
        if (TEditorFrame* frame = EditorFrame())
            frame->DropLastUndo();
    EditShapeCopy.reset();
    EditShape = nullptr;
    GrabbedVertex = NoVertex;
    VertexMoved = false;
}

void TConDrawWindow::EndEditPointsOutside(const TMMIPoint& point)
{
    TMathRect area;
    Selection->GetBounds(area);
    area.Inflate(PressSlack, PressSlack);
    if (Selection->GetCount() > 0 && area.ContainsPoint(point))
        return;
    EndEditPoints();
    ClearSelection();
}
