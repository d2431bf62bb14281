/*
 * Maps graphics between logical and device coordinates. Positions go through a space's own window
 * and viewport, while sizes go through the shared table of standard spaces, so they need only unit
 * and scale and ignore the zoom. Setters that change window, extent or units just mark the space
 * stale; the next position conversion recomputes the viewport from window and zoom, but the plain
 * getters do not. The table must be built before spaces are made or read, because constructors
 * copy from it and size conversion falls back to device sizes without it.
 */
#include "graphics/model/GraphSpace.h"

#include "foundation/WrapArithmetic.h"
#include "owl/OwnedPointer.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

const owl::TStreamRegistration<TGraphSpace> GraphSpaceRegistration;

constexpr int NaturalZoom = 100;

// Entry 0 stays empty; entries 1 to 5 are the standard spaces.
constinit std::array<std::unique_ptr<TGraphSpace>, guPixels + 1> StandardSpaces{};

// 100 times the physical width of a device pixel over its height; 100 for
// square pixels (and while the table is missing).
int DeviceAspect()
{
    const TGraphSpace* inches = StandardGraphSpace(guHundredthsOfInch);
    const TGraphSpace* pixels = StandardGraphSpace(guPixels);
    if (inches == nullptr || pixels == nullptr)
        return NaturalZoom;
    // With an extent of 1000 by 1000 hundredths of an inch and 1000 by 500 pixels, a pixel is half
    // as wide as it is high: MulDiv gives 500, and 505 / 10 is 50.
    const TMathRect& physical = inches->GetExtent();
    const TMathRect& device = pixels->GetExtent();
    return WrapAdd(MulDiv(WrapMul(physical.Width(), 1000), device.Height(),
                          WrapMul(physical.Height(), device.Width())),
                   5)
        / 10;
}

// A step of g snaps v to the nearest multiple of g, halves away from zero.
// SetGrid keeps steps positive, but a file may hold a negative one: it
// snaps as its magnitude, the grid the user drew with. The sums are taken
// in 64 bits, so that neither a coordinate near the edge of the range nor
// the smallest step overflows; a multiple beyond the range gives way to the
// next one toward zero.
int Snap(int v, int g)
{
    if (g == 0)
        return v;
    const std::int64_t step = g < 0 ? -std::int64_t{g} : std::int64_t{g};
    // Moving half a step away from zero lets the truncation below round to nearest: with step 10,
    // 15 becomes 20 and -14 becomes -19, then -10.
    std::int64_t snapped = v >= 0 ? v + step / 2 : v - step / 2;
    snapped -= snapped % step;
    // With step 10 the largest int, 2147483647, would snap to 2147483650, so it ends at
    // 2147483640.
    if (snapped > std::numeric_limits<int>::max())
        snapped -= step;
    else if (snapped < std::numeric_limits<int>::min())
        snapped += step;
    return static_cast<int>(snapped);
}

// A pointer field read from a stream replaces the object held; a null one
// leaves it.
template <class T>
void ReadField(owl::ipstream& is, std::unique_ptr<T>& field)
{
    // Keeping the old object on null means the members are never empty, which the rest of the
    // class relies on when it dereferences them.
    if (std::unique_ptr<T> read = owl::ReadOwnedPointer<T>(is))
        field = std::move(read);
}

} // namespace

TGraphSpace* StandardGraphSpace(int unit)
{
    // The table keeps ownership, and the pointer dies when the table is rebuilt or released, so
    // callers should not store it.
    return unit > guNone && unit <= guPixels ? StandardSpaces[std::size_t(unit)].get() : nullptr;
}

