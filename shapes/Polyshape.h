#pragma once
// Shapes defined by an ordered list of vertices instead of two corners: the
// polygon closes the list and fills it, the polyline draws the open path
// with the pen only. The corners follow the vertices: after an edit they are
// the top-left and bottom-right of all vertices (while vertices are being
// added they may stand out by the pen margin until the next fit).

#include "graphics/model/PointCollection.h"
#include "shapes/Shape.h"

#include <memory>

class TPolyshape : public TShape {
  public:
    // At (0, 0, 0, 0) with no vertices.
    explicit TPolyshape(int sharedTools);
    // No vertex collection, for the stream to fill.
    explicit TPolyshape(owl::streamable_init);

    int IsA() const override { return TypeId::TPolyshape; }
    const char* NameOf() const override { return "TPolyshape"; }

    // The corners and every vertex move.
    void MoveBy(const TMMIPoint& delta) override;

    // The vertices as a POINT array, refreshed from them; valid until the
    // shape changes.
    virtual POINT* GetPointArray() const;
    // Refreshes the POINT array and clears the collection's modified mark.
    virtual void SyncPointArray();
    // Corners := the extent of the vertices; nothing without vertices.
    virtual void FitBoundsToVertices();
    // Grows the corners to take the point in: below two vertices both
    // corners take it, else the pen-widened bounds grow to it. Null is
    // ignored.
    virtual void ExtendBoundsToPoint(const TMMIPoint* point);
    // Appends the point (the shape takes it over), grows the corners to it
    // and refreshes the POINT array.
    virtual void AddVertex(TMMIPoint* point);
    // Null when there are none.
    virtual TMMIPoint* FirstVertex() const;
    virtual TMMIPoint* LastVertex() const;

    int GetPointCount() const;
    // The vertex collection, null only while a stream is filling the shape.
    const TPointCollection* GetVertices() const { return Vertices.get(); }

  protected:
    // Other's graphic part, then its vertices: common ones take other's
    // coordinates, missing ones are cloned. Null is ignored.
    void CopyPolyshape(const TPolyshape* other);

    std::unique_ptr<TPointCollection> Vertices;
};

class TPolygon : public TPolyshape {
  public:
    explicit TPolygon(int sharedTools);
    explicit TPolygon(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TPolygon; }
    const char* NameOf() const override { return "TPolygon"; }
    const char* GetTypeLabel() const override { return "Polygon"; }

    // The polygon region, alternate fill: areas covered an even number of
    // times lie outside.
    HRGN CreateGdiRegion() const override;
    void DrawShape(TPort* port) override;
};

class TPolyline : public TPolyshape {
  public:
    // sharedTools 0 gives the polyline a private pen; it keeps the shared
    // default brush for good.
    explicit TPolyline(int sharedTools);
    explicit TPolyline(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TPolyline; }
    const char* NameOf() const override { return "TPolyline"; }
    const char* GetTypeLabel() const override { return "Polyline"; }

    // A polyline has no fill.
    void SetFillColor(const TLogColor*) override {}
    void SetBrushColor(const TLogColor*) override {}
    void SetBrushStyle(int) override {}
    void SetBrush(TMMIBrush*) override {}
    // The union of the line regions of its segments.
    HRGN CreateGdiRegion() const override;
    void DrawShape(TPort* port) override;
};
