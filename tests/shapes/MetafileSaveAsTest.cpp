// The metafile picture saved as a file: the enhanced metafile as it is; a
// placeable Windows metafile at 1000 units per inch with its checksum, which
// imports again at its size; and the failures, each shown with the
// system's text and leaving any old file as it was.

#include "MetafileFixtures.h"

#include "shapes/Metafile.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace metafile_test;
using testing_support::ReadWholeFile;
using testing_support::TempFolder;
namespace mf = metafile_format;

namespace {

// Copies the characters of the file into Bytes, so that it compares directly with the bits GDI
// hands out and with the fixture's headers.
Bytes FileBytes(const std::string& path)
{
    const std::string text = ReadWholeFile(path);
    return Bytes(text.begin(), text.end());
}

// A pasted picture of 2540 x 1270 HIMETRIC in its window.
class MetafileSaveAs : public testing::Test {
  protected:
    MetafileSaveAs()
    {
        const Bytes wmf = RedWindowsMetafile();
        METAFILEPICT picture{MM_ANISOTROPIC, 2540, 1270,
                             SetMetaFileBitsEx(static_cast<UINT>(wmf.size()), wmf.data())};
        Metafile = std::make_unique<TMetafile>(&Window, &picture);
        // The Windows metafile handle belongs to the fixture and goes as soon as the picture is
        // built. The tests use the picture only after this, so it has to live on its own enhanced
        // metafile.
        DeleteMetaFile(picture.hMF);
    }

    ENHMETAHEADER Header() const
    {
        ENHMETAHEADER header{};
        GetEnhMetaFileHeader(Metafile->GetHandle(), sizeof header, &header);
        return header;
    }

    // Declared before Metafile, so the window exists when the constructor passes its address and
    // is destroyed only after the picture.
    MetafileDrawWindow Window{300, 200};
    std::unique_ptr<TMetafile> Metafile;
    TempFolder Folder{"metafile-save"};
};

TEST_F(MetafileSaveAs, EnhancedMetafileFileHoldsItsBits)
{
    const std::string path = Folder.In("picture.emf");
    ASSERT_TRUE(Metafile->SaveAsEnhancedMetafile(path.c_str()));
    const HENHMETAFILE handle = Metafile->GetHandle();
    // The first call, without a buffer, returns the size; the second fills the bytes.
    Bytes bits(GetEnhMetaFileBits(handle, 0, nullptr));
    GetEnhMetaFileBits(handle, static_cast<UINT>(bits.size()), bits.data());
    EXPECT_EQ(FileBytes(path), bits);
    // The whole folder is compared, so a temporary file left beside the picture would fail the
    // test too.
    EXPECT_EQ(Folder.Entries(), std::set<std::string>{"picture.emf"});
}

TEST_F(MetafileSaveAs, WindowsMetafileHasAPlaceableHeaderAndImportsAgain)
{
    const std::string path = Folder.In("picture.wmf");
    ASSERT_TRUE(Metafile->SaveAsWindowsMetafile(path.c_str()));
    const Bytes file = FileBytes(path);
    // The slice and the checksum read below need a whole placeable header, so a shorter file stops
    // the test here.
    ASSERT_GT(file.size(), mf::PlaceableHeaderSize + mf::MetaHeaderSize);

    // The frame in HIMETRIC at 1000 units per inch.
    const RECTL frame = Header().rclFrame;
    // Each edge is converted by itself, and the division truncates: 2540 gives 1000, 1270 gives
    // 500, and 2539 gives 999, not 1000.
    const Bytes expected =
        PlaceableHeader(static_cast<std::int16_t>(frame.left * 1000 / 2540),
                        static_cast<std::int16_t>(frame.top * 1000 / 2540),
                        static_cast<std::int16_t>(frame.right * 1000 / 2540),
                        static_cast<std::int16_t>(frame.bottom * 1000 / 2540), 1000);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + mf::PlaceableHeaderSize), expected);
    EXPECT_EQ(mf::Word16At(file.data() + mf::ChecksumOffset), mf::PlaceableChecksum(file.data()));
    // The save is a const method, yet afterwards the holder carries the same header as the file.
    EXPECT_EQ(Bytes(std::begin(Metafile->GetHolder()->PlaceableHeader),
                    std::end(Metafile->GetHolder()->PlaceableHeader)),
              expected);

    TMetafile reader;
    // Loading through a bare holder leaves the natural size in HIMETRIC; a picture imported into a
    // window has it in pixels.
    TMetafileHolder holder(&reader, nullptr);
    ASSERT_TRUE(holder.LoadWindowsMetafile(path.c_str()));
    EXPECT_EQ(Bytes(std::begin(holder.PlaceableHeader), std::end(holder.PlaceableHeader)),
              expected);
    // About an inch by half an inch, as pasted.
    EXPECT_NEAR(holder.NaturalWidth, 2540, 6);
    // One unit of the file is 2.54 HIMETRIC, so a height truncated to 499 units comes back as 499
    // * 2540 / 1000 = 1267, three short of the pasted size. The tolerance leaves room for that.
    EXPECT_NEAR(holder.NaturalHeight, 1270, 6);
}

