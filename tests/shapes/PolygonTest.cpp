// The polygon: a closed, filled polyshape, hit and drawn by its alternate
// fill, stored as a shape record followed by its vertices.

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

// A five-pointed star drawn as one polygon: its inner pentagon is covered
// twice and lies outside under the alternate rule.
const Points Star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};

// Both loops check the refused kinds as well as the accepted ones, so a kind wrongly added fails
// the test just as a missing one does. The engine set must lack exactly 2, 9, 10 and 11 out of 0
// to 13; the operator set must lack only 6 out of 0 to 11.
TEST(Polygon, AcceptsEveryAttributeKindButTheTextAndFillOnes)
{
    auto polygon = ShapeOf(Star);
    TIndexBitSet engine(14);
    polygon->GetEngineAttributeKinds(engine);
    for (int kind = 0; kind < 14; ++kind)
        EXPECT_EQ(engine.IsSet(kind), kind != 2 && kind != 9 && kind != 10 && kind != 11)
            << kind;
    TIndexBitSet operatorKinds(12);
    polygon->GetOperatorAttributeKinds(operatorKinds);
    for (int kind = 0; kind < 12; ++kind)
        EXPECT_EQ(operatorKinds.IsSet(kind), kind != 6) << kind;
}

// The second argument 0 gives the star a pen and brush of its own. With the shared defaults the
// pointer comparison below would say nothing about copying, since shapes using them hold the same
// brush.
TEST(Polygon, CloneCopiesVerticesAndTools)
{
    auto polygon = ShapeOf(Star, 0);
    Paint(*polygon, Red);
    const std::unique_ptr<TGraphic> copy(polygon->Clone());
    const auto* copied = dynamic_cast<const TPolygon*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(VerticesOf(*copied), Star);
    // The vertex list and the array used for drawing are separate data, so the copy has to bring
    // both along.
    EXPECT_EQ(ArrayOf(*copied), Star);
    EXPECT_EQ(CornersOf(*copied), CornersOf(*polygon));
    // Different pointers with equal colours show a deep copy: repainting or deleting one polygon
    // leaves the other's brush alone.
    EXPECT_NE(copied->GetBrush(), polygon->GetBrush());
    EXPECT_EQ(copied->GetBrush()->GetColor()->GetValue(), Red);
}

using PolygonDrawing = CanvasTest;

// Drawing and hit testing must agree on the alternate rule. A ray going right from (50, 50)
// crosses two edges, near x = 66 and x = 77; the count is even, so the point is outside. From (50,
// 15) it crosses one, near x = 55, so the point is inside.
TEST_F(PolygonDrawing, FillsAsItIsHit)
{
    auto star = ShapeOf(Star, 0);
    Paint(*star, Red);
    star->Draw(&Port);
    // An arm is filled and hit; the centre is neither.
    EXPECT_EQ(Pixel(50, 15), Red);
    EXPECT_TRUE(star->ContainsPoint(TMMIPoint(50, 15)));
    EXPECT_EQ(Pixel(50, 50), White);
    EXPECT_FALSE(star->ContainsPoint(TMMIPoint(50, 50)));
    EXPECT_EQ(Pixel(110, 50), White);
    // Once Draw returns, the port must report a stock brush again. GDI cannot delete a brush that
    // is still selected, so the polygon's red one must not stay behind in the port.
    EXPECT_EQ(Port.IsBrushStock(), 1);
}

using PolygonReport = ReportTest;

// The size line comes from the bounds of the vertices: 50 - 10 = 40 wide and 40 - 10 = 30 high.
// Coordinates in the list are right-aligned to four characters.
TEST_F(PolygonReport, VerticesFollowThePenAndBrushBlocks)
{
    auto polygon = ShapeOf({{10, 10}, {50, 10}, {30, 40}});
    // The tool blocks are taken from ToolReport on the shared defaults, so this test fixes their
    // order and headings but not the wording inside them.
    const std::wstring pen = L"Pen Info\r\n" + ToolReport(*gDefaultPen);
    const std::wstring brush = L"\r\nBrush Info\r\n" + ToolReport(*gDefaultBrush) + L"\r\n";
    polygon->WriteReport();
    EXPECT_EQ(Text(), L"\r\n\tPolygon\r\n\t=======\r\n"
                      L"X = 10\tY = 10\tWidth = 40\tHeight = 30\r\n" +
                          pen + brush +
                          L"Vertices:\r\n========\r\n"
                          L"X =   10\tY =   10\r\n"
                          L"X =   50\tY =   10\r\n"
                          L"X =   30\tY =   40\r\n"
                          L"\r\n");
}

