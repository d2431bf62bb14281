#include "shapes/Polyshape.h"

#include "graphics/port/Port.h"
#include "graphics/port/Regions.h"
#include "shapes/ToolOwnership.h"

#include <algorithm>
#include <climits>

TPolyshape::TPolyshape(int sharedTools)
    : TShape(0, 0, 0, 0, sharedTools), Vertices(std::make_unique<TPointCollection>())
{}

TPolyshape::TPolyshape(owl::streamable_init) : TShape(owl::streamableInit) {}

void TPolyshape::MoveBy(const TMMIPoint& delta)
{
    TShape::MoveBy(delta);
    if (Vertices)
        Vertices->OffsetAll(&delta);
}

POINT* TPolyshape::GetPointArray() const { return Vertices ? Vertices->GetPoints() : nullptr; }

void TPolyshape::SyncPointArray()
{
    if (Vertices)
        Vertices->RefreshPoints();
}

void TPolyshape::FitBoundsToVertices()
{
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
    if (GetPointCount() < 2) {
        SetCorners(point->X, point->Y, point->X, point->Y);
        return;
    }
    TMathRect bounds;
    GetBounds(bounds);
    SetCorners(std::min(bounds.Left(), point->X), std::min(bounds.Top(), point->Y),
               std::max(bounds.Right(), point->X), std::max(bounds.Bottom(), point->Y));
}

void TPolyshape::AddVertex(TMMIPoint* point)
{
    if (!Vertices)
        Vertices = std::make_unique<TPointCollection>();
    Vertices->Add(point);
    ExtendBoundsToPoint(point);
    SyncPointArray();
}

TMMIPoint* TPolyshape::FirstVertex() const { return Vertices ? Vertices->First() : nullptr; }

TMMIPoint* TPolyshape::LastVertex() const { return Vertices ? Vertices->Last() : nullptr; }

int TPolyshape::GetPointCount() const { return Vertices ? Vertices->GetCount() : 0; }

void TPolyshape::CopyPolyshape(const TPolyshape* other)
{
    if (other == nullptr)
        return;
    Assign(other);
    if (!Vertices)
        Vertices = std::make_unique<TPointCollection>();
    Vertices->Assign(other->Vertices.get());
}

TPolygon::TPolygon(int sharedTools) : TPolyshape(sharedTools) {}

TPolygon::TPolygon(owl::streamable_init) : TPolyshape(owl::streamableInit) {}

TGraphic* TPolygon::Clone() const
{
    auto* copy = new TPolygon(1);
    copy->CopyPolyshape(this);
    return copy;
}

HRGN TPolygon::CreateGdiRegion() const { return CreatePolygonRegion(this); }

void TPolygon::DrawShape(TPort* port)
{
    if (port == nullptr)
        return;
    BeginRotatedDraw(port);
    port->DrawPolygon(this);
}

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

HRGN TPolyline::CreateGdiRegion() const { return CreatePolylineRegion(this); }

void TPolyline::DrawShape(TPort* port)
{
    if (port == nullptr)
        return;
    BeginRotatedDraw(port);
    port->DrawPolyline(this);
}
