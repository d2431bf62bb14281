#include "shapes/GIFAnimation.h"

#include "dynattr/DrawWindowSet.h"
#include "shapes/GIF.h"

#include "graphics/port/PortGeometry.h"

#include <process.h>

#include <algorithm>
#include <memory>

using namespace Gdiplus;

namespace {

// A frame shows at least this long; shorter delays take the default.
constexpr std::uint64_t ShortestFrameDelay = 40;
constexpr DWORD DefaultFrameDelay = 100;
// How often the composite mode looks again whether its area is visible.
constexpr DWORD VisibilityPoll = 250;
// The pixel formats that carry alpha.
constexpr PixelFormat AlphaFormatFlag = 0x40000;
// FrameDimensionTime.
constexpr GUID TimeDimension = {
    0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};

class TSystemGifClock : public TGifClock {
  public:
    bool WaitOrStop(HANDLE stopEvent, DWORD milliseconds) override
    {
        return WaitForSingleObject(stopEvent, milliseconds) == WAIT_OBJECT_0;
    }
};

struct TGraphicsDeleter {
    void operator()(GpGraphics* graphics) const { DllExports::GdipDeleteGraphics(graphics); }
};
using TGraphicsPtr = std::unique_ptr<GpGraphics, TGraphicsDeleter>;

struct TImageDeleter {
    void operator()(GpImage* image) const { DllExports::GdipDisposeImage(image); }
};
using TBitmapPtr = std::unique_ptr<GpImage, TImageDeleter>;

struct TAttributesDeleter {
    void operator()(GpImageAttributes* attributes) const
    {
        DllExports::GdipDisposeImageAttributes(attributes);
    }
};
using TAttributesPtr = std::unique_ptr<GpImageAttributes, TAttributesDeleter>;

TGraphicsPtr GraphicsOn(HDC dc)
{
    GpGraphics* graphics = nullptr;
    if (dc == nullptr || DllExports::GdipCreateFromHDC(dc, &graphics) != Ok)
        return nullptr;
    return TGraphicsPtr(graphics);
}

// Image attributes whose colour matrix scales alpha by the opacity.
TAttributesPtr OpacityAttributes(int opacity)
{
    GpImageAttributes* attributes = nullptr;
    if (DllExports::GdipCreateImageAttributes(&attributes) != Ok)
        return nullptr;
    const ColorMatrix matrix = TranslucentImageMatrix(opacity);
    DllExports::GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, TRUE, &matrix,
                                                  nullptr, ColorMatrixFlagsDefault);
    return TAttributesPtr(attributes);
}

// The window's client device context for the thread's whole run.
class TClientDc {
  public:
    explicit TClientDc(HWND window) : Window(window), Dc(GetDC(window)) {}
    ~TClientDc()
    {
        if (Dc != nullptr)
            ReleaseDC(Window, Dc);
    }
    TClientDc(const TClientDc&) = delete;
    TClientDc& operator=(const TClientDc&) = delete;
    HDC Get() const { return Dc; }

  private:
    HWND Window;
    HDC Dc;
};

// The background under the picture, captured once for the composite mode.
class TBackground {
  public:
    TBackground(HDC dc, int x, int y, int w, int h)
    {
        Memory = CreateCompatibleDC(dc);
        Bitmap = CreateCompatibleBitmap(dc, w, h);
        if (Memory == nullptr || Bitmap == nullptr)
            return;
        const HGDIOBJ replaced = SelectObject(Memory, Bitmap);
        BitBlt(Memory, 0, 0, w, h, dc, x, y, SRCCOPY);
        // GDI+ takes a copy of a bitmap only while no device context holds it.
        SelectObject(Memory, replaced);
    }
    ~TBackground()
    {
        if (Bitmap != nullptr)
            DeleteObject(Bitmap);
        if (Memory != nullptr)
            DeleteDC(Memory);
    }
    TBackground(const TBackground&) = delete;
    TBackground& operator=(const TBackground&) = delete;

    // A new GDI+ bitmap of the background; null when none can be made.
    TBitmapPtr Copy() const
    {
        GpBitmap* copy = nullptr;
        if (Bitmap == nullptr
            || DllExports::GdipCreateBitmapFromHBITMAP(Bitmap, nullptr, &copy) != Ok)
            return nullptr;
        return TBitmapPtr(copy);
    }

  private:
    HDC Memory = nullptr;
    HBITMAP Bitmap = nullptr;
};

// Draws w x h pixels of the image onto the bitmap through the attributes.
bool ComposeOnto(GpImage* bitmap, GpImage* image, int w, int h, GpImageAttributes* attributes)
{
    GpGraphics* onto = nullptr;
    if (bitmap == nullptr || DllExports::GdipGetImageGraphicsContext(bitmap, &onto) != Ok)
        return false;
    const TGraphicsPtr composer(onto);
    return DllExports::GdipDrawImageRectRectI(onto, image, 0, 0, w, h, 0, 0, w, h, UnitPixel,
                                              attributes, nullptr, nullptr)
        == Ok;
}

bool CornersVisible(HDC dc, int x1, int y1, int x2, int y2)
{
    return PtVisible(dc, x1, y1) && PtVisible(dc, x2, y2);
}

bool EitherCornerVisible(HDC dc, int x1, int y1, int x2, int y2)
{
    return PtVisible(dc, x1, y1) || PtVisible(dc, x2, y2);
}

