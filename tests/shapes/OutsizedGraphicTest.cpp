// Graphics whose stored coordinates reach the ends of the int range or far
// beyond what a window shows: hit tests and drawing finish at once, without
// overflow, and the part of a shape that lies in view still hits and draws
// where the shape is.

#include "BmpFixtures.h"
#include "CanvasPort.h"
#include "PolyshapeFixtures.h"

#include "shapes/Ellipse.h"
#include "shapes/Line.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Pie.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"
#include "shapes/RoundRect.h"

#include "support/TempFiles.h"

#include <functional>
#include <initializer_list>
#include <memory>

using namespace shapes_test;
using polyshape_test::ShapeOf;

namespace {

constexpr int M = 2147483647;
constexpr int N = -M - 1;
constexpr int Q = 1 << 24;

// A point of the canvas, whether the shape's hit test takes it, and the
// colour its drawing leaves there.
struct Probe {
    POINT At;
    bool Hits;
    COLORREF Colour;
};

struct Case {
    const char* name;
    std::function<std::unique_ptr<TShape>()> make;
    std::initializer_list<Probe> probes;
};

// The canvas is 120 x 100; the shapes' edges that pass through it run along
// x = 40, y = 50 or the diagonal. The parts in view are built within a unit
// of the true outline, so the probes keep away from the edges of filled
// shapes.
const Case Cases[] = {
    {"ellipse over the int range",
     [] { return std::make_unique<TEllipse>(-M, -M, M, M, 0); },
     {{{60, 50}, true, Red}}},
    {"ellipse of 2^24 corners",
     [] { return std::make_unique<TEllipse>(40, -Q, 40 + 2 * Q, Q, 0); },
     {{{60, 50}, true, Red}, {{20, 50}, false, White}}},
    {"round rectangle over the int range",
     [] { return std::make_unique<TRoundRect>(-M, -M, M, M, 0); },
     {{{60, 50}, true, Red}}},
    {"round rectangle of 2^24 corners, along its edge",
     [] { return std::make_unique<TRoundRect>(40, -Q, Q, Q, 0); },
     {{{60, 50}, true, Red}, {{20, 50}, false, White}}},
    {"round rectangle of 2^24 corners, in its rounded corner",
     [] { return std::make_unique<TRoundRect>(20, 20, Q, Q, 0); },
     {{{60, 50}, false, White}}},
    {"polyline over the int range",
     [] {
         return ShapeOf<TPolyline>({{-M, 50}, {M, 50}, {M, -M}}, 0);
     },
     {{{60, 50}, true, Black}, {{60, 60}, false, White}}},
    {"polyline of 2^24 corners",
     [] {
         return ShapeOf<TPolyline>({{-Q, -Q}, {Q, Q}, {-Q, Q}}, 0);
     },
     {{{50, 50}, true, Black}, {{50, 70}, false, White}}},
    {"polygon over the int range",
     [] {
         return ShapeOf<TPolygon>({{-M, 50}, {M, 50}, {0, M}}, 0);
     },
     {{{60, 70}, true, Red}, {{60, 30}, false, White}}},
    {"line over the int range",
     [] { return std::make_unique<TLine>(-M, -M, M, M, 0); },
     {{{50, 50}, true, Black}, {{50, 70}, false, White}}},
    {"pie of 2^24 corners",
     [] { return std::make_unique<TPie>(40, -Q, 40 + 2 * Q, Q, 40, 0, 40 + 2 * Q, 0, 0); },
     {{{60, 50}, true, Red}, {{20, 50}, false, White}}},
    {"arc over the int range",
     [] { return std::make_unique<TEllipticalArc>(40, -M, M, M, 40, 0, M, 0, 0); },
     {{{40, 50}, true, Black}, {{60, 50}, true, White}, {{20, 50}, false, White}}},
    // GDI would wrap these small shapes' coordinates, or the translucent
    // drawing's own sums would overflow; nothing of them is in view.
    {"small ellipse at the low end of the int range",
     [] { return std::make_unique<TEllipse>(N, 0, N + 50, 50, 0); },
     {{{60, 50}, false, White}}},
    {"round rectangle stored right to left at the high end of the int range",
     [] { return std::make_unique<TRoundRect>(M, 0, M - 10, 1000, 0); },
     {{{60, 50}, false, White}}},
    {"rectangle over the int range",
     [] { return std::make_unique<TRectangle>(40, -M, M, M, 0); },
     {{{60, 50}, true, Red}, {{20, 50}, false, White}}},
};

using OutsizedGraphic = CanvasTest;

// Opaque through GDI, then translucent through GDI+, which paints the same
// points in a blend.
TEST_F(OutsizedGraphic, ShapesHitAndDrawTheirShownPartAtOnce)
{
    for (const Case& c : Cases) {
        for (const int opacity : {255, 128}) {
            SCOPED_TRACE(testing::Message() << c.name << ", opacity " << opacity);
            Canvas.Fill(White);
            const auto shape = c.make();
            Paint(*shape, Red);
            shape->SetOpacity(opacity);
            for (const Probe& probe : c.probes)
                EXPECT_EQ(shape->ContainsPoint(TMMIPoint(probe.At.x, probe.At.y)), probe.Hits)
                    << probe.At.x << ", " << probe.At.y;
            shape->Draw(&Port);
            for (const Probe& probe : c.probes) {
                const COLORREF pixel = Pixel(probe.At.x, probe.At.y);
                if (opacity == 255)
                    EXPECT_EQ(pixel, probe.Colour) << probe.At.x << ", " << probe.At.y;
                else
                    EXPECT_EQ(pixel == White, probe.Colour == White)
                        << probe.At.x << ", " << probe.At.y;
            }
        }
    }
}

// A picture's size is the 32-bit difference of its corners, which wraps
// over the whole int range: translucent or opaque, the picture draws without
// overflow, and nothing of it lands in view.
TEST_F(OutsizedGraphic, PictureOverTheIntRangeDrawsWithoutOverflow)
{
    const testing_support::TempFile source(bmp_test::Patterned(4, 4, 24).File());
    for (const int opacity : {255, 100}) {
        SCOPED_TRACE(opacity);
        TMMIBitmap picture(0, 0, 1, 1, 1);
        ASSERT_TRUE(picture.ReadBmpFile(source.Name().c_str(), nullptr));
        picture.SetCorners(-M, -M, M, M);
        picture.SetOpacity(opacity);
        picture.Draw(&Port);
        EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), 0);
    }
}

} // namespace
