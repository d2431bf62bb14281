// The animation thread of a GIF picture, driven by a clock the test steps:
// no test waits for time to pass.

#include "CanvasPort.h"
#include "GifFixtures.h"

#include "shapes/GIF.h"
#include "shapes/GIFAnimation.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

using namespace shapes_test;
using gif_test::Animated;
using gif_test::GifBytes;
using gif_test::TestDrawWindow;

namespace {

// The wait of the composite mode for its area to become visible.
constexpr DWORD VisibilityPoll = 250;

using gif_test::AwaitWithMessages;

// A clock that holds the animation thread in each wait until the test
// steps it (or the picture stops), recording what the thread asked for.
class SteppedClock : public TGifClock {
  public:
    SteppedClock()
        : Arrived(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
          Released(CreateEventA(nullptr, FALSE, FALSE, nullptr))
    {}
    ~SteppedClock() override
    {
        CloseHandle(Arrived);
        CloseHandle(Released);
    }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    bool WaitOrStop(HANDLE stopEvent, DWORD milliseconds) override
    {
        if (Retired)
            ++CallsAfterRetirement;
        {
            const std::lock_guard<std::mutex> lock(Guard);
            Requests.push_back(milliseconds);
        }
        SetEvent(Arrived);
        const HANDLE either[] = {stopEvent, Released};
        return WaitForMultipleObjects(2, either, FALSE, INFINITE) == WAIT_OBJECT_0;
    }

    // What the thread asks for next, the thread held in that wait; 0 when
    // it never comes.
    DWORD NextWait() { return AwaitWithMessages(Arrived) ? LastRequest() : 0; }
    // The same for the next frame: polls for visibility on the way are let
    // through.
    DWORD NextFrameWait()
    {
        for (;;) {
            const DWORD asked = NextWait();
            if (asked != VisibilityPoll)
                return asked;
            Step();
        }
    }
    // Lets the held thread go on.
    void Step() { SetEvent(Released); }
    // Marks that the picture is gone: the thread must not call any more.
    void Retire() { Retired = true; }

    std::atomic<int> CallsAfterRetirement = 0;

  private:
    DWORD LastRequest()
    {
        const std::lock_guard<std::mutex> lock(Guard);
        return Requests.back();
    }

    HANDLE Arrived;
    HANDLE Released;
    std::mutex Guard;
    std::vector<DWORD> Requests;
    std::atomic<bool> Retired = false;
};

// The system's clock, counted, for runs at the real pace.
class CountedSystemClock : public TGifClock {
  public:
    bool WaitOrStop(HANDLE stopEvent, DWORD milliseconds) override
    {
        if (Retired)
            ++CallsAfterRetirement;
        return SystemGifClock().WaitOrStop(stopEvent, milliseconds);
    }
    std::atomic<bool> Retired = false;
    std::atomic<int> CallsAfterRetirement = 0;
};

// Frames red, green, blue, white, red, green with delays 0 to 5 hundredths.
gif_test::Bytes SixTimedFrames()
{
    gif_test::TGif gif = Animated({gif_test::Red, gif_test::Green, gif_test::Blue, gif_test::White,
                                   gif_test::Red, gif_test::Green});
    for (std::size_t i = 0; i < gif.Frames.size(); ++i)
        gif.Frames[i].Delay = static_cast<std::uint16_t>(i);
    return GifBytes(gif);
}

std::unique_ptr<TGIF> Decoded(const gif_test::Bytes& bytes, TDrawWindowRef* window,
                              TGifClock* clock)
{
    auto gif = std::make_unique<TGIF>();
    gif->SetWindow(window);
    gif->SetAnimationClock(clock);
    gif->Load(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return gif;
}

class GifAnimation : public CanvasTest {
  protected:
    // The colour Draw shows in the middle of the picture now.
    COLORREF DrawnColour()
    {
        Canvas.Fill(White);
        Gif->Draw(&Port);
        return Pixel(Gif->Left() + 4, Gif->Top() + 4);
    }

    TestDrawWindow Window{40, 40, 7, true};
    SteppedClock Clock;
    std::unique_ptr<TGIF> Gif = Decoded(SixTimedFrames(), &Window, &Clock);
};

TEST_F(GifAnimation, DelaysUnder40MillisecondsShowForATenthOfASecondAndTheLoopStartsAgain)
{
    ASSERT_TRUE(Gif->StartAnimation());
    std::vector<DWORD> waits;
    for (int frame = 0; frame < 8; ++frame) {
        waits.push_back(Clock.NextFrameWait());
        Clock.Step();
    }
    EXPECT_EQ(waits, (std::vector<DWORD>{100, 100, 100, 100, 40, 50, 100, 100}));
    Gif->StopAnimation();
    EXPECT_FALSE(Gif->IsRunning());
}

TEST_F(GifAnimation, DrawingShowsTheFrameTheAnimationSelectedLast)
{
    const COLORREF expected[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255),
                                 RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 0, 0)};
    EXPECT_EQ(DrawnColour(), expected[0]);
    ASSERT_TRUE(Gif->StartAnimation());
    for (const COLORREF colour : expected) {
        ASSERT_NE(Clock.NextFrameWait(), 0u);
        EXPECT_EQ(DrawnColour(), colour) << "frame " << Gif->GetCurrentFrame();
        Clock.Step();
    }
    Gif->StopAnimation();
}

TEST_F(GifAnimation, StopEndsTheThreadInItsWaitAndKeepsTheFrame)
{
    ASSERT_TRUE(Gif->StartAnimation());
    EXPECT_FALSE(Gif->StartAnimation());
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_NE(Clock.NextFrameWait(), 0u);
        Clock.Step();
    }
    ASSERT_NE(Clock.NextFrameWait(), 0u);
    // Stopped in the wait of frame 3: the wait's end still moves on a frame.
    Gif->StopAnimation();
    EXPECT_FALSE(Gif->IsRunning());
    EXPECT_EQ(Gif->GetCurrentFrame(), 4u);

