/*
 * Checks how a GIF picture is written to a stream and read back. GifData builds the expected
 * record by hand, WrittenGif and ReadGif run the real streaming, and the two are compared as
 * bytes. Reading looks up the window by the id in the record: if it is open the picture is decoded
 * at once, otherwise it stays undecoded until it gets a window and is reloaded. The remaining
 * tests cut, alter or forge records and expect the read to fail, or, for single altered bytes, to
 * give a picture that can still be drawn.
 */
#include "CanvasPort.h"
#include "GifFixtures.h"
#include "PolyshapeFixtures.h"

#include "shapes/GIF.h"

#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <limits>
#include <memory>
#include <string>

using namespace shapes_test;
using namespace testing_support;
using gif_test::Animated;
using gif_test::GifBytes;
using gif_test::TestDrawWindow;
using polyshape_test::Corners;
using polyshape_test::GraphicPart;

namespace {

// Two frames, so the records carry an animated picture.
const gif_test::Bytes Picture = GifBytes(Animated({gif_test::Red, gif_test::Green}));

// The record's data: the graphic part, the object id again, the window id,
// the byte count and the bytes.
Bytes GifData(const Corners& corners, std::uint32_t id, std::uint32_t windowId, const Bytes& bytes)
{
    // The byte count is taken from the bytes themselves, so a record built here is consistent. A
    // test that wants a false count overwrites it afterwards.
    return Concat({GraphicPart(corners, id), Word32(id), Word32(windowId),
                   Word32(static_cast<std::uint32_t>(bytes.size())), bytes});
}

Bytes WrittenGif(const TGIF& gif)
{
    return Written([&](owl::opstream& os) { os << &gif; });
}

std::unique_ptr<TGIF> ReadGif(const Bytes& whole)
{
    ReadingStream in(whole);
    TGraphic* read = nullptr;
    in.Stream() >> read;
    // This check does not stop the test, and an object of another type becomes null in the cast
    // below, so callers assert that the result is not null before using it.
    EXPECT_TRUE(in.Stream().Good());
    return std::unique_ptr<TGIF>(dynamic_cast<TGIF*>(read));
}

// Keeps one window with id 7 open for the look-up. Records that name 7 find it, and those that
// name 12 find none.
class GifStream : public CurrentFileVersionFixture {
  protected:
    // A decoded picture in the window, at (16, 16)-(24, 24), object id 9.
    std::unique_ptr<TGIF> Shown()
    {
        auto gif = std::make_unique<TGIF>();
        gif->SetWindow(&Window);
        EXPECT_TRUE(gif->Load(Picture.data(), static_cast<std::uint32_t>(Picture.size())));
        gif->SetObjectId(9);
        return gif;
    }

    // Whether the picture draws anything.
    static bool Draws(TGIF& gif)
    {
        MemoryCanvas canvas(60, 60);
        CanvasWindow output(canvas.Context());
        TPort port;
        EXPECT_EQ(port.AttachWindow(&output), 1);
        gif.Draw(&port);
        port.DetachWindow();
        // The canvas has 60 * 60 = 3600 pixels, so any other count of white means something was
        // drawn.
        return canvas.Count({0, 0, 60, 60}, White) != 3600;
    }