TGraphSpace::TGraphSpace(int unit, int scale)
    : Extent(std::make_unique<TMathRect>()), Window(std::make_unique<TMathRect>()),
      Viewport(std::make_unique<TMathRect>()), Unit(unit), Scale(scale),
      Zoom(std::make_unique<TMMIPoint>(NaturalZoom, NaturalZoom)),
      Grid(std::make_unique<TMMIPoint>())
{
    // The scale stays the caller's and is not taken from the standard space. For unit 0, or before
    // the table is built, the rectangles stay empty.
    if (const TGraphSpace* standard = StandardGraphSpace(unit); standard != nullptr) {
        Extent->Assign(standard->Extent.get());
        Window->Assign(standard->Window.get());
        Viewport->Assign(standard->Viewport.get());
        Zoom->Assign(standard->Zoom.get());
        Grid->Assign(standard->Grid.get());
        Unit = standard->Unit;
        IndependentAxes = standard->IndependentAxes;
    }
}

// Reading needs the member objects to exist already, since a null field in the file leaves them
// and the viewport is set without being read.
TGraphSpace::TGraphSpace(owl::streamable_init) : TGraphSpace(guNone, 1) {}

TGraphSpace::~TGraphSpace() = default;

TGraphSpace* TGraphSpace::Clone() const
{
    auto* copy = new TGraphSpace(Unit, Scale);
    copy->Assign(this);
    return copy;
}

void TGraphSpace::Assign(const TGraphSpace* other)
{
    if (other == nullptr || other == this)
        return;
    // Values are copied into this space's own objects, so the two spaces share nothing afterwards.
    Extent->Assign(other->Extent.get());
    Window->Assign(other->Window.get());
    Viewport->Assign(other->Viewport.get());
    Zoom->Assign(other->Zoom.get());
    Grid->Assign(other->Grid.get());
    IndependentAxes = other->IndependentAxes;
    Unit = other->Unit;
    Scale = other->Scale;
    Stale = other->Stale;
}

void TGraphSpace::SetGrid(const TMMIPoint* step)
{
    // The grid plays no part in the viewport, so the space does not become stale.
    if (step == nullptr)
        Grid->Set(0, 0);
    else
        Grid->Set(WrapAbs(step->X), WrapAbs(step->Y));
}

void TGraphSpace::SetIndependentAxes(int independent)
{
    Stale = independent != IndependentAxes;
    IndependentAxes = independent;
}

void TGraphSpace::SetWindowRect(const TMathRect* rect)
{
    // The viewport is not computed here, so several setters in a row cost one recompute at the
    // next position conversion.
    Window->Assign(rect);
    Stale = true;
}

void TGraphSpace::SetExtentRect(const TMathRect* rect)
{
    Extent->Assign(rect);
    Stale = true;
}

void TGraphSpace::SetUnits(int unit, int scale)
{
    Unit = unit;
    Scale = scale;
    Stale = true;
}

void TGraphSpace::SetViewportSecondCorner(int x, int y)
{
    const TMMIPoint corner(x, y);
    Viewport->SetSecondCorner(&corner);
}

TGraphSpace& TGraphSpace::SetZoom(int xPercent, int yPercent)
{
    // The window's device size at 100 percent comes first, then the aspect fit, then the
    // percentages. A 640 by 480 window of a (guPixels, 1) space at 150 percent gets a viewport of
    // 960 by 720.
    TMMIPoint device;
    LogicalToDeviceSize(TMMIPoint(Window->Width(), Window->Height()), device);
    Zoom->Set(xPercent, IndependentAxes != 0 ? yPercent : xPercent);
    Viewport->SetCorners(0, 0, device.X, device.Y);
    FitAspect();
    TMMIPoint corner = Viewport->SecondCorner();
    // Adding 50 rounds to the nearest pixel: 333 at 50 percent gives 16700 / 100 = 167. At 100
    // percent the step is skipped, which also spares large corners a multiplication that could
    // wrap.
    if (Zoom->X != NaturalZoom)
        corner.X = WrapAdd(WrapMul(corner.X, Zoom->X), 50) / 100;
    if (Zoom->Y != NaturalZoom)
        corner.Y = WrapAdd(WrapMul(corner.Y, Zoom->Y), 50) / 100;
    SetViewportSecondCorner(corner.X, corner.Y);
    Stale = false;
    return *this;
}

