// The shapes' stream forms: golden bytes of each class's record, the shared
// default tools stored as null pointers, the colours a read makes the ones
// restored after run-time changes, the shape base part, the arc that no
// stream may name, and truncated records.

#include "PolyshapeFixtures.h"

#include "shapes/Ellipse.h"
#include "shapes/Line.h"
#include "shapes/Pie.h"
#include "shapes/Rectangle.h"
#include "shapes/RoundRect.h"

#include "graphics/model/GraphicProbes.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPen.h"
#include "owl/Except.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using namespace testing_support;
using polyshape_test::GraphicPart;

namespace {

// A solid, copying, transparent pen of the colour and width.
Bytes SolidPenPointer(int red, int green, int blue, int width)
{
    return NewRecord(
        "TMMIPen",
        Concat({ColorPointer(red, green, blue), Word32(1), Word32(width), Word32(1), Word32(1)}));
}

// A solid brush of the colour on white.
Bytes BrushPointer(int red, int green, int blue)
{
    return NewRecord(
        "TMMIBrush",
        Concat({ColorPointer(red, green, blue), Word32(1), ColorPointer(255, 255, 255)}));
}

// A red pen 10 wide and a blue brush of the shape's own.
void GiveTools(TShape& shape)
{
    const TMMIColor red(255, 0, 0);
    TMMIPen pen(&red);
    pen.SetWidth(10);
    shape.SetPen(&pen);
    const TMMIColor blue(0, 0, 255);
    TMMIBrush brush(&blue);
    shape.SetBrush(&brush);
}

Bytes WrittenShape(const TGraphic& shape)
{
    return Written([&](owl::opstream& os) { os << shape; });
}

// Reads one record by pointer; a sentinel byte behind it shows that the
// record was read to its end and no further.
std::unique_ptr<TGraphic> ReadWhole(const Bytes& record)
{
    ReadingStream in(Concat({record, {0x99}}));
    TGraphic* read = nullptr;
    in.Stream() >> read;
    EXPECT_TRUE(in.Stream().Good());
    EXPECT_EQ(in.Stream().ReadByte(), 0x99);
    return std::unique_ptr<TGraphic>(read);
}

using ShapeStream = CurrentFileVersionFixture;

TEST_F(ShapeStream, GoldenRecordsOfEveryClass)
{
    const Bytes tools = Concat({SolidPenPointer(255, 0, 0, 10), BrushPointer(0, 0, 255)});
    const Bytes shapePart = Concat({Word32(1), GraphicPart(1, 2, 30, 40, 9), tools});
    struct Case {
        std::function<TShape*()> make;
        const char* name;
        Bytes data;
    };
    const Case cases[] = {
        {[] { return new TShape(1, 2, 30, 40, 1); }, "TShape",
         Concat({GraphicPart(1, 2, 30, 40, 9), tools})},
        {[] { return new TRectangle(1, 2, 30, 40, 1); }, "TRectangle",
         Concat({GraphicPart(1, 2, 30, 40, 9), tools})},
        {[] { return new TRoundRect(1, 2, 30, 40, 1); }, "TRoundRect",
         Concat({GraphicPart(1, 2, 30, 40, 9), tools})},
        {[] { return new TEllipse(1, 2, 30, 40, 1); }, "TEllipse",
         Concat({GraphicPart(1, 2, 30, 40, 9), tools})},
        // No brush: a line has none to store.
        {[] { return new TLine(30, 40, 1, 2, 1); }, "TLine",
         Concat({GraphicPart(30, 40, 1, 2, 9), SolidPenPointer(255, 0, 0, 10)})},
        {[] { return new TPie(1, 2, 30, 40, 30, 21, 1, 21, 1); }, "TPie",
         Concat({shapePart, PointPointer(30, 21), PointPointer(1, 21)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TShape> shape(c.make());
        shape->SetObjectId(9);
        GiveTools(*shape);
        const Bytes record = Concat({Prefix, Record(c.name, c.data)});
        EXPECT_EQ(Hex(WrittenShape(*shape)), Hex(record));

        const std::unique_ptr<TGraphic> read =
            ReadWhole(Concat({Prefix, NewRecord(c.name, c.data)}));
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->NameOf(), c.name);
        EXPECT_EQ(Hex(WrittenShape(*read)), Hex(record));
    }
}

TEST_F(ShapeStream, SharedDefaultToolsAreNullPointers)
{
    TEllipse shape(1, 2, 30, 40, 0);
    shape.SetObjectId(9);
    shape.SetPen(nullptr);
    shape.SetBrush(gDefaultBrush);
    const Bytes data = Concat({GraphicPart(1, 2, 30, 40, 9), NullPointer, NullPointer});
    EXPECT_EQ(Hex(WrittenShape(shape)), Hex(Concat({Prefix, Record("TEllipse", data)})));

    const std::unique_ptr<TGraphic> read = ReadWhole(Concat({Prefix, NewRecord("TEllipse", data)}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetPen(), gDefaultPen);
    EXPECT_EQ(read->GetBrush(), gDefaultBrush);
}

// A private tool's colour becomes the colour the graphic restores after a
// run-time change; a shared one leaves the graphic part's black and white.
// A line keeps the graphic part's line colour whatever its pen.
TEST_F(ShapeStream, ReadToolsGiveTheRestoredColours)
{
    const bool savedRunMode = gRunMode;
    gRunMode = true;
    struct Case {
        const char* name;
        Bytes tools;
        COLORREF line;
        COLORREF fill;
    };
    const Case cases[] = {
        {"TRectangle", Concat({SolidPenPointer(0, 255, 0, 1), BrushPointer(255, 0, 0)}),
         RGB(0, 255, 0), RGB(255, 0, 0)},
        {"TRectangle", Concat({NullPointer, NullPointer}), RGB(0, 0, 0), RGB(255, 255, 255)},
        {"TLine", SolidPenPointer(0, 255, 0, 1), RGB(0, 0, 0), RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TGraphic> read = ReadWhole(
            Concat({Prefix, NewRecord(c.name, Concat({GraphicPart(1, 2, 3, 4, 9), c.tools}))}));
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read->GetSubstituteLineColor(), nullptr);
        ASSERT_NE(read->GetSubstituteFillColor(), nullptr);
        EXPECT_EQ(read->GetSubstituteLineColor()->GetValue(), c.line);
        EXPECT_EQ(read->GetSubstituteFillColor()->GetValue(), c.fill);
    }
    gRunMode = savedRunMode;
}

// The restored colour is a copy: changing the tool later leaves it.
TEST_F(ShapeStream, RestoredColoursAreCopiesOfTheToolColours)
{
    const std::unique_ptr<TGraphic> read = ReadWhole(
        Concat({Prefix,
                NewRecord("TRectangle",
                          Concat({GraphicPart(1, 2, 3, 4, 9), SolidPenPointer(0, 255, 0, 1),
                                  BrushPointer(255, 0, 0)}))}));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetSubstituteFillColor(), nullptr);
    EXPECT_NE(read->GetSubstituteFillColor(), read->GetBrush()->GetColor());
    EXPECT_NE(read->GetSubstituteLineColor(), read->GetPen()->GetColor());
}

TEST_F(ShapeStream, APenSetToNullIsStoredAndReadAsTheSharedDefault)
{
    TRectangle shape(1, 2, 3, 4, 0);
    ASSERT_NE(shape.GetPen(), gDefaultPen);
    shape.SetPen(nullptr);
    const Bytes written = Written([&](owl::opstream& os) { os << &shape; });
    ReadingStream in(written);
    TGraphic* read = nullptr;
    in.Stream() >> read;
    const std::unique_ptr<TGraphic> owner(read);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetPen(), gDefaultPen);
    EXPECT_NE(read->GetBrush(), gDefaultBrush);
}

// Reading into a shape that holds tools of its own replaces them; nothing
// of the old ones stays alive.
TEST_F(ShapeStream, ReadingIntoAShapeDeletesItsOldTools)
{
    using graphic_test::CountingBrush;
    using graphic_test::CountingPen;
    struct Case {
        std::function<TShape*()> make;
        const char* name;
        Bytes tools;
    };
    const Case cases[] = {
        {[] { return new TRectangle(0, 0, 1, 1, 1); }, "TRectangle",
         Concat({SolidPenPointer(1, 2, 3, 4), BrushPointer(5, 6, 7)})},
        {[] { return new TLine(0, 0, 1, 1, 1); }, "TLine", SolidPenPointer(1, 2, 3, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TShape> shape(c.make());
        const int pens = CountingPen::Live;
        const int brushes = CountingBrush::Live;
        {
            CountingPen pen;
            CountingBrush brush;
            shape->SetPen(&pen);
            shape->SetBrush(&brush);
        }
        const Bytes record =
            Concat({Prefix, Record(c.name, Concat({GraphicPart(1, 2, 3, 4, 9), c.tools}))});
        EXPECT_EQ(ReadInto(*shape, record), owl::pstream::goodbit);
        EXPECT_EQ(CountingPen::Live, pens);
        EXPECT_EQ(CountingBrush::Live, brushes);
        EXPECT_EQ(shape->GetPen()->GetWidth(), 4);
    }
}

TEST_F(ShapeStream, ShapeBasePartBeginsWithItsVersion)
{
    TRectangle shape(1, 2, 3, 4, 1);
    shape.SetObjectId(9);
    const Bytes record = Concat({GraphicPart(1, 2, 3, 4, 9), NullPointer, NullPointer});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { WriteShapeBasePart(&shape, os); })),
              Hex(Concat({Prefix, Word32(1), record})));

    TRectangle read(owl::streamableInit);
    ReadingStream in(Concat({Prefix, Word32(1), record}));
    ReadShapeBasePart(&read, in.Stream());
    EXPECT_TRUE(in.Stream().Good());
    EXPECT_EQ(read.SecondCorner().Y, 4);
    EXPECT_EQ(read.GetObjectId(), 9u);
    EXPECT_EQ(read.GetPen(), gDefaultPen);
}

// The arc streams a pen and its points but no brush; no record may name it.
TEST_F(ShapeStream, TheArcHasARecordButNoStreamName)
{
    TEllipticalArc arc(1, 2, 30, 40, 30, 21, 1, 21, 0);
    arc.SetObjectId(9);
    const Bytes data = Concat({GraphicPart(1, 2, 30, 40, 9), SolidPenPointer(0, 0, 0, 0),
                               PointPointer(30, 21), PointPointer(1, 21)});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os.WriteBaseObject<TEllipticalArc>(&arc); })),
              Hex(Concat({Prefix, Word32(1), data})));

    TEllipticalArc read(owl::streamableInit);
    ReadingStream in(Concat({Prefix, Word32(1), data}));
    in.Stream().ReadBaseObject<TEllipticalArc>(&read);
    EXPECT_TRUE(in.Stream().Good());
    ASSERT_NE(read.GetStartPoint(), nullptr);
    EXPECT_EQ(read.GetStartPoint()->X, 30);
    EXPECT_EQ(read.GetEndPoint()->X, 1);
    EXPECT_NE(read.GetPen(), gDefaultPen);
    EXPECT_EQ(read.GetBrush(), gDefaultBrush);

    EXPECT_THROW(WrittenShape(arc), owl::TXBase);
    ReadingStream named(Concat({Prefix, NewRecord("TEllipticalArc", data)}));
    TGraphic* built = nullptr;
    EXPECT_THROW(named.Stream() >> built, owl::TXBase);
    EXPECT_EQ(built, nullptr);
}

