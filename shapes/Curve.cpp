#include "shapes/Curve.h"

#include "graphics/port/Port.h"
#include "graphics/port/Regions.h"

#include <algorithm>
#include <cstdint>

namespace {

const owl::TStreamRegistration<TBezier> BezierRegistration;

// One unit of the fixed-point parameter and weights.
constexpr int FixedOne = 10000;

// The steps the Bezier tool and a new Bezier use.
constexpr int BezierSteps = 30;

// How many points one segment gets: t = 0, step, 2 step ... while t stays
// below FixedOne + steps.
int PointsPerSegment(int steps, int step) { return (FixedOne + steps + step - 1) / step; }

} // namespace

TCurve::TCurve(int sharedTools) : TPolyline(sharedTools) {}

TCurve::TCurve(owl::streamable_init) : TPolyline(owl::streamableInit) {}

TCurve::~TCurve() = default;

void TCurve::MoveBy(const TMMIPoint& delta)
{
    TPolyline::MoveBy(delta);
    if (CurvePolyline)
        CurvePolyline->MoveBy(delta);
    if (LastVertices)
        LastVertices->OffsetAll(&delta);
}

HRGN TCurve::CreateGdiRegion() const { return CreateCurveRegion(this); }

void TCurve::DrawShape(TPort* port)
{
    if (port == nullptr || !CurvePolyline)
        return;
    BeginRotatedDraw(port);
    // A translucent polyline is drawn with its own pen at its own opacity.
    CurvePolyline->SetOpacity(GetOpacity());
    CurvePolyline->SetPen(Pen);
    port->DrawPolyline(CurvePolyline.get());
}

POINT* TCurve::GetPointArray() const
{
    return CurvePolyline ? CurvePolyline->GetPointArray() : nullptr;
}

int TCurve::GetVertexCount() const { return CurvePolyline ? CurvePolyline->GetVertexCount() : 0; }

void TCurve::SyncPointArray()
{
    TPolyshape::SyncPointArray();
    if (!CurvePolyline)
        CurvePolyline = std::make_unique<TPolyline>(1);
    Interpolate();
    CurvePolyline->SyncPointArray();
    LastVertices.reset(Vertices ? Vertices->Clone() : new TPointCollection);
}

// Products and sums in 64 bits: no intermediate value wraps, whatever the
// coordinates.
void TCurve::ComputeCurvePoint(int t, int first, const int (&basis)[16], TMMIPoint& out) const
{
    if (first < 0 || first + 3 >= GetPointCount())
        return;
    const std::int64_t t2 = std::int64_t{t} * t / FixedOne;
    const std::int64_t t3 = t2 * t / FixedOne;
    const int power[4] = {static_cast<int>(t3), static_cast<int>(t2), t, FixedOne};
    int weights[4];
    WeightsFromBasis(weights, power, basis);
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (int i = 0; i < 4; ++i) {
        const TMMIPoint* point = Vertices->At(first + i);
        x += std::int64_t{weights[i]} * point->X;
        y += std::int64_t{weights[i]} * point->Y;
    }
    out.Set(static_cast<int>(x / FixedOne), static_cast<int>(y / FixedOne));
}

void TCurve::WeightsFromBasis(int (&out)[4], const int (&power)[4], const int (&basis)[16]) const
{
    for (int p = 0; p < 4; ++p) {
        std::int64_t sum = 0;
        for (int q = 0; q < 4; ++q)
            sum += std::int64_t{power[q]} * basis[4 * p + q] / FixedOne;
        out[p] = static_cast<int>(sum);
    }
}

// The segments are recognised by their control points alone, so a new step
// count must not find them unchanged.
void TCurve::SetSteps(int steps)
{
    const int held = std::clamp(steps, MinSteps, MaxSteps);
    if (held == Steps)
        return;
    Steps = held;
    LastVertices.reset();
    SyncPointArray();
}

int TCurve::UsableSteps() const { return std::clamp(Steps, MinSteps, MaxSteps); }

bool TCurve::SegmentUnchanged(int first, int end) const
{
    if (!LastVertices || LastVertices->GetCount() < first + 4 || !CurvePolyline ||
        CurvePolyline->GetPointCount() < end)
        return false;
    for (int i = first; i < first + 4; ++i) {
        if (!LastVertices->At(i)->IsEqual(*Vertices->At(i)))
            return false;
    }
    return true;
}

void TCurve::CopyCurve(const TCurve* other)
{
    if (other == nullptr)
        return;
    CopyPolyshape(other);
    CurvePolyline.reset(other->CurvePolyline
                            ? static_cast<TPolyline*>(other->CurvePolyline->Clone())
                            : nullptr);
    // Points interpolated with another step count must not count as this
    // curve's own at its next interpolation.
    const bool sameSteps = other->Steps == Steps;
    LastVertices.reset(other->LastVertices && sameSteps ? other->LastVertices->Clone() : nullptr);
}

TBezier::TBezier(int sharedTools) : TCurve(sharedTools) { Steps = BezierSteps; }

TBezier::TBezier(owl::streamable_init) : TCurve(owl::streamableInit) {}

TGraphic* TBezier::Clone() const
{
    auto* copy = new TBezier(1);
    copy->CopyCurve(this);
    return copy;
}

void TBezier::Interpolate()
{
    if (!CurvePolyline)
        return;
    const int steps = UsableSteps();
    const int step = FixedOne / steps;
    const int perSegment = PointsPerSegment(steps, step);
    int next = 0;
    for (int first = 0; first < GetPointCount() - 3; first += 3) {
        if (SegmentUnchanged(first, next + perSegment)) {
            next += perSegment;
            continue;
        }
        for (int t = 0; t < FixedOne + steps; t += step, ++next) {
            TMMIPoint point;
            ComputeCurvePoint(t, first, Basis, point);
            if (next < CurvePolyline->GetPointCount())
                CurvePolyline->MoveVertex(next, &point);
            else
                CurvePolyline->AppendVertex(point.Clone());
        }
    }
    // A curve that lost control points must not keep drawing its old tail.
    while (CurvePolyline->GetPointCount() > next)
        CurvePolyline->RemoveVertexAt(CurvePolyline->GetPointCount() - 1);
    CurvePolyline->FitBoundsToVertices();
}

void TBezier::WriteReport() const
{
    TGraphic::WriteReport();
    AppendVertexReport(L"\r\nVertices                      :\r\n========\r\n");
}

//
// Streams
//

void TCurve::Streamer::Write(owl::opstream& os) const
{
    const TCurve& curve = *Target();
    os.WriteBaseObject<TPolyline>(&curve);
    os << curve.Steps;
}

// The interpolated points are not stored: the reader builds them.
void TCurve::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TCurve& curve = *Target();
    is.ReadBaseObject<TPolyline>(&curve);
    int steps = MinSteps;
    is >> steps;
    curve.Steps = steps;
    curve.CurvePolyline.reset();
    curve.LastVertices.reset();
    curve.SyncPointArray();
}
