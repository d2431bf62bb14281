// The window pictures of the main frame: the window's bitmap with only the
// selected graphics drawn, an existing file kept on No and on a failed
// write (which is told), the Bitmap tool's chosen file, and the selected
// metafile written as WMF or EMF by the name's extension.

#include "FrameTesting.h"

#include "editor/ConDrawWindow.h"
#include "foundation/system/File.h"
#include "project/ConProject.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "support/FailingFileOperations.h"
#include "support/FileNameDialogAnswer.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <set>
#include <string>

using testing_support::FailingFileOperations;
using testing_support::FileFault;
using testing_support::InstalledFileOperations;
using testing_support::Narrow;
using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;

namespace {

// A BMP file's size and its pixels' colours, read from its bytes.
class BmpProbe {
  public:
    explicit BmpProbe(std::string bytes) : Bytes(std::move(bytes))
    {
        if (Bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))
            return;
        std::memcpy(&File, Bytes.data(), sizeof File);
        std::memcpy(&Info, Bytes.data() + sizeof File, sizeof Info);
    }
    bool IsBmp() const { return File.bfType == 0x4d42; }
    int Width() const { return Info.biWidth; }
    int Height() const { return Info.biHeight; }
    // The colour of the pixel (24 or 32 bits), rows stored bottom up.
    COLORREF At(int x, int y) const
    {
        const unsigned char* pixel = Pixel(x, y);
        return RGB(pixel[2], pixel[1], pixel[0]);
    }
    // The fourth byte of every pixel of a 32-bit picture, each value once.
    std::set<int> FourthBytes() const
    {
        std::set<int> values;
        for (int y = 0; y < Info.biHeight; ++y)
            for (int x = 0; x < Info.biWidth; ++x)
                values.insert(Pixel(x, y)[3]);
        return values;
    }
    // The file header and the bitmap header, in hex.
    std::string Headers() const
    {
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        for (const unsigned char byte : Bytes.substr(0, sizeof File + sizeof Info)) {
            hex += digits[byte >> 4];
            hex += digits[byte & 15];
        }
        return hex;
    }

  private:
    const unsigned char* Pixel(int x, int y) const
    {
        const int bytesPerPixel = Info.biBitCount / 8;
        const int stride = (Info.biWidth * bytesPerPixel + 3) & ~3;
        const std::size_t at =
            File.bfOffBits + std::size_t(Info.biHeight - 1 - y) * stride + std::size_t(x) * bytesPerPixel;
        return reinterpret_cast<const unsigned char*>(Bytes.data() + at);
    }

    std::string Bytes;
    BITMAPFILEHEADER File = {};
    BITMAPINFOHEADER Info = {};
};

class WindowPictureCommandsTest : public FrameTest {
  protected:
    void SetUp() override
    {
        StartWithoutProject();
        Window = GiveProject({1}).front();
        Frame->Project()->ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        Frame->ActivateDrawWindow(0, 1);
    }

    // The command with its file dialog answered by the path (empty: cancel).
    FileNameDialogAnswer::TOffer Run(UINT command, const std::string& path)
    {
        FileNameDialogAnswer dialog;
        dialog.Answer = path;
        Send(command);
        return dialog.Seen();
    }

    // An enhanced metafile of a rectangle, imported on top of the window.
    void ImportDrawnMetafile()
    {
        const std::string drawn = Folder.In("drawn.emf");
        const HDC dc = CreateEnhMetaFileA(nullptr, drawn.c_str(), nullptr, nullptr);
        Rectangle(dc, 0, 0, 40, 30);
        DeleteEnhMetaFile(CloseEnhMetaFile(dc));
        Run(CM_IMPORT_METAFILE, drawn);
    }

    TempFolder Folder{"WindowPictures"};
    TConDrawWindow* Window = nullptr;
};

