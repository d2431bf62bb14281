// The metafile picture's stream record: golden bytes of the current form
// and of the form before "A8.0c"; the three layouts of the bytes read from
// a stream and what each writes back; empty and unusable pictures, which
// are written as they are held and listed in the log of a save; and counts
// the stream does not hold.

#include "MetafileFixtures.h"
#include "PolyshapeFixtures.h"

#include "shapes/Metafile.h"
#include "shapes/Picture.h"

#include "foundation/system/SaveErrorLog.h"

#include "support/FileVersionFixtures.h"
#include "support/MemoryCanvas.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace metafile_test;
using namespace testing_support;
using polyshape_test::GraphicPart;
namespace mf = metafile_format;

namespace {

// The record's data: the graphic part at (0, 0)-(200, 200) with id 9, then
// the bytes behind their count.
Bytes MetafileData(const Bytes& bytes)
{
    return Concat({GraphicPart({0, 0, 200, 200}, 9), Word32(std::uint32_t(bytes.size())), bytes});
}

Bytes StreamOf(const Bytes& data) { return Concat({Prefix, NewRecord("TMetafile", data)}); }

// A metafile read by pointer; null when the stream failed. A sentinel byte
// behind a good record shows that it was read to its end and no further.
std::unique_ptr<TMetafile> ReadMetafile(const Bytes& data)
{
    ReadingStream in(Concat({StreamOf(data), {0x99}}));
    TGraphic* read = nullptr;
    in.Stream() >> read;
    std::unique_ptr<TMetafile> metafile(dynamic_cast<TMetafile*>(read));
    if (!in.Stream().Good()) {
        EXPECT_EQ(read, nullptr);
        return nullptr;
    }
    EXPECT_EQ(in.Stream().ReadByte(), 0x99);
    return metafile;
}

Bytes WrittenMetafile(const TGraphic& graphic)
{
    return testing_support::Written([&](owl::opstream& os) { os << &graphic; });
}

Bytes HeldBytes(const TMetafile& metafile)
{
    const TMetafileHolder& holder = *metafile.GetHolder();
    return holder.Data ? Bytes(holder.Data.get(), holder.Data.get() + holder.DataSize) : Bytes();
}

// Bytes that begin like an enhanced metafile's header whose nBytes says
// more than there is.
Bytes OverlongEnhancedSize()
{
    Bytes bytes = RedEnhancedMetafile();
    mf::StoreWord32(bytes.data() + mf::EnhSizeOffset, std::uint32_t(bytes.size() + 1));
    return bytes;
}

Bytes PlaceableRed(std::uint16_t inch)
{
    return Concat({PlaceableHeader(0, 0, 100, 50, inch), RedWindowsMetafile()});
}

using MetafileStream = CurrentFileVersionFixture;

TEST_F(MetafileStream, EnhancedMetafileRoundTripsAsTheSameBytes)
{
    const Bytes bits = RedEnhancedMetafile();
    const std::unique_ptr<TMetafile> read = ReadMetafile(MetafileData(bits));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(HeldBytes(*read), bits);
    const TMetafileHolder& holder = *read->GetHolder();
    EXPECT_EQ(holder.KeepHandle, 0);
    EXPECT_EQ(holder.Window, nullptr);
    EXPECT_EQ(holder.Handle, nullptr);
    EXPECT_EQ(read->GetObjectId(), 9u);
    EXPECT_TRUE(read->IsValid());
    EXPECT_EQ(Hex(WrittenMetafile(*read)), Hex(StreamOf(MetafileData(bits))));
}

TEST_F(MetafileStream, GoldenRecordOfAnEmptyPicture)
{
    TMetafile empty;
    empty.SetObjectId(9);
    const Bytes record =
        StreamOf(Concat({GraphicPart({0, 0, 200, 200}, 9), {0x00, 0x00, 0x00, 0x00}}));
    EXPECT_EQ(Hex(WrittenMetafile(empty)), Hex(record));

    const std::unique_ptr<TMetafile> read = ReadMetafile(MetafileData({}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetHolder()->Data, nullptr);
    EXPECT_EQ(read->GetHandle(), nullptr);
    EXPECT_EQ(Hex(WrittenMetafile(*read)), Hex(record));
}

TEST_F(MetafileStream, PastedPictureIsWrittenAsItsEnhancedMetafileAlone)
{
    const Bytes wmf = RedWindowsMetafile();
    METAFILEPICT picture{MM_ANISOTROPIC, 2540, 1270,
                         SetMetaFileBitsEx(static_cast<UINT>(wmf.size()), wmf.data())};
    TMetafile pasted(nullptr, &picture);
    DeleteMetaFile(picture.hMF);
    pasted.SetObjectId(9);
    const HENHMETAFILE handle = pasted.GetHandle();
    Bytes bits(GetEnhMetaFileBits(handle, 0, nullptr));
    GetEnhMetaFileBits(handle, static_cast<UINT>(bits.size()), bits.data());
    ASSERT_GT(HeldBytes(pasted).size(), bits.size());

    EXPECT_EQ(Hex(WrittenMetafile(pasted)), Hex(StreamOf(MetafileData(bits))));
}

// The graphic part as files from "A4.0u" to before "A8.3n" hold it: no
// frame, hint or opacity.
Bytes EarlyGraphicPart()
{
    const Bytes corners = Concat({Word32(0), Word32(0), Word32(200), Word32(200)});
    return Concat({Word32(1), Word32(1), corners, NullPointer,
                   Word32(polyshape_test::NewGraphicFlags), Word32(9), Word32(0), Word32(0),
                   Word32(0)});
}

// Before "A8.0c" a header block of any length stood in front of the count,
// which was a stream word.
TEST_F(MetafileStream, FilesBeforeA80cSkipTheHeaderBlock)
{
    const Bytes bits = RedEnhancedMetafile();
    const Bytes count = Word32(std::uint32_t(bits.size()));
    struct Case {
        const char* Version;
        Bytes Data;
    };
    const Case cases[] = {
        {"A8.10a", MetafileData(bits)},
        {"A8.0c", Concat({EarlyGraphicPart(), count, bits})},
        {"A8.0b", Concat({EarlyGraphicPart(), Word32(0), count, bits})},
        {"A7.5a", Concat({EarlyGraphicPart(), Word32(5), Bytes(5, 0xEE), count, bits})},
        {"A8.0a",
         Concat({EarlyGraphicPart(), Word32(108), Bytes(bits.begin(), bits.begin() + 108), count,
                 bits})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        const std::unique_ptr<TMetafile> read = ReadMetafile(c.Data);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(HeldBytes(*read), bits);
        EXPECT_EQ(read->GetObjectId(), 9u);
        EXPECT_TRUE(read->IsValid());
    }
    // From "A8.0c" on there is no header block.
    SetFileVersion("A8.0c");
    EXPECT_EQ(ReadMetafile(cases[2].Data), nullptr);
}

TEST_F(MetafileStream, PlaceableWindowsMetafileBytesAreConvertedThroughOle)
{
    const std::unique_ptr<TMetafile> read = ReadMetafile(MetafileData(PlaceableRed(1000)));
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->IsValid());
    ENHMETAHEADER header{};
    ASSERT_NE(GetEnhMetaFileHeader(read->GetHandle(), sizeof header, &header), 0u);
    // 100 x 50 units at 1000 per inch, in HIMETRIC.
    EXPECT_NEAR(header.rclFrame.right - header.rclFrame.left, 254, 2);
    EXPECT_NEAR(header.rclFrame.bottom - header.rclFrame.top, 127, 2);

    testing_support::MemoryCanvas canvas(60, 40);
    const RECT all{0, 0, 60, 40};
    PlayEnhMetaFile(canvas.Context(), read->GetHandle(), &all);
    EXPECT_GT(canvas.Count(all, Red), 1000);

    // What is written is the enhanced metafile.
    Bytes bits(GetEnhMetaFileBits(read->GetHandle(), 0, nullptr));
    GetEnhMetaFileBits(read->GetHandle(), static_cast<UINT>(bits.size()), bits.data());
    EXPECT_EQ(mf::Word32At(bits.data()), std::uint32_t{EMR_HEADER});
    EXPECT_EQ(Hex(WrittenMetafile(*read)), Hex(StreamOf(MetafileData(bits))));
}

// Bytes that make no metafile: read and written back as they are, drawing
// nothing.
TEST_F(MetafileStream, UnusableBytesMakeNoHandleAndAreKept)
{
    const Bytes enhanced = RedEnhancedMetafile();
    const Bytes placeable = PlaceableRed(1000);
    struct Case {
        const char* Name;
        Bytes Data;
    };
    const Case cases[] = {
        {"nBytes above the size", OverlongEnhancedSize()},
        {"shorter than an enhanced metafile header",
         Bytes(enhanced.begin(), enhanced.begin() + 107)},
        {"placeable with Inch 0", PlaceableRed(0)},
        {"placeable, truncated", Bytes(placeable.begin(), placeable.end() - 2)},
        {"no metafile at all", Bytes(200, 0x5A)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MessageBoxRecorder boxes;
        const std::unique_ptr<TMetafile> read = ReadMetafile(MetafileData(c.Data));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetHandle(), nullptr);
        EXPECT_FALSE(read->IsValid());
        EXPECT_EQ(Hex(WrittenMetafile(*read)), Hex(StreamOf(MetafileData(c.Data))));
        EXPECT_TRUE(boxes.Calls().empty());
    }
}

TEST_F(MetafileStream, CountsTheStreamDoesNotHoldFailIt)
{
    const Bytes bits = RedEnhancedMetafile();
    const Bytes part = GraphicPart({0, 0, 200, 200}, 9);
    EXPECT_EQ(ReadMetafile(Concat({part, Word32(std::uint32_t(bits.size() + 2)), bits})), nullptr);
    EXPECT_EQ(ReadMetafile(Concat({part, Word32(0xFFFFFFFF), bits})), nullptr);
    SetFileVersion("A8.0a");
    EXPECT_EQ(ReadMetafile(Concat({part, Word32(0x7FFFFFFF), bits})), nullptr);
    SetFileVersion("A8.10a");
    ExpectEveryCutFails<TGraphic>(StreamOf(MetafileData(bits)));
}

// A window's contents written while a project is saved: a picture that
// shows nothing stays in the window and in the file, and the save's log
// says where it is.
class MetafileWindowSave : public CurrentFileVersionFixture {
  protected:
    MetafileWindowSave()
    {
        Contents.Add(ReadMetafile(MetafileData(RedEnhancedMetafile())).release());
        Unusable = ReadMetafile(MetafileData(OverlongEnhancedSize())).release();
        Unusable->MoveTo(TMMIPoint(10, 20));
        Contents.Add(Unusable);
    }

    std::unique_ptr<TPicture> WrittenAndReadBack()
    {
        ReadingStream in(testing_support::Written(
            [&](owl::opstream& os) { os << static_cast<const TPicture*>(&Contents); }));
        TPicture* read = nullptr;
        in.Stream() >> read;
        EXPECT_TRUE(in.Stream().Good());
        return std::unique_ptr<TPicture>(read);
    }

    TPicture Contents{1};
    TMetafile* Unusable = nullptr;
};

TEST_F(MetafileWindowSave, UnusablePictureIsKeptAndListedWithItsWindow)
{
    MetafileDrawWindow window(100, 100, "Boiler House");
    Unusable->SetWindow(&window);
    TSaveErrorLog log;
    const std::unique_ptr<TPicture> read = WrittenAndReadBack();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 2);
    EXPECT_EQ(HeldBytes(dynamic_cast<const TMetafile&>(*read->At(1))), OverlongEnhancedSize());
    EXPECT_TRUE(dynamic_cast<const TMetafile&>(*read->At(0)).IsValid());
    EXPECT_EQ(Contents.GetCount(), 2);
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_EQ(log.Texts()[0],
              "Invalid metafile found at 10,20 in window Boiler House. Metafile "
              "saved as it was; it shows no picture.");
}

TEST_F(MetafileWindowSave, PictureWithoutAWindowIsListedByItsPlace)
{
    TSaveErrorLog log;
    ASSERT_NE(WrittenAndReadBack(), nullptr);
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_EQ(log.Texts()[0],
              "Invalid metafile found at 10,20. Metafile saved as it was; it shows no picture.");
}

TEST_F(MetafileWindowSave, WritesOutsideASaveListNothing)
{
    ASSERT_EQ(CurrentSaveErrorLog(), nullptr);
    const std::unique_ptr<TPicture> read = WrittenAndReadBack();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCount(), 2);
}

} // namespace