// Each failure names the file, with the system's text under it.
TEST_F(MetafileSaveAs, FailuresShowTheSystemTextAndKeepTheOldFile)
{
    // A file in use cannot be replaced; a folder that is not there cannot
    // take a file, nor can a folder's own name, nor a device's.
    const std::string existing = Folder.In("in use.wmf");
    // Sharing for reading only keeps others from writing, replacing or deleting the file while
    // this handle is open, so it must stay open through all the cases.
    const HANDLE inUse = CreateFileA(existing.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(inUse, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(inUse, "old", 3, &written, nullptr);
    Folder.AddFolder("folder");
    const std::string folder = Folder.In("folder");
    const std::string nowhere = Folder.In("missing\\picture");
    const std::string device = Folder.In("PRN.emf");
    struct Case {
        const char* Name;
        // Both saves have this signature, so one loop can run either of them.
        bool (TMetafile::*Save)(const char*) const;
        std::string Path;
        const wchar_t* Caption;
    };
    const Case cases[] = {
        {"WMF into a missing folder", &TMetafile::SaveAsWindowsMetafile, nowhere,
         L"Write Metafile failed"},
        {"EMF into a missing folder", &TMetafile::SaveAsEnhancedMetafile, nowhere,
         L"Copy Enhanced Metafile failed"},
        {"WMF over a folder", &TMetafile::SaveAsWindowsMetafile, folder, L"Write Metafile failed"},
        {"EMF over a folder", &TMetafile::SaveAsEnhancedMetafile, folder,
         L"Copy Enhanced Metafile failed"},
        {"WMF over a file in use", &TMetafile::SaveAsWindowsMetafile, existing,
         L"Write Metafile failed"},
        {"EMF over a file in use", &TMetafile::SaveAsEnhancedMetafile, existing,
         L"Copy Enhanced Metafile failed"},
        {"WMF to a device", &TMetafile::SaveAsWindowsMetafile, device, L"Write Metafile failed"},
        {"EMF to a device", &TMetafile::SaveAsEnhancedMetafile, device,
         L"Copy Enhanced Metafile failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new recorder for each case, so that the count of one belongs to this save alone.
        MessageBoxRecorder boxes;
        EXPECT_FALSE(((*Metafile).*c.Save)(c.Path.c_str()));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Caption, c.Caption);
        const std::string text = testing_support::Narrow(boxes.Calls()[0].Text);
        const std::string named = "Cannot write " + c.Path + ".\n\n";
        // Only the part up to the blank line is compared word for word. The system's text varies
        // with the language of Windows, so it only has to be there.
        EXPECT_EQ(text.substr(0, named.size()), named);
        EXPECT_GT(text.size(), named.size()) << "the system's text";
        EXPECT_EQ(boxes.Calls()[0].Owner, Window.GetWindowHandle());
    }
    // Closed before the file is read back, since a handle open for writing can make another open
    // fail with a sharing violation.
    CloseHandle(inUse);
    EXPECT_EQ(ReadWholeFile(existing), "old");
    // No failed save may leave anything behind: neither a partial or temporary file nor the
    // missing folder.
    EXPECT_EQ(Folder.Entries(), (std::set<std::string>{"folder", "in use.wmf"}));
}

TEST(MetafileSaveAsEmpty, PictureWithoutAMetafileSavesNothing)
{
    const TMetafile empty;
    TempFolder folder("metafile-empty");
    const struct {
        bool (TMetafile::*Save)(const char*) const;
        const wchar_t* Caption;
    } cases[] = {
        {&TMetafile::SaveAsWindowsMetafile, L"Get Size failed"},
        {&TMetafile::SaveAsEnhancedMetafile, L"Copy Enhanced Metafile failed"},
    };
    for (const auto& c : cases) {
        MessageBoxRecorder boxes;
        // The folder exists and the name is free, so the failure comes from the picture and not
        // from the path.
        EXPECT_FALSE((empty.*c.Save)(folder.In("empty").c_str()));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Caption, c.Caption);
    }
    EXPECT_TRUE(folder.Entries().empty());
}

} // namespace
