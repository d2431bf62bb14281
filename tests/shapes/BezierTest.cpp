// The Bezier curve: control points as vertices, a hidden polyline of 31
// points per segment interpolated in fixed point, and only the segments
// whose control points changed computed again.

#include "CanvasPort.h"
#include "PolyshapeFixtures.h"

#include "graphics/port/Regions.h"
#include "shapes/Curve.h"
#include "support/FileVersionFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace polyshape_test;
using namespace shapes_test;
using namespace testing_support;

namespace {

// One segment: from (0, 0) up, across and down to (100, 0).
const Points Arch = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
// Two segments sharing (100, 0); the second comes back inside the first's
// bounds, through (50, 37).
const Points Wave = {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {80, 50}, {20, 50}, {0, 0}};

// Counts the points the curve computes.
class CountingBezier : public TBezier {
  public:
    using TBezier::TBezier;
    // Counts the call and then hands it to the base method, so the points are those of a plain
    // TBezier. Tests zero the count after building the curve and then read how many points one
    // edit cost.
    void ComputeCurvePoint(int t, int first, const int (&basis)[16],
                           TMMIPoint& out) const override
    {
        ++Computed;
        TBezier::ComputeCurvePoint(t, first, basis, out);
    }
    // Mutable because the overridden method is const and still has to count.
    mutable int Computed = 0;
};

Points CurveOf(const TCurve& curve) { return ArrayOf(curve); }

// The parameter t runs in whole numbers up to 10000. 10000 / 30 gives a step of 333, so point 15
// lies at 15 * 333 = 4995 and point 30 at 30 * 333 = 9990. The lost remainder of 10 is why the
// last point is computed just before the end.
TEST(BezierInterpolation, ThirtyOneFixedPointStepsPerSegment)
{
    auto bezier = ShapeOf<TBezier>(Arch, 0);
    EXPECT_EQ(bezier->GetSteps(), 30);
    const Points points = CurveOf(*bezier);
    ASSERT_EQ(points.size(), 31u);
    EXPECT_EQ(points[0], (std::pair{0, 0}));
    // t = 4995.
    EXPECT_EQ(points[15], (std::pair{49, 75}));
    // t = 9990, just short of the end point.
    EXPECT_EQ(points[30], (std::pair{100, 0}));
    EXPECT_EQ(bezier->GetVertexCount(), 31);
    // Vertex edits still see the control points.
    EXPECT_EQ(VerticesOf(*bezier), Arch);
    // The curve's own bounds span the control points, up to y = 100. The interpolated polyline is
    // lower, because 3 * t * (1 - t) * 100, with t from 0 to 1, is at most 75.
    EXPECT_EQ(CornersOf(*bezier), (Corners{0, 0, 100, 100}));
    EXPECT_EQ(CornersOf(*bezier->GetCurvePolyline()), (Corners{0, 0, 100, 75}));

    auto wave = ShapeOf<TBezier>(Wave);
    // Each segment keeps its own 31 points, so the shared control point is computed once more for
    // the second segment: index 31 is that segment's t = 0.
    EXPECT_EQ(wave->GetVertexCount(), 62);
    EXPECT_EQ(CurveOf(*wave)[31], (std::pair{100, 0}));
}

// A segment needs four control points, so three give no drawn points rather than part of a curve.
// A curve that never had a vertex returns a null array, which callers have to expect.
TEST(BezierInterpolation, BelowFourControlPointsNothingIsDrawn)
{
    auto bezier = ShapeOf<TBezier>({{0, 0}, {0, 100}, {100, 100}});
    EXPECT_EQ(bezier->GetVertexCount(), 0);
    EXPECT_TRUE(CurveOf(*bezier).empty());
    const TBezier fresh(0);
    EXPECT_EQ(fresh.GetPointArray(), nullptr);
    EXPECT_EQ(fresh.GetVertexCount(), 0);
}

TEST(BezierInterpolation, OnlyChangedSegmentsAreComputedAgain)
{
    CountingBezier bezier(1);
    for (const auto& [x, y] : Wave)
        bezier.AddVertex(new TMMIPoint(x, y));
    const Points before = CurveOf(bezier);
    bezier.Computed = 0;
    const TMMIPoint lower(20, 90);
    // Vertex 5 belongs to the second segment alone, which uses control points 3 to 6, so only 31
    // of the 62 points are due. Vertex 3 is shared and would touch both segments.
    bezier.MoveVertex(5, &lower);
    EXPECT_EQ(bezier.Computed, 31);
    const Points after = CurveOf(bezier);
    ASSERT_EQ(after.size(), 62u);
    EXPECT_EQ(Points(after.begin(), after.begin() + 31), Points(before.begin(), before.begin() + 31));
    EXPECT_NE(after[45], before[45]);

    bezier.Computed = 0;
    bezier.MoveVertex(5, &lower);
    EXPECT_EQ(bezier.Computed, 0);
}

TEST(BezierInterpolation, LosingControlPointsDropsTheOldTail)
{
    auto bezier = ShapeOf<TBezier>(Wave);
    ASSERT_TRUE(bezier->ContainsPoint(TMMIPoint(50, 37)));
    for (int i = 0; i < 3; ++i)
        bezier->RemoveVertexAt(bezier->GetPointCount() - 1);
    EXPECT_EQ(bezier->GetVertexCount(), 31);
    // (50, 37) stays inside both these bounds and those of the control points, so a bounds check
    // alone would still accept it. It becomes a miss only once the second segment's points are
    // gone.
    EXPECT_EQ(CornersOf(*bezier->GetCurvePolyline()), (Corners{0, 0, 100, 75}));
    // The old second segment is neither drawn nor hit.
    EXPECT_FALSE(bezier->ContainsPoint(TMMIPoint(50, 37)));

    bezier->RemoveAllVertices();
    EXPECT_EQ(bezier->GetVertexCount(), 0);
}

TEST(BezierSteps, HeldBetweenOneAndTenThousand)
{
    auto bezier = ShapeOf<TBezier>(Arch);
    bezier->SetSteps(0);
    EXPECT_EQ(bezier->GetSteps(), 1);
    // t = 0 and t = 10000: the two ends.
    EXPECT_EQ(CurveOf(*bezier), (Points{{0, 0}, {100, 0}}));
    bezier->SetSteps(-7);
    EXPECT_EQ(bezier->GetSteps(), 1);
    // With 4 steps t moves by 2500. At t = 2500 the curve is at (15.625, 56.25), and dropping the
    // fractions gives (15, 56); at 7500 it is at (84.375, 56.25), which gives (84, 56).
    bezier->SetSteps(4);
    // A new count computes every segment again: t = 0, 2500 ... 10000.
    EXPECT_EQ(CurveOf(*bezier), (Points{{0, 0}, {15, 56}, {50, 75}, {84, 56}, {100, 0}}));
    bezier->SetSteps(50000);
    EXPECT_EQ(bezier->GetSteps(), 10000);
    // Step 1 while t stays below 20000.
    EXPECT_EQ(bezier->GetVertexCount(), 20000);
}

TEST(BezierGeometry, MovingMovesTheInterpolatedPointsWithoutComputingThem)
{
    CountingBezier bezier(1);
    for (const auto& [x, y] : Arch)
        bezier.AddVertex(new TMMIPoint(x, y));
    bezier.Computed = 0;
    bezier.MoveBy(TMMIPoint(10, 10));
    EXPECT_EQ(bezier.Computed, 0);
    EXPECT_EQ(CurveOf(bezier)[15], (std::pair{59, 85}));
    EXPECT_EQ(VerticesOf(bezier)[3], (std::pair{110, 10}));
    // The remembered control points moved too: nothing counts as changed.
    bezier.SyncPointArray();
    EXPECT_EQ(bezier.Computed, 0);
}

// The last point shows that the curve is computed from the changed control points. Flipping the
// drawn point (100, 0) about y = 50 would give y = 100, but interpolating at t = 9990 gives 99.7,
// cut to 99. The middle point cannot tell the two apart, as 100 - 75 is 25 either way.
TEST(BezierGeometry, FlipsAndScalingInterpolateAgain)
{
    auto bezier = ShapeOf<TBezier>(Arch);
    bezier->FlipVertical(TMMIPoint(0, 50));
    EXPECT_EQ(CurveOf(*bezier)[15], (std::pair{49, 25}));
    bezier->ScaleBy(200, 100);
    EXPECT_EQ(CurveOf(*bezier)[30], (std::pair{200, 99}));
}

// The drawn points are copied as they are, so the copy shows the ten-step curve although its own
// step count is 30. The two disagree until the copy is synchronised. Its polyline is a separate
// object.
TEST(Bezier, CloneCopiesControlAndInterpolatedPoints)
{
    auto bezier = ShapeOf<TBezier>(Arch, 0);
    bezier->SetSteps(10);
    const std::unique_ptr<TGraphic> copy(bezier->Clone());
    const auto* copied = dynamic_cast<const TBezier*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(VerticesOf(*copied), Arch);
    EXPECT_EQ(CurveOf(*copied), CurveOf(*bezier));
    EXPECT_NE(copied->GetCurvePolyline(), bezier->GetCurvePolyline());
    // The step count is the new curve's own.
    EXPECT_EQ(copied->GetSteps(), 30);
    EXPECT_STREQ(copied->GetTypeLabel(), "Bezier Curve");
}

// Equal control points are not enough to call a curve up to date: here they match, yet the copied
// points were made with 60 steps. SyncPointArray has to replace them with points for the copy's
// own 30.
TEST(Bezier, ACopyWithOtherStepsInterpolatesItsOwnPoints)
{
    auto bezier = ShapeOf<TBezier>(Wave);
    bezier->SetSteps(60);
    std::unique_ptr<TGraphic> copy(bezier->Clone());
    auto* copied = dynamic_cast<TBezier*>(copy.get());
    ASSERT_NE(copied, nullptr);
    copied->SyncPointArray();
    const auto fresh = ShapeOf<TBezier>(Wave);
    EXPECT_EQ(CurveOf(*copied), CurveOf(*fresh));
}

TEST(BezierHitTest, AlongTheInterpolatedPointsOnly)
{
    auto bezier = ShapeOf<TBezier>(Arch);
    EXPECT_TRUE(bezier->ContainsPoint(TMMIPoint(49, 75)));
    // The first two interpolated points are (0, 0) and (0, 9). This one lies a unit beside the
    // line between them, so a hit covers the stretches between points and allows a little
    // distance.
    EXPECT_TRUE(bezier->ContainsPoint(TMMIPoint(1, 5)));
    // On the control polygon, inside the bounds, but off the curve.
    EXPECT_FALSE(bezier->ContainsPoint(TMMIPoint(0, 60)));
    EXPECT_FALSE(bezier->ContainsPoint(TMMIPoint(50, 95)));

    const TBezier fresh(1);
    EXPECT_EQ(CreateCurveRegion(&fresh), nullptr);
    EXPECT_EQ(CreateCurveRegion(nullptr), nullptr);
}

using BezierDrawing = CanvasTest;

TEST_F(BezierDrawing, DrawsTheCurveWithItsPen)
{
    TBezier empty(0);
    empty.Draw(&Port);
    EXPECT_EQ(CountNotWhite(RECT{0, 0, 120, 100}), 0);

    auto bezier = ShapeOf<TBezier>({{10, 90}, {10, 10}, {110, 10}, {110, 90}}, 0);
    const TMMIColor red(255, 0, 0);
    bezier->SetPenColor(&red);
    bezier->Draw(&Port);
    // Half way: (60, 30).
    EXPECT_GT(CountOf(RECT{58, 28, 63, 33}, RGB(255, 0, 0)), 0);
    // The control polygon's corner is not drawn.
    EXPECT_EQ(Pixel(10, 10), White);
    EXPECT_EQ(Pixel(60, 60), White);
    EXPECT_EQ(Port.IsPenStock(), 1);
}

using BezierReport = ReportTest;

TEST_F(BezierReport, ControlPointsUnderAPaddedLabel)
{
    auto bezier = ShapeOf<TBezier>(Arch);
    const std::wstring pen = L"Pen Info\r\n" + ToolReport(*gDefaultPen);
    bezier->WriteReport();
    const std::wstring vertices = L"\r\nVertices                      :\r\n========\r\n"
                                  L"X =    0\tY =    0\r\n"
                                  L"X =    0\tY =  100\r\n"
                                  L"X =  100\tY =  100\r\n"
                                  L"X =  100\tY =    0\r\n"
                                  L"\r\n";
    EXPECT_EQ(Text(), L"\r\n\tBezier\r\n\t======\r\n"
                      L"X = 0\tY = 0\tWidth = 100\tHeight = 100\r\n" +
                          pen + vertices);
    // The colon in the 31st column, as in the value lines.
    EXPECT_EQ(vertices.find(L':'), std::wstring(L"\r\n").size() + 30);
}

// Half red over white keeps red near 255 and brings green and blue to about 127; the range between
// 64 and 192 leaves room around that. A pure red pixel near the middle would mean that the opacity
// was ignored.
TEST_F(BezierDrawing, ATranslucentCurveBlendsItsPenIn)
{
    auto bezier = ShapeOf<TBezier>({{10, 90}, {10, 10}, {110, 10}, {110, 90}}, 0);
    const TMMIColor red(255, 0, 0);
    bezier->SetPenColor(&red);
    bezier->SetPenWidth(3);
    bezier->SetOpacity(128);
    bezier->Draw(&Port);
    const RECT around{54, 24, 67, 37};
    EXPECT_EQ(CountOf(around, RGB(255, 0, 0)), 0);
    EXPECT_GT(Canvas.Count(around,
                           [](COLORREF pixel) {
                               return GetRValue(pixel) > 200 && GetGValue(pixel) > 64 &&
                                      GetGValue(pixel) < 192 && GetBValue(pixel) > 64 &&
                                      GetBValue(pixel) < 192;
                           }),
              0);
    EXPECT_EQ(Pixel(60, 60), White);
}

class BezierStream : public CurrentFileVersionFixture {};

// The polyline base part (its version, then the polyline record), then the
// step count.
Bytes BezierRecord(const Points& points, const Corners& corners, std::uint32_t steps)
{
    // The id is fixed at 3, so a curve compared with this record needs the same id first. Drawn
    // points are not part of the record, so reading has to interpolate them from the control
    // points and the step count.
    return Record("TBezier", Concat({Word32(1), GraphicPart(corners, 3), NullPointer,
                                     PointListPointer(points), Word32(steps)}));
}

TEST_F(BezierStream, WritesControlPointsAndStepsAndInterpolatesOnReading)
{
    auto bezier = ShapeOf<TBezier>(Arch);
    bezier->SetObjectId(3);
    const Bytes record = BezierRecord(Arch, {0, 0, 100, 100}, 30);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *bezier; })),
              Hex(Concat({Prefix, record})));

    // Starts as false so that only the read can make it true; the truncation test starts from true
    // for the same reason.
    bool good = false;
    const auto read = ReadPointer<TBezier>(PointerForm(record), good);
    ASSERT_TRUE(good);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetSteps(), 30);
    EXPECT_EQ(VerticesOf(*read), Arch);
    EXPECT_EQ(CurveOf(*read), CurveOf(*bezier));
}

