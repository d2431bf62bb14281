/*
 * Tests a palette of owned colour objects that builds a Windows LOGPALETTE from them on request.
 * Changing the items or an entry flag marks the palette as changed, and GetLogPalette rebuilds the
 * structure and clears the mark. Colours are handed over as heap objects, but taking one out does
 * not delete it, so the tests free what they remove. The stream tests check the record of count,
 * limit, growth and colour pointers, along with colours of another kind and impossible counts.
 */
#include "ToolStreams.h"

#include "graphics/model/IndexColor.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPalette.h"
#include "resources/TypeIds.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace testing_support;
using tools_test::ColorPointer;

namespace {

struct Entry {
    int Red;
    int Green;
    int Blue;
    int Flags;
    bool operator==(const Entry&) const = default;
};

// Needs a non-null palette, so an empty TMMIPalette cannot be passed through here.
std::vector<Entry> Entries(const LOGPALETTE* palette)
{
    std::vector<Entry> entries;
    for (int i = 0; i < palette->palNumEntries; ++i) {
        PALETTEENTRY e;
        // palPalEntry is declared with one element although more follow it in memory. Copying by
        // byte offset reaches the later entries without indexing past the declared array.
        std::memcpy(&e, reinterpret_cast<const BYTE*>(palette->palPalEntry) + i * sizeof e,
                    sizeof e);
        entries.push_back({e.peRed, e.peGreen, e.peBlue, e.peFlags});
    }
    return entries;
}

void AddColors(TMMIPalette& palette, std::initializer_list<Entry> colors)
{
    for (const Entry& c : colors)
        palette.AddColor(new TMMIColor(c.Red, c.Green, c.Blue));
}

TEST(MMIPalette, EmptyPaletteHasNoLogicalPalette)
{
    TMMIPalette palette(256, 256);
    EXPECT_EQ(palette.GetLogPalette(), nullptr);
    EXPECT_FALSE(palette.IsChanged());
    palette.AddColor(new TMMIColor(scRed));
    // RemoveAt does not free the colour, so the test does. The palette holds a dangling pointer
    // until the next line, and nothing may use it in between.
    delete palette.ColorAt(0);
    palette.RemoveAt(0);
    EXPECT_EQ(palette.GetLogPalette(), nullptr);
}

TEST(MMIPalette, LogicalPaletteHasOneEntryPerColour)
{
    TMMIPalette palette(256, 256);
    AddColors(palette, {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}});
    EXPECT_TRUE(palette.IsChanged());
    const LOGPALETTE* log = palette.GetLogPalette();
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(palette.IsChanged());
    EXPECT_EQ(log->palVersion, 0x300);
    EXPECT_EQ(Entries(log), (std::vector<Entry>{{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}}));
    // LOGPALETTE takes 8 bytes, one entry included, and each colour adds 4, so three colours give
    // 20.
    EXPECT_EQ(palette.GetBufferSize(), 8 + 4 * 3);
}

TEST(MMIPalette, EntryFlagFollowsTheColour)
{
    TMMIPalette palette(10, 1);
    AddColors(palette, {{255, 255, 255, 0}, {255, 255, 255, 0}});
    // Both colours have the same value, so a flag set by value instead of by index would show up
    // in entry 0. The flag lives in the top byte of the colour and reaches the entry as
    // PC_RESERVED.
    palette.SetEntryFlag(1, true);
    EXPECT_EQ(palette.ColorAt(1)->GetValue(), 0x01FFFFFFu);
    EXPECT_EQ(Entries(palette.GetLogPalette()),
              (std::vector<Entry>{{255, 255, 255, 0}, {255, 255, 255, PC_RESERVED}}));
    palette.SetEntryFlag(1, false);
    EXPECT_EQ(Entries(palette.GetLogPalette())[1].Flags, 0);

    // Index 7 is past the two colours. GetLogPalette has just cleared the mark, so it is this call
    // that sets it again.
    palette.SetEntryFlag(7, true);
    EXPECT_TRUE(palette.IsChanged());
}

TEST(MMIPalette, EveryChangeOfTheItemsRebuilds)
{
    TMMIPalette palette(10, 1);
    AddColors(palette, {{1, 1, 1, 0}, {2, 2, 2, 0}});
    auto* third = new TMMIColor(3, 3, 3);
    palette.InsertAt(0, third);
    EXPECT_EQ(Entries(palette.GetLogPalette()).front(), (Entry{3, 3, 3, 0}));
    auto* fourth = new TMMIColor(4, 4, 4);
    // The old colour has to be fetched before ReplaceAt, which drops the palette's pointer to it
    // without deleting it.
    TMMIColor* replaced = palette.ColorAt(0);
    palette.ReplaceAt(0, fourth);
    delete replaced;
    EXPECT_EQ(Entries(palette.GetLogPalette()).front(), (Entry{4, 4, 4, 0}));
    palette.Remove(fourth);
    delete fourth;
    EXPECT_EQ(Entries(palette.GetLogPalette()), (std::vector<Entry>{{1, 1, 1, 0}, {2, 2, 2, 0}}));
}

