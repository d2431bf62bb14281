// The JPEG picture: its natural size and place at import, the imports that
// fail and what they say, the stream record (golden bytes, the same bytes
// after a round trip, a picture without bytes, cuts), the copy, and drawing
// opaque and translucent from a picture decoded once.

#include "CanvasPort.h"
#include "ImportedPictureFixtures.h"
#include "PolyshapeFixtures.h"

#include "shapes/Jpeg.h"

#include "shapes/Rectangle.h"

#include "foundation/text/IndexBitSet.h"
#include "owl/Except.h"

#include "support/FileVersionFixtures.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace testing_support;
using namespace picture_test;
using polyshape_test::Corners;
using polyshape_test::CornersOf;
using polyshape_test::GraphicPart;
using shapes_test::CanvasTest;

namespace {

const COLORREF Teal = RGB(0, 128, 128);

// Within a few steps of each colour: JPEG is lossy.
bool Near(COLORREF pixel, COLORREF expected, int tolerance = 6)
{
    return std::abs(GetRValue(pixel) - GetRValue(expected)) <= tolerance
        && std::abs(GetGValue(pixel) - GetGValue(expected)) <= tolerance
        && std::abs(GetBValue(pixel) - GetBValue(expected)) <= tolerance;
}

TEST(Jpeg, NaturalSizeFromTheHimetricSizeCentredInTheWindow)
{
    struct Case {
        int ClientWidth, ClientHeight;
        Corners Expected;
    };
    // 96 x 48 pixels at 96 dpi: 2540 x 1270 HIMETRIC, 96 x 48 on a 96 dpi
    // screen. A client area narrower or lower than the picture puts it at 0.
    const Case cases[] = {
        {400, 300, {152, 126, 248, 174}},
        {97, 49, {0, 0, 96, 48}},
        {60, 300, {0, 126, 96, 174}},
    };
    const std::string file = EncodedJpeg(96, 48, Teal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ClientWidth);
        TestDrawWindow window(c.ClientWidth, c.ClientHeight);
        const auto jpeg = Imported<TJpeg>(&window, file);
        const TJpegHolder* holder = jpeg->GetHolder();
        ASSERT_NE(holder->Picture, nullptr);
        OLE_XSIZE_HIMETRIC width = 0;
        OLE_YSIZE_HIMETRIC height = 0;
        holder->Picture->get_Width(&width);
        holder->Picture->get_Height(&height);
        EXPECT_EQ(width, 2540);
        EXPECT_EQ(height, 1270);
        EXPECT_EQ(holder->NaturalWidth, 96);
        EXPECT_EQ(holder->NaturalHeight, 48);
        EXPECT_EQ(CornersOf(*jpeg), c.Expected);
        EXPECT_EQ(holder->Data.Size(), file.size());
        EXPECT_EQ(holder->Window, &window);
    }
}

// Centred in the client area, not in the whole window: a caption lowers
// and shrinks the area the picture is centred in.
TEST(Jpeg, CentredInTheClientAreaOfAFramedWindow)
{
    TestDrawWindow window(400, 300);
    window.AddFrame();
    RECT client{};
    GetClientRect(window.GetWindowHandle(), &client);
    ASSERT_LT(client.bottom, 300);
    const auto jpeg = Imported<TJpeg>(&window, EncodedJpeg(96, 48, Teal));
    const int left = (client.right - 96) / 2;
    const int top = (client.bottom - 48) / 2;
    EXPECT_EQ(CornersOf(*jpeg), (Corners{left, top, left + 96, top + 48}));
}

TEST(Jpeg, WithoutAWindowThePictureKeepsTheDefaultPlace)
{
    const auto jpeg = Imported<TJpeg>(nullptr, EncodedJpeg(96, 48, Teal));
    EXPECT_EQ(CornersOf(*jpeg), (Corners{0, 0, 200, 200}));
    EXPECT_EQ(jpeg->GetHolder()->NaturalWidth, 96);
    EXPECT_EQ(CornersOf(TJpeg()), (Corners{0, 0, 200, 200}));
}

