/*
 * Checks how a graph space maps logical units to device pixels and how it stores, copies and
 * streams that mapping. Window, extent, unit and axis mode are inputs, and the viewport is derived
 * from them and the zoom. Window, extent and unit setters mark the space stale, after which
 * Recompute or the next mapped point rebuilds the viewport, while SetZoom rebuilds it at once. New
 * spaces take their extent from the shared standard spaces, so a test fixes the display before it
 * constructs a space. The stream tests assemble records byte by byte, so they can also feed the
 * reader values that the setters would never store.
 */
#include "graphics/model/GraphSpace.h"

#include "graphics/port/DisplayMetrics.h"

#include "GeometryTest.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <climits>
#include <memory>
#include <vector>

using namespace geometry_test;

namespace {

// The space is taken by non-const reference because mapping a point recomputes a stale viewport
// first. Tests rely on that side effect.
TMMIPoint ToDevice(TGraphSpace& space, int x, int y)
{
    const TMMIPoint logical(x, y);
    TMMIPoint device;
    space.LogicalToDevice(&logical, device);
    return device;
}

TMMIPoint ToLogical(TGraphSpace& space, int x, int y)
{
    const TMMIPoint device(x, y);
    TMMIPoint logical;
    space.DeviceToLogical(&device, logical);
    return logical;
}

struct Standard {
    int unit, scale, width, height;
};

// A failed ASSERT_NE leaves just this helper, so the calling test goes on to its next statement.
void ExpectStandardSpaces(const std::vector<Standard>& expected, const TMMIPoint& pixels)
{
    for (const Standard& s : expected) {
        SCOPED_TRACE(s.unit);
        const TGraphSpace* space = StandardGraphSpace(s.unit);
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(space->GetUnit(), s.unit);
        EXPECT_EQ(space->GetScale(), s.scale);
        EXPECT_EQ(CornersOf(space->GetExtent()), (Corners{0, 0, s.width, s.height}));
        // A standard space shows its whole extent: the window equals the extent in logical units,
        // and the viewport is the full screen in pixels.
        EXPECT_EQ(CornersOf(space->GetWindow()), (Corners{0, 0, s.width, s.height}));
        EXPECT_EQ(CornersOf(space->GetViewport()), (Corners{0, 0, pixels.X, pixels.Y}));
        ExpectPoint(space->GetZoom(), 100, 100);
        ExpectPoint(space->GetGrid(), 0, 0);
        EXPECT_EQ(space->HasIndependentAxes(), 1);
        EXPECT_FALSE(space->IsStale());
    }
}

// The standard spaces are those of the test display, 1920 x 1080 at 96 dots
// per inch, in the millimetres the system reports for it.
TEST(StandardGraphSpaces, BuiltFromTheDisplay)
{
    TMMIPoint pixels;
    TMMIPoint millimetres;
    ReadDisplayMetrics(&pixels, &millimetres);
    ExpectPoint(pixels, 1920, 1080);
    // An information context is enough for GetDeviceCaps and needs no window. It must be released
    // with DeleteDC.
    HDC display = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    ExpectPoint(millimetres, GetDeviceCaps(display, HORZSIZE), GetDeviceCaps(display, VERTSIZE));
    DeleteDC(display);

    // An inch is 25.4 mm, so millimetres * 1000 / 254 gives hundredths of an inch, truncated. 508
    // mm gives 2000, and 285 mm gives 285000 / 254 = 1122.
    const int w1 = millimetres.X * 1000 / 254;
    const int h1 = millimetres.Y * 1000 / 254;
    // Points are taken from the already truncated hundredths: 1122 * 72 / 100 = 807. Picas divide
    // that result by 12 and truncate once more, 807 / 12 = 67.
    const int p = w1 * 72 / 100;
    const int q = h1 * 72 / 100;
    ExpectStandardSpaces({{guHundredthsOfInch, 100, w1, h1},
                          {guMillimetres, 10, millimetres.X, millimetres.Y},
                          {guPicas, 1, p / 12, q / 12},
                          {guPoints, 1, p, q},
                          {guPixels, 1, 1920, 1080}},
                         pixels);
    EXPECT_EQ(StandardGraphSpace(guNone), nullptr);
    // The value 6 is one past guPixels, which is 5. A unit outside the table gives null, so
    // callers have to check the pointer.
    EXPECT_EQ(StandardGraphSpace(6), nullptr);
}

TEST(StandardGraphSpaces, OfADisplayOf508By285Millimetres)
{
    const KnownDisplay display;
    ExpectStandardSpaces({{guHundredthsOfInch, 100, 2000, 1122},
                          {guMillimetres, 10, 508, 285},
                          {guPicas, 1, 120, 67},
                          {guPoints, 1, 1440, 807},
                          {guPixels, 1, 1920, 1080}},
                         TMMIPoint(1920, 1080));
}

// A pixel space showing the logical window (0, 0)-(1000, 800).
class GraphSpace : public testing::Test {
  protected:
    GraphSpace()
    {
        const TMathRect window(0, 0, 1000, 800);
        Space.SetWindowRect(&window);
        // SetWindowRect has left the space stale. SetZoom rebuilds the viewport, so the tests
        // start from a viewport of 1000 x 800 and a space that is not stale.
        Space.SetZoom(100, 100);
    }

