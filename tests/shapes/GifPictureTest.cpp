/*
 * Checks how the GIF picture decodes, places itself, reports its delays and attribute kinds,
 * refuses bad files and draws, using files that GifBytes builds in memory. A test describes frames
 * in a TGif, turns them into bytes and loads them into a TGIF that already has its window. The
 * bytes are kept even when the picture is refused, so IsLoaded and GetData are checked separately.
 * The drawing tests share a fixture with one decoded two-frame picture and count the pixels it
 * leaves on a white canvas. No test here starts the animation, so the frame drawn is the first.
 */
#include "CanvasPort.h"
#include "GifFixtures.h"
#include "ImportedPictureFixtures.h"

#include "shapes/GIF.h"
#include "shapes/GIFAnimation.h"
#include "shapes/Jpeg.h"
#include "shapes/PictureLimits.h"

#include "dynattr/AttrKinds.h"
#include "foundation/text/IndexBitSet.h"
#include "owl/Except.h"

#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <memory>
#include <string>

using namespace shapes_test;
using gif_test::Animated;
using gif_test::GifBytes;
using gif_test::TestDrawWindow;

namespace {

constexpr COLORREF RedPixel = RGB(255, 0, 0);
constexpr COLORREF GreenPixel = RGB(0, 255, 0);

// The picture of the bytes, decoded for the window.
std::unique_ptr<TGIF> DecodedGif(const gif_test::Bytes& bytes, TDrawWindowRef* window)
{
    auto gif = std::make_unique<TGIF>();
    // The window is set before the data is loaded, because a picture needs one to decode. Load's
    // result is dropped, so a caller that depends on a decoded picture has to check IsLoaded
    // itself.
    gif->SetWindow(window);
    gif->Load(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return gif;
}

TEST(GifFrameDelay, ShortAndMissingDelaysShowForATenthOfASecond)
{
    // Delays are in hundredths of a second and the position in the list is the frame number.
    // Values 0 to 3 give 100 ms, while 4 is the first taken as it stands: 4 * 10 = 40 ms. The
    // largest value stops at INFINITE - 1, since INFINITE itself would make a Windows wait
    // endless. Frames 8 and 1000 lie past the eight entries and get the default.
    const std::vector<std::uint32_t> delays = {0, 1, 2, 3, 4, 5, 100, 0xFFFFFFFF};
    const struct {
        std::uint32_t Frame;
        DWORD Milliseconds;
    } cases[] = {{0, 100}, {1, 100},  {2, 100},          {3, 100}, {4, 40},
                 {5, 50},  {6, 1000}, {7, INFINITE - 1}, {8, 100}, {1000, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(GifFrameDelay(delays, c.Frame), c.Milliseconds) << "frame " << c.Frame;
    // With no delays at all, even frame 0 is past the end of the list.
    EXPECT_EQ(GifFrameDelay({}, 0), 100u);
}

TEST(Gif, IdentityAndAnEmptyPicture)
{
    const TGIF gif;
    EXPECT_EQ(gif.IsA(), 11070);
    EXPECT_EQ(gif.HashValue(), 100);
    EXPECT_STREQ(gif.GetTypeLabel(), "GIF");
    EXPECT_STREQ(gif.NameOf(), "TGraphic");
    EXPECT_EQ(gif.CanRotate(), 0);
    EXPECT_FALSE(gif.IsLoaded());
    EXPECT_EQ(gif.Width(), 0);
}

TEST(Gif, StillPictureTakesSizePositionAndRotationAnAnimatedOneOnlyVisibility)
{
    TestDrawWindow window(40, 40);
    // One colour makes a one-frame file, which counts as still; a second frame is what makes the
    // picture animated.
    const std::unique_ptr<TGIF> still = DecodedGif(GifBytes(Animated({gif_test::Red})), &window);
    const std::unique_ptr<TGIF> animated =
        DecodedGif(GifBytes(Animated({gif_test::Red, gif_test::Green})), &window);
    ASSERT_FALSE(still->IsAnimated());
    ASSERT_TRUE(animated->IsAnimated());
    const int stillKinds[] = {RotateKind, HorizontalSizeKind, VerticalSizeKind,
                              HorizontalPositionKind, VerticalPositionKind};
    for (const TGIF* gif : {still.get(), animated.get()}) {
        TIndexBitSet kinds(EngineAttrKindCount);
        // All bits start set, so the call has to clear the kinds that do not apply as well as
        // leave the right ones.
        kinds.SetAll();
        gif->GetEngineAttributeKinds(kinds);
        for (int kind = 0; kind < EngineAttrKindCount; ++kind) {
            const bool expected = gif->IsAnimated()
                ? kind == VisibilityBlinkKind
                : std::find(std::begin(stillKinds), std::end(stillKinds), kind)
                    != std::end(stillKinds);
            EXPECT_EQ(kinds.IsSet(kind), expected) << "kind " << kind;
        }
    }
    // This set is not filled beforehand. After the call, each kind below the limit must be set
    // except 6 and 11.
    TIndexBitSet operatorKinds(OperatorAttrKindLimit);
    still->GetOperatorAttributeKinds(operatorKinds);
    for (int kind = 0; kind < OperatorAttrKindLimit; ++kind)
        EXPECT_EQ(operatorKinds.IsSet(kind), kind != 6 && kind != 11) << "operator kind " << kind;
}

TEST(Gif, DecodedPictureIsCentredInItsWindowNeverLeftOfOrAboveIt)
{
    // A corner is half the window less half the picture, held at 0. For the 20 x 60 window and the
    // 30 x 10 picture, left is 10 - 15 = -5, which becomes 0, and top is 30 - 5 = 25.
    const struct {
        int WindowWidth, WindowHeight, PictureWidth, PictureHeight;
        int Left, Top;
    } cases[] = {
        {40, 40, 8, 8, 16, 16},
        // Each half is truncated on its own.
        {41, 39, 7, 9, 17, 15},
        {20, 60, 30, 10, 0, 25},
        {60, 5, 10, 30, 25, 0},
    };
    for (const auto& c : cases) {
        TestDrawWindow window(c.WindowWidth, c.WindowHeight);
        // The frame keeps its zero size, which GifBytes reads as the whole screen, so changing the
        // picture's size below resizes the frame too.
        gif_test::TGif picture = Animated({gif_test::Blue});
        picture.Width = c.PictureWidth;
        picture.Height = c.PictureHeight;
        const std::unique_ptr<TGIF> gif = DecodedGif(GifBytes(picture), &window);
        ASSERT_TRUE(gif->IsLoaded());
        EXPECT_EQ(gif->FirstCorner().X, c.Left) << c.WindowWidth << " x " << c.WindowHeight;
        EXPECT_EQ(gif->FirstCorner().Y, c.Top) << c.WindowWidth << " x " << c.WindowHeight;
        EXPECT_EQ(gif->Width(), c.PictureWidth);
        EXPECT_EQ(gif->Height(), c.PictureHeight);
    }
}

TEST(Gif, FramesAndTheirDelaysAsTheFileGivesThem)
{
    TestDrawWindow window(40, 40);
    gif_test::TGif timed = Animated({gif_test::Red, gif_test::Green, gif_test::Blue});
    // A delay of 0 still writes a control extension; only an empty optional leaves it out.
    timed.Frames[0].Delay = 0;
    timed.Frames[1].Delay = 4;
    timed.Frames[2].Delay = 250;
    const std::unique_ptr<TGIF> gif = DecodedGif(GifBytes(timed), &window);
    EXPECT_EQ(gif->GetFrameCount(), 3u);
    EXPECT_EQ(gif->GetImageWidth(), 8);
    // The list holds the file's own hundredths, with 0 left as 0. Replacing short delays is the
    // job of GifFrameDelay.
    EXPECT_EQ(gif->GetFrameDelays(), (std::vector<std::uint32_t>{0, 4, 250}));
}

TEST(Gif, FileIsReadWholeAndKeptUnchanged)
{
    TestDrawWindow window(40, 40);
    const gif_test::Bytes bytes = GifBytes(Animated({gif_test::Red, gif_test::Green}));
    // The string is built from a range, so zero bytes inside the file do not end it early.
    const testing_support::TempFile file(std::string(bytes.begin(), bytes.end()));
    const TGIF gif(&window, file.Name().c_str());
    EXPECT_TRUE(gif.IsLoaded());
    EXPECT_EQ(gif.GetData(), bytes);
    EXPECT_EQ(gif.GetWindow(), &window);

    // A file that cannot be found leaves an empty picture with no data and a zero corner; the
    // constructor does not throw.
    const TGIF missing(&window, (file.Name() + ".none").c_str());
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_TRUE(missing.GetData().empty());
    EXPECT_EQ(missing.SecondCorner().X, 0);
}

TEST(Gif, PicturesThatCannotBeShownAreRefusedOrDrawnWithoutFault)
{
    // Only the declared code size changes. The data is still coded with 2, so the declaration and
    // the codes disagree.
    gif_test::TGif codeSize13 = Animated({gif_test::Red, gif_test::Green});
    codeSize13.Frames[1].CodeSize = 13;
    gif_test::TGif stillCodeSize13 = Animated({gif_test::Red});
    stillCodeSize13.Frames[0].CodeSize = 13;
    gif_test::TGif huge = Animated({gif_test::Red});
    // The frame is given its own small size because a zero size would mean the whole screen: 65000
    // * 65000 is 4,225,000,000 pixels, which overflows the int that GifBytes passes to LzwData.
    huge.Frames[0] = gif_test::Placed(gif_test::Red, 0, 0, 2, 2);
    huge.Width = 65000;
    huge.Height = 65000;

    std::vector<std::pair<std::string, gif_test::Bytes>> files = {
        {"code size 13 in the second frame", GifBytes(codeSize13)},
        {"code size 13", GifBytes(stillCodeSize13)},
        {"empty", {}},
    };
    const gif_test::Bytes whole = GifBytes(Animated({gif_test::Red, gif_test::Green}));
    // Each proper prefix of a good file is tried. The empty one is already in the list, and the
    // longest lacks only the closing byte.
    for (std::size_t n = 1; n < whole.size(); ++n)
        files.emplace_back(
            "cut at " + std::to_string(n),
            gif_test::Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));

    TestDrawWindow window(40, 40);
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        TGIF gif;
        gif.SetWindow(&window);
        // Either outcome is accepted for these files, since a decoder may still show one that is
        // cut late. What must hold is that IsLoaded agrees with the result and that the bytes are
        // kept.
        const bool decoded = gif.Load(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        EXPECT_EQ(gif.IsLoaded(), decoded);
        EXPECT_EQ(gif.GetData(), bytes);
        testing_support::MemoryCanvas canvas(60, 60);
        testing_support::CanvasWindow output(canvas.Context());
        TPort port;
        ASSERT_EQ(port.AttachWindow(&output), 1);
        gif.Draw(&port);
        port.DetachWindow();
        if (!decoded) {
            // A refused picture must leave the whole canvas untouched: 60 * 60 = 3600 white
            // pixels.
            EXPECT_EQ(canvas.Count({0, 0, 60, 60}, White), 3600);
        }
    }

    // A declared size beyond the limit is refused before any decoder sees it.
    ASSERT_FALSE(IsPictureSizeAcceptable(65000, 65000));
    // The file is well formed apart from its declared size, so the size limit is what refuses it.
    const gif_test::Bytes hugeBytes = GifBytes(huge);
    TGIF refused;
    refused.SetWindow(&window);
    EXPECT_FALSE(refused.Load(hugeBytes.data(), static_cast<std::uint32_t>(hugeBytes.size())));
    EXPECT_FALSE(refused.IsLoaded());
    EXPECT_EQ(refused.GetData(), hugeBytes);
}

// Frames that show nothing of themselves, or have no colours, are refused
// from their header before any decoder sees them (the system's decoder
// faults on a frame without colours): by the GIF picture, and by the JPEG
// picture's loader with its message. Their neighbours that can be shown are
// decoded.
TEST(Gif, FramesOutsideTheScreenOrWithoutColoursAreRefusedBeforeDecoding)
{
    const auto still = [](int width, int height, const gif_test::TFrame& frame) {
        gif_test::TGif gif;
        gif.Width = width;
        gif.Height = height;
        gif.Frames = {frame};
        return gif;
    };
    gif_test::TGif secondOutside = Animated({gif_test::Red, gif_test::Green});
    // The first frame is fine and the second lies wholly off the 8 x 8 screen, so the check has to
    // look beyond the first frame.
    secondOutside.Frames[1] = gif_test::Placed(gif_test::Green, 100, 100, 4, 4);
    gif_test::TGif colourless = Animated({gif_test::Red});
    colourless.GlobalTable = false;
    gif_test::TGif secondColourless = Animated({gif_test::Red, gif_test::Green});
    secondColourless.GlobalTable = false;
    // The first frame brings its own colours and the second has none. One such frame is enough to
    // refuse the whole file.
    secondColourless.Frames[0].LocalTable = true;
    gif_test::TGif ownColours = secondColourless;
    ownColours.Frames[1].LocalTable = true;

    struct Case {
        const char* Name;
        gif_test::TGif Gif;
        bool Decoded;
    };
    // A frame counts as outside when none of it falls on the screen. On a 2 x 2 screen the columns
    // and rows are 0 and 1, so a frame at (2, 2) shows nothing, while one at (1, 1) still shows a
    // single pixel and is decoded. 65535 is the largest position the file's 16-bit fields can
    // hold.
    const Case cases[] = {
        {"2 x 2 screen, frame at (2, 2)", still(2, 2, gif_test::Placed(gif_test::Red, 2, 2, 2, 2)),
         false},
        {"100 x 100 screen, frame at (65535, 65535)",
         still(100, 100, gif_test::Placed(gif_test::Red, 65535, 65535, 2, 2)), false},
        {"frame right of the screen", still(8, 8, gif_test::Placed(gif_test::Red, 8, 0, 2, 2)),
         false},
        {"frame below the screen", still(8, 8, gif_test::Placed(gif_test::Red, 0, 8, 2, 2)), false},
        {"second frame outside the screen", secondOutside, false},
        {"no colour table at all", colourless, false},
        {"second frame without colours", secondColourless, false},
        {"frame reaching past the screen's corner",
         still(2, 2, gif_test::Placed(gif_test::Red, 1, 1, 2, 2)), true},
        {"local colour tables only", ownColours, true},
    };
    TestDrawWindow window(40, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const gif_test::Bytes bytes = GifBytes(c.Gif);
        TGIF gif;
        gif.SetWindow(&window);
        EXPECT_EQ(gif.Load(bytes.data(), static_cast<std::uint32_t>(bytes.size())), c.Decoded);
        EXPECT_EQ(gif.IsLoaded(), c.Decoded);
        EXPECT_EQ(gif.GetData(), bytes);
        if (c.Decoded)
            continue;
        // The recorder is in place before the import, so that the loader's message is captured.
        // The import must both show exactly one message and throw.
        MessageBoxRecorder boxes;
        EXPECT_THROW(
            picture_test::Imported<TJpeg>(&window, std::string(bytes.begin(), bytes.end())),
            owl::TXBase);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, L"Cannot load image. Bad format? Incorrect file type?");
    }
}

// Holds an 8 x 8 picture, red then green, decoded in a 40 x 40 window. Centring puts it at 20 - 4
// = 16 on both axes, so it covers (16, 16)-(24, 24) until a test moves it.
class GifDrawing : public CanvasTest {
  protected:
    GifDrawing() : Gif(DecodedGif(GifBytes(Animated({gif_test::Red, gif_test::Green})), &Window40))
    {}

    // Declared before Gif because the constructor passes its address to DecodedGif, and members
    // are built in the order of declaration. It also outlives the picture that points to it.
    TestDrawWindow Window40{40, 40};
    std::unique_ptr<TGIF> Gif;
};

TEST_F(GifDrawing, FirstFrameFillsItsBounds)
{
    ASSERT_TRUE(Gif->IsLoaded());
    Gif->Draw(&Port);
    EXPECT_EQ(CountOf({16, 16, 24, 24}, RedPixel), 64);
    // The same 64 pixels over the larger area show that nothing was drawn outside the bounds.
    EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), 64);
}