// Waits for the thread to end. Meanwhile messages that other threads send
// to this one's windows are delivered, as the animation may be bringing a
// window of this thread to the top.
void JoinThread(HANDLE thread)
{
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE)
           == WAIT_OBJECT_0 + 1) {
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

} // namespace

void DrawCutTranslucent(HDC dc, GpImage* image, const TGraphic& picture)
{
    const TGraphicsPtr graphics = image != nullptr ? GraphicsOn(dc) : nullptr;
    const TAttributesPtr attributes = OpacityAttributes(picture.GetOpacity());
    if (!graphics || !attributes)
        return;
    DllExports::GdipDrawImageRectRectI(
        graphics.get(), image, picture.Left(), picture.Top(), picture.Width(), picture.Height(), 0,
        0, picture.Width(), picture.Height(), UnitPixel, attributes.get(), nullptr, nullptr);
}

DWORD GifFrameDelay(const std::vector<std::uint32_t>& delays, std::uint32_t frame)
{
    if (frame >= delays.size())
        return DefaultFrameDelay;
    const std::uint64_t milliseconds = std::uint64_t{delays[frame]} * 10;
    if (milliseconds < ShortestFrameDelay)
        return DefaultFrameDelay;
    // INFINITE is no delay.
    return static_cast<DWORD>(std::min<std::uint64_t>(milliseconds, INFINITE - 1));
}

TGifClock& SystemGifClock()
{
    static TSystemGifClock clock;
    return clock;
}

//
// The animation of TGIF
//

void TGIF::SetAnimationClock(TGifClock* clock) { Clock = clock; }

bool TGIF::ComposesFrames() const
{
    const std::lock_guard<std::mutex> lock(ImageLock);
    PixelFormat format = 0;
    return Image && DllExports::GdipGetImagePixelFormat(Image.Get(), &format) == Ok
        && (format & AlphaFormatFlag) != 0;
}

bool TGIF::StartAnimation()
{
    if (Thread != nullptr || Loaded == 0 || Window.Get() == nullptr
        || Window.Get()->GetWindowHandle() == nullptr)
        return false;
    StopRequested = 0;
    ResetEvent(StopEvent);
    Animation = {Window.Get()->GetWindowHandle(), Left(), Top(), Width(), Height(), GetOpacity()};
    const std::uintptr_t handle =
        _beginthreadex(nullptr, 0, &TGIF::AnimationThread, this, 0, nullptr);
    Thread = reinterpret_cast<HANDLE>(handle);
    return Thread != nullptr;
}

void TGIF::StopAnimation()
{
    Running = 0;
    StopRequested = 1;
    if (StopEvent != nullptr)
        SetEvent(StopEvent);
    if (Thread != nullptr) {
        JoinThread(Thread);
        CloseHandle(Thread);
        Thread = nullptr;
    }
    if (StopEvent != nullptr)
        ResetEvent(StopEvent);
    StopRequested = 0;
}

unsigned __stdcall TGIF::AnimationThread(void* gif)
{
    auto& picture = *static_cast<TGIF*>(gif);
    picture.Running = 1;
    try {
        picture.Animate();
    } catch (...) {
        // Nothing may unwind out of the thread; the animation just ends.
    }
    picture.Running = 0;
    return 0;
}

void TGIF::Animate()
{
    TGifClock& clock = Clock != nullptr ? *Clock : SystemGifClock();
    const HWND window = Animation.Window;
    const int x = Animation.X;
    const int y = Animation.Y;
    const int w = Animation.W;
    const int h = Animation.H;
    const TClientDc dc(window);
    const TGraphicsPtr screen = GraphicsOn(dc.Get());
    if (!screen)
        return;

    std::unique_ptr<TBackground> background;
    if (ComposesFrames()) {
        // The background must be on screen to be captured: the window comes
        // to the top of its siblings until a corner of the picture shows.
        HWND formerTop = nullptr;
        if (!CornersVisible(dc.Get(), x, y, x + w, y + h)) {
            const HWND parent = GetParent(window);
            formerTop = parent != nullptr ? GetTopWindow(parent) : nullptr;
            BringWindowToTop(window);
            do {
                if (clock.WaitOrStop(StopEvent, VisibilityPoll) || StopRequested != 0)
                    return;
            } while (!EitherCornerVisible(dc.Get(), x, y, x + w, y + h));
        }
        background = std::make_unique<TBackground>(dc.Get(), x, y, w, h);
        if (formerTop != nullptr && formerTop != window)
            BringWindowToTop(formerTop);
    }
    const TAttributesPtr opacity = OpacityAttributes(Animation.Opacity);

    while (StopRequested == 0) {
        {
            const std::lock_guard<std::mutex> lock(ImageLock);
            GpImage* image = Image.Get();
            DllExports::GdipImageSelectActiveFrame(image, &TimeDimension, CurrentFrame);
            if (background) {
                const TBitmapPtr composed = background->Copy();
                if (ComposeOnto(composed.get(), image, w, h, opacity.get()))
                    DllExports::GdipDrawImageRectI(screen.get(), composed.get(), x, y, w, h);
            } else {
                DllExports::GdipDrawImageRectI(screen.get(), image, x, y, w, h);
            }
        }
        if (StopRequested != 0)
            break;
        clock.WaitOrStop(StopEvent, GifFrameDelay(FrameDelays, CurrentFrame));
        const std::uint32_t next = CurrentFrame + 1;
        CurrentFrame = next >= FrameCount ? 0 : next;
    }
}
