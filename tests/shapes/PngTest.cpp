// The PNG picture: its size and place at import, files LodePNG refuses, the
// stream record (golden bytes, the same bytes after a round trip, the
// window looked up by id and its id kept when it is not found), the copy,
// and drawing blended with the opacity from a picture decoded once.

#include "CanvasPort.h"
#include "ImportedPictureFixtures.h"
#include "PolyshapeFixtures.h"

#include "shapes/PNG.h"

#include "foundation/text/IndexBitSet.h"

#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;
using namespace picture_test;
using polyshape_test::Corners;
using polyshape_test::CornersOf;
using polyshape_test::GraphicPart;
using shapes_test::CanvasTest;
using shapes_test::White;

namespace {

const Rgba OpaqueBlue = {0, 0, 255, 255};

std::string BytesOfPicture(const TPNG& png)
{
    return std::string(png.GetData().Bytes().begin(), png.GetData().Bytes().end());
}

// Each half is taken on its own: 401 / 2 - 61 / 2 = 200 - 30. The middle is
// that of the whole window, frame included, not of its client area.
TEST(Png, SizeFromLodePngPlacedInTheMiddleOfTheWindow)
{
    struct Case {
        int WindowWidth, WindowHeight;
        bool Framed;
        unsigned Width, Height;
        Corners Expected;
    };
    const Case cases[] = {
        {400, 300, false, 60, 40, {170, 130, 230, 170}},
        {401, 301, false, 61, 41, {170, 130, 231, 171}},
        {50, 300, false, 60, 40, {0, 130, 60, 170}},
        {400, 20, false, 60, 40, {170, 0, 230, 40}},
        {400, 300, true, 60, 40, {170, 130, 230, 170}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.WindowWidth << " x " << c.WindowHeight << (c.Framed ? " framed" : ""));
        TestDrawWindow window(c.WindowWidth, c.WindowHeight);
        if (c.Framed) {
            window.AddFrame();
            RECT client{};
            GetClientRect(window.GetWindowHandle(), &client);
            ASSERT_LT(client.bottom, c.WindowHeight);
        }
        const std::string file = EncodedPng(c.Width, c.Height, OpaqueBlue);
        const auto png = Imported<TPNG>(&window, file);
        EXPECT_EQ(png->GetImageWidth(), c.Width);
        EXPECT_EQ(png->GetImageHeight(), c.Height);
        EXPECT_EQ(CornersOf(*png), c.Expected);
        EXPECT_EQ(BytesOfPicture(*png), file);
        EXPECT_EQ(png->GetWindow(), &window);
    }
}

// A file LodePNG refuses gives the size 0 x 0 at the window's middle, and
// its bytes are kept; a file that cannot be read keeps none.
TEST(Png, FilesLodePngRefusesGiveNoSizeAndKeepTheirBytes)
{
    const std::string good = EncodedPng(60, 40, OpaqueBlue);
    std::string badChecksum = good;
    badChecksum[29] ^= 0x01; // inside the IHDR checksum
    struct Case {
        const char* Name;
        std::string File;
    };
    const Case cases[] = {
        {"text file", "This is no picture at all."},
        {"empty file", ""},
        {"cut after the header", good.substr(0, 33)},
        {"cut in the picture data", good.substr(0, good.size() - 20)},
        {"bad header checksum", badChecksum},
        {"declares 64,250 x 64,250 pixels", WithDeclaredSize(good, 64250, 64250)},
        {"declares 0 x 40 pixels", WithDeclaredSize(good, 0, 40)},
    };
    TestDrawWindow window(400, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto png = Imported<TPNG>(&window, c.File);
        EXPECT_EQ(png->GetImageWidth(), 0u);
        EXPECT_EQ(png->GetImageHeight(), 0u);
        EXPECT_EQ(CornersOf(*png), (Corners{200, 150, 200, 150}));
        EXPECT_EQ(BytesOfPicture(*png), c.File);
    }
    const TPNG missing(&window, "Z:\\no such folder\\picture.png");
    EXPECT_TRUE(missing.GetData().Empty());
    EXPECT_EQ(missing.GetImageWidth(), 0u);
}

class PngStream : public CurrentFileVersionFixture {
  protected:
    // The draw windows a stream reader finds by id: the test's own windows.
    picture_test::OpenDrawWindows Open;
};

Bytes WrittenPng(const TPNG& png)
{
    return Written([&](owl::opstream& os) { os << png; });
}

// Graphic part at (1, 2)-(3, 4) with id 9, the id again, the window id, the
// byte count, the bytes.
Bytes PngRecord(std::uint32_t windowId, const std::string& file)
{
    return Concat({Prefix,
                   Record("TPNG",
                          Concat({GraphicPart({1, 2, 3, 4}, 9), Word32(9), Word32(windowId),
                                  Word32(std::uint32_t(file.size())), BytesOf(file)}))});
}

TEST_F(PngStream, GoldenRecordFindsItsWindowByIdAndWritesTheSameBytes)
{
    TestDrawWindow shown(100, 100, 12);
    TestDrawWindow other(100, 100, 13);
    Open.Windows = {&other, &shown};
    const std::string file = EncodedPng(3, 2, OpaqueBlue);
    const auto png = Imported<TPNG>(&shown, file);
    png->SetCorners(1, 2, 3, 4);
    png->SetObjectId(9);
    const Bytes record = PngRecord(12, file);
    EXPECT_EQ(Hex(WrittenPng(*png)), Hex(record));

    TPNG read(owl::streamableInit);
    EXPECT_EQ(ReadInto(read, record), owl::pstream::goodbit);
    EXPECT_EQ(read.GetWindow(), &shown);
    EXPECT_EQ(BytesOfPicture(read), file);
    EXPECT_EQ(read.GetImageWidth(), 0u); // nothing is decoded on reading
    EXPECT_EQ(Hex(WrittenPng(read)), Hex(record));
    ExpectEveryCutFails<TPNG>(Written([&](owl::opstream& os) { os << png.get(); }));
}

// Read while its window is not open, the picture writes the window id it
// was read with.
TEST_F(PngStream, WindowNotFoundKeepsTheIdItWasReadWith)
{
    const std::string file = EncodedPng(3, 2, OpaqueBlue);
    const Bytes record = PngRecord(31, file);
    TPNG read(owl::streamableInit);
    EXPECT_EQ(ReadInto(read, record), owl::pstream::goodbit);
    EXPECT_EQ(read.GetWindow(), nullptr);
    EXPECT_EQ(Hex(WrittenPng(read)), Hex(record));
    const std::unique_ptr<TGraphic> clone(read.Clone());
    clone->SetObjectId(9);
    EXPECT_EQ(Hex(WrittenPng(static_cast<const TPNG&>(*clone))), Hex(record));

    TestDrawWindow later(100, 100, 44);
    read.SetWindow(&later);
    EXPECT_EQ(Hex(WrittenPng(read)), Hex(PngRecord(44, file)));
}

TEST_F(PngStream, ByteCountBeyondTheDataFailsTheStreamAndKeepsNoBytes)
{
    const Bytes record = Concat({Prefix,
                                 Record("TPNG",
                                        Concat({GraphicPart({1, 2, 3, 4}, 9),
                                                Word32(9),
                                                Word32(1),
                                                Word32(0x7FFFFFFF),
                                                {1, 2, 3}}))});
    TPNG read(owl::streamableInit);
    EXPECT_NE(ReadInto(read, record), owl::pstream::goodbit);
    EXPECT_TRUE(read.GetData().Empty());
}

TEST(Png, CloneCopiesTheBytesAndKeepsTheWindow)
{
    TestDrawWindow window(400, 300);
    const auto png = Imported<TPNG>(&window, EncodedPng(60, 40, OpaqueBlue));
    png->SetOpacity(90);
    const std::unique_ptr<TGraphic> clone(png->Clone());
    const auto* copy = dynamic_cast<const TPNG*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetWindow(), &window);
    EXPECT_EQ(copy->GetData().Bytes(), png->GetData().Bytes());
    EXPECT_EQ(CornersOf(*copy), CornersOf(*png));
    EXPECT_EQ(copy->GetOpacity(), 90);
}

