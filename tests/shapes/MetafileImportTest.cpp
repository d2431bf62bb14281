// The metafile picture imported from files and pasted from the clipboard:
// an enhanced metafile as it is; Windows metafiles with and without the
// placeable header, converted and sized in HIMETRIC; the placement in the
// window; the paste of a Windows metafile picture; a catalogue of
// malformed Windows metafiles, and of enhanced metafiles without a size,
// each refused with one message; and the dynamic-attribute kinds a metafile
// takes.

#include "MetafileFixtures.h"

#include "shapes/Metafile.h"

#include "dynattr/AttrKinds.h"
#include "foundation/text/IndexBitSet.h"
#include "graphics/port/Port.h"
#include "owl/Except.h"

#include "support/CanvasWindow.h"
#include "support/MemoryCanvas.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace metafile_test;
using testing_support::TempFile;
namespace mf = metafile_format;

namespace {

// The picture of a file, imported into the window; null (the exception
// caught) when the import fails.
std::unique_ptr<TMetafile> Import(MetafileDrawWindow& window, const Bytes& file)
{
    const TempFile source(FileText(file));
    try {
        return std::make_unique<TMetafile>(&window, source.Name().c_str());
    } catch (const owl::TXBase&) {
        return nullptr;
    }
}

// The import of the file fails with the one message, and the window is not
// marked modified.
void ExpectRefusedAsInvalid(const Bytes& file)
{
    MetafileDrawWindow window(100, 100);
    MessageBoxRecorder boxes;
    EXPECT_EQ(Import(window, file), nullptr);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Not a Windows metafile, or invalid metafile format");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Daskel");
    EXPECT_NE(boxes.Calls()[0].Flags & MB_ICONEXCLAMATION, 0u);
    EXPECT_EQ(window.Modified, 0);
}

std::uint32_t EnhancedSize(const TMetafileHolder& holder)
{
    return mf::Word32At(holder.Data.get() + mf::EnhSizeOffset);
}

TEST(MetafileImport, WindowsMetafileWithoutPlaceableHeaderIsTwoInchesSquareCentred)
{
    MetafileDrawWindow window(400, 300);
    const std::unique_ptr<TMetafile> metafile = Import(window, RedWindowsMetafile());
    ASSERT_NE(metafile, nullptr);
    // 5080 HIMETRIC at the display's pixels per inch: 192 pixels at 96.
    const int width = MulDiv(5080, PixelsPerInch(window.GetWindowHandle(), LOGPIXELSX), 2540);
    const int height = MulDiv(5080, PixelsPerInch(window.GetWindowHandle(), LOGPIXELSY), 2540);
    const TMetafileHolder& holder = *metafile->GetHolder();
    EXPECT_EQ(holder.NaturalWidth, width);
    EXPECT_EQ(holder.NaturalHeight, height);
    EXPECT_EQ(metafile->Left(), (400 - width) / 2);
    EXPECT_EQ(metafile->Top(), (300 - height) / 2);
    EXPECT_EQ(metafile->Width(), width);
    EXPECT_EQ(metafile->Height(), height);

    // Kept as the enhanced metafile's bits alone; the handle is made again
    // when needed, and stays.
    EXPECT_EQ(holder.Handle, nullptr);
    EXPECT_EQ(holder.KeepHandle, 1);
    ASSERT_NE(holder.Data, nullptr);
    EXPECT_EQ(EnhancedSize(holder), holder.DataSize);
    EXPECT_EQ(window.Modified, 1);
    EXPECT_EQ(mf::Word16At(holder.MetaHeader), 1);
    EXPECT_TRUE(metafile->IsValid());
}

TEST(MetafileImport, PlaceableBoxAndInchGiveTheExtentsInHimetric)
{
    struct Case {
        std::int16_t Left, Top, Right, Bottom;
        std::uint16_t Inch;
        int ExtentX, ExtentY;
    };
    const Case cases[] = {
        {0, 0, 1000, 500, 1000, 2540, 1270},
        {-500, 100, 500, 600, 1000, 2540, 1270},
        // Truncated, not rounded.
        {0, 0, 1, 1, 3, 846, 846},
        {0, 0, 1440, 720, 1440, 2540, 1270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Right - c.Left << " x " << c.Bottom - c.Top << " at " << c.Inch);
        const TempFile file(FileText(testing_support::Concat(
            {PlaceableHeader(c.Left, c.Top, c.Right, c.Bottom, c.Inch), RedWindowsMetafile()})));
        TMetafile metafile;
        TMetafileHolder holder(&metafile, nullptr);
        ASSERT_TRUE(holder.LoadWindowsMetafile(file.Name().c_str()));
        EXPECT_EQ(holder.NaturalWidth, c.ExtentX);
        EXPECT_EQ(holder.NaturalHeight, c.ExtentY);
        EXPECT_EQ(std::memcmp(holder.PlaceableHeader,
                              PlaceableHeader(c.Left, c.Top, c.Right, c.Bottom, c.Inch).data(),
                              mf::PlaceableHeaderSize),
                  0);
        EXPECT_NE(holder.Handle, nullptr);
    }
}

