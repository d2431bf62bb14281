/*
 * Checks the colour kinds through their packed 32-bit value, which holds red in the lowest byte,
 * then green, then blue, with a flag or kind byte on top. RGB colours build it from numbers, index
 * colours from a palette index and system colours from a table, which both fixtures load before
 * tests compare it with GetSysColor. Copying and comparing run through the common base TLogColor,
 * where two kinds can share a value yet differ in type. The stream tests write a colour, compare
 * the bytes with an expected record and read it back through a base pointer that the test then
 * owns.
 */
#include "ToolStreams.h"

#include "graphics/model/IndexColor.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/SystemColor.h"
#include "graphics/model/SystemColors.h"
#include "owl/Except.h"
#include "resources/TypeIds.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace testing_support;
using tools_test::ColorData;

namespace {

TEST(MMIColor, ValueIsBuiltFromTheNumbersAndFlags)
{
    // Blue 255 lands in the third byte and green 128 in the second, hence FF8000 with red 0 at the
    // end.
    EXPECT_EQ(TMMIColor(0, 128, 255).GetValue(), 0x00FF8000u);
    EXPECT_EQ(TMMIColor(scRed).GetValue(), 0x000000FFu);

    TMMIColor white(scWhite);
    // The flags occupy the top byte, the same one GetKindByte reads, so setting them changes
    // GetValue but none of the three colour numbers.
    white.SetFlags(1);
    EXPECT_EQ(white.GetValue(), 0x01FFFFFFu);
    EXPECT_EQ(white.GetKindByte(), 1);
}

TEST(MMIColor, StandardColours)
{
    // The position in this array is the standard colour's index, so the order must not be changed.
    const COLORREF values[StandardColorCount] = {
        RGB(0, 0, 0),   RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),
        RGB(0, 0, 255), RGB(0, 255, 255),   RGB(255, 0, 255), RGB(255, 255, 0),
    };
    for (int i = 0; i < StandardColorCount; ++i) {
        EXPECT_EQ(TMMIColor(i).GetValue(), values[i]) << i;
        TMMIColor flagged(1, 2, 3);
        flagged.SetFlags(1);
        flagged.SetStandardColor(i);
        EXPECT_EQ(flagged.GetValue(), values[i] | 0x01000000u) << "flags stay, " << i;
    }
    TMMIColor kept(1, 2, 3);
    // Indices outside 0 to 7 are ignored, and the colour keeps what it had.
    kept.SetStandardColor(8);
    kept.SetStandardColor(-1);
    EXPECT_EQ(kept.GetValue(), RGB(1, 2, 3));
}

TEST(MMIColor, Inverses)
{
    TMMIColor color(scBlue);
    color.SetInverseRGB(0, 0, 0);
    EXPECT_EQ(color.GetValue(), 0x00FFFFFFu);

    const TMMIColor red(scRed);
    EXPECT_EQ(red.InverseRed(), 0);
    EXPECT_EQ(red.InverseGreen(), 255);
    EXPECT_EQ(red.InverseBlue(), 255);

    TMMIColor set(0, 0, 0);
    // The setters store 255 minus the number: 55 becomes 200, 155 becomes 100 and 255 becomes 0.
    set.SetInverseRed(55);
    set.SetInverseGreen(155);
    set.SetInverseBlue(255);
    EXPECT_EQ(set.GetValue(), RGB(200, 100, 0));
}

TEST(MMIColor, NumbersOutsideAByteStayInTheirOwnBits)
{
    TMMIColor color(0, 0, 0);
    color.SetRed(-1);
    EXPECT_EQ(color.GetValue(), 0x000000FFu);
    // Each number is cut to its low byte before it is placed: 1FF gives FF, 102 gives 02 and 203
    // gives 03. Uncut, the extra bits would spill into the neighbouring colour.
    color.SetRGB(0x1FF, 0x102, 0x203);
    EXPECT_EQ(color.GetValue(), 0x000302FFu);
}

TEST(MMIColor, CloneAssignAndCopyKeepEverything)
{
    TMMIColor source(10, 20, 30);
    source.SetFlags(1);
    const std::unique_ptr<TLogColor> clone(source.Clone());
    // The clone comes back as a base pointer; the cast proves that the kind was kept along with
    // the value.
    ASSERT_NE(dynamic_cast<TMMIColor*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetValue(), source.GetValue());

    TMMIColor assigned(scBlack);
    assigned.Assign(&source);
    EXPECT_EQ(assigned.GetValue(), source.GetValue());
    // Assigning null is allowed and leaves the target unchanged.
    assigned.Assign(nullptr);
    EXPECT_EQ(assigned.GetValue(), source.GetValue());

    TMMIColor copied(scBlack);
    copied = source;
    EXPECT_EQ(copied.Red(), 10);
    EXPECT_EQ(copied.Flags(), 1);
}

