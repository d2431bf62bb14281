/*
 * Tests the pen and brush objects, which keep their own copies of the colours they are given,
 * together with the tables that turn style numbers into text, GDI values, dash patterns and
 * hatches. Most cases start from a default object, change one property and compare by IsEqual, by
 * report text or by the bytes written. The stream tests fix the field order, which differs from
 * the order in the reports, and cover records that vary with the style or the file version.
 * Several of them depend on ownership: a colour belongs to one pen or brush, so a second owner
 * must be refused.
 */
#include "ToolStreams.h"

#include "graphics/model/IndexColor.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPen.h"
#include "resources/TypeIds.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace testing_support;
using tools_test::ColorPointer;

namespace {

//
// Pens
//

TEST(MMIPen, NewPenIsBlackSolidCopyTransparent)
{
    const TMMIPen fresh(nullptr);
    // gDefaultPen is shared by the whole program, so it is checked beside a new pen to show that
    // both start out with the same values.
    for (const TMMIPen* pen : std::initializer_list<const TMMIPen*>{gDefaultPen, &fresh}) {
        ASSERT_NE(pen->GetColor(), nullptr);
        EXPECT_EQ(pen->GetColor()->IsA(), TypeId::TMMIColor);
        EXPECT_EQ(pen->GetColor()->GetValue(), 0u);
        EXPECT_EQ(pen->GetWidth(), 0);
        EXPECT_EQ(pen->GetStyle(), psSolid);
        EXPECT_EQ(pen->GetRop(), PenRopCopy);
        EXPECT_EQ(pen->GetTransparency(), ToolTransparent);
    }
}

TEST(MMIPen, KeepsCopiesOfItsColours)
{
    TMMIColor red(scRed);
    TMMIPen pen(&red);
    EXPECT_NE(pen.GetColor(), &red);
    EXPECT_EQ(pen.GetColor()->GetValue(), red.GetValue());

    const TIndexColor index(3);
    pen.SetColor(&index);
    EXPECT_EQ(pen.GetColor()->IsA(), TypeId::TIndexColor);
    // Null means no change here; it does not remove the colour set before.
    pen.SetColor(nullptr);
    EXPECT_EQ(pen.GetColor()->IsA(), TypeId::TIndexColor);

    // A bare colour cannot be copied: the pen is left without one.
    const TLogColor bare;
    // The old colour is gone even though the copy failed, so code that uses GetColor must be ready
    // for null.
    pen.SetColor(&bare);
    EXPECT_EQ(pen.GetColor(), nullptr);
}

TEST(MMIPen, CloneAndAssignCopyEveryField)
{
    TMMIColor blue(scBlue);
    TMMIPen pen(&blue);
    // The values differ from those of a new pen, so a field that Clone or Assign leaves out makes
    // IsEqual fail.
    pen.SetWidth(3);
    pen.SetStyle(psDashDot);
    pen.SetRop(4);
    pen.SetTransparency(ToolOpaque);

    const std::unique_ptr<TMMIPen> clone(pen.Clone());
    EXPECT_TRUE(clone->IsEqual(pen));
    EXPECT_NE(clone->GetColor(), pen.GetColor());

    TMMIPen assigned(nullptr);
    assigned.Assign(&pen);
    EXPECT_TRUE(assigned.IsEqual(pen));
    // Assigning null is ignored and does not reset the pen.
    assigned.Assign(nullptr);
    EXPECT_TRUE(assigned.IsEqual(pen));
}

TEST(MMIPen, EqualityComparesValuesNotColourKinds)
{
    TMMIColor rgb(5, 0, 0);
    // The flag gives this colour the same value as index 5, so the first case changes the kind of
    // colour and nothing else.
    rgb.SetFlags(1);
    const TIndexColor index(5);
    const TMMIPen a(&rgb);
    const struct {
        const char* what;
        std::function<void(TMMIPen&)> change;
        bool equal;
    } cases[] = {
        {"another kind, same value", [&](TMMIPen& p) { p.SetColor(&index); }, true},
        {"colour",
         [](TMMIPen& p) {
             const TMMIColor c(6, 0, 0);
             // The local colour dies when the lambda returns; this works because SetColor stores a
             // copy.
             p.SetColor(&c);
         },
         false},
        {"width", [](TMMIPen& p) { p.SetWidth(1); }, false},
        {"style", [](TMMIPen& p) { p.SetStyle(psDot); }, false},
        {"raster operation", [](TMMIPen& p) { p.SetRop(2); }, false},
        {"transparency", [](TMMIPen& p) { p.SetTransparency(ToolOpaque); }, false},
    };
    for (const auto& c : cases) {
        TMMIPen b(&rgb);
        c.change(b);
        EXPECT_EQ(a.IsEqual(b), c.equal) << c.what;
    }
    // An object that is not a pen compares as unequal, even if it is the very colour the pen was
    // made from.
    EXPECT_FALSE(a.IsEqual(rgb));
}

// Styles outside 1 to 6 share one fallback: the text Null with a solid GDI style and no dashes.
// Invisible has its own PS_NULL, so Null in the text does not mean that nothing is drawn.
TEST(MMIPen, StyleTables)
{
    const struct {
        int style;
        const wchar_t* text;
        int gdi;
        // Lengths alternate between drawn part and gap, so each list has an even size.
        // Dash-Dot-Dot is one dash of 4 and two dots of 2, each followed by a gap of 2.
        std::vector<float> dashes;
    } cases[] = {
        {0, L"Null", PS_SOLID, {}},
        {1, L"Solid", PS_SOLID, {}},
        {2, L"Dashed", PS_DASH, {4, 2}},
        {3, L"Dot", PS_DOT, {2, 2}},
        {4, L"Dash-Dot", PS_DASHDOT, {4, 2, 2, 2}},
        {5, L"Dash-Dot-Dot", PS_DASHDOTDOT, {4, 2, 2, 2, 2, 2}},
        {6, L"Invisible", PS_NULL, {}},
        {7, L"Null", PS_SOLID, {}},
        {8, L"Null", PS_SOLID, {}},
        {-1, L"Null", PS_SOLID, {}},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(PenStyleText(c.style), c.text) << c.style;
        EXPECT_EQ(GdiPenStyle(c.style), c.gdi) << c.style;
        const auto dashes = PenDashPattern(c.style);
        EXPECT_EQ(std::vector<float>(dashes.begin(), dashes.end()), c.dashes) << c.style;
    }
    // The index is the pen's raster operation number: 4 gives R2_XORPEN. Numbers 0 and 1 both
    // copy, and 9, just past the table, falls back to copying too.
    const int modes[] = {R2_COPYPEN, R2_COPYPEN,    R2_MASKPEN,     R2_MERGEPEN, R2_XORPEN,
                         R2_NOT,     R2_NOTMASKPEN, R2_NOTMERGEPEN, R2_NOTXORPEN};
    for (int rop = 0; rop < 9; ++rop)
        EXPECT_EQ(PenRop2Mode(rop), modes[rop]) << rop;
    EXPECT_EQ(PenRop2Mode(9), R2_COPYPEN);
}

class PenReport : public tools_test::ReportTest {};

TEST_F(PenReport, NewPen)
{
    TMMIPen(nullptr).WriteReport();
    // Labels are padded to 30 characters before the colon, and lines end in CR LF. The raster
    // operation is not part of the report.
    EXPECT_EQ(Text(),
              L"Pen Color                     : Red - 0, Green - 0, Blue - 0\r\n"
              L"Pen style                     : Solid\r\n"
              L"Pen Width                     : 0\r\n"
              L"Pen Transparency              : Transparent\r\n");
}

TEST_F(PenReport, OtherColourKindsPrintTheValueBytes)
{
    // An index colour has no red, green and blue of its own, so the report splits its value into
    // bytes: the low byte 5 is printed as red.
    const TIndexColor index(5);
    TMMIPen pen(&index);
    pen.SetStyle(psNullSolid);
    pen.SetWidth(4);
    pen.SetTransparency(ToolOpaque);
    pen.WriteReport();
    EXPECT_EQ(Text(),
              L"Pen Color                     : Red - 5, Green - 0, Blue - 0\r\n"
              L"Pen style                     : Null\r\n"
              L"Pen Width                     : 4\r\n"
              L"Pen Transparency              : Opaque\r\n");
}

class PenStream : public tools_test::StreamTest {};

TEST_F(PenStream, ColourThenStyleBeforeWidth)
{
    TMMIColor red(scRed);
    TMMIPen pen(&red);
    pen.SetStyle(psDashed);
    pen.SetWidth(3);
    pen.SetRop(4);
    pen.SetTransparency(ToolOpaque);
    // The words after the colour are style 2, width 3, raster operation 4 and transparency 2.
    // Style and width differ, so swapping them would be noticed.
    const Bytes pointer = NewRecord(
        "TMMIPen", Concat({ColorPointer(255, 0, 0), Word32(2), Word32(3), Word32(4), Word32(2)}));
    const Bytes bytes = Written([&](owl::opstream& os) { os << &pen; });
    EXPECT_EQ(Hex(bytes), Hex(Concat({Prefix, pointer})));

    ReadingStream stream(bytes);
    TMMIPen* read = nullptr;
    stream.Stream() >> read;
    const std::unique_ptr<TMMIPen> owner(read);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(pen));
    // IsEqual looks at the colour's value alone, so the kind that was read back needs its own
    // check.
    EXPECT_EQ(read->GetColor()->IsA(), TypeId::TMMIColor);
}

