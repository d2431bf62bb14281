// Every GIF of giflib's sources, which the set-up unpacks: each either
// decodes, draws and plays each of its frames once, or is refused and draws
// nothing. None may crash or hang the picture.

#include "CanvasPort.h"
#include "GifFixtures.h"
#include "TestPictures.h"

#include "shapes/GIF.h"
#include "shapes/GIFAnimation.h"

#include <atomic>
#include <string>
#include <vector>

using namespace shapes_test;

namespace {

// The folders of giflib's sources that hold its pictures.
constexpr const char* GiflibFolders[] = {"pic", "tests", "doc\\whatsinagif"};

// A clock that lets every wait pass at once and signals once the thread
// has waited the limit's number of times.
class CountingClock : public TGifClock {
  public:
    explicit CountingClock(std::uint32_t limit) : Limit(limit) {}
    ~CountingClock() override { CloseHandle(Done); }
    CountingClock(const CountingClock&) = delete;
    CountingClock& operator=(const CountingClock&) = delete;

    bool WaitOrStop(HANDLE stopEvent, DWORD) override
    {
        if (++Waits >= Limit)
            SetEvent(Done);
        return WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0;
    }

    const HANDLE Done = CreateEventA(nullptr, TRUE, FALSE, nullptr);

  private:
    const std::uint32_t Limit;
    std::atomic<std::uint32_t> Waits = 0;
};

class GifSuite : public CanvasTest {
  protected:
    void SetUp() override
    {
        if (picture_test::TestPicturesFolder().empty())
            GTEST_SKIP() << "the set-up's test pictures are not there (./daskel fetches them)";
    }
};

TEST_F(GifSuite, EveryGiflibPictureIsShownOrRefused)
{
    std::vector<std::string> files;
    for (const char* folder : GiflibFolders)
        for (const std::string& file : picture_test::FilesIn(
                 picture_test::TestPicturesFolder() + "\\giflib\\" + folder, "*.gif"))
            files.push_back(file);
    ASSERT_GE(files.size(), 30u) << "giflib's pictures are missing";

    gif_test::TestDrawWindow window(200, 200, 7, true);
    int shown = 0;
    int played = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        TGIF gif(&window, file.c_str());
        EXPECT_FALSE(gif.GetData().empty());
        Canvas.Fill(White);
        gif.Draw(&Port);
        if (!gif.IsLoaded()) {
            EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), 0);
            continue;
        }
        ++shown;
        EXPECT_GT(gif.GetImageWidth(), 0);
        if (gif.IsAnimated()) {
            ++played;
            // Every frame once, then a stop.
            CountingClock clock(gif.GetFrameCount() + 1);
            gif.SetAnimationClock(&clock);
            ASSERT_TRUE(gif.StartAnimation());
            EXPECT_TRUE(gif_test::AwaitWithMessages(clock.Done));
            gif.StopAnimation();
            EXPECT_FALSE(gif.IsRunning());
        }
    }
    EXPECT_GT(shown, 0);
    // giflib's pictures include animated ones.
    EXPECT_GT(played, 0);
}

} // namespace