// The base assignment copies only the value: a target keeps its kind.
TEST(LogColor, AssignmentCopiesTheValueOnly)
{
    TIndexColor target(7);
    const TMMIColor source(1, 2, 3);
    // The cast selects the base assignment. It replaces the whole value, including the top byte
    // that marked a palette index, while the object's type stays as it was.
    static_cast<TLogColor&>(target) = source;
    EXPECT_EQ(target.GetValue(), RGB(1, 2, 3));
    EXPECT_EQ(target.IsA(), TypeId::TIndexColor);
}

TEST(LogColor, BareColourCannotBeCopied)
{
    TLogColor bare;
    // The base has no copy to offer and answers null, so code that clones through a TLogColor
    // pointer has to expect it.
    EXPECT_EQ(bare.Clone(), nullptr);
    EXPECT_EQ(bare.IsA(), 10100);
    EXPECT_STREQ(bare.NameOf(), "TLogColor");
    bare.SetRGB(1, 2, 3);
    EXPECT_EQ(bare.GetValue(), RGB(1, 2, 3));
}

TEST(LogColor, KindsWithTheSameValueAreSameValue)
{
    // Red 5 with flag 1 packs to 01000005, the same number that palette index 5 gives, so the
    // comparison finds them equal despite their types.
    TMMIColor rgb(5, 0, 0);
    rgb.SetFlags(1);
    const TIndexColor index(5);
    EXPECT_TRUE(rgb.IsSameValue(index));
    EXPECT_TRUE(index.IsSameValue(rgb));
    EXPECT_TRUE(rgb.IsEqual(index));
    EXPECT_FALSE(TMMIColor(6, 0, 0).IsSameValue(index));
}

TEST(LogColor, TypeIdsAndNames)
{
    const TMMIColor rgb(scBlack);
    const TIndexColor index(0);
    const TSystemColor system(0);
    EXPECT_EQ(rgb.IsA(), 10004);
    // The name reported here is TColor, while the records in the stream tests below are built with
    // TMMIColor. The two must not be mixed up.
    EXPECT_STREQ(rgb.NameOf(), "TColor");
    EXPECT_STREQ(rgb.StreamableName(), "TColor");
    EXPECT_EQ(index.IsA(), 10036);
    EXPECT_STREQ(index.NameOf(), "TIndexColor");
    EXPECT_EQ(system.IsA(), 10037);
    EXPECT_STREQ(system.NameOf(), "TSystemColor");
    EXPECT_EQ(rgb.HashValue(), 0);
}

TEST(IndexColor, ValueNamesThePaletteEntry)
{
    TIndexColor color(5);
    EXPECT_EQ(color.GetValue(), 0x01000005u);
    EXPECT_EQ(color.GetPaletteIndex(), 5u);
    EXPECT_EQ(color.GetRed(), 5);
    EXPECT_EQ(color.GetGreen(), 0);

    // A palette index has 16 bits: 12345 hex is cut to 2345, and the marker 01 in the top byte is
    // not disturbed.
    color.SetPaletteIndex(0x12345);
    EXPECT_EQ(color.GetPaletteIndex(), 0x2345u);
    EXPECT_EQ(color.GetValue(), 0x01002345u);

    TIndexColor other(0);
    other.Assign(&color);
    EXPECT_EQ(other.GetValue(), color.GetValue());
    const std::unique_ptr<TLogColor> clone(color.Clone());
    EXPECT_EQ(clone->GetValue(), color.GetValue());
}

class SystemColor : public testing::Test {
  protected:
    // Google Test builds a new fixture for each test, so the table is loaded before each body
    // runs.
    SystemColor() { LoadSystemColors(); }
};