// Three outlined rectangles, the first two selected (their bounds are
// 81 x 21): the bitmap spans the whole contents plus one, and only the
// selected ones are drawn.
TEST_F(WindowPictureCommandsTest, SaveAsBitmapDrawsTheSelectionOnTheWholeContents)
{
    Window->GetContents()->Add(new TRectangle(10, 10, 40, 30, 1));
    Window->GetContents()->Add(new TRectangle(60, 10, 90, 30, 1));
    Window->GetContents()->Add(new TRectangle(110, 20, 140, 50, 1));
    SelectAt(*Window, {0, 1});
    const std::string path = Folder.In("window.bmp");
    MessageBoxRecorder boxes;

    const FileNameDialogAnswer::TOffer offer = Run(CM_SAVE_AS_BITMAP, path);

    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_TRUE(offer.Save);
    EXPECT_EQ(offer.Title, "Save As Bitmap");
    EXPECT_EQ(offer.Extension, "BMP");
    EXPECT_EQ(offer.Folder, Folder.Path());
    const BmpProbe bmp(ReadWholeFile(path));
    ASSERT_TRUE(bmp.IsBmp());
    EXPECT_EQ(bmp.Width(), 140 - 10 + 1);
    EXPECT_EQ(bmp.Height(), 50 - 10 + 1);
    const COLORREF white = RGB(255, 255, 255);
    // The left edges at their middles, in the bitmap's own coordinates.
    EXPECT_NE(bmp.At(0, 10), white) << "the first rectangle, selected";
    EXPECT_NE(bmp.At(50, 10), white) << "the second rectangle, selected";
    EXPECT_EQ(bmp.At(100, 25), white) << "the third rectangle, not selected";
    EXPECT_EQ(bmp.At(115, 20), white) << "the third rectangle's middle";
}

// The picture is the display's 32 bits a pixel without bit fields, and the
// fourth byte, which viewers may read as opacity, is 255 on every pixel,
// drawn or not. The bitmap header leaves room behind it: the pixels start
// at 59.
TEST_F(WindowPictureCommandsTest, SaveAsBitmapWritesEveryPixelOpaque)
{
    Window->GetContents()->Add(new TRectangle(10, 10, 40, 30, 1));
    Window->GetContents()->Add(new TRectangle(20, 15, 50, 35, 1));
    const std::string path = Folder.In("opaque.bmp");
    MessageBoxRecorder boxes;
    Run(CM_SAVE_AS_BITMAP, path);
    EXPECT_TRUE(boxes.Calls().empty());
    const BmpProbe bmp(ReadWholeFile(path));
    // 41 x 26 pixels of 4 bytes: 4264 bytes behind 59.
    EXPECT_EQ(bmp.Headers(),
              "424de31000000000" "00003b000000"
              "28000000" "29000000" "1a000000" "0100" "2000" "00000000" "a8100000"
              "00000000" "00000000" "00000000" "00000000");
    EXPECT_EQ(bmp.FourthBytes(), std::set<int>{255});
    EXPECT_NE(bmp.At(0, 10), RGB(255, 255, 255)) << "drawn";
}

TEST_F(WindowPictureCommandsTest, AnExistingFileStaysOnNoAndOnAFailedWrite)
{
    Window->GetContents()->Add(new TRectangle(10, 10, 40, 30, 1));
    const std::string path = Folder.In("kept.bmp");
    WriteWholeFile(path, "older picture");
    {
        MessageBoxRecorder boxes({IDNO});
        Run(CM_SAVE_AS_BITMAP, path);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "File already exists.  Overwrite it?");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Save As Bitmap");
        EXPECT_EQ(ReadWholeFile(path), "older picture");
    }
    {
        FailingFileOperations failing(FileFault{1, ERROR_DISK_FULL, testing_support::WriteStep});
        const InstalledFileOperations installed(failing);
        MessageBoxRecorder boxes({IDYES});
        Run(CM_SAVE_AS_BITMAP, path);
        ASSERT_EQ(boxes.Calls().size(), 2u) << "the question, then the failure";
        EXPECT_NE(Narrow(boxes.Calls()[1].Text).find(path), std::string::npos);
        EXPECT_EQ(Narrow(boxes.Calls()[1].Caption), "Save As Bitmap");
        EXPECT_EQ(ReadWholeFile(path), "older picture");
    }
}

