#pragma once
// Builders and readers shared by the polyshape and curve tests: shapes made
// from coordinate lists, their vertices and POINT arrays as lists, and the
// stream bytes of their parts.

#include "ShapeCorners.h"

#include "foundation/text/ReportBuffer.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "shapes/Polyshape.h"

#include "support/BufferText.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace polyshape_test {

using Points = std::vector<std::pair<int, int>>;
using shapes_test::Corners;
using shapes_test::CornersOf;
using testing_support::Bytes;

// The triangle the polyshape tests start from.
inline const Points Triangle = {{10, 10}, {50, 10}, {30, 40}};

// A shape with the vertices added one by one, as the editor's tools add
// them; a polygon unless said otherwise.
template <typename Shape = TPolygon>
std::unique_ptr<Shape> ShapeOf(const Points& points, int sharedTools = 1)
{
    auto shape = std::make_unique<Shape>(sharedTools);
    for (const auto& [x, y] : points)
        shape->AddVertex(new TMMIPoint(x, y));
    return shape;
}

inline Points VerticesOf(const TPolyshape& shape)
{
    Points points;
    for (int i = 0; i < shape.GetPointCount(); ++i)
        points.emplace_back(shape.GetVertices()->At(i)->X, shape.GetVertices()->At(i)->Y);
    return points;
}

// The points GDI gets: GetPointArray over GetVertexCount.
inline Points ArrayOf(const TPolyshape& shape)
{
    Points points;
    const POINT* array = shape.GetPointArray();
    for (int i = 0; array != nullptr && i < shape.GetVertexCount(); ++i)
        points.emplace_back(array[i].x, array[i].y);
    return points;
}

// A new graphic's flags: enabled, both option bits and the blink phase.
inline constexpr std::uint32_t NewGraphicFlags = 0x7001;

// The TGraphic base part of an unrotated graphic: the base-part versions of
// the graphic and of its rectangle, corners, angle 0, frame, no attributes,
// flags, id, option words, lock, no hint, opacity.
inline Bytes GraphicPart(const Corners& c, std::uint32_t id)
{
    using namespace testing_support;
    const Bytes corners = Concat({Word32(c[0]), Word32(c[1]), Word32(c[2]), Word32(c[3])});
    return Concat({Word32(1), Word32(1), corners, Word32(0), corners, NullPointer,
                   Word32(NewGraphicFlags), Word32(id), Word32(0), Word32(0), Word32(0),
                   NullPointer, Word32(255)});
}

inline Bytes GraphicPart(int x1, int y1, int x2, int y2, std::uint32_t id)
{
    return GraphicPart(Corners{x1, y1, x2, y2}, id);
}

// The vertices as an object pointer to a new point collection.
inline Bytes PointListPointer(const Points& points)
{
    using namespace testing_support;
    Bytes data = Word32(std::uint32_t(points.size()));
    for (const auto& [x, y] : points)
        data = Concat({data, NewRecord("TMMIPoint", Concat({Word32(x), Word32(y)}))});
    return NewRecord("TPointCollection", data);
}

// A pen as an object pointer inside a stream, its record as the pen itself
// writes it.
inline Bytes PenPointer(const TMMIPen& pen)
{
    using namespace testing_support;
    const Bytes all = Written([&](owl::opstream& os) { os << &pen; });
    return Bytes(all.begin() + std::ptrdiff_t(Prefix.size()), all.end());
}

// A record's bytes as an object pointer in a versioned stream.
inline Bytes PointerForm(const Bytes& record)
{
    using namespace testing_support;
    return Concat({Prefix, {owl::ptObject}, record});
}

// Reads one pointer of the class from the bytes: the object, or null; good
// tells whether the stream stayed good.
template <typename T>
std::unique_ptr<T> ReadPointer(const Bytes& bytes, bool& good)
{
    testing_support::ReadingStream in(bytes);
    T* object = nullptr;
    in.Stream() >> object;
    good = in.Stream().Good();
    return std::unique_ptr<T>(object);
}

// A fresh report buffer for each test.
class ReportTest : public testing::Test {
  protected:
    ReportTest() { Renew(); }
    ~ReportTest() override { DeleteReportBuffer(); }
    static void Renew() { gReportBuffer = std::make_unique<THugeBufferW>(4096, 0.05f); }
    static std::wstring Text() { return testing_support::TextOf(*gReportBuffer); }

    // What a tool's own report holds, for the blocks the graphic's report
    // quotes; the buffer is empty again afterwards.
    template <class Tool>
    static std::wstring ToolReport(const Tool& tool)
    {
        Renew();
        tool.WriteReport();
        const std::wstring text = Text();
        Renew();
        return text;
    }
};

} // namespace polyshape_test