TEST_F(PenStream, PenWithoutColourWritesANullPointer)
{
    // This constructor prepares a pen for reading and leaves it without a colour and with zero
    // fields, unlike TMMIPen(nullptr), which gets a black colour and a solid style.
    TMMIPen pen(owl::streamableInit);
    const Bytes data = Concat({NullPointer, Word32(0), Word32(0), Word32(0), Word32(0)});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << pen; })),
              Hex(Concat({Prefix, Record("TMMIPen", data)})));
}

// A colour that another holder owns already cannot become the pen's too.
TEST_F(PenStream, SharedColourFailsTheStream)
{
    const Bytes first = NewRecord(
        "TMMIPen", Concat({ColorPointer(1, 2, 3), Word32(1), Word32(0), Word32(1), Word32(1)}));
    // The back reference names the colour already read inside the first pen. If the second pen
    // took it as well, both owners below would delete the same object.
    const Bytes second = NewRecord(
        "TMMIPen", Concat({BackReference(2), Word32(1), Word32(0), Word32(1), Word32(1)}));
    ReadingStream stream(Concat({Prefix, first, second}));
    TMMIPen* a = nullptr;
    TMMIPen* b = nullptr;
    stream.Stream() >> a >> b;
    const std::unique_ptr<TMMIPen> ownerA(a);
    const std::unique_ptr<TMMIPen> ownerB(b);
    EXPECT_TRUE(stream.Stream().Fail());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetColor()->GetValue(), RGB(1, 2, 3));
    // The second pen may or may not have been created, but it must not hold the first pen's
    // colour.
    if (b != nullptr) {
        EXPECT_NE(b->GetColor(), a->GetColor());
    }
}

