#pragma once
// Shared by the geometry tests: the stream records of points and rectangles,
// a project whose current file version a test sets, standard coordinate
// spaces of a known display, and the corners of rectangles.

#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/port/DisplayMetrics.h"

#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <array>

namespace geometry_test {

using testing_support::BackReference;
using testing_support::Bytes;
using testing_support::Concat;
using testing_support::NewRecord;
using testing_support::NullPointer;
using testing_support::PointPointer;
using testing_support::Prefix;
using testing_support::ReadingStream;
using testing_support::Record;
using testing_support::Word32;
using testing_support::Written;

inline Bytes PointData(int x, int y) { return Concat({Word32(x), Word32(y)}); }

// The nine words of a rectangle: corners, angle, frame corners.
inline Bytes RectData(int x1, int y1, int x2, int y2, int angle, int fx1, int fy1, int fx2, int fy2)
{
    return Concat({Word32(x1), Word32(y1), Word32(x2), Word32(y2), Word32(angle), Word32(fx1),
                   Word32(fy1), Word32(fx2), Word32(fy2)});
}

// An unrotated rectangle's nine words.
inline Bytes PlainRectData(int x1, int y1, int x2, int y2)
{
    return RectData(x1, y1, x2, y2, 0, x1, y1, x2, y2);
}

inline void ExpectPoint(const TMMIPoint& p, int x, int y)
{
    EXPECT_EQ(p.X, x);
    EXPECT_EQ(p.Y, y);
}

// Streams read as a file of the version set (current by default).
using StreamTest = testing_support::CurrentFileVersionFixture;

// The standard spaces of a display of 1920 x 1080 pixels and 508 x 285 mm
// while the test runs; the real display's afterwards.
class KnownDisplay {
  public:
    KnownDisplay() { BuildStandardGraphSpaces(TMMIPoint(1920, 1080), TMMIPoint(508, 285)); }
    ~KnownDisplay()
    {
        TMMIPoint pixels;
        TMMIPoint millimetres;
        ReadDisplayMetrics(&pixels, &millimetres);
        BuildStandardGraphSpaces(pixels, millimetres);
    }
    KnownDisplay(const KnownDisplay&) = delete;
    KnownDisplay& operator=(const KnownDisplay&) = delete;
};

// A rectangle's corners as the array GetRect fills.
using Corners = std::array<int, 4>;

inline Corners CornersOf(const TMathRect& r)
{
    Corners c{};
    r.GetRect(c.data());
    return c;
}

// The corners of a rectangle's frame.
inline Corners FrameOf(const TMathRect& r)
{
    return {r.FirstFrameCorner().X, r.FirstFrameCorner().Y, r.SecondFrameCorner().X,
            r.SecondFrameCorner().Y};
}

} // namespace geometry_test