    // It starts again where it stopped.
    ASSERT_TRUE(Gif->StartAnimation());
    EXPECT_EQ(Clock.NextFrameWait(), 40u);
    Gif->StopAnimation();
}

TEST_F(GifAnimation, ThreadNeverOutlivesItsPicture)
{
    // Pictures destroyed at every point of the animation's first frames.
    for (int round = 0; round < 60; ++round) {
        SteppedClock clock;
        auto gif = Decoded(SixTimedFrames(), &Window, &clock);
        ASSERT_TRUE(gif->StartAnimation());
        for (int frame = 0; frame < round % 4; ++frame) {
            ASSERT_NE(clock.NextFrameWait(), 0u);
            clock.Step();
        }
        gif.reset();
        clock.Retire();
        clock.Step();
        EXPECT_EQ(clock.CallsAfterRetirement, 0) << "round " << round;
    }
}

TEST_F(GifAnimation, ThreadNeverOutlivesItsPictureAtTheRealPace)
{
    // Whatever the thread is doing when the picture goes, it has ended
    // before the picture's memory is given back.
    CountedSystemClock clock;
    for (int round = 0; round < 100; ++round) {
        auto gif = Decoded(SixTimedFrames(), &Window, &clock);
        ASSERT_TRUE(gif->StartAnimation());
        if (round % 2 == 0)
            gif->Draw(&Port);
        gif.reset();
    }
    clock.Retired = true;
    EXPECT_EQ(clock.CallsAfterRetirement, 0);
}

TEST_F(GifAnimation, UnloadAndReloadStopTheAnimationFirst)
{
    ASSERT_TRUE(Gif->StartAnimation());
    ASSERT_NE(Clock.NextFrameWait(), 0u);
    Gif->Reload();
    EXPECT_FALSE(Gif->IsRunning());
    EXPECT_TRUE(Gif->IsLoaded());
    EXPECT_EQ(Gif->GetCurrentFrame(), 0u);
    ASSERT_TRUE(Gif->StartAnimation());
    ASSERT_NE(Clock.NextFrameWait(), 0u);
    Gif->Unload();
    EXPECT_FALSE(Gif->IsRunning());
    EXPECT_FALSE(Gif->IsLoaded());
    EXPECT_FALSE(Gif->StartAnimation());
}

TEST(GifAnimationStart, NeedsADecodedPictureInAWindow)
{
    TestDrawWindow window(40, 40);
    SteppedClock clock;
    TGIF empty;
    empty.SetWindow(&window);
    EXPECT_FALSE(empty.StartAnimation());
    const auto windowless = Decoded(SixTimedFrames(), nullptr, &clock);
    EXPECT_FALSE(windowless->StartAnimation());
}

TEST(GifAnimationComposite, WaitForAHiddenPictureToShowEndsOnStop)
{
    // A picture with alpha composes its frames onto the background it
    // captured, which it first waits to see: this window is never shown.
    TestDrawWindow hidden(40, 40, 7, false);
    SteppedClock clock;
    const auto gif = Decoded(SixTimedFrames(), &hidden, &clock);
    if (!gif->ComposesFrames())
        GTEST_SKIP() << "this GDI+ gives the GIF no alpha";
    ASSERT_TRUE(gif->StartAnimation());
    for (int poll = 0; poll < 3; ++poll) {
        EXPECT_EQ(clock.NextWait(), VisibilityPoll);
        clock.Step();
    }
    EXPECT_EQ(clock.NextWait(), VisibilityPoll);
    gif->StopAnimation();
    EXPECT_FALSE(gif->IsRunning());
    EXPECT_EQ(gif->GetCurrentFrame(), 0u);
}

} // namespace
