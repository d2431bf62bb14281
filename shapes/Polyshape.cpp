/*
 * Implements shapes whose geometry is a list of vertices, with the two inherited corners derived
 * from it. The usual edit changes the vertices, fits the corners to their extent and then
 * refreshes the POINT array; FitAndSync does the last two steps. Both steps are virtual, so a
 * derived shape can replace either. PrepareRuntime has to run before the designed width or height
 * can be restored, because it takes the vertex copy that the restoring reads. Polygon and polyline
 * add drawing, regions, attribute kinds and cloning, and the polyline has a stream record of its
 * own.
 */
#include "shapes/Polyshape.h"

#include "foundation/WrapArithmetic.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/ReportBuffer.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/RuntimeData.h"
#include "graphics/port/Port.h"
#include "graphics/port/Regions.h"
#include "owl/OwnedPointer.h"
#include "shapes/Polymark.h"
#include "shapes/ToolOwnership.h"

#include <algorithm>
#include <climits>

namespace {

const owl::TStreamRegistration<TPolygon> PolygonRegistration;
const owl::TStreamRegistration<TPolyline> PolylineRegistration;

// The percentage that stretches a distance onto another, truncated toward
// zero; none for a distance of 0, which no percentage can stretch.
bool StretchPercent(double wanted, double current, int& percent)
{
    if (current == 0)
        return false;
    // Stretching 3 onto 2 gives 66, not 66.67, so scaling by the result can miss the wanted edge;
    // the setters correct this afterwards.
    percent = TruncateToInt(wanted / current * 100);
    return true;
}

// Line colour, visibility and blink, rotation, sizes and positions.
constexpr int PolylineExcludedEngineKinds[] = {1, 2, 9, 10, 11, 12, 13};

// A missing or foreign collection reads as an empty one, so that a shape
// read always has its vertex list.
void ReadVertices(std::unique_ptr<TPointCollection>& vertices, owl::ipstream& is)
{
    // The streaming constructor leaves the collection null, so this is where a shape being read
    // first gets one.
    vertices = owl::ReadOwnedPointer<TPointCollection>(is);
    if (!vertices)
        vertices = std::make_unique<TPointCollection>();
}

} // namespace

TPolyshape::TPolyshape(int sharedTools)
    : TShape(0, 0, 0, 0, sharedTools), Vertices(std::make_unique<TPointCollection>())
{}

TPolyshape::TPolyshape(owl::streamable_init) : TShape(owl::streamableInit) {}

//
// Geometry
//

void TPolyshape::FitAndSync()
{
    FitBoundsToVertices();
    SyncPointArray();
}

// The scaling rounds the vertices; those that should end exactly on the new
// edge are put there afterwards.
TMMIPoint& TPolyshape::SetBottom(int y)
{
    int percent = 0;
    if (StretchPercent(static_cast<double>(y) - Top(), Height(), percent))
        ScaleBy(100, percent);
    // The move fails when every vertex has a negative Y, because the search for the largest starts
    // at 0. The clamp then handles that case: with vertices at -50 and -10 and y = -20, the second
    // one becomes -20.
    if (!MoveBottomVerticesTo(y))
        ClampVerticesToBottom(y);
    return Corner2;
}

// The squeeze to 5 per cent first rounds the horizontal positions before
// they are stretched out again.
void TPolyshape::SetRight(int x)
{
    ScaleBy(5, 100);
    int percent = 0;
    // Left and Width are read after the squeeze, so the percentage is measured against the already
    // shrunken shape and undoes the squeeze as well.
    if (StretchPercent(static_cast<double>(x) - Left(), Width(), percent))
        ScaleBy(percent, 100);
    if (!MoveRightVerticesTo(x))
        ClampVerticesToRight(x);
}

void TPolyshape::MapToDevice(TGraphSpace& space)
{
    TShape::MapToDevice(space);
    if (!Vertices)
        return;
    for (int i = 0; i < Vertices->GetCount(); ++i) {
        TMMIPoint* vertex = Vertices->At(i);
        space.LogicalToDevice(vertex, *vertex);
    }
    // Refreshes the collection directly rather than through SyncPointArray, so an override of that
    // method does not run here.
    Vertices->RefreshPoints();
}

void TPolyshape::MoveBy(const TMMIPoint& delta)
{
    // Corners and vertices shift by the same delta, so the corners need no new fit.
    TShape::MoveBy(delta);
    if (Vertices)
        Vertices->OffsetAll(&delta);
}