TEST_F(BezierStream, StoredStepsOutsideTheRangeInterpolateAtItsEnds)
{
    struct TCase {
        std::uint32_t Stored;
        int Points;
    };
    // 0xFFFFFFFB is -5 as a signed number and is held at 1 step like 0, hence 2 points. 100 is
    // within the range and gives t = 0, 100 ... 10000, which is 101 points. 99999 is held at 10000
    // steps, with the same 20000 points as after SetSteps.
    for (const TCase c : {TCase{0, 2}, TCase{0xFFFFFFFB, 2}, TCase{100, 101}, TCase{99999, 20000}}) {
        bool good = false;
        const auto read =
            ReadPointer<TBezier>(PointerForm(BezierRecord(Arch, {0, 0, 100, 100}, c.Stored)), good);
        ASSERT_TRUE(good) << c.Stored;
        ASSERT_NE(read, nullptr) << c.Stored;
        EXPECT_EQ(read->GetVertexCount(), c.Points) << c.Stored;
        EXPECT_EQ(CurveOf(*read).front(), (std::pair{0, 0})) << c.Stored;
    }
}

// Streams written before the version prefix hold every word in 2 bytes and
// no class versions.
TEST_F(BezierStream, VersionZeroStreamsHoldTheStepsInTwoBytes)
{
    const auto word = [](int value) { return Bytes{std::uint8_t(value), std::uint8_t(value >> 8)}; };
    Bytes points = word(4);
    for (const auto& [x, y] : Arch)
        points = Concat({points, {owl::ptObject},
                         VersionZeroRecord("TMMIPoint", Concat({word(x), word(y)}))});
    const Bytes corners = Concat({word(0), word(0), word(100), word(100)});
    // Only the fields built with word take two bytes; those built with Word32, such as the flags,
    // take four here too. The step count 5 comes last as the bytes 5 and 0, and a reader that took
    // four bytes for it would run past the data.
    const Bytes data =
        Concat({corners, word(0), corners, NullPointer, Word32(NewGraphicFlags), Word32(3),
                Word32(0), Word32(0), Word32(0), NullPointer, Word32(255), NullPointer,
                {owl::ptObject}, VersionZeroRecord("TPointCollection", points), word(5)});
    bool good = false;
    const auto read =
        ReadPointer<TBezier>(Concat({{owl::ptObject}, VersionZeroRecord("TBezier", data)}), good);
    ASSERT_TRUE(good);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetSteps(), 5);
    EXPECT_EQ(VerticesOf(*read), Arch);
    // t = 0, 2000 ... 10000.
    EXPECT_EQ(read->GetVertexCount(), 6);
}

