// The polyline: an open path drawn with the pen only, hit along its
// segments at the shared default pen's width, stored with its pen and
// vertices but no brush.

#include "CanvasPort.h"
#include "PolyshapeFixtures.h"

#include "foundation/text/IndexBitSet.h"
#include "graphics/model/MMIBrush.h"
#include "support/FileVersionFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace polyshape_test;
using namespace shapes_test;
using namespace testing_support;

namespace {

// Along the top, then down the right side.
const Points Hook = {{10, 10}, {100, 10}, {100, 80}};

// The engine set must hold exactly kind 0 and kinds 3 to 8; kinds 1, 2 and 9 to 13 are checked as
// refused.
TEST(Polyline, AcceptsLineColourVisibilityAndGeometryKindsOnly)
{
    auto polyline = ShapeOf<TPolyline>(Hook);
    TIndexBitSet engine(14);
    polyline->GetEngineAttributeKinds(engine);
    for (int kind = 0; kind < 14; ++kind) {
        const bool accepted = kind == 0 || (kind >= 3 && kind <= 8);
        EXPECT_EQ(engine.IsSet(kind), accepted) << kind;
    }
    TIndexBitSet operatorKinds(12);
    // Every bit is set beforehand, so the call has to clear the set. With a fresh set, a method
    // that did nothing would pass too.
    operatorKinds.SetAll();
    polyline->GetOperatorAttributeKinds(operatorKinds);
    for (int kind = 0; kind < 12; ++kind)
        EXPECT_FALSE(operatorKinds.IsSet(kind)) << kind;
}

// The argument 0 gives the polyline its own pen, yet its brush stays the shared default. Each of
// the brush setters must then be without effect.
TEST(Polyline, OwnsAPenButNeverABrush)
{
    auto polyline = ShapeOf<TPolyline>(Hook, 0);
    EXPECT_NE(polyline->GetPen(), gDefaultPen);
    EXPECT_EQ(polyline->GetBrush(), gDefaultBrush);
    const TMMIColor red(255, 0, 0);
    TMMIBrush brush(&red);
    polyline->SetBrush(&brush);
    polyline->SetFillColor(&red);
    polyline->SetBrushColor(&red);
    polyline->SetBrushStyle(2);
    EXPECT_EQ(polyline->GetBrush(), gDefaultBrush);
    // The pointer check alone is not enough: a setter could keep the pointer and change the shared
    // brush, and with it the other shapes that use it. Style 2 was asked for, and the default must
    // still have 1.
    EXPECT_EQ(gDefaultBrush->GetStyle(), 1);
}

// The polyline's own pen is 20 wide and so reaches 10 to either side of the path. The point (50,
// 16) is 6 away from the top segment: the wide pen would cover it, but the hit test must miss it.
TEST(PolylineHitTest, AlongTheSegmentsAtTheSharedDefaultPensWidth)
{
    auto polyline = ShapeOf<TPolyline>(Hook, 0);
    TMMIPen wide(nullptr);
    wide.SetWidth(20);
    polyline->SetPen(&wide);
    EXPECT_TRUE(polyline->ContainsPoint(TMMIPoint(50, 10)));
    EXPECT_TRUE(polyline->ContainsPoint(TMMIPoint(50, 11)));
    EXPECT_TRUE(polyline->ContainsPoint(TMMIPoint(100, 50)));
    // Within the wide pen's reach, but the outline is the default pen's.
    EXPECT_FALSE(polyline->ContainsPoint(TMMIPoint(50, 16)));
    // Inside the hook's corner: nothing is there.
    EXPECT_FALSE(polyline->ContainsPoint(TMMIPoint(50, 50)));

    // A single vertex makes no segment, so even the point right on it is no hit.
    auto single = ShapeOf<TPolyline>({{30, 30}});
    EXPECT_FALSE(single->ContainsPoint(TMMIPoint(30, 30)));
}

using PolylineDrawing = CanvasTest;

// The point (55, 45) is the middle of the line from (100, 80) back to (10, 10), so a closing edge
// would show there.
TEST_F(PolylineDrawing, DrawsThePathWithThePenAndFillsNothing)
{
    auto polyline = ShapeOf<TPolyline>(Hook, 0);
    const TMMIColor red(255, 0, 0);
    polyline->SetPenColor(&red);
    polyline->Draw(&Port);
    EXPECT_EQ(Pixel(50, 10), Red);
    EXPECT_EQ(Pixel(100, 50), Red);
    EXPECT_EQ(Pixel(50, 50), White);
    // Open: no closing edge from the last vertex back to the first.
    EXPECT_EQ(Pixel(55, 45), White);
    // Equal counts mean that every pixel that is not white is pure red: nothing was drawn in
    // another colour or in blended shades.
    EXPECT_EQ(CountOf(RECT{0, 0, 120, 100}, Red), CountNotWhite(RECT{0, 0, 120, 100}));
}

using PolylineReport = ReportTest;

// The vertices test negative and wide numbers. The width is 1234 - (-12) = 1246 and the height
// 56789 - 7 = 56782. The padding to four characters is a minimum: 56789 is written with all five
// digits.
TEST_F(PolylineReport, VertexListStandsApartByAnEmptyLine)
{
    auto polyline = ShapeOf<TPolyline>({{5, 7}, {-12, 300}, {1234, 56789}});
    const std::wstring pen = L"Pen Info\r\n" + ToolReport(*gDefaultPen);
    polyline->WriteReport();
    EXPECT_EQ(Text(), L"\r\n\tPolyline\r\n\t========\r\n"
                      L"X = -12\tY = 7\tWidth = 1246\tHeight = 56782\r\n" +
                          pen +
                          L"\r\nVertices:\r\n========\r\n"
                          L"X =    5\tY =    7\r\n"
                          L"X =  -12\tY =  300\r\n"
                          L"X = 1234\tY = 56789\r\n"
                          L"\r\n");
}

class PolylineStream : public CurrentFileVersionFixture {};

// The graphic base part, the pen and the vertices; no brush.
Bytes PolylineRecord(const Bytes& pen, const Points& points, std::uint32_t id)
{
    // The fixed corners are the bounds of Hook, so only points with those bounds give a matching
    // record. Unlike the polygon's, this record has no version word ahead of the graphic part.
    return Record("TPolyline",
                  Concat({GraphicPart({10, 10, 100, 80}, id), pen, PointListPointer(points)}));
}

// One hand-built record serves as the expected output and as the input for reading, which checks
// each direction on its own.
TEST_F(PolylineStream, SharedPenIsWrittenAsNullAndReadBack)
{
    auto polyline = ShapeOf<TPolyline>(Hook);
    polyline->SetObjectId(8);
    const Bytes record = PolylineRecord(NullPointer, Hook, 8);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *polyline; })),
              Hex(Concat({Prefix, record})));

    bool good = false;
    const auto read = ReadPointer<TPolyline>(PointerForm(record), good);
    ASSERT_TRUE(good);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetPen(), gDefaultPen);
    // The record holds no brush at all, so the reader has to leave the polyline with the shared
    // default.
    EXPECT_EQ(read->GetBrush(), gDefaultBrush);
    EXPECT_EQ(VerticesOf(*read), Hook);
    // The drawing array must be filled by the read itself, without a later call to refresh it.
    EXPECT_EQ(ArrayOf(*read), Hook);
    EXPECT_EQ(CornersOf(*read), (Corners{10, 10, 100, 80}));
}

