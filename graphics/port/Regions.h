#pragma once
// GDI regions of graphics, for hit tests, clipping, invalidation and
// framing. Each builder returns a new region that the caller deletes, or
// null for a null argument. Regions are built on demand and never cached.
// A graphic larger than a window shows is built within the shown range
// only (graphics/port/ShownOutline.h).

#include "graphics/port/ShownOutline.h"

#include <windows.h>

#include <array>

class TCurve;
class TGraphic;
class TLine;
class TMMIPoint;
class TMMIRegion;
class TPolyline;
class TPolyshape;

HRGN CreateBoundsRegion(const TGraphic* graphic);
HRGN CreateEllipseRegion(const TGraphic* graphic);
// A band around the segment, half the line's pen width plus one unit wide
// on each side and reaching a unit beyond each end.
HRGN CreateLineRegion(const TLine* line);
HRGN CreatePolygonRegion(const TPolyshape* shape);
// The union of the line regions of consecutive points, with the shared
// default pen's width; empty below two points.
HRGN CreatePolylineRegion(const TPolyline* polyline);
// The polyline region of the curve's interpolated points; none before the
// curve has interpolated them.
HRGN CreateCurveRegion(const TCurve* curve);
// Corner ellipses one sixth of the larger side, none along a side 1 unit
// long.
HRGN CreateRoundRectRegion(const TGraphic* graphic);
// The union of the members' regions; members without one add nothing.
HRGN CreateGroupRegion(const TMMIRegion* group);
// Whether the union of the group's regions holds the point; 0 for null.
int GroupContainsPoint(const TMMIRegion* group, const TMMIPoint* point);

// One sixth of the larger side of the graphic: the corner size of a rounded
// rectangle.
int RoundRectCorner(const TGraphic* graphic);

// The parts the builders compute. The four corners A, B, C, D of a line's
// band: dx = ceil(H * half / L) + 1 and dy = ceil(W * half / L) + 1 from
// the line's width W, height H, length L (1 when 0) and half = pen width /
// 2 + 1, set off from both ends across the line's direction; in 64 bits,
// as a line at the ends of the int range has its band beyond them.
std::array<TWidePoint, 4> LineRegionCorners(const TLine& line);
// The corner ellipse of a round-rectangle region: the corner size, but no
// width (height) when the graphic is 1 unit wide (high).
SIZE RoundRectRegionEllipse(const TGraphic* graphic);