// Each import fails, no picture is made, and the box (if any) is the one
// the failure shows. A JPEG of 1.4 KB that declares 64,250 x 64,250 pixels
// is refused before the picture loader allocates for it.
TEST(Jpeg, ImportsThatFailSayWhyOrNothing)
{
    const std::string good = EncodedJpeg(96, 48, Teal);
    const std::string huge = WithDeclaredSize(good, 64250, 64250);
    const std::wstring badFormat = L"Cannot load image. Bad format? Incorrect file type?";
    struct Case {
        const char* Name;
        std::string File;
        bool Exists;
        const wchar_t* Message;
    };
    const Case cases[] = {
        {"empty file", "", true, nullptr},
        {"missing file", good, false, nullptr},
        {"text file", "This is no picture at all.", true, badFormat.c_str()},
        {"declares 64,250 x 64,250 pixels", huge, true, badFormat.c_str()},
    };
    TestDrawWindow window(200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MessageBoxRecorder boxes;
        std::string path = "Z:\\no such folder\\picture.jpg";
        std::unique_ptr<TempFile> source;
        if (c.Exists) {
            source = std::make_unique<TempFile>(c.File);
            path = source->Name();
        }
        EXPECT_THROW(TJpeg(&window, path.c_str()), owl::TXBase);
        if (c.Message == nullptr) {
            EXPECT_TRUE(boxes.Calls().empty());
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, c.Message);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Daskel");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_ICONMASK | MB_TYPEMASK), MB_OK | MB_ICONSTOP);
        EXPECT_EQ(boxes.Calls()[0].Owner, GetAncestor(window.GetWindowHandle(), GA_ROOT));
    }
}

using JpegStream = CurrentFileVersionFixture;

Bytes WrittenJpeg(const TJpeg& jpeg)
{
    return Written([&](owl::opstream& os) { os << jpeg; });
}

// Graphic part at (1, 2)-(3, 4) with id 9, the byte count, the bytes.
TEST_F(JpegStream, GoldenRecordIsTheGraphicPartAndTheFilesBytes)
{
    const std::string file = EncodedJpeg(8, 8, Teal);
    const auto jpeg = Imported<TJpeg>(nullptr, file);
    jpeg->SetCorners(1, 2, 3, 4);
    jpeg->SetObjectId(9);
    const Bytes data =
        Concat({GraphicPart({1, 2, 3, 4}, 9), Word32(std::uint32_t(file.size())), BytesOf(file)});
    const Bytes record = Concat({Prefix, Record("TJpeg", data)});
    EXPECT_EQ(Hex(WrittenJpeg(*jpeg)), Hex(record));

    TJpeg read(owl::streamableInit);
    EXPECT_EQ(ReadInto(read, record), owl::pstream::goodbit);
    ASSERT_NE(read.GetHolder(), nullptr);
    EXPECT_EQ(read.GetHolder()->Picture, nullptr);
    EXPECT_EQ(read.GetHolder()->Window, nullptr);
    EXPECT_EQ(read.GetHolder()->FileName, "");
    EXPECT_EQ(
        std::string(read.GetHolder()->Data.Bytes().begin(), read.GetHolder()->Data.Bytes().end()),
        file);
    EXPECT_EQ(Hex(WrittenJpeg(read)), Hex(record));
    ExpectEveryCutFails<TJpeg>(Written([&](owl::opstream& os) { os << jpeg.get(); }));
}

// A picture without bytes writes a count of 0 and reads back as one, so the
// objects behind it in the same stream are read as written.
TEST_F(JpegStream, PictureWithoutBytesKeepsTheStreamInStep)
{
    TJpeg empty;
    empty.SetCorners(1, 2, 3, 4);
    empty.SetObjectId(9);
    const Bytes record =
        Concat({Prefix, Record("TJpeg", Concat({GraphicPart({1, 2, 3, 4}, 9), Word32(0)}))});
    EXPECT_EQ(Hex(WrittenJpeg(empty)), Hex(record));

    TRectangle after(10, 20, 30, 40, 1);
    ReadingStream in(Written([&](owl::opstream& os) {
        os << static_cast<const TGraphic*>(&empty) << static_cast<const TGraphic*>(&after);
    }));
    TGraphic* first = nullptr;
    TGraphic* second = nullptr;
    in.Stream() >> first >> second;
    const std::unique_ptr<TGraphic> ownFirst(first);
    const std::unique_ptr<TGraphic> ownSecond(second);
    ASSERT_TRUE(in.Stream().Good());
    ASSERT_NE(dynamic_cast<TJpeg*>(first), nullptr);
    EXPECT_TRUE(static_cast<TJpeg*>(first)->GetHolder()->Data.Empty());
    ASSERT_NE(dynamic_cast<TRectangle*>(second), nullptr);
    EXPECT_EQ(CornersOf(*second), (Corners{10, 20, 30, 40}));
}