    // Declared before Space, because members are constructed in this order and Space reads its
    // extent from the standard spaces of the display in force.
    KnownDisplay Display;
    TGraphSpace Space{guPixels, 1};
};

TEST_F(GraphSpace, NewSpaces)
{
    // guNone has no standard space to take an extent from, so the rectangles stay empty while zoom
    // and grid get their usual starting values.
    const TGraphSpace none(guNone, 3);
    EXPECT_EQ(none.GetUnit(), guNone);
    EXPECT_EQ(none.GetScale(), 3);
    EXPECT_EQ(CornersOf(none.GetExtent()), (Corners{0, 0, 0, 0}));
    EXPECT_EQ(CornersOf(none.GetWindow()), (Corners{0, 0, 0, 0}));
    EXPECT_EQ(CornersOf(none.GetViewport()), (Corners{0, 0, 0, 0}));
    ExpectPoint(none.GetZoom(), 100, 100);
    ExpectPoint(none.GetGrid(), 0, 0);
    EXPECT_EQ(none.HasIndependentAxes(), 1);
    EXPECT_FALSE(none.IsStale());

    const TGraphSpace millimetres(guMillimetres, 100);
    EXPECT_EQ(millimetres.GetUnit(), guMillimetres);
    EXPECT_EQ(millimetres.GetScale(), 100);
    // The extent comes from the standard millimetre space whatever the scale: this space has scale
    // 100, the standard one 10, and both measure 508 x 285.
    EXPECT_EQ(CornersOf(millimetres.GetExtent()), (Corners{0, 0, 508, 285}));
    EXPECT_EQ(CornersOf(millimetres.GetViewport()), (Corners{0, 0, 1920, 1080}));

    const Object& object = none;
    EXPECT_EQ(object.IsA(), 10032);
    EXPECT_STREQ(object.NameOf(), "TGraphSpace");
    EXPECT_STREQ(object.StreamableName(), "TGraphSpace");
}

TEST_F(GraphSpace, LogicalToDeviceFollowsZoomAndWindow)
{
    ExpectPoint(ToDevice(Space, 250, 100), 250, 100);
    Space.SetZoom(150, 150);
    // 250 * 150 / 100 = 375 and 100 * 150 / 100 = 150.
    ExpectPoint(ToDevice(Space, 250, 100), 375, 150);
    const TMMIPoint origin(100, 0);
    Space.MoveWindowTo(&origin);
    // The window's origin is subtracted before the zoom applies: (250 - 100) * 1.5 = 225. Scaling
    // first would give 275.
    ExpectPoint(ToDevice(Space, 250, 100), 225, 150);
    ExpectPoint(ToLogical(Space, 225, 150), 250, 100);
}

TEST_F(GraphSpace, ViewportFollowsTheZoom)
{
    struct Case {
        int zoomX, zoomY;
        Corners viewport;
    };
    // Each side is the window's side times its own zoom, with 50 added before the division by 100.
    // At zoom 1 that is (1000 + 50) / 100 = 10 and (800 + 50) / 100 = 8.
    const std::vector<Case> cases = {
        {100, 100, {0, 0, 1000, 800}},
        {33, 100, {0, 0, 330, 800}}, // (1000 * 33 + 50) / 100
        {150, 50, {0, 0, 1500, 400}},
        {1, 1, {0, 0, 10, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoomX);
        // SetZoom returns the space itself, so calls can be chained.
        EXPECT_EQ(&Space.SetZoom(c.zoomX, c.zoomY), &Space);
        EXPECT_EQ(CornersOf(Space.GetViewport()), c.viewport);
        ExpectPoint(Space.GetZoom(), c.zoomX, c.zoomY);
    }
}

// Quotients are taken in tenths and rounded with halves away from zero.
TEST_F(GraphSpace, MappingRoundsHalvesAwayFromZero)
{
    Space.SetZoom(50, 50);
    struct Case {
        int x, deviceX;
    };
    // At zoom 50 the value 3 maps to 1.5, which is 15 tenths and rounds to 2. For -5 the quotient
    // is -2.5 and goes to -3, not to -2.
    const std::vector<Case> cases = {{-5, -3}, {5, 3}, {-4, -2}, {3, 2}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(ToDevice(Space, c.x, 0).X, c.deviceX);
    }
    // Mapping back is not exact after rounding: -5 became -3 above, and -3 comes back as -6.
    EXPECT_EQ(ToLogical(Space, -3, 0).X, -6);
}

TEST_F(GraphSpace, NullPointsMapToNothing)
{
    // The 7s are a marker: a null input must leave the output untouched rather than set it to
    // zero.
    TMMIPoint out(7, 7);
    Space.LogicalToDevice(nullptr, out);
    Space.DeviceToLogical(nullptr, out);
    ExpectPoint(out, 7, 7);
    TMMIPoint same(500, 400);
    // Input and output are the same object here, so the mapping may not write one coordinate while
    // it still needs the old point.
    Space.LogicalToDevice(&same, same);
    ExpectPoint(same, 500, 400);
}

TEST_F(GraphSpace, ChangesMarkTheSpaceStaleAndMappingRecomputes)
{
    EXPECT_FALSE(Space.IsStale());
    const TMathRect smaller(0, 0, 500, 400);
    // Changing the window just sets the stale mark. The old viewport stays readable until
    // something recomputes it.
    Space.SetWindowRect(&smaller);
    EXPECT_TRUE(Space.IsStale());
    EXPECT_EQ(CornersOf(Space.GetViewport()), (Corners{0, 0, 1000, 800})) << "not yet";
    // Mapping sees the mark, rebuilds the viewport for the 500 x 400 window at zoom 100 and clears
    // the mark before it converts the point.
    ExpectPoint(ToDevice(Space, 250, 100), 250, 100);
    EXPECT_FALSE(Space.IsStale());
    EXPECT_EQ(CornersOf(Space.GetViewport()), (Corners{0, 0, 500, 400}));

    // Unit and scale are the ones the space already has, yet the mark is set: SetUnits does not
    // compare old and new.
    Space.SetUnits(guPixels, 1);
    EXPECT_TRUE(Space.IsStale());
    Space.Recompute();
    EXPECT_FALSE(Space.IsStale());
    const TMathRect extent(0, 0, 1920, 1080);
    // SetExtentRect does not compare either; this rectangle equals the extent that a pixel space
    // has on this display.
    Space.SetExtentRect(&extent);
    EXPECT_TRUE(Space.IsStale());
    Space.Recompute();

    Space.SetIndependentAxes(1);
    EXPECT_FALSE(Space.IsStale()) << "the same axis mode changes nothing";
    Space.SetIndependentAxes(0);
    EXPECT_TRUE(Space.IsStale());
    EXPECT_EQ(Space.HasIndependentAxes(), 0);

    const TMMIPoint corner(-5, -5);
    // Clears the mark left by the axis change, so that a mark seen after the move could come from
    // MoveWindowTo alone.
    Space.Recompute();
    Space.MoveWindowTo(&corner);
    EXPECT_FALSE(Space.IsStale()) << "moving the window keeps the viewport";
    EXPECT_EQ(CornersOf(Space.GetWindow()), (Corners{-5, -5, 495, 395}));
    // A null corner leaves the window where it is.
    Space.MoveWindowTo(nullptr);
    EXPECT_EQ(CornersOf(Space.GetWindow()), (Corners{-5, -5, 495, 395}));
}

TEST_F(GraphSpace, WindowSizeTakesTheHeightFirst)
{
    // The first argument becomes the height and the second the width, so swapping them at a call
    // compiles and gives a window of the wrong shape.
    Space.SetWindowSize(300, 400);
    EXPECT_EQ(CornersOf(Space.GetWindow()), (Corners{0, 0, 400, 300}));
    EXPECT_TRUE(Space.IsStale());
}

TEST_F(GraphSpace, DependentAxesFollowTheXZoom)
{
    Space.SetIndependentAxes(0);
    // With dependent axes the second argument is dropped and the x zoom serves both axes, so 50
    // becomes 150. The pixels of this display are so nearly square that no correction shows: 800 *
    // 1.5 = 1200.
    Space.SetZoom(150, 50);
    ExpectPoint(Space.GetZoom(), 150, 150);
    EXPECT_EQ(CornersOf(Space.GetViewport()), (Corners{0, 0, 1500, 1200}));
    ExpectPoint(ToDevice(Space, 250, 100), 375, 150);
}

// A viewport taller than the window's shape is cut down to that shape, and
// the zoom follows from what remains.
TEST_F(GraphSpace, ViewportGivenFitsTheWindowsShapeWithDependentAxes)
{
    const TMathRect wide(0, 0, 100, 50);
    Space.SetWindowRect(&wide);
    Space.SetIndependentAxes(0);
    const TMathRect tall(0, 0, 100, 300);
    // The window is 2 to 1, so 100 columns allow 50 rows and the other 250 are cut off. The zoom
    // is then 100 percent on both axes.
    Space.SetViewportRect(&tall);
    EXPECT_EQ(CornersOf(Space.GetViewport()), (Corners{0, 0, 100, 50}));
    ExpectPoint(Space.GetZoom(), 100, 100);

    Space.SetIndependentAxes(1);
    // With independent axes nothing is cut, and the y zoom alone absorbs the difference: 300 rows
    // for 50 units are 600 percent.
    Space.SetViewportRect(&tall);
    EXPECT_EQ(CornersOf(Space.GetViewport()), (Corners{0, 0, 100, 300}));
    ExpectPoint(Space.GetZoom(), 100, 600);
    // A null viewport changes nothing, so the zoom set by the previous call remains.
    Space.SetViewportRect(nullptr);
    ExpectPoint(Space.GetZoom(), 100, 600);
}

// Pixels twice as wide as they are high need twice as many rows.
TEST(GraphSpaceAspect, DependentAxesCorrectForThePixelShape)
{
    const KnownDisplay restoredAfterwards;
    // This replaces the shared standard spaces, so it must come before the space is constructed.
    // 1000 pixels on 200 mm are 5 per mm across, and on 100 mm they are 10 per mm down.
    BuildStandardGraphSpaces(TMMIPoint(1000, 1000), TMMIPoint(200, 100));
    TGraphSpace space(guPixels, 1);
    const TMathRect square(0, 0, 100, 100);
    space.SetWindowRect(&square);
    space.SetIndependentAxes(0);
    space.SetZoom(100, 100);
    // 100 columns cover 20 mm, and 20 mm downwards take 200 rows, so a square stays square on the
    // screen.
    EXPECT_EQ(CornersOf(space.GetViewport()), (Corners{0, 0, 100, 200}));
    ExpectPoint(ToDevice(space, 50, 50), 50, 100);
    // Independent axes take the zoom literally, without the correction for the pixel shape.
    space.SetIndependentAxes(1);
    space.SetZoom(100, 100);
    EXPECT_EQ(CornersOf(space.GetViewport()), (Corners{0, 0, 100, 100}));
}

TEST_F(GraphSpace, SnapToGrid)
{
    struct Case {
        int value, step, snapped;
    };
    // A value goes to the nearest multiple of the step, halves away from zero. With step 25 the
    // middle is 12.5, so 12 goes to 0 and 13 to 25. Step 0 means no grid and keeps the value.
    const std::vector<Case> cases = {
        {14, 10, 10}, {15, 10, 20}, {-15, 10, -20}, {-14, 10, -10}, {0, 10, 0},
        {7, 0, 7},    {-7, 0, -7},  {25, 25, 25},   {12, 25, 0},    {13, 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " step " << c.step);
        // The y step is negative to show that SetGrid stores its magnitude.
        const TMMIPoint step(c.step, -c.step);
        Space.SetGrid(&step);
        ExpectPoint(Space.GetGrid(), c.step, c.step);
        TMMIPoint p(c.value, c.value);
        Space.SnapToGrid(p);
        ExpectPoint(p, c.snapped, c.snapped);
    }
    Space.SetGrid(nullptr);
    ExpectPoint(Space.GetGrid(), 0, 0);
}

TEST_F(GraphSpace, SizesConvertThroughTheStandardSpaces)
{
    struct Case {
        int unit, scale;
        TMMIPoint logical, device;
    };
    // 1920 x 1080 pixels on 508 x 285 mm: 96 pixels to the inch across.
    const std::vector<Case> cases = {
        {guPixels, 1, {640, 480}, {640, 480}},
        {guHundredthsOfInch, 100, {100, 100}, {96, 96}},
        {guMillimetres, 10, {254, 100}, {960, 379}},
        {guMillimetres, 100, {254, 100}, {96, 38}},
        {guPoints, 1, {72, 72}, {96, 96}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << "/" << c.scale);
        const TGraphSpace space(c.unit, c.scale);
        TMMIPoint device;
        space.LogicalToDeviceSize(c.logical, device);
        ExpectPoint(device, c.device.X, c.device.Y);
    }
    const TGraphSpace millimetres(guMillimetres, 10);
    TMMIPoint logical;
    // 96 pixels are 96 * 508 / 1920 = 25.4 mm across and 96 * 285 / 1080 = 25.3 mm down, and both
    // round to 25.
    millimetres.DeviceToLogicalSize(TMMIPoint(96, 96), logical);
    ExpectPoint(logical, 25, 25);

    const TMMIPoint inch(96, 96);
    TMMIPoint converted(-1, -1);
    Space.ConvertSize(&inch, &millimetres, converted);
    ExpectPoint(converted, 25, 25);
    // With a null target or a null size the result is not written, so it still holds the 25s of
    // the first call.
    Space.ConvertSize(&inch, nullptr, converted);
    Space.ConvertSize(nullptr, &millimetres, converted);
    ExpectPoint(converted, 25, 25);
}

TEST_F(GraphSpace, LengthsScaleBetweenExtents)
{
    const TGraphSpace* inches = StandardGraphSpace(guHundredthsOfInch);
    // The length is multiplied by the target's extent and divided by this space's own: 960 * 2000
    // / 1920 = 1000.
    EXPECT_EQ(Space.ScaleWidthTo(960, inches), 1000);
    EXPECT_EQ(Space.ScaleHeightTo(540, inches), 561);
    // In tenths the exact result is -5610. Adding 5 gives -5605, which truncates to -560, whereas
    // the positive length gives 5615 and 561.
    EXPECT_EQ(Space.ScaleHeightTo(-540, inches), -560) << "5 is added whatever the sign";
    EXPECT_EQ(Space.ScaleWidthTo(960, nullptr), 0);
    const TGraphSpace empty(guNone, 1);
    // An empty extent would be a division by zero, so the result is 0.
    EXPECT_EQ(empty.ScaleHeightTo(540, inches), 0);
}

TEST_F(GraphSpace, ExtentTests)
{
    EXPECT_EQ(Space.XDirection(), 1);
    EXPECT_EQ(Space.YDirection(), 1);
    // The edge itself belongs to the extent: 1080 is not below it, 1081 is.
    EXPECT_TRUE(Space.IsBelowExtent(1081));
    EXPECT_FALSE(Space.IsBelowExtent(1080));
    EXPECT_TRUE(Space.IsAboveExtent(-1));
    EXPECT_FALSE(Space.IsAboveExtent(0));
    EXPECT_TRUE(Space.IsRightOfExtent(1921));
    EXPECT_FALSE(Space.IsRightOfExtent(1920));
    EXPECT_TRUE(Space.IsLeftOfExtent(-1));
    EXPECT_FALSE(Space.IsLeftOfExtent(0));

    // An extent without height or width has no direction on that axis.
    const TMathRect line(0, 5, 100, 5);
    Space.SetExtentRect(&line);
    // A height of zero counts as running upwards, so above and below trade places: 4 is below the
    // line at 5, and 6 is above it.
    EXPECT_EQ(Space.YDirection(), -1);
    EXPECT_TRUE(Space.IsBelowExtent(4));
    EXPECT_FALSE(Space.IsBelowExtent(6));
    EXPECT_TRUE(Space.IsAboveExtent(6));
    EXPECT_EQ(Space.XDirection(), 1);
}

TEST_F(GraphSpace, CopiesAndIdentity)
{
    const TMMIPoint grid(4, 4);
    Space.SetGrid(&grid);
    Space.SetZoom(150, 150);
    // The clone is a new object that belongs to the caller.
    const std::unique_ptr<TGraphSpace> clone(Space.Clone());
    EXPECT_EQ(CornersOf(clone->GetWindow()), CornersOf(Space.GetWindow()));
    EXPECT_EQ(CornersOf(clone->GetViewport()), (Corners{0, 0, 1500, 1200}));
    ExpectPoint(clone->GetZoom(), 150, 150);
    ExpectPoint(clone->GetGrid(), 4, 4);
    // IsEqual compares identity, not contents, so even an exact clone differs.
    EXPECT_FALSE(clone->IsEqual(Space)) << "equal contents are not the same space";
    EXPECT_TRUE(Space.IsEqual(Space));

    TGraphSpace copy(guNone, 1);
    const TMathRect moved(9, 9, 10, 10);
    // Makes the source stale before the copy, so that the mark has something to show for itself in
    // the target.
    Space.SetWindowRect(&moved);
    copy.Assign(&Space);
    EXPECT_TRUE(copy.IsStale()) << "the stale mark is copied";
    EXPECT_EQ(copy.GetUnit(), guPixels);
    EXPECT_EQ(CornersOf(copy.GetWindow()), (Corners{9, 9, 10, 10}));
    // Assigning from null keeps the earlier contents.
    copy.Assign(nullptr);
    EXPECT_EQ(copy.GetUnit(), guPixels);
}

//
// Streams: unit, scale, extent, window, axis mode, zoom, grid
//

class GraphSpaceStream : public StreamTest {
  protected:
    KnownDisplay Display;
};

// The order of the parts is the stream format. Extent, window, zoom and grid are passed as ready
// bytes, so a test can put a null pointer or a back reference in their place.
Bytes SpaceData(int unit, int scale, const Bytes& extent, const Bytes& window, int independent,
                const Bytes& zoom, const Bytes& grid)
{
    return Concat({Word32(unit), Word32(scale), extent, window, Word32(independent), zoom, grid});
}

TEST_F(GraphSpaceStream, WritesEverythingButTheViewport)
{
    TGraphSpace space(guPixels, 1);
    const TMathRect window(0, 0, 1000, 800);
    space.SetWindowRect(&window);
    space.SetZoom(150, 150);
    const TMMIPoint grid(10, 5);
    space.SetGrid(&grid);
    const Bytes expected =
        Concat({Prefix,
                Record("TGraphSpace",
                       SpaceData(5, 1, NewRecord("TMathRect", PlainRectData(0, 0, 1920, 1080)),
                                 NewRecord("TMathRect", PlainRectData(0, 0, 1000, 800)), 1,
                                 PointPointer(150, 150), PointPointer(10, 5)))});
    // Writing the object itself gives a plain record. Its rectangles and points are still written
    // as pointers, and the 1500 x 1200 viewport does not appear.
    EXPECT_EQ(Written([&](owl::opstream& os) { os << space; }), expected);
}

// The viewport is computed by the reading machine from its own display.
TEST_F(GraphSpaceStream, ReadingBuildsTheViewportOfThisDisplay)
{
    TGraphSpace space(guMillimetres, 10);
    const TMathRect window(0, 0, 100, 50);
    space.SetWindowRect(&window);
    space.SetZoom(100, 100);
    EXPECT_EQ(CornersOf(space.GetViewport()), (Corners{0, 0, 378, 190}));
    // Written as a pointer and before the display changes, so the bytes come from a machine with
    // 1920 x 1080 pixels.
    const Bytes bytes = Written([&](owl::opstream& os) { os << &space; });

    // The same millimetres with half the pixels: the width of 100 mm, 378 pixels before, must come
    // out as 100 * 960 / 508 = 189.
    BuildStandardGraphSpaces(TMMIPoint(960, 540), TMMIPoint(508, 285));
    ReadingStream in(bytes);
    TGraphSpace* read = nullptr;
    in.Stream() >> read;
    // Reading through a pointer allocates the space. It is owned from here on, so a failing check
    // below does not leak it.
    const std::unique_ptr<TGraphSpace> owner(read);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(in.Stream().Good());
    EXPECT_EQ(read->GetUnit(), guMillimetres);
    EXPECT_EQ(read->GetScale(), 10);
    EXPECT_EQ(CornersOf(read->GetWindow()), (Corners{0, 0, 100, 50}));
    EXPECT_EQ(CornersOf(read->GetExtent()), (Corners{0, 0, 508, 285}));
    EXPECT_EQ(CornersOf(read->GetViewport()), (Corners{0, 0, 189, 95}));
    EXPECT_FALSE(read->IsStale());
}

TEST_F(GraphSpaceStream, NullFieldsKeepTheDefaults)
{
    ReadingStream in(
        Concat({Prefix,
                Record("TGraphSpace",
                       SpaceData(5, 1, NullPointer, NullPointer, 1, NullPointer, NullPointer))}));
    // The space starts without a unit, so guPixels can only have come from the stream. The window
    // pointer was null, so the window stays empty and so does the viewport.
    TGraphSpace space(guNone, 1);
    in.Stream() >> space;
    EXPECT_TRUE(in.Stream().Good());
    EXPECT_EQ(space.GetUnit(), guPixels);
    ExpectPoint(space.GetZoom(), 100, 100);
    EXPECT_EQ(CornersOf(space.GetViewport()), (Corners{0, 0, 0, 0}));
}

// SetGrid keeps steps positive, but a file may hold any step: a negative one
// snaps as its magnitude, and nothing overflows at the edges of the range.
TEST_F(GraphSpaceStream, GridStepsReadFromAFileSnapWithoutOverflow)
{
    struct Case {
        int step, value, snapped;
    };
    // Near the edges the rounded multiple may not fit an int, and the next one towards zero is
    // taken. For the step INT_MIN, of magnitude 2147483648, the value 1 << 30 is exactly half and
    // would round up to 2147483648, so it falls back to 0, while its negative reaches INT_MIN,
    // which does fit.
    const std::vector<Case> cases = {
        {-10, 14, 10},
        {-10, 15, 20},
        {-10, -15, -20},
        {-10, -14, -10},
        {-1, INT_MIN, INT_MIN},
        {-1, INT_MAX, INT_MAX},
        {10, INT_MAX, 2147483640}, // 2147483650 lies beyond the range
        {10, INT_MIN, -2147483640},
        {INT_MIN, -(1 << 30), INT_MIN},
        {INT_MIN, 1 << 30, 0},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, INT_MIN, -INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " step " << c.step);
        ReadingStream in(Concat({Prefix,
                                 Record("TGraphSpace",
                                        SpaceData(5, 1, NullPointer, NullPointer, 1, NullPointer,
                                                  PointPointer(c.step, c.step)))}));
        // The step arrives through the stream and not through SetGrid, so SnapToGrid has to cope
        // with the raw sign.
        TGraphSpace space(guNone, 1);
        in.Stream() >> space;
        ASSERT_TRUE(in.Stream().Good());
        TMMIPoint p(c.value, c.value);
        space.SnapToGrid(p);
        ExpectPoint(p, c.snapped, c.snapped);
    }
}

TEST_F(GraphSpaceStream, CorruptSpacesFail)
{
    const Bytes rect = NewRecord("TMathRect", PlainRectData(0, 0, 10, 10));
    struct Case {
        const char* what;
        Bytes data;
    };
    // The first record ends after the extent. The second names the extent's rectangle again as its
    // window instead of bringing one of its own, and the reader refuses both.
    const std::vector<Case> cases = {
        {"cut short", Concat({Word32(5), Word32(1), rect})},
        {"window shares the extent",
         SpaceData(5, 1, rect, BackReference(2), 1, PointPointer(1, 1), PointPointer(1, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadingStream in(Concat({Prefix, Record("TGraphSpace", c.data)}));
        TGraphSpace space(guNone, 1);
        in.Stream() >> space;
        EXPECT_TRUE(in.Stream().Fail());
    }
}

} // namespace