void TPolyshape::ScaleByRatio(TScaleRatio x, TScaleRatio y)
{
    // This has to be a copy, since the fit below overwrites the corner. Scaling about the origin
    // also moves the shape: X from 10 to 20 doubled becomes 20 to 40, and moving back to 10 leaves
    // 10 to 30.
    const TMMIPoint first = FirstCorner();
    for (int i = 0; i < GetPointCount(); ++i)
        Vertices->At(i)->Scale(x, y);
    FitBoundsToVertices();
    MoveTo(first);
    SyncPointArray();
}

void TPolyshape::ScaleFromOrigin(double xFactor, double yFactor)
{
    const TMMIPoint& first = FirstCorner();
    // The distance from the corner to its scaled place: a corner at X = 10 with factor 1.5 moves
    // by 15 - 10 = 5. It is worked out before MoveBy because first refers to the live corner.
    const TMMIPoint delta(WrapSub(TruncateToInt(first.X * xFactor), first.X),
                          WrapSub(TruncateToInt(first.Y * yFactor), first.Y));
    MoveBy(delta);
    FitAndSync();
    // One per cent more than the factor, as the window rescaling expects.
    ScaleBy(TruncateToInt(xFactor * 100 + 1), TruncateToInt(yFactor * 100 + 1));
}

void TPolyshape::FlipHorizontal(const TMMIPoint& axis)
{
    for (int i = 0; i < GetPointCount(); ++i) {
        TMMIPoint* vertex = Vertices->At(i);
        // With the axis at 50, X = 30 becomes 70 and X = 40 becomes 60. The leftmost vertex is now
        // the rightmost, which is why the corners are fitted again.
        vertex->X = WrapSub(WrapMul(2, axis.X), vertex->X);
    }
    FitAndSync();
}

void TPolyshape::FlipVertical(const TMMIPoint& axis)
{
    for (int i = 0; i < GetPointCount(); ++i) {
        TMMIPoint* vertex = Vertices->At(i);
        vertex->Y = WrapSub(WrapMul(2, axis.Y), vertex->Y);
    }
    FitAndSync();
}

// The rotation lives in the vertices; no angle is recorded.
void TPolyshape::Rotate(int degrees, const TMMIPoint* origin)
{
    // Each turn overwrites the integer coordinates, so rounding from successive turns stays in the
    // vertices.
    for (int i = 0; i < GetPointCount(); ++i)
        RotatePoint(degrees, origin, *Vertices->At(i));
    FitAndSync();
}

void TPolyshape::Rotate90Clockwise(const TMMIPoint& centre)
{
    for (int i = 0; i < GetPointCount(); ++i) {
        TMMIPoint* vertex = Vertices->At(i);
        // The old X is kept because the next line overwrites it and the new Y depends on it. About
        // (10, 10), the vertex (15, 10) goes to (10, 15), which is clockwise with Y growing
        // downwards.
        const int x = vertex->X;
        vertex->X = WrapSub(WrapAdd(centre.X, centre.Y), vertex->Y);
        vertex->Y = WrapSub(WrapAdd(centre.Y, x), centre.X);
    }
    FitAndSync();
}

void TPolyshape::Rotate90CounterClockwise(const TMMIPoint& centre)
{
    for (int i = 0; i < GetPointCount(); ++i) {
        TMMIPoint* vertex = Vertices->At(i);
        // Saved for the same reason as in the clockwise turn. Here (15, 10) about (10, 10) goes to
        // (10, 5).
        const int x = vertex->X;
        vertex->X = WrapAdd(WrapSub(centre.X, centre.Y), vertex->Y);
        vertex->Y = WrapSub(WrapAdd(centre.X, centre.Y), x);
    }
    FitAndSync();
}

//
// Bounds
//

void TPolyshape::FitBoundsToVertices()
{
    // Without this return, the INT_MAX and INT_MIN starting values would become the corners of an
    // empty shape.
    if (GetPointCount() == 0)
        return;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int i = 0; i < Vertices->GetCount(); ++i) {
        const TMMIPoint* vertex = Vertices->At(i);
        left = std::min(left, vertex->X);
        top = std::min(top, vertex->Y);
        right = std::max(right, vertex->X);
        bottom = std::max(bottom, vertex->Y);
    }
    SetCorners(left, top, right, bottom);
}