TEST_F(SystemColor, TakesTheTableEntry)
{
    for (int i = 0; i < SystemColorCount; ++i) {
        const TSystemColor color(i);
        EXPECT_EQ(color.GetValue(), GetSysColor(i)) << i;
        EXPECT_EQ(color.GetSystemIndex(), i);
    }
    TSystemColor window(COLOR_WINDOW);
    EXPECT_EQ(window.GetRedByte(), GetRValue(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(window.InverseBlue(), 255 - GetBValue(GetSysColor(COLOR_WINDOW)));
    // Changing the index fetches the matching table value at once, so index and value stay in
    // step.
    window.SetSystemIndex(COLOR_WINDOWTEXT);
    EXPECT_EQ(window.GetValue(), GetSysColor(COLOR_WINDOWTEXT));
    const std::unique_ptr<TLogColor> clone(window.Clone());
    EXPECT_EQ(clone->GetValue(), GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(SystemColor, IndexOutsideTheTableHasNoColour)
{
    // An index beyond either end gives the value 0, which cannot be told from black by the value
    // alone.
    EXPECT_EQ(TSystemColor(19).GetValue(), 0u);
    EXPECT_EQ(TSystemColor(-1).GetValue(), 0u);
}

//
// Streams
//

class ColorStream : public tools_test::StreamTest {
  protected:
    ColorStream() { LoadSystemColors(); }
};

TEST_F(ColorStream, RgbColourWritesBlueBeforeGreen)
{
    TMMIColor color(10, 20, 30);
    // The numbers are stored as 32-bit words in the order red 10, blue 30, green 20, followed by
    // one byte for the flags. A reader that expects green second would swap the two.
    const Bytes record = Record("TMMIColor", Concat({Word32(10), Word32(30), Word32(20), {0}}));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << color; })), Hex(Concat({Prefix, record})));

    color.SetFlags(1);
    ReadingStream stream(
        Written([&](owl::opstream& os) { os << static_cast<const TLogColor*>(&color); }));
    TLogColor* read = nullptr;
    stream.Stream() >> read;
    // Reading allocates the object, so ownership is taken before the assertion, which could leave
    // the test early.
    const std::unique_ptr<TLogColor> owner(read);
    auto* rgb = dynamic_cast<TMMIColor*>(read);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->Green(), 20);
    EXPECT_EQ(rgb->Blue(), 30);
    // From the top byte down: flag 01, blue 30 as 1E, green 20 as 14, red 10 as 0A. The flag byte
    // has travelled with the colour.
    EXPECT_EQ(rgb->GetValue(), 0x011E140Au);
}

TEST_F(ColorStream, EveryKindIsAFamilyPointer)
{
    struct Case {
        std::shared_ptr<TLogColor> color;
        Bytes pointer;
    };
    // The kinds differ in what they store: an index colour has two bytes, low byte first, and a
    // system colour one 32-bit word with its index.
    const Case cases[] = {
        {std::make_shared<TMMIColor>(1, 2, 3), NewRecord("TMMIColor", ColorData(1, 2, 3))},
        {std::make_shared<TIndexColor>(0x1234), NewRecord("TIndexColor", {0x34, 0x12})},
        {std::make_shared<TSystemColor>(COLOR_BTNFACE),
         NewRecord("TSystemColor", Word32(COLOR_BTNFACE))},
    };
    for (const Case& c : cases) {
        // The base pointer type matters: it makes the stream write a pointer record naming the
        // class, from which the reader can create the right kind.
        const TLogColor* color = c.color.get();
        const Bytes bytes = Written([&](owl::opstream& os) { os << color; });
        EXPECT_EQ(Hex(bytes), Hex(Concat({Prefix, c.pointer}))) << color->NameOf();
        ReadingStream stream(bytes);
        TLogColor* read = nullptr;
        stream.Stream() >> read;
        const std::unique_ptr<TLogColor> owner(read);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->IsA(), color->IsA());
        EXPECT_EQ(read->GetValue(), color->GetValue());
    }
}

// The file carries only the index; the value is this machine's.
TEST_F(ColorStream, SystemColourTakesThisMachinesValue)
{
    ReadingStream stream(Concat({Prefix, NewRecord("TSystemColor", Word32(COLOR_WINDOW))}));
    TLogColor* read = nullptr;
    stream.Stream() >> read;
    const std::unique_ptr<TLogColor> owner(read);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetValue(), GetSysColor(COLOR_WINDOW));
}

TEST_F(ColorStream, BareColourIsNoStreamClass)
{
    const TLogColor bare;
    // Writing a plain TLogColor through a pointer throws, so a colour must be of one of the three
    // kinds before it is saved.
    EXPECT_THROW(Written([&](owl::opstream& os) { os << &bare; }), owl::TXBase);
}

} // namespace