void TGraphSpace::SetViewportRect(const TMathRect* rect)
{
    if (rect == nullptr)
        return;
    // The reverse of SetZoom: the viewport is fitted first, and the zoom is then read off it as a
    // truncated percentage, 960 pixels over a device width of 640 giving 150. An axis with no
    // device size gets zoom 0.
    Viewport->Assign(rect);
    FitAspect();
    TMMIPoint device;
    LogicalToDeviceSize(TMMIPoint(Window->Width(), Window->Height()), device);
    Zoom->Set(device.X != 0 ? WrapDiv(WrapMul(Viewport->Width(), 100), device.X) : 0,
              device.Y != 0 ? WrapDiv(WrapMul(Viewport->Height(), 100), device.Y) : 0);
}

void TGraphSpace::MoveWindowTo(const TMMIPoint* point)
{
    if (point == nullptr)
        return;
    // Only the origin shifts; the window's size, and with it the ratio to the viewport, stays the
    // same, so no stale mark is needed.
    TMMIPoint delta;
    Window->FirstCorner().Delta(point, delta);
    Window->MoveBy(delta);
}

TGraphSpace& TGraphSpace::Recompute()
{
    SetZoom(Zoom->X, Zoom->Y);
    Stale = false;
    return *this;
}

void TGraphSpace::SetWindowSize(int cy, int cx)
{
    // Height comes before width in the parameters. The window grows from its first corner in the
    // extent's direction: with y running upwards, a height of 200 from 0 puts the second corner at
    // -200.
    const TMMIPoint& first = Window->FirstCorner();
    const TMMIPoint second(WrapAdd(first.X, WrapMul(cx, XDirection())),
                           WrapAdd(first.Y, WrapMul(cy, YDirection())));
    Window->SetSecondCorner(&second);
    Stale = true;
}

void TGraphSpace::SnapToGrid(TMMIPoint& point) const
{
    point.Set(Snap(point.X, Grid->X), Snap(point.Y, Grid->Y));
}

// An empty extent counts as running the negative way on both axes.
int TGraphSpace::YDirection() const { return Extent->Bottom() > Extent->Top() ? 1 : -1; }
int TGraphSpace::XDirection() const { return Extent->Right() > Extent->Left() ? 1 : -1; }

bool TGraphSpace::IsBelowExtent(int y) const
{
    // The edge itself is not beyond the extent. With top 100 and bottom 0, -5 lies below and 0
    // does not.
    return YDirection() > 0 ? y > Extent->Bottom() : y < Extent->Bottom();
}

bool TGraphSpace::IsAboveExtent(int y) const
{
    return YDirection() > 0 ? y < Extent->Top() : y > Extent->Top();
}

bool TGraphSpace::IsRightOfExtent(int x) const
{
    return XDirection() > 0 ? x > Extent->Right() : x < Extent->Right();
}

bool TGraphSpace::IsLeftOfExtent(int x) const
{
    return XDirection() > 0 ? x < Extent->Left() : x > Extent->Left();
}

namespace {

// length * to / from, rounded at one decimal with 5 added whatever the sign;
// 0 when from is 0.
int ScaleLength(int length, int to, int from)
{
    if (from == 0)
        return 0;
    // Lengths 7 with to 3 and from 2 make 105 tenths, which becomes 110 / 10 = 11.
    return WrapAdd(WrapMul(WrapMul(length, to), 10) / from, 5) / 10;
}

} // namespace

int TGraphSpace::ScaleHeightTo(int length, const TGraphSpace* other) const
{
    // Only the two extents count here; unit, scale and zoom do not enter.
    return other != nullptr ? ScaleLength(length, other->Extent->Height(), Extent->Height()) : 0;
}

int TGraphSpace::ScaleWidthTo(int length, const TGraphSpace* other) const
{
    return other != nullptr ? ScaleLength(length, other->Extent->Width(), Extent->Width()) : 0;
}

void TGraphSpace::ConvertSize(const TMMIPoint* size, const TGraphSpace* other, TMMIPoint& out) const
{
    if (size == nullptr || other == nullptr)
        return;
    // The size passes through whole device pixels and is rounded on each leg, so converting there
    // and back need not return the same size.
    TMMIPoint device;
    LogicalToDeviceSize(*size, device);
    other->DeviceToLogicalSize(device, out);
}

