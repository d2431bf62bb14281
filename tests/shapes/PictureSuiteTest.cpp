// Pictures nobody here made: every PNG of libpng's test suites (the PNG
// suite, libpng's own test pictures and the files that once crashed it)
// and libjpeg-turbo's test pictures, cut short as well. Each one either
// loads and draws, or is refused as the picture's import refuses a file: no
// crash, no hang, and memory stays bounded.

#include "CanvasPort.h"
#include "ImportedPictureFixtures.h"
#include "TestPictures.h"

#include "shapes/Jpeg.h"
#include "shapes/PNG.h"
#include "shapes/PictureLimits.h"

#include "owl/Except.h"

#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <string>
#include <vector>

using namespace picture_test;
using shapes_test::CanvasTest;

namespace {

const std::string Pictures = TestPicturesFolder();

std::size_t PeakMemory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakPagefileUsage;
}

// No picture of the suites, nor a refused one, may take more than this.
constexpr std::size_t MemoryBound = std::size_t{512} << 20;

class PictureSuite : public CanvasTest {
  protected:
    void SetUp() override
    {
        if (Pictures.empty())
            GTEST_SKIP() << "the set-up's test pictures are not there (./daskel fetches them)";
        MemoryBefore = PeakMemory();
        ASSERT_GT(MemoryBefore, 0u) << "the process's memory cannot be measured";
    }
    void TearDown() override { EXPECT_LT(PeakMemory() - MemoryBefore, MemoryBound); }

    // Drawn over white into (0, 0)-(100, 80): whether any pixel changed.
    bool DrawsSomething(TGraphic& graphic)
    {
        Canvas.Fill(shapes_test::White);
        graphic.SetCorners(0, 0, 100, 80);
        graphic.Draw(&Port);
        return CountNotWhite({0, 0, 100, 80}) > 0;
    }

    TestDrawWindow Window{320, 240};
    std::size_t MemoryBefore = 0;
};

// LodePNG's size is the size the file declares, and GDI+ draws what LodePNG
// decodes; a file LodePNG refuses gives 0 x 0 and keeps its bytes.
TEST_F(PictureSuite, EveryPngOfLibpngsSuitesLoadsAndDrawsOrGetsNoSize)
{
    const std::string contrib = Pictures + "\\libpng\\contrib";
    std::vector<std::string> files;
    for (const char* folder :
         {"pngsuite", "pngsuite\\interlaced", "testpngs", "testpngs\\crashers"})
        for (const std::string& file : FilesIn(contrib + "\\" + folder, "*.png"))
            files.push_back(file);
    ASSERT_GT(files.size(), 150u);
    int loaded = 0;
    int refused = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        TPNG png(&Window, file.c_str());
        ASSERT_FALSE(png.GetData().Empty());
        if (png.GetImageWidth() == 0) {
            ++refused;
            EXPECT_EQ(png.GetImageHeight(), 0u);
            DrawsSomething(png);
            continue;
        }
        ++loaded;
        std::uint64_t width = 0;
        std::uint64_t height = 0;
        ASSERT_TRUE(ReadDeclaredPictureSize(png.GetData().Bytes().data(), png.GetData().Size(),
                                            width, height));
        EXPECT_EQ(png.GetImageWidth(), width);
        EXPECT_EQ(png.GetImageHeight(), height);
        EXPECT_TRUE(png.GetData().Image()) << "GDI+ does not decode it";
        DrawsSomething(png);
    }
    EXPECT_GT(loaded, 100);
    EXPECT_GE(refused, 10); // the crashers
}

// Loaded: the natural size is the picture's own and it draws. Refused: the
// one message of a picture the loader does not accept.
TEST_F(PictureSuite, EveryJpegOfLibjpegTurboAndItsCutsLoadsAndDrawsOrIsRefused)
{
    const std::vector<std::string> files =
        FilesIn(Pictures + "\\libjpeg-turbo\\testimages", "*.jpg");
    ASSERT_GE(files.size(), 4u);
    int loaded = 0;
    for (const std::string& file : files) {
        const std::string whole = testing_support::ReadWholeFile(file);
        for (const std::size_t length :
             {whole.size(), whole.size() / 2, std::size_t{600}, std::size_t{20}}) {
            SCOPED_TRACE(file + " cut to " + std::to_string(length));
            const testing_support::TempFile cut(whole.substr(0, length));
            MessageBoxRecorder boxes;
            try {
                TJpeg jpeg(&Window, cut.Name().c_str());
                ++loaded;
                EXPECT_TRUE(boxes.Calls().empty());
                std::uint64_t width = 0;
                std::uint64_t height = 0;
                ReadDeclaredPictureSize(whole.data(), whole.size(), width, height);
                EXPECT_EQ(jpeg.GetHolder()->NaturalWidth, width);
                EXPECT_EQ(jpeg.GetHolder()->NaturalHeight, height);
                if (length == whole.size())
                    EXPECT_TRUE(DrawsSomething(jpeg));
                else
                    DrawsSomething(jpeg);
            } catch (const owl::TXBase&) {
                ASSERT_EQ(boxes.Calls().size(), 1u);
                EXPECT_EQ(boxes.Calls()[0].Text,
                          L"Cannot load image. Bad format? Incorrect file type?");
            }
        }
    }
    EXPECT_GE(loaded, 3);
}

} // namespace
