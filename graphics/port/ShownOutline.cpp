#include "graphics/port/ShownOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Limit = static_cast<double>(ShownLimit);
// How far a chord of a sampled arc may stray from the arc.
constexpr double Tolerance = 0.5;
constexpr double FullTurn = 2 * std::numbers::pi;

struct TPointF {
    double X;
    double Y;
};
using TPathF = std::vector<TPointF>;

TPathF PathOf(const std::vector<TWidePoint>& points)
{
    TPathF path;
    path.reserve(points.size());
    for (const TWidePoint& point : points)
        path.push_back({static_cast<double>(point.X), static_cast<double>(point.Y)});
    return path;
}

// Points inside the shown range, or of ints, round to ints.
POINT Rounded(const TPointF& point)
{
    return {static_cast<LONG>(std::lround(point.X)), static_cast<LONG>(std::lround(point.Y))};
}

TOutline OutlineOf(const TPathF& path)
{
    TOutline outline;
    outline.reserve(path.size());
    for (const TPointF& point : path)
        outline.push_back(Rounded(point));
    return outline;
}

// One border of the shown range: the side kept is where the coordinate lies
// no further out than the bound.
struct TBorder {
    double TPointF::*Axis;
    double Bound;

    bool Keeps(const TPointF& point) const
    {
        return Bound < 0 ? point.*Axis >= Bound : point.*Axis <= Bound;
    }
    // Where the segment from a to b, which the border separates, meets it.
    TPointF Crossing(const TPointF& a, const TPointF& b) const
    {
        const double t = (Bound - a.*Axis) / (b.*Axis - a.*Axis);
        TPointF point{a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
        point.*Axis = Bound;
        return point;
    }
};

constexpr TBorder Borders[] = {
    {&TPointF::X, -Limit}, {&TPointF::X, Limit}, {&TPointF::Y, -Limit}, {&TPointF::Y, Limit}};

// Sutherland-Hodgman: the polygon cut by each border in turn. Where the
// polygon leaves the range, the part kept runs along the border.
TPathF ClipPolygon(TPathF polygon)
{
    for (const TBorder& border : Borders) {
        TPathF kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const TPointF& from = polygon[i == 0 ? polygon.size() - 1 : i - 1];
            const TPointF& to = polygon[i];
            if (border.Keeps(from) != border.Keeps(to))
                kept.push_back(border.Crossing(from, to));
            if (border.Keeps(to))
                kept.push_back(to);
        }
        polygon = std::move(kept);
    }
    return polygon;
}

// Liang-Barsky: the segment cut to the shown range, with the fractions of it
// where the part kept starts and ends; false when nothing is kept.
bool ClipSegment(TPointF& a, TPointF& b, double& start, double& end)
{
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double toward[] = {-dx, dx, -dy, dy};
    const double room[] = {a.X + Limit, Limit - a.X, a.Y + Limit, Limit - a.Y};
    start = 0;
    end = 1;
    for (int i = 0; i < 4; ++i) {
        if (toward[i] == 0) {
            if (room[i] < 0)
                return false;
            continue;
        }
        const double t = room[i] / toward[i];
        if (toward[i] < 0)
            start = std::max(start, t);
        else
            end = std::min(end, t);
    }
    if (start > end)
        return false;
    const TPointF origin = a;
    a = {origin.X + start * dx, origin.Y + start * dy};
    b = {origin.X + end * dx, origin.Y + end * dy};
    return true;
}

// A run ends where a segment leaves the range and a new one starts where one
// enters it.
std::vector<TOutline> ClipPolyline(const TPathF& line)
{
    std::vector<TOutline> runs;
    bool goesOn = false;
    for (std::size_t i = 1; i < line.size(); ++i) {
        TPointF a = line[i - 1];
        TPointF b = line[i];
        double start = 0;
        double end = 0;
        if (!ClipSegment(a, b, start, end)) {
            goesOn = false;
            continue;
        }
        if (!goesOn || start > 0)
            runs.push_back({Rounded(a)});
        runs.back().push_back(Rounded(b));
        goesOn = end >= 1;
    }
    return runs;
}

double DistanceToShown(const TPointF& point)
{
    return std::hypot(std::max(std::abs(point.X) - Limit, 0.0),
                      std::max(std::abs(point.Y) - Limit, 0.0));
}

// An axis-parallel ellipse: its centre and half axes.
struct TEllipseF {
    double X;
    double Y;
    double A;
    double B;

    // The point at the angle, counterclockwise on the screen, where y grows
    // downward.
    TPointF At(double angle) const { return {X + A * std::cos(angle), Y - B * std::sin(angle)}; }
    // The angle of the point where the ray from the centre through the
    // point given meets the ellipse.
    double AngleTowards(const TWidePoint& point) const
    {
        return std::atan2(A * (Y - static_cast<double>(point.Y)),
                          B * (static_cast<double>(point.X) - X));
    }
};

TEllipseF InscribedIn(const TWideRect& box)
{
    const auto left = static_cast<double>(box.Left);
    const auto top = static_cast<double>(box.Top);
    const auto right = static_cast<double>(box.Right);
    const auto bottom = static_cast<double>(box.Bottom);
    return {(left + right) / 2, (top + bottom) / 2, (right - left) / 2, (bottom - top) / 2};
}

