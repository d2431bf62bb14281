#pragma once
// Curves: polylines whose vertices are control points. What is drawn and
// hit is a hidden polyline of points interpolated between the control
// points, rebuilt by every SyncPointArray; the POINT array and the vertex
// count the port and the regions ask for are that polyline's, while every
// vertex edit works on the control points.
//
// The interpolation runs in fixed point, in units of 1/10000: a segment's
// parameter t goes from 0 to 10000 in steps of 10000 / steps.

#include "shapes/Polyshape.h"

#include <memory>

class TCurve : public TPolyline {
  public:
    // The TPolyline base part, then the step count as a word.
    class Streamer : public owl::TStreamerFor<TCurve> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The step counts interpolation uses: a stored count outside them is
    // taken as the nearer end.
    static constexpr int MinSteps = 1;
    static constexpr int MaxSteps = 10000;

    // sharedTools 0 gives the curve a private pen; one step per segment and
    // nothing interpolated yet.
    explicit TCurve(int sharedTools);
    explicit TCurve(owl::streamable_init);
    ~TCurve() override;

    int IsA() const override { return TypeId::TCurve; }
    const char* NameOf() const override { return "TCurve"; }

    // Control points, interpolated points and the last interpolation's
    // copy of the control points move alike; nothing is interpolated again.
    void MoveBy(const TMMIPoint& delta) override;
    // The polyline region of the interpolated points; none before the first
    // interpolation.
    HRGN CreateGdiRegion() const override;
    // The interpolated polyline with the curve's pen and opacity.
    void DrawShape(TPort* port) override;
    // The interpolated points, null before the first interpolation.
    POINT* GetPointArray() const override;
    // Refreshes the control points' array, interpolates the changed
    // segments and remembers the control points for the next time.
    void SyncPointArray() override;
    int GetVertexCount() const override;

    // The point at parameter t (0..10000) of the segment whose control
    // points start at first, weighted by the 4 x 4 basis.
    virtual void ComputeCurvePoint(int t, int first, const int (&basis)[16], TMMIPoint& out) const;
    // Held to MinSteps..MaxSteps; a change interpolates every segment again.
    virtual void SetSteps(int steps);
    // Fills the interpolated polyline; a plain curve has no rule for it.
    virtual void Interpolate() {}
    // out[p] = sum over q of power[q] * basis[4p + q] / 10000, each product
    // truncated on its own.
    virtual void WeightsFromBasis(int (&out)[4], const int (&power)[4],
                                  const int (&basis)[16]) const;

    int GetSteps() const { return Steps; }
    // Null before the first interpolation.
    const TPolyline* GetCurvePolyline() const { return CurvePolyline.get(); }

    // The polyshape copy of other's control points and interpolated points,
    // and its last interpolation's control points when it interpolates with
    // the same step count. The step count stays.
    void CopyCurve(const TCurve* other);

  protected:
    // The step count interpolation uses.
    int UsableSteps() const;
    // Whether the control points of the segment starting at first are those
    // of the last interpolation, whose points up to end are all there.
    bool SegmentUnchanged(int first, int end) const;

    int Steps = 1;
    std::unique_ptr<TPolyline> CurvePolyline;
    std::unique_ptr<TPointCollection> LastVertices;
};

// The cubic Bezier curve: segments of four control points, each sharing its
// first point with the previous segment's last, 30 steps per segment.
class TBezier : public TCurve {
  public:
    class Streamer : public TCurve::Streamer {
      public:
        using TCurve::Streamer::Streamer;
    };

    // Rows of the cubic Bezier matrix in units of 1/10000: applied to (t^3,
    // t^2, t, 1) they give the Bernstein weights of the four control points.
    static constexpr int Basis[16] = {-10000, 30000,  -30000, 10000, //
                                      30000,  -60000, 30000,  0,     //
                                      -30000, 30000,  0,      0,     //
                                      10000,  0,      0,      0};

    explicit TBezier(int sharedTools);
    explicit TBezier(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TBezier; }
    const char* NameOf() const override { return "TBezier"; }
    const char* GetTypeLabel() const override { return "Bezier Curve"; }
    // The graphic's report, then the control points under a label padded
    // as the report's value lines are; the interpolated points are not
    // reported.
    void WriteReport() const override;

    // Segments 0-3, 3-6, 6-9 ...; only the segments whose control points
    // changed are computed again. Points beyond the last segment's are
    // dropped.
    void Interpolate() override;
};