TEST_F(GifDrawing, ResizedPictureIsScaledWhenOpaque)
{
    // The 8 x 8 picture is stretched to 16 x 16. Leaving out a one-pixel border gives 14 * 14 =
    // 196 pixels that must be pure red.
    Gif->SetCorners(10, 10, 26, 26);
    Gif->Draw(&Port);
    // Smoothing may soften the outermost pixels only.
    EXPECT_EQ(CountOf({11, 11, 25, 25}, RedPixel), 196);
}

TEST_F(GifDrawing, TranslucentPictureIsBlendedAndCutNotScaled)
{
    Gif->SetOpacity(128);
    Gif->SetCorners(10, 10, 26, 26);
    Gif->Draw(&Port);
    const COLORREF blended = Pixel(12, 12);
    // Red over white at 128 of 255 keeps red at 255, since both colours have it in full, and
    // leaves green and blue near 255 - 128 = 127.
    EXPECT_EQ(GetRValue(blended), 255);
    EXPECT_NEAR(GetGValue(blended), 127, 2);
    EXPECT_NEAR(GetBValue(blended), 127, 2);
    // Only the picture's own 8 x 8 pixels are drawn.
    EXPECT_EQ(Canvas.Count({10, 10, 26, 26}, [](COLORREF p) { return p != White; }), 64);
}