TEST(MetafileImport, PlaceableFileIsSizedFromItsBox)
{
    MetafileDrawWindow window(400, 300);
    const std::unique_ptr<TMetafile> metafile = Import(
        window,
        testing_support::Concat({PlaceableHeader(0, 0, 1000, 500, 1000), RedWindowsMetafile()}));
    ASSERT_NE(metafile, nullptr);
    // An inch by half an inch.
    EXPECT_EQ(metafile->Width(), PixelsPerInch(window.GetWindowHandle(), LOGPIXELSX));
    EXPECT_EQ(metafile->Height(), PixelsPerInch(window.GetWindowHandle(), LOGPIXELSY) / 2);
    EXPECT_TRUE(metafile->IsValid());
}

// As other programs write it: the size counts the placeable header as well,
// and the metafile ends with the file.
TEST(MetafileImport, PlaceableSizeThatCountsTheWholeFileIsImported)
{
    Bytes meta = RedWindowsMetafile();
    const std::uint32_t words = mf::Word32At(meta.data() + 6);
    mf::StoreWord32(meta.data() + 6, words + mf::PlaceableHeaderSize / 2);
    MetafileDrawWindow window(400, 300);
    MessageBoxRecorder boxes;
    const std::unique_ptr<TMetafile> metafile =
        Import(window, testing_support::Concat({PlaceableHeader(0, 0, 1000, 500, 1000), meta}));
    ASSERT_NE(metafile, nullptr);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(metafile->Width(), PixelsPerInch(window.GetWindowHandle(), LOGPIXELSX));
    EXPECT_EQ(metafile->Height(), PixelsPerInch(window.GetWindowHandle(), LOGPIXELSY) / 2);
    EXPECT_TRUE(metafile->IsValid());
}

TEST(MetafileImport, EnhancedMetafileTakesItsBoundsAsItsSize)
{
    MetafileDrawWindow window(100, 100);
    const Bytes bits = RedEnhancedMetafile();
    const std::unique_ptr<TMetafile> metafile = Import(window, bits);
    ASSERT_NE(metafile, nullptr);
    const TMetafileHolder& holder = *metafile->GetHolder();
    ASSERT_EQ(holder.DataSize, bits.size());
    EXPECT_EQ(Bytes(holder.Data.get(), holder.Data.get() + holder.DataSize), bits);
    const auto* header = reinterpret_cast<const ENHMETAHEADER*>(bits.data());
    const int width = header->rclBounds.right - header->rclBounds.left;
    EXPECT_EQ(holder.NaturalWidth, width);
    EXPECT_EQ(metafile->Left(), (100 - width) / 2);
    EXPECT_EQ(window.Modified, 1);
}