//
// Brushes
//

TEST(MMIBrush, NewBrushIsWhiteOnWhiteSolid)
{
    const TMMIBrush fresh(nullptr);
    // A null colour gives a white fill, not a black one as for a pen.
    for (const TMMIBrush* brush : std::initializer_list<const TMMIBrush*>{gDefaultBrush, &fresh}) {
        EXPECT_EQ(ColorValue(brush->GetColor()), RGB(255, 255, 255));
        EXPECT_EQ(ColorValue(brush->GetBackColor()), RGB(255, 255, 255));
        EXPECT_EQ(brush->GetStyle(), bsSolid);
    }
    const TMMIColor red(scRed);
    const TMMIBrush brush(&red);
    EXPECT_EQ(ColorValue(brush.GetColor()), RGB(255, 0, 0));
    EXPECT_NE(brush.GetColor(), &red);
}

// One brush goes through the styles in turn, so the name has to follow each SetStyle. Styles 21
// and 30 start out as TEN, while 1 and 31 lie outside the pattern styles and give an empty name.
TEST(MMIBrush, PatternNames)
{
    TMMIBrush brush(nullptr);
    const struct {
        int style;
        const char* name;
    } cases[] = {{1, ""},     {3, "TEN"},  {8, "EIGHTYFIVE"}, {20, "DIAGONAL2"},
                 {21, "TEN"}, {30, "TEN"}, {31, ""}};
    for (const auto& c : cases) {
        brush.SetStyle(c.style);
        EXPECT_EQ(brush.GetPatternName(), c.name) << c.style;
    }
}

TEST(MMIBrush, AssignLeavesABrushWithoutBackgroundWithoutOne)
{
    const TMMIColor red(scRed);
    TMMIBrush source(&red);
    source.SetStyle(6);
    // Made without any colours. Assign creates the missing fill colour but does not add a
    // background, so a brush assigned this way can differ from its source.
    TMMIBrush target(owl::streamableInit);
    target.Assign(&source);
    EXPECT_EQ(target.GetBackColor(), nullptr);
    EXPECT_EQ(ColorValue(target.GetColor()), RGB(255, 0, 0));
    EXPECT_EQ(target.GetStyle(), 6);

    const std::unique_ptr<TMMIBrush> clone(source.Clone());
    EXPECT_TRUE(clone->IsEqual(source));
    // The clone needs a background object of its own, since each brush frees the one it holds.
    EXPECT_NE(clone->GetBackColor(), source.GetBackColor());
}