void TPolyshape::ExtendBoundsToPoint(const TMMIPoint* point)
{
    if (point == nullptr)
        return;
    // Callers add the point to the list first, so a count of 1 means it is the only vertex. The
    // old corners, such as the initial (0, 0, 0, 0), must then not be part of the extent.
    if (GetPointCount() < 2) {
        SetCorners(point->X, point->Y, point->X, point->Y);
        return;
    }
    TMathRect bounds;
    GetBounds(bounds);
    SetCorners(std::min(bounds.Left(), point->X), std::min(bounds.Top(), point->Y),
               std::max(bounds.Right(), point->X), std::max(bounds.Bottom(), point->Y));
}

namespace {

// The vertices whose coordinate is the largest (from 0 up) take the value;
// whether there were any.
bool MoveLargest(TPointCollection& vertices, int TMMIPoint::*coordinate, int value)
{
    // For the values -5, 12 and 12, both 12s take the new value. If all are negative, nothing
    // equals 0 and the answer is false. The member pointer lets one loop serve both X and Y.
    int largest = 0;
    for (int i = 0; i < vertices.GetCount(); ++i)
        largest = std::max(largest, vertices.At(i)->*coordinate);
    bool moved = false;
    for (int i = 0; i < vertices.GetCount(); ++i) {
        if (vertices.At(i)->*coordinate == largest) {
            vertices.At(i)->*coordinate = value;
            moved = true;
        }
    }
    return moved;
}

// Every vertex beyond the value takes it; whether there were any.
bool Clamp(TPointCollection& vertices, int TMMIPoint::*coordinate, int value)
{
    bool clamped = false;
    for (int i = 0; i < vertices.GetCount(); ++i) {
        if (vertices.At(i)->*coordinate > value) {
            vertices.At(i)->*coordinate = value;
            clamped = true;
        }
    }
    return clamped;
}

} // namespace

bool TPolyshape::MoveBottomVerticesTo(int y)
{
    // The answer tells SetBottom whether it still has to clamp.
    if (!Vertices || !MoveLargest(*Vertices, &TMMIPoint::Y, y))
        return false;
    FitAndSync();
    return true;
}

void TPolyshape::ClampVerticesToBottom(int y)
{
    if (Vertices && Clamp(*Vertices, &TMMIPoint::Y, y))
        FitAndSync();
}

bool TPolyshape::MoveRightVerticesTo(int x)
{
    if (!Vertices || !MoveLargest(*Vertices, &TMMIPoint::X, x))
        return false;
    FitAndSync();
    return true;
}

void TPolyshape::ClampVerticesToRight(int x)
{
    if (Vertices && Clamp(*Vertices, &TMMIPoint::X, x))
        FitAndSync();
}

//
// Vertices
//

POINT* TPolyshape::GetPointArray() const { return Vertices ? Vertices->GetPoints() : nullptr; }

void TPolyshape::SyncPointArray()
{
    if (Vertices)
        Vertices->RefreshPoints();
}

void TPolyshape::SetVertices(const TPointCollection* points)
{
    // The clone is made before reset deletes the old collection, so points may be the shape's own
    // collection.
    Vertices.reset(points != nullptr ? points->Clone() : new TPointCollection);
    // With an empty list the corners keep their previous values.
    if (GetPointCount() >= 1)
        FitAndSync();
}

void TPolyshape::AddVertex(TMMIPoint* point)
{
    if (point == nullptr)
        return;
    if (!Vertices)
        Vertices = std::make_unique<TPointCollection>();
    // The point must be in the list before the bounds are extended, because that step decides by
    // the vertex count.
    Vertices->Add(point);
    ExtendBoundsToPoint(point);
    SyncPointArray();
}

void TPolyshape::InsertVertex(int index, TMMIPoint* point)
{
    // Takes ownership at once, so each early return deletes the point. An index equal to the count
    // is accepted and appends.
    std::unique_ptr<TMMIPoint> taken(point);
    if (!taken || !Vertices || index < 0 || index > Vertices->GetCount())
        return;
    // After release the collection owns the point; the raw pointer still reaches it for the
    // bounds.
    Vertices->InsertAt(index, taken.release());
    ExtendBoundsToPoint(point);
    SyncPointArray();
}