TEST_F(GifDrawing, CopyDrawsNothingUntilReloadedInAWindow)
{
    // Moved away from the centred place, so that a reload which centred the picture again would be
    // noticed.
    Gif->MoveTo(TMMIPoint(30, 20));
    const std::unique_ptr<TGIF> copy(static_cast<TGIF*>(Gif->Clone()));
    EXPECT_EQ(copy->GetData(), Gif->GetData());
    EXPECT_EQ(copy->GetWindow(), &Window40);
    // The clone has the bytes and the window but no decoded image, so there is nothing to draw
    // until Reload.
    copy->Draw(&Port);
    EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), 0);

    copy->Reload();
    copy->Draw(&Port);
    EXPECT_EQ(CountOf({30, 20, 38, 28}, RedPixel), 64);
    EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), 64);
}

TEST_F(GifDrawing, ReloadWithoutAWindowDecodesNothing)
{
    // A clone is used because it starts undecoded, while the fixture's own picture is already
    // loaded.
    const std::unique_ptr<TGIF> copy(static_cast<TGIF*>(Gif->Clone()));
    copy->SetWindow(nullptr);
    copy->Reload();
    EXPECT_FALSE(copy->IsLoaded());
    copy->Draw(&Port);
    EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), 0);
}

} // namespace
