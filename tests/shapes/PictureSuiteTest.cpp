// Pictures nobody here made: every PNG of libpng's test suites (the PNG
// suite, libpng's own test pictures and the files that once crashed it)
// and libjpeg-turbo's test pictures, cut short as well, one case per file.
// Each one either loads and draws, or is refused as the picture's import
// refuses a file: no crash, no hang, and memory stays bounded.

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
        if (TestPicturesFolder().empty())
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

// The PNG suite, libpng's own test pictures and the files that once crashed
// it; and libjpeg-turbo's test pictures.
const std::vector<std::string> LibpngPngs =
    PicturesIn({"libpng\\contrib\\pngsuite", "libpng\\contrib\\pngsuite\\interlaced",
                "libpng\\contrib\\testpngs", "libpng\\contrib\\testpngs\\crashers"},
               "*.png");
const std::vector<std::string> LibjpegTurboJpegs =
    PicturesIn({"libjpeg-turbo\\testimages"}, "*.jpg");

TEST_F(PictureSuite, TheSuitesHoldTheirPictures)
{
    EXPECT_GT(LibpngPngs.size(), 150u);
    EXPECT_GE(LibjpegTurboJpegs.size(), 4u);
}

// One case per file.
class PictureOfSuite : public PictureSuite, public testing::WithParamInterface<std::string> {};

// LodePNG's size is the size the file declares, and GDI+ draws what LodePNG
// decodes; a file LodePNG refuses gives 0 x 0 and keeps its bytes. Over the
// whole list, once every case has run to its end, most files load and the
// crashers are refused.
class LibpngPng : public PictureOfSuite {
  protected:
    static void TearDownTestSuite()
    {
        if (Loaded + Refused != LibpngPngs.size())
            return;
        EXPECT_GT(Loaded, 100u);
        EXPECT_GE(Refused, 10u); // the crashers
    }
    static inline std::size_t Loaded = 0;
    static inline std::size_t Refused = 0;
};

TEST_P(LibpngPng, LoadsAndDrawsOrGetsNoSize)
{
    TPNG png(&Window, GetParam().c_str());
    ASSERT_FALSE(png.GetData().Empty());
    if (png.GetImageWidth() == 0) {
        EXPECT_EQ(png.GetImageHeight(), 0u);
        DrawsSomething(png);
        ++Refused;
        return;
    }
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    ASSERT_TRUE(
        ReadDeclaredPictureSize(png.GetData().Bytes().data(), png.GetData().Size(), width, height));
    EXPECT_EQ(png.GetImageWidth(), width);
    EXPECT_EQ(png.GetImageHeight(), height);
    EXPECT_TRUE(png.GetData().Image()) << "GDI+ does not decode it";
    DrawsSomething(png);
    ++Loaded;
}

INSTANTIATE_TEST_SUITE_P(Libpng, LibpngPng, testing::ValuesIn(LibpngPngs), PictureCaseName);
// The set-up may have fetched no pictures.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LibpngPng);

// Whole and cut short. Loaded: the natural size is the picture's own and it
// draws. Refused: the one message of a picture the loader does not accept.
// Over the whole list, once every case has run to its end, at least three
// loads succeed.
class LibjpegTurboJpeg : public PictureOfSuite {
  protected:
    static void TearDownTestSuite()
    {
        if (Finished != LibjpegTurboJpegs.size())
            return;
        EXPECT_GE(Loaded, 3u);
    }
    static inline std::size_t Finished = 0;
    static inline std::size_t Loaded = 0;
};

TEST_P(LibjpegTurboJpeg, LoadsAndDrawsOrIsRefusedWholeAndCut)
{
    const std::string& file = GetParam();
    const std::string whole = testing_support::ReadWholeFile(file);
    for (const std::size_t length :
         {whole.size(), whole.size() / 2, std::size_t{600}, std::size_t{20}}) {
        SCOPED_TRACE("cut to " + std::to_string(length));
        const testing_support::TempFile cut(whole.substr(0, length));
        MessageBoxRecorder boxes;
        try {
            TJpeg jpeg(&Window, cut.Name().c_str());
            ++Loaded;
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
    ++Finished;
}

INSTANTIATE_TEST_SUITE_P(LibjpegTurbo, LibjpegTurboJpeg, testing::ValuesIn(LibjpegTurboJpegs),
                         PictureCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LibjpegTurboJpeg);

} // namespace