using PngDrawing = CanvasTest;

// Blended: each colour channel c over the white beneath becomes
// c * a + 255 * (1 - a), a being the picture's alpha times opacity / 255.
TEST_F(PngDrawing, BlendsWithItsOwnAlphaAndTheOpacity)
{
    struct Case {
        const char* Name;
        Rgba Colour;
        int Opacity;
        COLORREF Expected;
    };
    const Case cases[] = {
        {"opaque", OpaqueBlue, 255, RGB(0, 0, 255)},
        {"opacity 128", OpaqueBlue, 128, RGB(127, 127, 255)},
        {"half transparent picture", {0, 0, 255, 128}, 255, RGB(127, 127, 255)},
        {"both", {0, 0, 255, 128}, 128, RGB(191, 191, 255)},
        {"opacity 0", OpaqueBlue, 0, White},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Canvas.Fill(White);
        const auto png = Imported<TPNG>(nullptr, EncodedPng(4, 4, c.Colour));
        png->SetCorners(10, 20, 50, 60);
        png->SetOpacity(c.Opacity);
        png->Draw(&Port);
        const COLORREF middle = Pixel(30, 40);
        EXPECT_NEAR(GetRValue(middle), GetRValue(c.Expected), 2);
        EXPECT_NEAR(GetGValue(middle), GetGValue(c.Expected), 2);
        EXPECT_NEAR(GetBValue(middle), GetBValue(c.Expected), 2);
        EXPECT_EQ(Pixel(8, 18), White);
        EXPECT_EQ(Pixel(52, 62), White);
    }
}