// The arc from angle `from` to `to`: both ends and, between them, steps
// whose chords stay within the tolerance of the arc (the ellipse is a
// stretched circle, so a step of sqrt(8 * tolerance / largest half axis)
// does). Away from the range a step may also be half the distance to it,
// which no point of the arc covers faster than the largest half axis per
// radian: such chords never reach into the range, and a huge ellipse takes
// few of them.
void AppendArc(TPathF& path, const TEllipseF& ellipse, double from, double to)
{
    const double reach = std::max({std::abs(ellipse.A), std::abs(ellipse.B), 1.0});
    const double fine = std::sqrt(8 * Tolerance / reach);
    for (double angle = from;;) {
        const TPointF point = ellipse.At(angle);
        path.push_back(point);
        if (angle >= to)
            return;
        angle = std::min(to, angle + std::max(fine, DistanceToShown(point) / 2 / reach));
    }
}

// The angles of the pie or arc: from the start ray counterclockwise to the
// end ray, a whole turn when they coincide.
std::pair<double, double> SweepOf(const TEllipseF& ellipse, const TWidePoint& start,
                                  const TWidePoint& end)
{
    const double from = ellipse.AngleTowards(start);
    double to = ellipse.AngleTowards(end);
    if (to <= from)
        to += FullTurn;
    return {from, to};
}

bool IsGdiCoordinate(std::int64_t value) { return value >= -GdiLimit && value <= GdiLimit; }

} // namespace

std::vector<TWidePoint> WidePoints(const POINT* points, int count)
{
    std::vector<TWidePoint> wide;
    for (int i = 0; points != nullptr && i < count; ++i)
        wide.push_back({points[i].x, points[i].y});
    return wide;
}

TWideRect WideRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

TWideRect BoundsOf(const std::vector<TWidePoint>& points)
{
    if (points.empty())
        return {};
    TWideRect bounds{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TWidePoint& point : points) {
        bounds.Left = std::min(bounds.Left, point.X);
        bounds.Top = std::min(bounds.Top, point.Y);
        bounds.Right = std::max(bounds.Right, point.X);
        bounds.Bottom = std::max(bounds.Bottom, point.Y);
    }
    return bounds;
}

bool GdiTakesAsIs(const TWideRect& bounds)
{
    return bounds.Right - bounds.Left <= ShownLimit && bounds.Bottom - bounds.Top <= ShownLimit
        && IsGdiCoordinate(bounds.Left) && IsGdiCoordinate(bounds.Top)
        && IsGdiCoordinate(bounds.Right) && IsGdiCoordinate(bounds.Bottom);
}

TOutline ShownPolygon(const std::vector<TWidePoint>& polygon)
{
    const TPathF path = PathOf(polygon);
    return OutlineOf(GdiTakesAsIs(BoundsOf(polygon)) ? path : ClipPolygon(path));
}

std::vector<TOutline> ShownPolyline(const std::vector<TWidePoint>& polyline)
{
    if (polyline.empty())
        return {};
    const TPathF path = PathOf(polyline);
    if (GdiTakesAsIs(BoundsOf(polyline)))
        return {OutlineOf(path)};
    return ClipPolyline(path);
}

TOutline ShownEllipse(const TWideRect& box)
{
    TPathF path;
    AppendArc(path, InscribedIn(box), 0, FullTurn);
    return OutlineOf(ClipPolygon(std::move(path)));
}

// The four corner arcs counterclockwise from the top of the right edge;
// the edges join them.
TOutline ShownRoundRect(const TWideRect& box, std::int64_t cornerWidth, std::int64_t cornerHeight)
{
    const TEllipseF whole = InscribedIn(box);
    const double a = std::min(static_cast<double>(cornerWidth) / 2, whole.A);
    const double b = std::min(static_cast<double>(cornerHeight) / 2, whole.B);
    const double inX = whole.A - a;
    const double inY = whole.B - b;
    const TEllipseF corners[] = {{whole.X + inX, whole.Y - inY, a, b},
                                 {whole.X - inX, whole.Y - inY, a, b},
                                 {whole.X - inX, whole.Y + inY, a, b},
                                 {whole.X + inX, whole.Y + inY, a, b}};
    TPathF path;
    for (int i = 0; i < 4; ++i)
        AppendArc(path, corners[i], FullTurn / 4 * i, FullTurn / 4 * (i + 1));
    return OutlineOf(ClipPolygon(std::move(path)));
}

TOutline ShownPie(const TWideRect& box, const TWidePoint& start, const TWidePoint& end)
{
    const TEllipseF ellipse = InscribedIn(box);
    const auto [from, to] = SweepOf(ellipse, start, end);
    TPathF path{{ellipse.X, ellipse.Y}};
    AppendArc(path, ellipse, from, to);
    return OutlineOf(ClipPolygon(std::move(path)));
}

std::vector<TOutline> ShownArc(const TWideRect& box, const TWidePoint& start, const TWidePoint& end)
{
    const TEllipseF ellipse = InscribedIn(box);
    const auto [from, to] = SweepOf(ellipse, start, end);
    TPathF path;
    AppendArc(path, ellipse, from, to);
    return ClipPolyline(path);
}