TEST(MMIPalette, CloneKeepsLimitGrowthAndColours)
{
    TMMIPalette palette(256, 256);
    AddColors(palette, {{1, 2, 3, 0}, {4, 5, 6, 0}});
    palette.SetEntryFlag(0, true);
    const std::unique_ptr<TMMIPalette> clone(palette.Clone());
    EXPECT_EQ(clone->GetLimit(), 256);
    // Compared with the source's own growth and not with 256, since the growth that the
    // constructor leads to need not be the number passed in; see the 1280 in the stream test.
    EXPECT_EQ(clone->GetDelta(), palette.GetDelta());
    ASSERT_EQ(clone->GetCount(), 2);
    EXPECT_NE(clone->ColorAt(0), palette.ColorAt(0));
    EXPECT_EQ(Entries(clone->GetLogPalette()), Entries(palette.GetLogPalette()));
    EXPECT_EQ(clone->IsA(), TypeId::TMMIPalette);
    EXPECT_STREQ(clone->NameOf(), "TPalette");
}

TEST(MMIPalette, AssignReplacesEveryColour)
{
    TMMIPalette source(20, 1);
    AddColors(source, {{9, 9, 9, 0}});
    TMMIPalette target(5, 1);
    AddColors(target, {{1, 1, 1, 0}, {2, 2, 2, 0}});
    // The limit comes over with the colours: 5 becomes 20. The null call further down leaves the
    // palette as it is.
    target.Assign(&source);
    EXPECT_EQ(target.GetLimit(), 20);
    EXPECT_EQ(Entries(target.GetLogPalette()), (std::vector<Entry>{{9, 9, 9, 0}}));
    target.Assign(nullptr);
    EXPECT_EQ(target.GetCount(), 1);
}

class PaletteStream : public tools_test::StreamTest {};

TEST_F(PaletteStream, CountLimitGrowthThenTheColours)
{
    TMMIPalette palette(256, 256);
    AddColors(palette, {{10, 20, 30, 0}, {1, 2, 3, 0}});
    // The words are count 2, limit 256 and growth 1280, which is five times the 256 given to the
    // constructor.
    const Bytes record = Record("TMMIPalette",
                                Concat({Word32(2), Word32(256), Word32(1280),
                                        ColorPointer(10, 20, 30), ColorPointer(1, 2, 3)}));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << palette; })),
              Hex(Concat({Prefix, record})));
}

TEST_F(PaletteStream, ReadPaletteHoldsTheColoursAndRoomForMore)
{
    Bytes data = Concat({Word32(10), Word32(256), Word32(5)});
    for (int i = 0; i < 10; ++i)
        data = Concat({data, ColorPointer(i, 0, 0)});
    ReadingStream stream(Concat({Prefix, NewRecord("TMMIPalette", data)}));
    TMMIPalette* read = nullptr;
    stream.Stream() >> read;
    const std::unique_ptr<TMMIPalette> owner(read);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(stream.Stream().State(), owl::pstream::goodbit);
    ASSERT_EQ(read->GetCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(read->ColorAt(i)->Red(), i);
    EXPECT_EQ(read->GetLogPalette()->palNumEntries, 10);

    // Ten colours were read, so 246 more fill the limit of 256 exactly and must not grow it. The
    // next one adds the growth of 5 from the record, giving 261.
    for (int i = 0; i < 246; ++i)
        read->AddColor(new TMMIColor(scBlack));
    EXPECT_EQ(read->GetLimit(), 256);
    read->AddColor(new TMMIColor(scBlack));
    EXPECT_EQ(read->GetLimit(), 256 + 5);
}

TEST_F(PaletteStream, ColourOfAnotherKindAddsNothing)
{
    // The count of 2 includes the index colour. It is read in full and then left out, so the
    // colour after it is still found at the right place.
    const Bytes data = Concat(
        {Word32(2), Word32(8), Word32(1), NewRecord("TIndexColor", {3, 0}), ColorPointer(7, 7, 7)});
    ReadingStream stream(Concat({Prefix, NewRecord("TMMIPalette", data)}));
    TMMIPalette* read = nullptr;
    stream.Stream() >> read;
    const std::unique_ptr<TMMIPalette> owner(read);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 1);
    EXPECT_EQ(read->ColorAt(0)->Red(), 7);
}

TEST_F(PaletteStream, CorruptCountsFailWithoutReadingOn)
{
    // As signed numbers these counts are the largest int and -1. A valid colour follows them, so a
    // reader that carried on would end up with one colour instead of none.
    for (const std::uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
        const Bytes data = Concat({Word32(count), Word32(8), Word32(1), ColorPointer(7, 7, 7)});
        ReadingStream stream(Concat({Prefix, NewRecord("TMMIPalette", data)}));
        TMMIPalette* read = nullptr;
        stream.Stream() >> read;
        const std::unique_ptr<TMMIPalette> owner(read);
        EXPECT_TRUE(stream.Stream().Fail()) << count;
        // A failed read may leave no object or an empty palette, and both are accepted.
        if (read != nullptr) {
            EXPECT_EQ(read->GetCount(), 0) << count;
        }
    }
}

} // namespace
