#pragma once
// Shapes defined by an ordered list of vertices instead of two corners: the
// polygon closes the list and fills it, the polyline draws the open path
// with the pen only. The corners follow the vertices: after an edit they are
// the top-left and bottom-right of all vertices (while vertices are being
// added they may stand out by the pen margin until the next fit). Moves,
// scaling, flips and turns move the vertices themselves; a polyshape keeps
// no rotation angle.

#include "graphics/model/PointCollection.h"
#include "shapes/Shape.h"

#include <memory>

class TPolyshape : public TShape {
  public:
    // The TShape base part, then the vertices as an object pointer.
    class Streamer : public owl::TStreamerFor<TPolyshape> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // At (0, 0, 0, 0) with no vertices.
    explicit TPolyshape(int sharedTools);
    // No vertex collection, for the stream to fill.
    explicit TPolyshape(owl::streamable_init);

    int IsA() const override { return TypeId::TPolyshape; }
    const char* NameOf() const override { return "TPolyshape"; }

    // The bottom (right) edge moves by scaling the vertices; then the
    // vertices on that edge take the new value exactly.
    TMMIPoint& SetBottom(int y) override;
    void SetRight(int x) override;
    // The corners and every vertex to device units.
    void MapToDevice(TGraphSpace& space) override;
    // The corners and every vertex move.
    void MoveBy(const TMMIPoint& delta) override;
    // Every vertex scaled about the coordinate origin, rounded one by one,
    // then the shape moved back to its old left-top corner.
    void ScaleByRatio(TScaleRatio x, TScaleRatio y) override;
    // Every vertex mirrored about the axis.
    void FlipHorizontal(const TMMIPoint& axis) override;
    void FlipVertical(const TMMIPoint& axis) override;
    // Every vertex turned clockwise on the screen (unless locked).
    void Rotate(int degrees, const TMMIPoint* origin) override;
    // Quarter turns of every vertex; the lock is not consulted.
    void Rotate90Clockwise(const TMMIPoint& centre) override;
    void Rotate90CounterClockwise(const TMMIPoint& centre) override;
    // A sizing handle on each vertex, in order.
    void AddSizingHandles(TPolymark* marks) const override;
    // The anchor mark on the first vertex, when there is one.
    void AddAnchorHandle(TPolymark* marks) const override;
    // The graphic's report, then the vertex list.
    void WriteReport() const override;
    // Keeps a copy of the vertices as designed, then prepares the graphic.
    void PrepareRuntime(TRuntimeWindow* window) override;
    // Vertices back to their designed x (y), moved with the first corner,
    // then the corners' designed width (height); nothing before the graphic
    // has run-time data.
    void RestoreReferenceWidth() override;
    void RestoreReferenceHeight() override;

    // The points GDI draws and regions are built over, as a POINT array
    // refreshed from them; valid until the shape changes. For a plain
    // polyshape these are the vertices.
    virtual POINT* GetPointArray() const;
    // Refreshes the POINT array and clears the collection's modified mark.
    virtual void SyncPointArray();
    // Corners := the extent of the vertices; nothing without vertices.
    virtual void FitBoundsToVertices();
    // Grows the corners to take the point in: below two vertices both
    // corners take it, else the pen-widened bounds grow to it. Null is
    // ignored.
    virtual void ExtendBoundsToPoint(const TMMIPoint* point);
    // The vertices with the largest y (x) take y (x); whether there were
    // any. Vertices left of or above 0 never count as the largest.
    virtual bool MoveBottomVerticesTo(int y);
    // Every vertex below y (right of x) takes y (x).
    virtual void ClampVerticesToBottom(int y);
    virtual bool MoveRightVerticesTo(int x);
    virtual void ClampVerticesToRight(int x);
    // The vertices become a copy of the collection's points (none for
    // null).
    virtual void SetVertices(const TPointCollection* points);
    // Appends the point (the shape takes it over), grows the corners to it
    // and refreshes the POINT array.
    virtual void AddVertex(TMMIPoint* point);
    // Inserts the point before the index (the shape takes it over); an index
    // outside 0..count inserts nothing and the point is deleted.
    virtual void InsertVertex(int index, TMMIPoint* point);
    // The vertex at the index takes the point's coordinates; a vertex equal
    // to the point, or an index outside the list, changes nothing.
    virtual void MoveVertex(int index, const TMMIPoint* point);
    // Deletes the vertex at the index (none past the end) and fits the
    // corners.
    virtual void RemoveVertexAt(int index);
    virtual void DeleteVertexAt(int index);
    // The number of points GetPointArray holds.
    virtual int GetVertexCount() const;
    // Room for count vertices (TPointCollection::Reserve).
    void ReserveVertices(int count);
    // Appends the point (taken over), leaving corners and array alone.
    virtual void AppendVertex(TMMIPoint* point);
    // Null when there are none.
    virtual TMMIPoint* FirstVertex() const;
    // Deletes every vertex and collapses the shape onto its first corner.
    virtual void RemoveAllVertices();
    virtual TMMIPoint* LastVertex() const;
    // Scales the shape about the coordinate origin by the factors: the
    // window rescaling moves and scales polyshapes through it.
    virtual void ScaleFromOrigin(double xFactor, double yFactor);

    // The number of vertices the shape holds (a curve's control points).
    int GetPointCount() const;
    // The vertex collection, null only while a stream is filling the shape.
    const TPointCollection* GetVertices() const { return Vertices.get(); }

    // Other's graphic part, then its vertices: common ones take other's
    // coordinates, missing ones are cloned. Null is ignored.
    void CopyPolyshape(const TPolyshape* other);

  protected:
    void FitAndSync();
    // The heading, one line per vertex and an empty line, into the report.
    void AppendVertexReport(const wchar_t* heading) const;

    std::unique_ptr<TPointCollection> Vertices;

  private:
    void RestoreReferenceVertices(int TMMIPoint::*coordinate);

    // The vertices as designed, kept while the shape runs.
    std::unique_ptr<TPointCollection> ReferenceVertices;
};

class TPolygon : public TPolyshape {
  public:
    // The polyshape's record.
    class Streamer : public TPolyshape::Streamer {
      public:
        using TPolyshape::Streamer::Streamer;
    };

    explicit TPolygon(int sharedTools);
    explicit TPolygon(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TPolygon; }
    const char* NameOf() const override { return "TPolygon"; }
    const char* GetTypeLabel() const override { return "Polygon"; }
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;

    // The polygon region, alternate fill: areas covered an even number of
    // times lie outside.
    HRGN CreateGdiRegion() const override;
    void DrawShape(TPort* port) override;
};

class TPolyline : public TPolyshape {
  public:
    // The TGraphic base part, the pen (null for the shared default) and the
    // vertices; a polyline stores no brush.
    class Streamer : public owl::TStreamerFor<TPolyline> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // sharedTools 0 gives the polyline a private pen; it keeps the shared
    // default brush for good.
    explicit TPolyline(int sharedTools);
    explicit TPolyline(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TPolyline; }
    const char* NameOf() const override { return "TPolyline"; }
    const char* GetTypeLabel() const override { return "Polyline"; }
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;

    // A polyline has no fill.
    void SetFillColor(const TLogColor*) override {}
    void SetBrushColor(const TLogColor*) override {}
    void SetBrushStyle(int) override {}
    void SetBrush(TMMIBrush*) override {}
    // The union of the line regions of its segments.
    HRGN CreateGdiRegion() const override;
    void DrawShape(TPort* port) override;
};