TEST_F(JpegStream, ByteCountBeyondTheDataFailsTheStreamAndKeepsNoBytes)
{
    const Bytes record = Concat(
        {Prefix,
         Record("TJpeg", Concat({GraphicPart({1, 2, 3, 4}, 9), Word32(0x7FFFFFFF), {1, 2, 3}}))});
    TJpeg read(owl::streamableInit);
    EXPECT_NE(ReadInto(read, record), owl::pstream::goodbit);
    ASSERT_NE(read.GetHolder(), nullptr);
    EXPECT_TRUE(read.GetHolder()->Data.Empty());
}

TEST(Jpeg, CloneCopiesTheBytesAndSharesTheOlePicture)
{
    TestDrawWindow window(400, 300);
    const auto jpeg = Imported<TJpeg>(&window, EncodedJpeg(96, 48, Teal));
    jpeg->SetOpacity(100);
    const std::unique_ptr<TGraphic> clone(jpeg->Clone());
    const auto* copy = dynamic_cast<const TJpeg*>(clone.get());
    ASSERT_NE(copy, nullptr);
    const TJpegHolder* from = jpeg->GetHolder();
    const TJpegHolder* to = copy->GetHolder();
    EXPECT_EQ(to->Owner, copy);
    EXPECT_EQ(to->Picture, from->Picture);
    EXPECT_EQ(to->Window, &window);
    EXPECT_EQ(to->Data.Bytes(), from->Data.Bytes());
    EXPECT_NE(to->Data.Bytes().data(), from->Data.Bytes().data());
    EXPECT_EQ(to->NaturalWidth, 96);
    EXPECT_EQ(CornersOf(*copy), CornersOf(*jpeg));
    EXPECT_EQ(copy->GetOpacity(), 100);
    EXPECT_EQ(to->FileName, from->FileName);
}

using JpegDrawing = CanvasTest;

// Opaque, the picture covers its bounds scaled; at opacity 128 it is
// blended half and half with the white beneath. The decoded picture is made
// once and kept across drawings.
TEST_F(JpegDrawing, DrawsScaledIntoItsBoundsOpaqueOrBlended)
{
    const auto jpeg = Imported<TJpeg>(nullptr, EncodedJpeg(16, 8, Teal));
    jpeg->SetCorners(10, 10, 74, 42);
    jpeg->Draw(&Port);
    const Gdiplus::GpImage* decoded = jpeg->GetHolder()->Data.Image().Get();
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(Near(Pixel(12, 12), Teal));
    EXPECT_TRUE(Near(Pixel(70, 38), Teal));
    EXPECT_EQ(Pixel(8, 8), shapes_test::White);
    EXPECT_EQ(Pixel(76, 44), shapes_test::White);

    Canvas.Fill(shapes_test::White);
    jpeg->SetOpacity(128);
    jpeg->Draw(&Port);
    EXPECT_TRUE(Near(Pixel(40, 25), RGB(127, 191, 191))) << std::hex << Pixel(40, 25);
    EXPECT_EQ(jpeg->GetHolder()->Data.Image().Get(), decoded);
}

TEST_F(JpegDrawing, BytesThatDoNotDecodeDrawNothing)
{
    TJpeg jpeg;
    jpeg.SetCorners(0, 0, 50, 50);
    jpeg.Draw(&Port);
    EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), 0);
}

TEST(Jpeg, KindsOfAttributesItTakes)
{
    TIndexBitSet engine(16);
    TJpeg jpeg;
    jpeg.GetEngineAttributeKinds(engine);
    for (int kind = 0; kind < 14; ++kind)
        EXPECT_EQ(engine.IsSet(kind), kind >= 3 && kind <= 8) << kind;
    TIndexBitSet operatorKinds(16);
    jpeg.GetOperatorAttributeKinds(operatorKinds);
    for (int kind = 0; kind < 13; ++kind)
        EXPECT_EQ(operatorKinds.IsSet(kind), kind != 6) << kind;
    EXPECT_STREQ(jpeg.GetTypeLabel(), "JPEG");
    EXPECT_STREQ(jpeg.NameOf(), "TJpeg");
    EXPECT_EQ(jpeg.HashValue(), 101);
    EXPECT_EQ(jpeg.CanRotate(), 1);
}

} // namespace