TEST_F(BezierStream, TruncatedRecordsFailCleanly)
{
    const Bytes whole = PointerForm(BezierRecord(Arch, {0, 0, 100, 100}, 30));
    // The cuts fall early, in the middle and three bytes before the end, where only the tail is
    // lost. Each time the stream must turn bad and the half-read curve must not be handed out.
    for (const std::size_t cut : {std::size_t{30}, whole.size() / 2, whole.size() - 3}) {
        bool good = true;
        const auto read =
            ReadPointer<TBezier>(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut)), good);
        EXPECT_FALSE(good) << cut;
        EXPECT_EQ(read, nullptr) << cut;
    }
}

// The two counts differ in meaning: GetPointCount gives the control points, here 4, while
// GetVertexCount gives the drawn points and stays 0 without a class that interpolates them.
TEST(Curve, NamesItselfAndLabelsItselfAPolyline)
{
    TCurve curve(1);
    EXPECT_EQ(curve.IsA(), 10030);
    EXPECT_STREQ(curve.NameOf(), "TCurve");
    EXPECT_STREQ(curve.GetTypeLabel(), "Polyline");
    const TBezier bezier(1);
    EXPECT_EQ(bezier.IsA(), 10031);
    EXPECT_STREQ(bezier.NameOf(), "TBezier");
    // A plain curve has no interpolation rule: nothing to draw.
    for (const auto& [x, y] : Arch)
        curve.AddVertex(new TMMIPoint(x, y));
    EXPECT_EQ(curve.GetVertexCount(), 0);
    EXPECT_EQ(curve.GetPointCount(), 4);
}

// Looking up an unregistered name throws, so a stream that names TCurve has nothing to build.
// TBezier has to stay registered, or the reads through a pointer in the stream tests would fail.
TEST(BezierStreamNames, TheCurveBaseIsNotRegistered)
{
    EXPECT_NO_THROW(owl::LookupStreamClass(owl::GetStreamModuleId(), "TBezier"));
    EXPECT_ANY_THROW(owl::LookupStreamClass(owl::GetStreamModuleId(), "TCurve"));
    EXPECT_ANY_THROW(owl::LookupStreamClass(owl::GetStreamModuleId(), "TPolyshape"));
}

} // namespace