namespace {

// A size measured against one rectangle, measured against another: each axis
// times to / from, with the scales of the two sides, rounded from tenths.
void MeasureAgainst(const TMMIPoint& size, const TMathRect& from, int fromScale,
                    const TMathRect& to, int toScale, TMMIPoint& out)
{
    // MulDiv holds its product in 64 bits, but the products passed to it are 32-bit and can wrap.
    // For a zero divisor it returns -1, a tenth that rounds to 0.
    const int tenfoldScale = WrapMul(toScale, 10);
    out.Set(RoundTenths(MulDiv(WrapMul(to.Width(), size.X), tenfoldScale,
                               WrapMul(from.Width(), fromScale))),
            RoundTenths(MulDiv(WrapMul(to.Height(), size.Y), tenfoldScale,
                               WrapMul(from.Height(), fromScale))));
}

} // namespace

// Without a standard space for its unit a space's sizes are device sizes.
void TGraphSpace::LogicalToDeviceSize(const TMMIPoint& size, TMMIPoint& out) const
{
    // On a display of 1920 pixels and 480 mm, 25 units of a (guMillimetres, 10) space give 48000 *
    // 100 / 4800 = 1000 tenths, so 100 pixels; with scale 100 they give 10.
    const TGraphSpace* standard = StandardGraphSpace(Unit);
    if (standard == nullptr)
        out.Assign(&size);
    else
        MeasureAgainst(size, *standard->Extent, Scale, *standard->Viewport, standard->Scale, out);
}

void TGraphSpace::DeviceToLogicalSize(const TMMIPoint& size, TMMIPoint& out) const
{
    const TGraphSpace* standard = StandardGraphSpace(Unit);
    if (standard == nullptr)
        out.Assign(&size);
    else
        MeasureAgainst(size, *standard->Viewport, standard->Scale, *standard->Extent, Scale, out);
}

namespace {

// distance * to / from in tenths, rounded; 0 when from is 0.
int MapDistance(int distance, int to, int from)
{
    // Distance 25 with to 960 and from 640 gives 375 tenths, rounded to 38. The tenfold product is
    // 32-bit, so to times distance must stay below about 214 million.
    return from != 0 ? RoundTenths(WrapMul(WrapMul(to, distance), 10) / from) : 0;
}

} // namespace

void TGraphSpace::LogicalToDevice(const TMMIPoint* point, TMMIPoint& out)
{
    if (point == nullptr)
        return;
    // This is why the method is not const: pending setter changes are settled before the viewport
    // is used.
    if (Stale)
        Recompute();
    // The offset from the window's first corner is scaled: with left 100, width 640 and a viewport
    // 960 wide, x 200 maps to 150.
    const int x =
        MapDistance(WrapSub(point->X, Window->Left()), Viewport->Width(), Window->Width());
    const int y =
        MapDistance(WrapSub(point->Y, Window->Top()), Viewport->Height(), Window->Height());
    out.Set(WrapMul(x, XDirection()), WrapMul(y, YDirection()));
}

void TGraphSpace::DeviceToLogical(const TMMIPoint* point, TMMIPoint& out)
{
    if (point == nullptr)
        return;
    if (Stale)
        Recompute();
    const int x = MapDistance(point->X, Window->Width(), Viewport->Width());
    const int y = MapDistance(point->Y, Window->Height(), Viewport->Height());
    // The direction is applied before the window's origin is added, undoing LogicalToDevice in
    // reverse order: 150 goes back to 100 and then to 200.
    out.Set(WrapAdd(WrapMul(x, XDirection()), Window->Left()),
            WrapAdd(WrapMul(y, YDirection()), Window->Top()));
}