// GDI marks an empty picture with the bounds (0, 0)-(-1, -1): an inverted
// rectangle has no size, and a size beyond 16 bits is none a picture holds.
TEST(MetafileImport, EnhancedMetafileWithAnInvertedOrOversizedRectangleIsRefused)
{
    const auto withRectangles = [](const RECTL& bounds, const RECTL& frame) {
        Bytes bits = RedEnhancedMetafile();
        auto* header = reinterpret_cast<ENHMETAHEADER*>(bits.data());
        header->rclBounds = bounds;
        header->rclFrame = frame;
        return bits;
    };
    const RECTL empty{0, 0, -1, -1};
    const RECTL bounds{0, 0, 40, 20};
    const RECTL frame{0, 0, 1058, 529};
    struct Case {
        const char* Name;
        Bytes File;
    };
    const Case cases[] = {
        {"empty picture", withRectangles(empty, empty)},
        {"bounds inverted", withRectangles(RECTL{40, 0, 0, 20}, frame)},
        {"bounds upside down", withRectangles(RECTL{0, 20, 40, 0}, frame)},
        {"bounds of the widest span", withRectangles(RECTL{LONG_MIN, 0, LONG_MAX, 20}, frame)},
        {"bounds wider than 16 bits", withRectangles(RECTL{0, 0, 65536, 20}, frame)},
        {"frame inverted", withRectangles(bounds, RECTL{1058, 0, 0, 529})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectRefusedAsInvalid(c.File);
    }
    MetafileDrawWindow window(100, 100);
    const std::unique_ptr<TMetafile> widest =
        Import(window, withRectangles(RECTL{0, 0, 65535, 20}, frame));
    ASSERT_NE(widest, nullptr);
    EXPECT_EQ(widest->GetHolder()->NaturalWidth, 65535);
}

TEST(MetafileImport, PictureLargerThanTheWindowStartsAtItsCorner)
{
    MetafileDrawWindow window(100, 80);
    const std::unique_ptr<TMetafile> metafile = Import(window, RedWindowsMetafile());
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(metafile->Left(), 0);
    EXPECT_EQ(metafile->Top(), 0);
    EXPECT_EQ(metafile->Right(), metafile->GetHolder()->NaturalWidth);
}

TEST(MetafileImport, FileThatCannotBeOpenedFailsWithoutAMessage)
{
    MetafileDrawWindow window(100, 100);
    MessageBoxRecorder boxes;
    const std::string missing = testing_support::TempPath() + "no such metafile.wmf";
    EXPECT_THROW(TMetafile(&window, missing.c_str()), owl::TXBase);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(window.Modified, 0);
}

// Windows metafiles that do not hold what their headers say: each import
// fails with the one message, before anything is allocated from the file's
// sizes.
TEST(MetafileImport, MalformedWindowsMetafilesAreRefusedWithAMessage)
{
    const Bytes good = RedWindowsMetafile();
    const auto changed = [&](std::size_t at, std::uint32_t value, int width) {
        Bytes bytes = good;
        if (width == 4)
            mf::StoreWord32(bytes.data() + at, value);
        else
            mf::StoreWord16(bytes.data() + at, static_cast<std::uint16_t>(value));
        return bytes;
    };
    const std::uint32_t words = mf::Word32At(good.data() + 6);
    // The first record, right behind the header.
    constexpr std::size_t FirstRecord = mf::MetaHeaderSize;
    struct Case {
        const char* Name;
        Bytes File;
    };
    const Case cases[] = {
        {"size field exceeds the file", changed(6, words + 1, 4)},
        {"size field of four gigabytes", changed(6, 0x7FFFFFFF, 4)},
        {"size below the header", changed(6, 8, 4)},
        {"truncated by one byte", Bytes(good.begin(), good.end() - 1)},
        {"truncated inside the header", Bytes(good.begin(), good.begin() + 10)},
        {"empty file", Bytes()},
        {"type 2", changed(0, 2, 2)},
        {"header size 10", changed(2, 10, 2)},
        {"record of size 0", changed(FirstRecord, 0, 4)},
        {"record past the end", changed(FirstRecord, words, 4)},
        {"placeable Inch 0", testing_support::Concat({PlaceableHeader(0, 0, 100, 100, 0), good})},
        {"placeable header alone", PlaceableHeader(0, 0, 100, 100, 1000)},
        {"placeable, size exceeds the file",
         testing_support::Concat(
             {PlaceableHeader(0, 0, 100, 100, 1000), changed(6, words + 1, 4)})},
        {"placeable, cut short",
         testing_support::Concat(
             {PlaceableHeader(0, 0, 100, 100, 1000), Bytes(good.begin(), good.end() - 2)})},
        // 11 words of placeable header, and one more.
        {"placeable, size counts the whole file and passes its end",
         testing_support::Concat(
             {PlaceableHeader(0, 0, 100, 100, 1000), changed(6, words + 12, 4)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectRefusedAsInvalid(c.File);
    }
}

// A metafile GDI will not convert (its version is none GDI knows) fails
// the import with the system's text.
TEST(MetafileImport, ConversionThatFailsFailsTheImportWithAMessage)
{
    Bytes file = RedWindowsMetafile();
    mf::StoreWord16(file.data() + 4, 0xFFFF);
    MetafileDrawWindow window(100, 100);
    MessageBoxRecorder boxes;
    EXPECT_EQ(Import(window, file), nullptr);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"SetWinMetaFileBits failed");
    EXPECT_FALSE(boxes.Calls()[0].Text.empty());
    EXPECT_EQ(boxes.Calls()[0].Owner, window.GetWindowHandle());
    EXPECT_EQ(window.Modified, 0);
}

TEST(MetafileImport, ImportedPictureKeepsItsHandleAfterDrawing)
{
    MetafileDrawWindow window(300, 300);
    const std::unique_ptr<TMetafile> metafile = Import(window, RedWindowsMetafile());
    ASSERT_NE(metafile, nullptr);
    testing_support::MemoryCanvas canvas(300, 300);
    testing_support::CanvasWindow output(canvas.Context());
    TPort port;
    ASSERT_EQ(port.AttachWindow(&output), 1);
    metafile->Draw(&port);
    port.DetachWindow();
    const RECT shown{metafile->Left(), metafile->Top(), metafile->Right(), metafile->Bottom()};
    EXPECT_GT(canvas.Count(shown, Red), metafile->Width() * metafile->Height() / 2);
    EXPECT_NE(metafile->GetHolder()->Handle, nullptr);
}

// The engine-driven kinds a metafile offers and refuses; the percent fills
// (9, 10) stay as the caller set them.
TEST(MetafileKinds, SizeMoveTurnAndShowButNoColours)
{
    const TMetafile metafile;
    for (const bool percentFills : {false, true}) {
        TIndexBitSet kinds(EngineAttrKindCount);
        if (percentFills) {
            kinds.Set(9);
            kinds.Set(10);
        }
        metafile.GetEngineAttributeKinds(kinds);
        for (int kind = 0; kind < EngineAttrKindCount; ++kind) {
            const bool offered = (kind >= VisibilityBlinkKind && kind <= VerticalPositionKind)
                || ((kind == 9 || kind == 10) && percentFills);
            EXPECT_EQ(kinds.IsSet(kind), offered) << "kind " << kind;
        }
    }
    TIndexBitSet operatorKinds(OperatorAttrKindLimit);
    metafile.GetOperatorAttributeKinds(operatorKinds);
    for (int kind = 0; kind < OperatorAttrKindLimit; ++kind)
        EXPECT_EQ(operatorKinds.IsSet(kind), kind != 6) << "kind " << kind;
}

// A metafile picture as the clipboard holds it: 2540 x 1270 HIMETRIC.
class RedPicture {
  public:
    RedPicture()
    {
        const Bytes bits = RedWindowsMetafile();
        Picture = {MM_ANISOTROPIC, 2540, 1270,
                   SetMetaFileBitsEx(static_cast<UINT>(bits.size()), bits.data())};
    }
    ~RedPicture() { DeleteMetaFile(Picture.hMF); }
    RedPicture(const RedPicture&) = delete;
    RedPicture& operator=(const RedPicture&) = delete;

    METAFILEPICT Picture{};
};

TEST(MetafilePaste, PictureIsKeptAsTheFullHeaderAndTheBitsCentredInTheWindow)
{
    MetafileDrawWindow window(300, 200);
    RedPicture source;
    const TMetafile metafile(&window, &source.Picture);
    const TMetafileHolder& holder = *metafile.GetHolder();
    EXPECT_EQ(window.Modified, 1);
    EXPECT_EQ(holder.KeepHandle, 1);
    ASSERT_NE(holder.Handle, nullptr);

    // The bytes: the header as GetEnhMetaFileHeader gives it in full, then
    // the bits, which are the last nBytes bytes.
    const UINT headerSize = GetEnhMetaFileHeader(holder.Handle, 0, nullptr);
    Bytes bits(GetEnhMetaFileBits(holder.Handle, 0, nullptr));
    GetEnhMetaFileBits(holder.Handle, static_cast<UINT>(bits.size()), bits.data());
    ASSERT_EQ(holder.DataSize, headerSize + bits.size());
    EXPECT_EQ(EnhancedSize(holder), bits.size());
    EXPECT_EQ(Bytes(holder.Data.get() + headerSize, holder.Data.get() + holder.DataSize), bits);

    const int width = PixelsPerInch(window.GetWindowHandle(), LOGPIXELSX);
    const int height = MulDiv(1270, PixelsPerInch(window.GetWindowHandle(), LOGPIXELSY), 2540);
    EXPECT_EQ(metafile.Width(), width);
    EXPECT_EQ(metafile.Height(), height);
    EXPECT_EQ(metafile.Left(), (300 - width) / 2);
    EXPECT_EQ(metafile.Top(), (200 - height) / 2);

    // A copy makes its handle from those bytes.
    const std::unique_ptr<TGraphic> copy(metafile.Clone());
    EXPECT_NE(static_cast<const TMetafile&>(*copy).GetHandle(), nullptr);
}

} // namespace