    // Declared before Open, which is given its address, so the window is built first and destroyed
    // last.
    TestDrawWindow Window{40, 40, 7};
    // The project's look-up finds the window by its id.
    picture_test::OpenDrawWindows Open{&Window};
};

TEST_F(GifStream, GoldenRecordKeepsTheFileBytesUnchanged)
{
    const Bytes whole =
        Concat({Prefix, NewRecord("TGIF", GifData({16, 16, 24, 24}, 9, 7, Picture))});
    // Shown sets object id 9 in window 7 and the picture is centred at (16, 16), which are the
    // values in the hand-built record.
    EXPECT_EQ(Hex(WrittenGif(*Shown())), Hex(whole));

    const std::unique_ptr<TGIF> read = ReadGif(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetData(), Picture);
    EXPECT_EQ(read->GetObjectId(), 9u);
    EXPECT_EQ(read->GetWindow(), &Window);
    EXPECT_TRUE(read->IsLoaded());
    EXPECT_TRUE(Draws(*read));
    // Writing the picture again after reading must give the same bytes, so decoding changes
    // nothing that is stored.
    EXPECT_EQ(Hex(WrittenGif(*read)), Hex(whole));
}

TEST_F(GifStream, ReadPictureKeepsItsPlaceAndTakesTheDecodedSize)
{
    // The stored corners span only 1 x 1. Reading keeps (30, 20) and applies the decoded 8 x 8
    // size, which gives (38, 28).
    const Bytes whole =
        Concat({Prefix, NewRecord("TGIF", GifData({30, 20, 31, 21}, 4, 7, Picture))});
    const std::unique_ptr<TGIF> read = ReadGif(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(polyshape_test::CornersOf(*read), (Corners{30, 20, 38, 28}));
}

TEST_F(GifStream, PictureOfAWindowNotOpenDrawsNothingUntilGivenOneAndReloaded)
{
    const Bytes whole =
        Concat({Prefix, NewRecord("TGIF", GifData({30, 20, 31, 21}, 4, 12, Picture))});
    const std::unique_ptr<TGIF> read = ReadGif(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetWindow(), nullptr);
    EXPECT_FALSE(read->IsLoaded());
    // Without decoding there is no picture size to apply, so the stored corners stay as they are.
    EXPECT_EQ(polyshape_test::CornersOf(*read), (Corners{30, 20, 31, 21}));
    EXPECT_FALSE(Draws(*read));
    // Written without a window, it names the window it was read with.
    EXPECT_EQ(Hex(WrittenGif(*read)), Hex(whole));

    // Setting the window does not decode by itself; Reload does, and only then do the corners take
    // the picture's size.
    read->SetWindow(&Window);
    EXPECT_FALSE(Draws(*read));
    read->Reload();
    EXPECT_TRUE(Draws(*read));
    EXPECT_EQ(polyshape_test::CornersOf(*read), (Corners{30, 20, 38, 28}));
}

TEST_F(GifStream, RecordsCutShortAreRefused)
{
    ExpectEveryCutFails<TGraphic>(WrittenGif(*Shown()));
}

TEST_F(GifStream, DamagedRecordsAreRefusedOrReadIntoPicturesThatDraw)
{
    ForEachFlippedRead<TGraphic>(WrittenGif(*Shown()), {0x01, 0x80},
                                 [](TGraphic& read, std::size_t) {
                                     auto* gif = dynamic_cast<TGIF*>(&read);
                                     ASSERT_NE(gif, nullptr);
                                     // The result is ignored, because a damaged picture may draw
                                     // or not. The point is that drawing it returns.
                                     Draws(*gif);
                                 });
}

// Bytes of the hexadecimal text.
Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    // Takes two digits at a time, so "3A" becomes 58; an odd digit at the end would be left out.
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(at, 2), nullptr, 16)));
    return bytes;
}

// The picture keeps its first corner, and its far corner is that corner
// plus its size: where that passes the coordinates' range, the record is
// refused, with the picture decoded in its window or not.
TEST_F(GifStream, CornersWhoseFarCornerPassesTheRangeFailTheRecord)
{
    constexpr int Most = std::numeric_limits<int>::max();
    constexpr int Least = std::numeric_limits<int>::min();
    const Bytes damaged =
        FromHex("3A01010000025B0400000054474946010000000100000001000000FFFFFF7F00000000000000"
                "0000000000000000000000000000000000000000000000000000017000002400000000000000"
                "000000000000000000FF0000002400000000000000000000005D");
    // Guards against a slip in the text above: 204 digits make 102 bytes.
    ASSERT_EQ(damaged.size(), 102u);
    struct Case {
        const char* Name;
        Bytes Whole;
    };
    // Window id 12 is not open, so those records are judged by their stored corners alone. The
    // last one fits as stored, but decoding in window 7 makes it 8 high, and Most - 4 + 8 passes
    // the largest int by 4.
    const Case cases[] = {
        {"damaged record", damaged},
        {"right of the range, window not open",
         Concat({Prefix, NewRecord("TGIF", GifData({Most, 0, 0, 1}, 4, 12, Picture))})},
        {"left of the range, window not open",
         Concat({Prefix, NewRecord("TGIF", GifData({Least, 0, 0, 1}, 4, 12, Picture))})},
        {"below the range once decoded",
         Concat({Prefix, NewRecord("TGIF", GifData({0, Most - 4, 1, Most - 4}, 4, 7, Picture))})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ReadingStream in(c.Whole);
        TGraphic* read = nullptr;
        in.Stream() >> read;
        // Takes ownership at once, so that an object returned against expectation is still freed.
        const std::unique_ptr<TGraphic> owner(read);
        EXPECT_FALSE(in.Stream().Good());
        EXPECT_EQ(read, nullptr);
    }
}

TEST_F(GifStream, ByteCountBeyondTheRecordIsRefused)
{
    Bytes data = GifData({16, 16, 24, 24}, 9, 7, Picture);
    // The picture's bytes end the data and the four-byte count stands directly before them.
    const std::size_t countAt = data.size() - Picture.size() - 4;
    // Two counts are far too large, and the last is only one byte more than the picture has.
    for (const std::uint32_t count :
         {0xFFFFFFFFu, 0x10000000u, std::uint32_t(Picture.size() + 1)}) {
        const Bytes word = Word32(count);
        // The count is overwritten in place, so each pass replaces the one before and the rest of
        // the record stays valid.
        std::copy(word.begin(), word.end(), data.begin() + static_cast<std::ptrdiff_t>(countAt));
        EXPECT_EQ(ReadDamagedPointer<TGraphic>(Concat({Prefix, NewRecord("TGIF", data)})), nullptr)
            << count;
    }
}

} // namespace
