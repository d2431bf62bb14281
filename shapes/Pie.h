#pragma once
// A pie wedge of the ellipse inscribed in the corners' rectangle, cut by the
// radials from the centre towards a start point and an end point (the arc
// runs counter-clockwise on the screen from the start radial to the end
// one), and the same curve without radials and fill, drawn with the pen
// only. The points are in the corners' logical units and need not lie on
// the ellipse. Flips and quarter turns act on the corners: a flip moves the
// points with the bounds, a quarter turn leaves them where they are.

#include "shapes/Shape.h"

#include <memory>

class TPie : public TShape {
  public:
    // The shape's base part, then the start and the end point as object
    // pointers.
    class Streamer : public owl::TStreamerFor<TPie> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    TPie(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey, int sharedTools);
    explicit TPie(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TPie; }
    const char* NameOf() const override { return "TPie"; }

    // The corners and both points move.
    void MoveBy(const TMMIPoint& delta) override;
    // Corners and points are scaled about the origin, then all move back by
    // the one offset that puts the top-left corner where it was, so that
    // the radials keep their directions.
    void ScaleByRatio(TScaleRatio x, TScaleRatio y) override;
    void DrawShape(TPort* port) override;
    // Copy the point's coordinates; null changes nothing.
    virtual void SetEndPoint(const TMMIPoint* point);
    virtual void SetStartPoint(const TMMIPoint* point);

    // Null only when a stream held no point.
    const TMMIPoint* GetStartPoint() const { return StartPoint.get(); }
    const TMMIPoint* GetEndPoint() const { return EndPoint.get(); }

  protected:
    // The graphic part and both points of other; null is ignored.
    void CopyPie(const TPie* other);
    // Both points as object pointers.
    void WritePoints(owl::opstream& os) const;
    void ReadPoints(owl::ipstream& is);

  private:
    std::unique_ptr<TMMIPoint> StartPoint;
    std::unique_ptr<TMMIPoint> EndPoint;
};

// Not registered for streaming: only a copy of an existing arc makes one.
class TEllipticalArc : public TPie {
  public:
    // The graphic's base part, the pen as an object pointer (null for the
    // shared default), then both points as object pointers.
    class Streamer : public owl::TStreamerFor<TEllipticalArc> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // sharedTools 0 gives the arc a private pen; it keeps the shared
    // default brush for good.
    TEllipticalArc(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey, int sharedTools);
    explicit TEllipticalArc(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TEllipticalArc; }
    const char* NameOf() const override { return "TEllipticalArc"; }

    void SetBrush(TMMIBrush*) override {}
    void DrawShape(TPort* port) override;
};