TEST_F(PolylineStream, OwnPenIsWrittenAsItsRecord)
{
    auto polyline = ShapeOf<TPolyline>(Hook, 0);
    polyline->SetPenWidth(3);
    polyline->SetObjectId(9);
    // The expected pen bytes are taken after the width is set, so they include the width of 3.
    const Bytes record = PolylineRecord(PenPointer(*polyline->GetPen()), Hook, 9);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *polyline; })),
              Hex(Concat({Prefix, record})));

    bool good = false;
    const auto read = ReadPointer<TPolyline>(PointerForm(record), good);
    ASSERT_TRUE(good);
    ASSERT_NE(read, nullptr);
    // The polyline must get a pen of its own here; putting the width into the shared default would
    // change other shapes.
    ASSERT_NE(read->GetPen(), gDefaultPen);
    EXPECT_EQ(read->GetPen()->GetWidth(), 3);
}

// Records cut short, or promising more points than the stream holds, fail
// the stream and give no polyline.
TEST_F(PolylineStream, HostileRecordsFailCleanly)
{
    const Bytes whole = PointerForm(PolylineRecord(NullPointer, Hook, 8));
    // The cuts fall early in the record, halfway through and two bytes before its end, so even a
    // nearly complete record must be refused.
    for (const std::size_t cut : {std::size_t{20}, whole.size() / 2, whole.size() - 2}) {
        // Starts out true, so the read has to report the failure itself.
        bool good = true;
        const auto read = ReadPointer<TPolyline>(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut)), good);
        EXPECT_FALSE(good) << cut;
        EXPECT_EQ(read, nullptr) << cut;
    }

    // The list announces 2,147,483,647 points but holds only (1, 2). At two 32-bit numbers each,
    // reserving room for that count up front would take about 16 GB.
    const Bytes huge = PointerForm(Record(
        "TPolyline", Concat({GraphicPart({10, 10, 100, 80}, 8), NullPointer,
                             NewRecord("TPointCollection",
                                       Concat({Word32(0x7FFFFFFF),
                                               NewRecord("TMMIPoint",
                                                         Concat({Word32(1), Word32(2)}))}))})));
    bool good = true;
    const auto read = ReadPointer<TPolyline>(huge, good);
    EXPECT_FALSE(good);
    // The graphic part, the null pen and one point are readable, but a partly filled polyline must
    // not be handed out.
    EXPECT_EQ(read, nullptr);
}

} // namespace
