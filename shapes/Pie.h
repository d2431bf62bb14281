#pragma once
// A pie wedge of the ellipse inscribed in the corners' rectangle, cut by the
// radials from the centre towards a start point and an end point (the arc
// runs counter-clockwise on the screen from the start radial to the end
// one), and the same curve without radials and fill, drawn with the pen
// only. The points are in the corners' logical units and need not lie on
// the ellipse.

#include "shapes/Shape.h"

#include <memory>

class TPie : public TShape {
  public:
    TPie(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey, int sharedTools);
    explicit TPie(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TPie; }
    const char* NameOf() const override { return "TPie"; }

    // The corners and both points move.
    void MoveBy(const TMMIPoint& delta) override;
    void DrawShape(TPort* port) override;
    // Copy the point's coordinates; null changes nothing.
    virtual void SetEndPoint(const TMMIPoint* point);
    virtual void SetStartPoint(const TMMIPoint* point);

    const TMMIPoint* GetStartPoint() const { return StartPoint.get(); }
    const TMMIPoint* GetEndPoint() const { return EndPoint.get(); }

  protected:
    // The graphic part and both points of other; null is ignored.
    void CopyPie(const TPie* other);

  private:
    std::unique_ptr<TMMIPoint> StartPoint;
    std::unique_ptr<TMMIPoint> EndPoint;
};

class TEllipticalArc : public TPie {
  public:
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