// Fill, background and style all count. Colours are compared by value, so a separate object with
// the same red is still equal.
TEST(MMIBrush, Equality)
{
    const TMMIColor red(scRed);
    const TMMIBrush a(&red);
    const struct {
        const char* what;
        std::function<void(TMMIBrush&)> change;
        bool equal;
    } cases[] = {
        {"same", [](TMMIBrush&) {}, true},
        {"fill kind, same value",
         [](TMMIBrush& b) {
             const TMMIColor c(255, 0, 0);
             b.SetColor(&c);
         },
         true},
        {"fill",
         [](TMMIBrush& b) {
             const TMMIColor c(scBlue);
             b.SetColor(&c);
         },
         false},
        {"background",
         [](TMMIBrush& b) {
             const TMMIColor c(scBlue);
             b.SetBackColor(&c);
         },
         false},
        {"style", [](TMMIBrush& b) { b.SetStyle(2); }, false},
    };
    for (const auto& c : cases) {
        TMMIBrush b(&red);
        c.change(b);
        EXPECT_EQ(a.IsEqual(b), c.equal) << c.what;
    }
}

TEST(MMIBrush, StyleTables)
{
    const struct {
        int style;
        const wchar_t* text;
        // -1 means no hatch, because 0 is a real one, used by Horizontal. Styles 3 to 20 have a
        // hatch, even those whose text is Unknown, so the text cannot be used to tell whether a
        // style draws a pattern.
        int hatch;
    } cases[] = {
        {0, L"Unknown", -1},   {1, L"Solid", -1},    {2, L"Invisible", -1},
        {3, L"10%", 7},        {4, L"15%", 8},       {5, L"30%", 10},
        {6, L"50%", 12},       {7, L"70%", 14},      {8, L"85%", 16},
        {9, L"Horizontal", 0}, {10, L"Unknown", 25}, {11, L"Vertical", 1},
        {12, L"Unknown", 24},  {13, L"Diagonal", 3}, {14, L"Unknown", 18},
        {15, L"Hatch", 4},     {16, L"Unknown", 48}, {17, L"Pebble", 35},
        {18, L"Unknown", 34},  {19, L"Brick", 39},   {20, L"Reverse Diagonal", 2},
        {21, L"Unknown", -1},  {31, L"Unknown", -1}, {-1, L"Unknown", -1},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(BrushStyleText(c.style), c.text) << c.style;
        EXPECT_EQ(BrushHatchStyle(c.style), c.hatch) << c.style;
    }
}

class BrushReport : public tools_test::ReportTest {};

TEST_F(BrushReport, NewBrush)
{
    TMMIBrush(nullptr).WriteReport();
    EXPECT_EQ(Text(),
              L"Brush Color                   : Red - 255, Green - 255, Blue - 255\r\n"
              L"Brush Background Color        : Red - 255, Green - 255, Blue - 255\r\n"
              L"Brush Pattern                 : Solid\r\n");
}

// Style 24 has no text of its own and prints its bitmap name, while style 8 prints the table text
// 85% and not its pattern name. Styles 10 and 31 stay Unknown.
TEST_F(BrushReport, PatternLine)
{
    const struct {
        int style;
        const wchar_t* line;
    } cases[] = {
        {8, L"Brush Pattern                 : 85%\r\n"},
        {10, L"Brush Pattern                 : Unknown\r\n"},
        {24, L"Brush Pattern                 : TEN\r\n"},
        {31, L"Brush Pattern                 : Unknown\r\n"},
    };
    for (const auto& c : cases) {
        Renew();
        TMMIBrush brush(nullptr);
        brush.SetStyle(c.style);
        brush.WriteReport();
        // The pattern line comes last in the report, so the end of the text is enough and the
        // colour lines may vary.
        EXPECT_TRUE(Text().ends_with(c.line)) << c.style;
    }
}

class BrushStream : public tools_test::StreamTest {
  protected:
    // Reads a brush under the file version in force at the time, so a test for another version has
    // to call SetFileVersion first. The data must match that version's layout, as the stream is
    // expected to end in a good state. The caller owns the brush and checks it for null.
    static std::unique_ptr<TMMIBrush> Read(const Bytes& data)
    {
        ReadingStream stream(Concat({Prefix, NewRecord("TMMIBrush", data)}));
        TMMIBrush* read = nullptr;
        stream.Stream() >> read;
        EXPECT_EQ(stream.Stream().State(), owl::pstream::goodbit);
        return std::unique_ptr<TMMIBrush>(read);
    }
};

