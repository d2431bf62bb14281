// Every GIF of giflib's sources, which the set-up unpacks, one case per
// file: each either decodes, draws and plays each of its frames once, or is
// refused and draws nothing. None may crash or hang the picture.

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

// The pictures of giflib's sources.
const std::vector<std::string> GiflibGifs =
    picture_test::PicturesIn({"giflib\\pic", "giflib\\tests", "giflib\\doc\\whatsinagif"}, "*.gif");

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

TEST_F(GifSuite, GiflibsPicturesAreThere) { EXPECT_GE(GiflibGifs.size(), 30u); }

// One case per file. Over the whole list, once every case has run to its
// end, some pictures are shown and some play: giflib's pictures include
// animated ones.
class GiflibGif : public GifSuite, public testing::WithParamInterface<std::string> {
  protected:
    static void TearDownTestSuite()
    {
        if (Finished != GiflibGifs.size())
            return;
        EXPECT_GT(Shown, 0u);
        EXPECT_GT(Played, 0u);
    }
    static inline std::size_t Finished = 0;
    static inline std::size_t Shown = 0;
    static inline std::size_t Played = 0;
};

TEST_P(GiflibGif, IsShownOrRefused)
{
    gif_test::TestDrawWindow window(200, 200, 7, true);
    TGIF gif(&window, GetParam().c_str());
    EXPECT_FALSE(gif.GetData().empty());
    Canvas.Fill(White);
    gif.Draw(&Port);
    if (!gif.IsLoaded()) {
        EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), 0);
        ++Finished;
        return;
    }
    ++Shown;
    EXPECT_GT(gif.GetImageWidth(), 0);
    if (gif.IsAnimated()) {
        ++Played;
        // Every frame once, then a stop.
        CountingClock clock(gif.GetFrameCount() + 1);
        gif.SetAnimationClock(&clock);
        ASSERT_TRUE(gif.StartAnimation());
        EXPECT_TRUE(gif_test::AwaitWithMessages(clock.Done));
        gif.StopAnimation();
        EXPECT_FALSE(gif.IsRunning());
    }
    ++Finished;
}

INSTANTIATE_TEST_SUITE_P(Giflib, GiflibGif, testing::ValuesIn(GiflibGifs),
                         picture_test::PictureCaseName);
// The set-up may have fetched no pictures.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GiflibGif);

} // namespace