void TPolyshape::MoveVertex(int index, const TMMIPoint* point)
{
    // Relies on At giving null for an index outside the list.
    TMMIPoint* vertex = Vertices ? Vertices->At(index) : nullptr;
    if (vertex == nullptr || point == nullptr || vertex->IsEqual(*point))
        return;
    Vertices->SetAt(index, point);
    FitAndSync();
}

void TPolyshape::RemoveVertexAt(int index)
{
    if (!Vertices)
        return;
    // The collection hands the point back; the shape owned it.
    std::unique_ptr<TMMIPoint> removed(Vertices->At(index));
    Vertices->RemoveAt(index);
    // A full fit is needed because the removed vertex may have defined an edge. When it was the
    // last vertex the fit does nothing, so the corners stay where they were.
    FitAndSync();
}

void TPolyshape::DeleteVertexAt(int index) { RemoveVertexAt(index); }

int TPolyshape::GetVertexCount() const { return GetPointCount(); }

void TPolyshape::AppendVertex(TMMIPoint* point)
{
    if (!Vertices)
        Vertices = std::make_unique<TPointCollection>();
    // Meant for adding many points in a row: once the last is in, the caller has to fit the
    // corners and refresh the array, as neither happens here.
    Vertices->Append(point);
}

void TPolyshape::ReserveVertices(int count)
{
    if (!Vertices)
        Vertices = std::make_unique<TPointCollection>();
    Vertices->Reserve(count);
}

TMMIPoint* TPolyshape::FirstVertex() const { return Vertices ? Vertices->First() : nullptr; }

TMMIPoint* TPolyshape::LastVertex() const { return Vertices ? Vertices->Last() : nullptr; }

void TPolyshape::RemoveAllVertices()
{
    if (Vertices)
        Vertices->DeleteAll();
    // Fitting does nothing for an empty list, so the corners are collapsed explicitly.
    SetSecondCorner(&Corner1);
    SyncPointArray();
}

int TPolyshape::GetPointCount() const { return Vertices ? Vertices->GetCount() : 0; }

void TPolyshape::CopyPolyshape(const TPolyshape* other)
{
    if (other == nullptr)
        return;
    Assign(other);
    if (!Vertices)
        Vertices = std::make_unique<TPointCollection>();
    // No fit follows, so the corners remain as Assign left them. The reference vertices are not
    // copied; a copy gets its own from PrepareRuntime.
    Vertices->Assign(other->Vertices.get());
}

//
// Run mode
//

void TPolyshape::PrepareRuntime(TRuntimeWindow* window)
{
    ReferenceVertices.reset(Vertices ? Vertices->Clone() : new TPointCollection);
    TShape::PrepareRuntime(window);
}

// Each vertex at its designed place, shifted as the first corner has been
// shifted from the designed one.
void TPolyshape::RestoreReferenceVertices(int TMMIPoint::*coordinate)
{
    const TRuntimeDataMembers* data = GetRuntimeData();
    if (data == nullptr || !ReferenceVertices || !Vertices)
        return;
    // If the designed corner was at X = 100 and is now at 130, the shift is 30 and a vertex
    // designed at 110 goes to 140.
    const int shift = WrapSub(Corner1.*coordinate, data->ReferenceRect.FirstCorner().*coordinate);
    // The lists can differ in length once vertices are added or removed at run time; vertices
    // beyond the shorter list keep their coordinates.
    const int count = std::min(Vertices->GetCount(), ReferenceVertices->GetCount());
    for (int i = 0; i < count; ++i)
        Vertices->At(i)->*coordinate = WrapAdd(ReferenceVertices->At(i)->*coordinate, shift);
}

void TPolyshape::RestoreReferenceWidth()
{
    // The vertices go first, because their shift is measured from the first corner before the base
    // class restores the width.
    RestoreReferenceVertices(&TMMIPoint::X);
    TShape::RestoreReferenceWidth();
}

void TPolyshape::RestoreReferenceHeight()
{
    RestoreReferenceVertices(&TMMIPoint::Y);
    TShape::RestoreReferenceHeight();
}

//
// Handles
//

void TPolyshape::AddSizingHandles(TPolymark* marks) const
{
    if (marks == nullptr)
        return;
    for (int i = 0; i < GetPointCount(); ++i)
        marks->AddHandleA(Vertices->At(i));
}

void TPolyshape::AddAnchorHandle(TPolymark* marks) const
{
    if (marks != nullptr && FirstVertex() != nullptr)
        marks->AddHandleB(FirstVertex());
}