// Every cut of a record fails the stream and yields no object.
TEST_F(ShapeStream, TruncatedRecordsFailCleanly)
{
    const std::function<TShape*()> makers[] = {
        [] { return new TRectangle(1, 2, 30, 40, 0); },
        [] { return new TLine(1, 2, 30, 40, 0); },
        [] { return new TPie(1, 2, 30, 40, 30, 21, 1, 21, 0); },
    };
    for (const auto& make : makers) {
        const std::unique_ptr<TShape> shape(make());
        SCOPED_TRACE(shape->NameOf());
        ExpectEveryCutFails<TGraphic>(Written([&](owl::opstream& os) { os << shape.get(); }));
    }
}

// Points of another class read as no points; such a pie draws no wedge,
// moves and scales without them, and stores them as null again.
TEST_F(ShapeStream, APieWithoutPoints)
{
    const Bytes shapePart =
        Concat({Word32(1), GraphicPart(1, 2, 30, 40, 9), NullPointer, NullPointer});
    const Bytes data = Concat({shapePart, ColorPointer(1, 2, 3), NullPointer});
    const std::unique_ptr<TGraphic> read = ReadWhole(Concat({Prefix, NewRecord("TPie", data)}));
    auto* pie = dynamic_cast<TPie*>(read.get());
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->GetStartPoint(), nullptr);
    EXPECT_EQ(pie->GetEndPoint(), nullptr);
    pie->MoveBy(TMMIPoint(5, 5));
    pie->ScaleBy(50, 50);
    EXPECT_EQ(pie->SecondCorner().X, 20);
    EXPECT_EQ(Hex(WrittenShape(*pie)),
              Hex(Concat({Prefix,
                          Record("TPie",
                                 Concat({Word32(1), GraphicPart(6, 7, 20, 26, 9), NullPointer,
                                         NullPointer, NullPointer, NullPointer}))})));
}

} // namespace