TEST_F(WindowPictureCommandsTest, ChooseBitmapKeepsTheChoiceWhenCancelled)
{
    const std::string first = Folder.In("first.bmp");
    FileNameDialogAnswer::TOffer offer = Run(CM_CHOOSE_BITMAP, first);
    EXPECT_FALSE(offer.Save);
    EXPECT_EQ(offer.Title, "Choose A Bitmap");
    EXPECT_EQ(offer.Extension, "BMP");
    EXPECT_EQ(offer.Folder, "") << "the dialog's own folder before a first choice";
    EXPECT_EQ(offer.Flags & OFN_FILEMUSTEXIST, 0u);
    ASSERT_NE(Frame->GetChosenBitmap(), nullptr);
    EXPECT_EQ(std::string(Frame->GetChosenBitmap()), first);

    offer = Run(CM_CHOOSE_BITMAP, "");
    EXPECT_EQ(offer.Folder, Folder.Path()) << "the folder of the last choice";
    EXPECT_EQ(std::string(Frame->GetChosenBitmap()), first);
}

// The extension decides the kind: a Windows metafile starts with the
// placeable key, an enhanced one has " EMF" at offset 40; no dot, or no
// metafile selected, writes nothing.
TEST_F(WindowPictureCommandsTest, SaveMetafileAsWritesTheKindTheExtensionNames)
{
    ImportDrawnMetafile();
    ASSERT_EQ(Window->GetContents()->GetCount(), 1);
    Window->GetContents()->Add(new TRectangle(60, 10, 90, 30, 1));
    struct Case {
        const char* Name;
        int Selected;
        const char* Kind;
    };
    const Case cases[] = {
        {"upper.WMF", 0, "wmf"}, {"lower.wmf", 0, "wmf"}, {"enhanced.emf", 0, "emf"},
        {"other.dat", 0, "emf"}, {"nodot", 0, nullptr},   {"rectangle.emf", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SelectAt(*Window, {c.Selected});
        const std::string path = Folder.In(c.Name);
        MessageBoxRecorder boxes;
        const FileNameDialogAnswer::TOffer offer = Run(CM_SAVE_METAFILE_AS, path);
        EXPECT_EQ(offer.Title, "Save Metafile As");
        EXPECT_EQ(offer.Extension, "emf");
        EXPECT_EQ(offer.Folder, Folder.Path());
        EXPECT_EQ(FilterOf(offer.Filter),
                  "Windows Metafiles (*.WMF)|*.wmf|Enhanced Metafile (*.EMF)|*.emf|");
        EXPECT_TRUE(boxes.Calls().empty());
        const std::string bytes = ReadWholeFile(path);
        if (c.Kind == nullptr)
            EXPECT_TRUE(bytes.empty());
        else if (std::string(c.Kind) == "wmf")
            EXPECT_EQ(bytes.substr(0, 4), "\xd7\xcd\xc6\x9a");
        else
            EXPECT_EQ(bytes.substr(40, 4), " EMF");
    }
}

// Save Metafile As asks before it replaces a file, as Save as Bitmap does:
// No keeps the file, Yes writes the metafile over it.
TEST_F(WindowPictureCommandsTest, SaveMetafileAsAsksBeforeReplacingAFile)
{
    ImportDrawnMetafile();
    SelectAt(*Window, {0});
    const std::string path = Folder.In("kept.emf");
    WriteWholeFile(path, "older picture");
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        MessageBoxRecorder boxes({answer});
        Run(CM_SAVE_METAFILE_AS, path);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "File already exists.  Overwrite it?");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Save Metafile As");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
                  UINT(MB_YESNO | MB_ICONQUESTION));
        const std::string bytes = ReadWholeFile(path);
        if (answer == IDNO)
            EXPECT_EQ(bytes, "older picture");
        else
            EXPECT_EQ(bytes.substr(40, 4), " EMF");
    }
}

} // namespace