class PolygonStream : public CurrentFileVersionFixture {};

// The shape base part (its version, then the shape record: graphic part,
// pen and brush, null for the shared defaults), then the vertices.
Bytes PolygonRecord(const Bytes& tools, const Points& points, std::uint32_t id)
{
    // The corners are fixed, so the points passed in must have the bounds (10, 10)-(50, 40), as
    // Triangle does; other points would not match what a polygon writes.
    return Record("TPolygon", Concat({Word32(1), GraphicPart({10, 10, 50, 40}, id), tools,
                                      PointListPointer(points)}));
}

// Compares the written bytes with a record built by hand, then reads that same record, so an error
// made alike in writing and reading cannot cancel itself out.
TEST_F(PolygonStream, SharedToolsAreWrittenAsNullAndReadBack)
{
    auto polygon = ShapeOf(Triangle);
    polygon->SetObjectId(4);
    const Bytes record = PolygonRecord(Concat({NullPointer, NullPointer}), Triangle, 4);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *polygon; })),
              Hex(Concat({Prefix, record})));

    // Starts out false, so the assertion passes only if the read itself reports success.
    bool good = false;
    const auto read = ReadPointer<TPolygon>(PointerForm(record), good);
    ASSERT_TRUE(good);
    ASSERT_NE(read, nullptr);
    // A null tool in the record becomes the shared default on reading; the getters do not return
    // null.
    EXPECT_EQ(read->GetPen(), gDefaultPen);
    EXPECT_EQ(read->GetBrush(), gDefaultBrush);
    EXPECT_EQ(read->GetObjectId(), 4u);
    EXPECT_EQ(VerticesOf(*read), Triangle);
    // The reader refreshes the array: the polygon draws at once.
    EXPECT_EQ(ArrayOf(*read), Triangle);
    // Filling the list from the stream must not count as a change to it.
    EXPECT_FALSE(read->GetVertices()->IsModified());
}

TEST_F(PolygonStream, OwnToolsAreWrittenAsRecords)
{
    auto polygon = ShapeOf(Triangle, 0);
    Paint(*polygon, Red);
    polygon->SetObjectId(5);
    const Bytes pen = PenPointer(*polygon->GetPen());
    // The brush is written alone to get its expected bytes. The prefix at the front of that stream
    // is cut off, because the whole polygon's stream carries it just once, before the record.
    const Bytes brush = [&] {
        const Bytes all = Written([&](owl::opstream& os) { os << polygon->GetBrush(); });
        return Bytes(all.begin() + std::ptrdiff_t(Prefix.size()), all.end());
    }();
    const Bytes written = Written([&](owl::opstream& os) { os << *polygon; });
    EXPECT_EQ(Hex(written), Hex(Concat({Prefix, PolygonRecord(Concat({pen, brush}), Triangle, 5)})));

    bool good = false;
    // PointerForm takes a bare record, so the prefix is dropped from the written bytes first.
    const auto read = ReadPointer<TPolygon>(
        PointerForm(Bytes(written.begin() + std::ptrdiff_t(Prefix.size()), written.end())), good);
    ASSERT_TRUE(good);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetBrush()->GetColor()->GetValue(), Red);
    EXPECT_EQ(VerticesOf(*read), Triangle);
}

TEST_F(PolygonStream, AMissingVertexListReadsAsAnEmptyOne)
{
    // The nulls stand for pen, brush and vertex list, in that order.
    const Bytes record = Record("TPolygon", Concat({Word32(1), GraphicPart({0, 0, 0, 0}, 6),
                                                    NullPointer, NullPointer, NullPointer}));
    bool good = false;
    const auto read = ReadPointer<TPolygon>(PointerForm(record), good);
    ASSERT_TRUE(good);
    ASSERT_NE(read, nullptr);
    // The list object must exist even when the record has none, so that code walking the vertices
    // needs no null check.
    ASSERT_NE(read->GetVertices(), nullptr);
    EXPECT_EQ(read->GetVertexCount(), 0);
}

} // namespace