// Turned, the picture is drawn by GDI+ under the world transform; upright,
// from the kept rendering. Both land in the same place, opaque or blended.
TEST_F(PngDrawing, TurnedPictureDrawsThroughTheWorldTransform)
{
    for (const int opacity : {255, 128}) {
        SCOPED_TRACE(opacity);
        Canvas.Fill(White);
        const auto png = Imported<TPNG>(nullptr, EncodedPng(4, 4, OpaqueBlue));
        png->SetCorners(10, 40, 50, 50);
        png->SetOpacity(opacity);
        png->Rotate(90, nullptr);
        png->Draw(&Port);
        // Upright about the centre (30, 45): 10 wide and 40 high.
        const COLORREF expected = opacity == 255 ? RGB(0, 0, 255) : RGB(127, 127, 255);
        for (const POINT p : {POINT{30, 35}, POINT{30, 55}}) {
            const COLORREF pixel = Pixel(p.x, p.y);
            EXPECT_NEAR(GetRValue(pixel), GetRValue(expected), 2) << p.x << "," << p.y;
            EXPECT_EQ(GetBValue(pixel), 255) << p.x << "," << p.y;
        }
        EXPECT_EQ(Pixel(15, 45), White);
        EXPECT_EQ(Pixel(45, 45), White);
    }
}

TEST_F(PngDrawing, DecodesOnceAndAgainOnlyForNewBytes)
{
    const auto png = Imported<TPNG>(nullptr, EncodedPng(4, 4, OpaqueBlue));
    png->SetCorners(0, 0, 40, 40);
    png->Draw(&Port);
    const TGdiplusImage& image = png->GetData().Image();
    const Gdiplus::GpImage* decoded = image.Get();
    ASSERT_NE(decoded, nullptr);
    png->Draw(&Port);
    EXPECT_EQ(png->GetData().Image().Get(), decoded);

    png->LoadFile(TempFile(EncodedPng(4, 4, {255, 0, 0, 255})).Name().c_str());
    png->SetCorners(0, 0, 40, 40);
    png->Draw(&Port);
    EXPECT_EQ(Pixel(20, 20), RGB(255, 0, 0));
}

TEST_F(PngDrawing, PictureWithoutUsableBytesDrawsNothing)
{
    for (const std::string& file : {std::string(), std::string("not a picture"),
                                    EncodedPng(60, 40, OpaqueBlue).substr(0, 60)}) {
        const auto png = Imported<TPNG>(nullptr, file);
        png->SetCorners(0, 0, 100, 100);
        png->Draw(&Port);
        EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), 0);
    }
}

TEST(Png, IdentityAndKindsOfAttributes)
{
    TPNG png;
    EXPECT_STREQ(png.NameOf(), "TGraphic");
    EXPECT_EQ(png.IsA(), 11073);
    EXPECT_EQ(png.HashValue(), 100);
    EXPECT_STREQ(png.GetTypeLabel(), "PNG");
    TIndexBitSet engine(16);
    png.GetEngineAttributeKinds(engine);
    for (int kind = 0; kind < 14; ++kind)
        EXPECT_EQ(engine.IsSet(kind), kind >= 3 && kind <= 8) << kind;
    TIndexBitSet operatorKinds(16);
    png.GetOperatorAttributeKinds(operatorKinds);
    for (int kind = 0; kind < 13; ++kind)
        EXPECT_EQ(operatorKinds.IsSet(kind), kind != 6 && kind != 11) << kind;
}

} // namespace