//
// Report
//

// A polyline's list stands apart from its pen block by an empty line.
void TPolyshape::WriteReport() const
{
    TShape::WriteReport();
    AppendVertexReport(IsA() == TypeId::TPolyline ? L"\r\nVertices:\r\n========\r\n"
                                                  : L"Vertices:\r\n========\r\n");
}

void TPolyshape::AppendVertexReport(const wchar_t* heading) const
{
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    report.Append(heading);
    // wsprintfW writes at most 1024 characters, so a row always fits.
    wchar_t line[1024];
    for (int i = 0; i < GetPointCount(); ++i) {
        const TMMIPoint* vertex = Vertices->At(i);
        wsprintfW(line, L"X = %4d\tY = %4d\r\n", vertex->X, vertex->Y);
        report.Append(line);
    }
    report.Append(L"\r\n");
}

//
// Concrete polyshapes
//

TPolygon::TPolygon(int sharedTools) : TPolyshape(sharedTools) {}

TPolygon::TPolygon(owl::streamable_init) : TPolyshape(owl::streamableInit) {}

TGraphic* TPolygon::Clone() const
{
    // Starts on the shared tools; CopyPolyshape then brings over the graphic part and the
    // vertices.
    auto* copy = new TPolygon(1);
    copy->CopyPolyshape(this);
    return copy;
}

void TPolygon::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    MarkFilledShapeEngineKinds(kinds);
}

void TPolygon::GetOperatorAttributeKinds(TIndexBitSet& kinds) const
{
    MarkFilledShapeOperatorKinds(kinds);
}

HRGN TPolygon::CreateGdiRegion() const { return CreatePolygonRegion(this); }

void TPolygon::DrawShape(TPort* port)
{
    if (port == nullptr)
        return;
    BeginRotatedDraw(port);
    port->DrawPolygon(this);
}

// The base gets 1 whatever the caller passed, so the brush stays shared and only the pen can
// become private.
TPolyline::TPolyline(int sharedTools) : TPolyshape(1)
{
    if (sharedTools == 0)
        GivePrivateDefaultPen(Pen);
}

TPolyline::TPolyline(owl::streamable_init) : TPolyshape(owl::streamableInit) {}

TGraphic* TPolyline::Clone() const
{
    auto* copy = new TPolyline(1);
    copy->CopyPolyshape(this);
    return copy;
}

void TPolyline::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    // Setting everything has to come first, or it would undo the exclusions.
    kinds.SetAll();
    for (const int kind : PolylineExcludedEngineKinds)
        kinds.Clear(kind);
}

void TPolyline::GetOperatorAttributeKinds(TIndexBitSet& kinds) const { kinds.ClearAll(); }

HRGN TPolyline::CreateGdiRegion() const { return CreatePolylineRegion(this); }

void TPolyline::DrawShape(TPort* port)
{
    if (port == nullptr)
        return;
    BeginRotatedDraw(port);
    port->DrawPolyline(this);
}

//
// Streams
//

void TPolyshape::Streamer::Write(owl::opstream& os) const
{
    const TPolyshape& shape = *Target();
    // Read takes the parts in this same order, so a change here must be matched there.
    WriteShapeBasePart(&shape, os);
    os << static_cast<const TPointCollection*>(shape.Vertices.get());
}

void TPolyshape::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TPolyshape& shape = *Target();
    ReadShapeBasePart(&shape, is);
    ReadVertices(shape.Vertices, is);
    // The call is virtual, so a derived shape's refresh runs here. The corners are not fitted and
    // stay as the base part left them.
    shape.SyncPointArray();
}

void TPolyline::Streamer::Write(owl::opstream& os) const
{
    const TPolyline& line = *Target();
    // Starts from the graphic part, not the shape part, so this record cannot be read by the
    // polyshape's streamer.
    WriteGraphicBasePart(&line, os);
    line.WritePen(os);
    os << static_cast<const TPointCollection*>(line.Vertices.get());
}

void TPolyline::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TPolyline& line = *Target();
    // The graphic part leaves the polyline on the shared default tools.
    ReadGraphicBasePart(&line, is);
    line.ReadPen(is);
    ReadVertices(line.Vertices, is);
    // The polyshape's own refresh: a curve interpolates only when its whole
    // record is read.
    line.TPolyshape::SyncPointArray();
}