TEST_F(BrushStream, FillStyleBackground)
{
    const TMMIColor red(scRed);
    TMMIBrush brush(&red);
    brush.SetStyle(6);
    // Style 6 has a built-in pattern, so the background follows the style directly with no bitmap
    // name between them.
    const Bytes data = Concat({ColorPointer(255, 0, 0), Word32(6), ColorPointer(255, 255, 255)});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << brush; })),
              Hex(Concat({Prefix, Record("TMMIBrush", data)})));
    const auto read = Read(data);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(brush));
}

TEST_F(BrushStream, NamedPatternStylesCarryTheBitmapName)
{
    // For style 24 the style is followed by a 0 word and the bitmap's name, and the background
    // comes after them. Leaving out either part would make the reader take the background from the
    // wrong place.
    const Bytes data = Concat({ColorPointer(0, 0, 0), Word32(24), Word32(0), StringBytes("HATCH"),
                               ColorPointer(255, 255, 255)});
    const auto read = Read(data);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetPatternName(), "HATCH");
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *read; })),
              Hex(Concat({Prefix, Record("TMMIBrush", data)})));

    // A brush that was never read has no name from a file, so the default TEN is written.
    TMMIBrush fresh(nullptr);
    fresh.SetStyle(24);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << fresh; })),
              Hex(Concat({Prefix,
                          Record("TMMIBrush",
                                 Concat({ColorPointer(255, 255, 255), Word32(24), Word32(0),
                                         StringBytes("TEN"), ColorPointer(255, 255, 255)}))})));
}

// Each brush keeps the bitmap its own file named: reading another file
// changes neither what an earlier brush draws nor what it writes.
TEST_F(BrushStream, BrushesOfDifferentFilesKeepTheirOwnBitmaps)
{
    // The records differ in the name alone, so the unequal result below can come only from the
    // bitmap name.
    auto named = [](const char* name) {
        return Concat({ColorPointer(0, 0, 0), Word32(24), Word32(0), StringBytes(name),
                       ColorPointer(255, 255, 255)});
    };
    const auto first = Read(named("HATCH"));
    // The second read comes before any check on the first brush. A name kept in shared state would
    // already be overwritten by now.
    const auto second = Read(named("BRICK"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetPatternName(), "HATCH");
    EXPECT_EQ(second->GetPatternName(), "BRICK");
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *first; })),
              Hex(Concat({Prefix, Record("TMMIBrush", named("HATCH"))})));
    EXPECT_FALSE(first->IsEqual(*second));

    TMMIBrush fresh(nullptr);
    fresh.SetStyle(24);
    EXPECT_EQ(fresh.GetPatternName(), "TEN");
    // Assign has to carry the name as well as the style, or the brush would go on using TEN.
    fresh.Assign(first.get());
    EXPECT_EQ(fresh.GetPatternName(), "HATCH");
}

TEST_F(BrushStream, ResourceNumberIsKeptAsItsName)
{
    // Here the word after the style is 7, not 0, and a number follows in place of a string. Its
    // low 16 bits, 0x0FA5, are 4005, which gives #4005, the Windows way to write a numeric
    // resource as a name.
    const auto read = Read(Concat({ColorPointer(0, 0, 0), Word32(22), Word32(7), Word32(0x10FA5),
                                   ColorPointer(255, 255, 255)}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetPatternName(), "#4005");
    // The number form is not written back: the brush is saved with a 0 word and the string #4005,
    // so reading and writing such a record changes its bytes.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *read; })),
              Hex(Concat({Prefix,
                          Record("TMMIBrush",
                                 Concat({ColorPointer(0, 0, 0), Word32(22), Word32(0),
                                         StringBytes("#4005"), ColorPointer(255, 255, 255)}))})));
}

// The background enters the record at A4.0u. For A4.0t the record ends after the style, and the
// brush gets white instead of being left without a background.
TEST_F(BrushStream, OlderFilesHaveNoBackgroundColour)
{
    const Bytes withBack = Concat({ColorPointer(0, 0, 0), Word32(1), ColorPointer(0, 0, 255)});
    const Bytes withoutBack = Concat({ColorPointer(0, 0, 0), Word32(1)});
    struct Case {
        const char* version;
        Bytes data;
        COLORREF back;
    };
    const Case cases[] = {
        {"A4.0t", withoutBack, RGB(255, 255, 255)},
        {"A4.0u", withBack, RGB(0, 0, 255)},
        {"A8.10a", withBack, RGB(0, 0, 255)},
    };
    for (const Case& c : cases) {
        // Has to come before Read, which takes the layout from the current version; the old record
        // read as a newer one would lack its last colour.
        SetFileVersion(c.version);
        const auto read = Read(c.data);
        ASSERT_NE(read, nullptr) << c.version;
        EXPECT_EQ(ColorValue(read->GetBackColor()), c.back) << c.version;
    }
}

} // namespace