void TGraphSpace::FitAspect()
{
    if (IndependentAxes != 0)
        return;
    int h = Viewport->Height();
    int w = Viewport->Width();
    // The smaller side is kept and the other follows the window's proportions: a 640 by 480 window
    // in a 500 by 500 viewport gives 667 by 500. A zero divisor makes MulDiv return -1, which ends
    // as 0 here.
    if (h > w)
        h = WrapAdd(MulDiv(Window->Height(), WrapMul(w, 10), Window->Width()), 5) / 10;
    else
        w = WrapAdd(MulDiv(Window->Width(), WrapMul(h, 10), Window->Height()), 5) / 10;
    const int aspect = DeviceAspect();
    // Now the longer side is kept and the shorter one corrected for the pixel shape: at aspect 50,
    // 667 by 500 becomes 667 by 250, which again looks 4 to 3 on the device.
    if (h > w)
        w = WrapAdd(MulDiv(w, 1000, aspect), 5) / 10;
    else
        h = WrapAdd(WrapMul(aspect, h), 50) / 100;
    SetViewportSecondCorner(WrapAdd(Viewport->Left(), w), WrapAdd(Viewport->Top(), h));
}

//
// The standard spaces
//

void BuildStandardGraphSpaces(const TMMIPoint& pixels, const TMMIPoint& millimetres)
{
    const TMathRect device(0, 0, pixels.X, pixels.Y);
    const auto make = [](int unit, int scale, int width, int height) {
        // Starting from guNone keeps the constructor from copying an entry of the table being
        // replaced.
        auto space = std::make_unique<TGraphSpace>(guNone, 1);
        space->SetUnits(unit, scale);
        const TMathRect extent(0, 0, width, height);
        space->SetExtentRect(&extent);
        StandardSpaces[std::size_t(unit)] = std::move(space);
    };
    make(guPixels, 1, pixels.X, pixels.Y);
    // Converts millimetres to hundredths of an inch, truncated: 508 mm give 2000, hence 1440
    // points and 120 picas below.
    const int inchWidth = WrapMul(millimetres.X, 1000) / 254;
    const int inchHeight = WrapMul(millimetres.Y, 1000) / 254;
    make(guHundredthsOfInch, 100, inchWidth, inchHeight);
    const int pointWidth = WrapMul(inchWidth, 72) / 100;
    const int pointHeight = WrapMul(inchHeight, 72) / 100;
    make(guPoints, 1, pointWidth, pointHeight);
    make(guPicas, 1, pointWidth / 12, pointHeight / 12);
    make(guMillimetres, 10, millimetres.X, millimetres.Y);
    for (int unit = guHundredthsOfInch; unit <= guPixels; ++unit) {
        TGraphSpace& space = *StandardSpaces[std::size_t(unit)];
        space.SetWindowRect(&space.GetExtent());
        space.SetIndependentAxes(1);
        // The viewport is assigned before the window is measured, and the space looks itself up in
        // the table, so with a non-empty extent the zoom comes out as 100.
        space.SetViewportRect(&device);
    }
}

void ReleaseStandardGraphSpaces()
{
    // Spaces copied from the table keep their own rectangles, but their size conversions now
    // return sizes unchanged.
    for (std::unique_ptr<TGraphSpace>& space : StandardSpaces)
        space.reset();
}

//
// Streams: unit, scale, extent, window, axis mode, zoom, grid. The viewport
// is not stored: the reading machine computes its own.
//

void TGraphSpace::Streamer::Write(owl::opstream& os) const
{
    const TGraphSpace& space = *Target();
    // Read must take the fields in exactly this order, as the stream carries no names for them.
    os << space.Unit << space.Scale << space.Extent.get() << space.Window.get()
       << space.IndependentAxes << space.Zoom.get() << space.Grid.get();
}

void TGraphSpace::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TGraphSpace& space = *Target();
    is >> space.Unit >> space.Scale;
    ReadField(is, space.Extent);
    ReadField(is, space.Window);
    is >> space.IndependentAxes;
    ReadField(is, space.Zoom);
    ReadField(is, space.Grid);
    space.Viewport->SetCorners(0, 0, 0, 0);
    // Comes last because it needs the window, axis mode and zoom just read, and the standard table
    // of this machine.
    space.Recompute();
}
