/*
 * Decodes a picture from memory once and draws it by one of two paths. The constructor loads the
 * image from a private stream and notes its size and whether it has a single frame. Draw first
 * tries a premultiplied rendering kept for one size and blended by GDI, and turns to GDI+ when
 * that path returns false. The rendering is a mutable cache that const drawing replaces without a
 * lock, so drawings of one object must not overlap on two threads.
 */
#include "shapes/GdiplusImage.h"

#include "graphics/port/PortGeometry.h"
#include "owl/DibSection.h"
#include "shapes/BmpDib.h"
#include "shapes/PictureLimits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

using namespace Gdiplus;

namespace {

// The GDI+ drawing surface of a device context for one drawing.
class TGdiplusSurface {
  public:
    explicit TGdiplusSurface(HDC dc)
    {
        if (DllExports::GdipCreateFromHDC(dc, &Graphics) != Ok)
            Graphics = nullptr;
    }
    ~TGdiplusSurface()
    {
        if (Graphics != nullptr)
            DllExports::GdipDeleteGraphics(Graphics);
    }
    TGdiplusSurface(const TGdiplusSurface&) = delete;
    TGdiplusSurface& operator=(const TGdiplusSurface&) = delete;

    GpGraphics* Get() const { return Graphics; }

  private:
    GpGraphics* Graphics = nullptr;
};

// A stream over a new movable memory block holding a copy of the bytes; the
// block goes with the stream. Null when either cannot be made.
IStream* NewStreamOver(const void* bytes, std::size_t size)
{
    TMovableBlock block(size);
    {
        const TBlockLock data(block.Get());
        if (data.Data() == nullptr)
            return nullptr;
        std::memcpy(data.Data(), bytes, size);
    }
    IStream* stream = nullptr;
    // TRUE makes the stream free the block with its last reference. The block object therefore
    // gives up its handle only after this call has succeeded; on failure it still owns the memory.
    if (FAILED(CreateStreamOnHGlobal(block.Get(), TRUE, &stream)))
        return nullptr;
    block.Release();
    return stream;
}

} // namespace

TGdiplusImage::TGdiplusImage(const void* bytes, std::size_t size)
{
    if (bytes == nullptr || size == 0 || !IsPictureHeaderAcceptable(bytes, size))
        return;
    Stream = NewStreamOver(bytes, size);
    if (Stream == nullptr)
        return;
    // A failed load must leave Image null before Release runs, so that only the stream is let go
    // and the object reads as having no image.
    if (DllExports::GdipLoadImageFromStream(Stream, &Image) != Ok || Image == nullptr) {
        Image = nullptr;
        Release();
        return;
    }
    DllExports::GdipGetImageWidth(Image, &PixelWidth);
    DllExports::GdipGetImageHeight(Image, &PixelHeight);
    ImageType type = ImageTypeUnknown;
    UINT frames = 0;
    DllExports::GdipGetImageType(Image, &type);
    DllExports::GdipImageGetFrameCount(Image, &FrameDimensionTime, &frames);
    // The count stays 0 when the query sets nothing, which passes as one frame. An animation of 12
    // frames fails the test: its active frame can be changed through Get(), and a kept rendering
    // would go on showing the frame it was made from.
    SingleFrame = type == ImageTypeBitmap && frames <= 1;
}

TGdiplusImage::~TGdiplusImage() { Release(); }

TGdiplusImage::TGdiplusImage(TGdiplusImage&& other) noexcept { *this = std::move(other); }

TGdiplusImage& TGdiplusImage::operator=(TGdiplusImage&& other) noexcept
{
    // Moving onto itself would release the very image being moved. The exchanges leave the source
    // empty, so its destructor frees nothing.
    if (this != &other) {
        Release();
        Stream = std::exchange(other.Stream, nullptr);
        Image = std::exchange(other.Image, nullptr);
        PixelWidth = std::exchange(other.PixelWidth, 0);
        PixelHeight = std::exchange(other.PixelHeight, 0);
        SingleFrame = std::exchange(other.SingleFrame, false);
        Rendering = std::exchange(other.Rendering, TRendering());
    }
    return *this;
}

// Resetting the size to 0 x 0 also forces the next rendering, because DrawRendered refuses such
// sizes and so cannot mistake the empty cache for a match.
void TGdiplusImage::ReleaseRendering() const
{
    if (Rendering.Bitmap != nullptr)
        DeleteObject(Rendering.Bitmap);
    Rendering = TRendering();
}

// The image first: it may read from the stream until it is gone.
void TGdiplusImage::Release()
{
    ReleaseRendering();
    SingleFrame = false;
    if (Image != nullptr)
        DllExports::GdipDisposeImage(Image);
    Image = nullptr;
    if (Stream != nullptr)
        Stream->Release();
    Stream = nullptr;
    PixelWidth = 0;
    PixelHeight = 0;
}

void TGdiplusImage::Draw(HDC dc, int x, int y, int width, int height, int opacity) const
{
    if (Image != nullptr && !DrawRendered(dc, x, y, width, height, opacity))
        DrawThroughGdiplus(dc, x, y, width, height, opacity);
}

bool TGdiplusImage::DrawRendered(HDC dc, int x, int y, int width, int height, int opacity) const
{
    // GDI blends only upright and unmirrored.
    XFORM transform{};
    // A nonzero eM12 or eM21 means rotation or shear, and a negative eM11 or eM22 a mirror image.
    // A plain scale such as eM11 = 2 passes.
    if (!SingleFrame || width <= 0 || height <= 0 || GetWorldTransform(dc, &transform) == 0
        || transform.eM12 != 0 || transform.eM21 != 0 || transform.eM11 <= 0 || transform.eM22 <= 0)
        return false;
    if ((Rendering.Width != width || Rendering.Height != height) && !Render(width, height))
        return false;
    const HDC memory = CreateCompatibleDC(dc);
    if (memory == nullptr)
        return false;
    const HGDIOBJ previous = SelectObject(memory, Rendering.Bitmap);
    // An opacity read from a damaged file may lie outside 0 to 255.
    const auto constantAlpha = static_cast<BYTE>(std::clamp(opacity, 0, 255));
    // The constant alpha multiplies each pixel's own alpha: a pixel of alpha 200 at opacity 128
    // blends with about 200 * 128 / 255 = 100.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, constantAlpha, AC_SRC_ALPHA};
    const bool drawn = AlphaBlend(dc, x, y, width, height, memory, 0, 0, width, height, blend) != 0;
    // The kept bitmap must leave the memory context before that is deleted, since later drawings
    // select it again and ReleaseRendering deletes it.
    SelectObject(memory, previous);
    DeleteDC(memory);
    return drawn;
}

// GDI+ draws the picture scaled onto transparent premultiplied pixels, as it
// would onto the device context. The rendering is kept for one size at a
// time and only up to a bound, so a picture zoomed far does not hold a
// bitmap of its zoomed size.
bool TGdiplusImage::Render(int width, int height) const
{
    // 4,194,304 pixels, or 16 MiB at four bytes each: 2048 x 2048 is still kept, 2049 x 2048 is
    // not. The product is taken in 64 bits because two large int sizes could overflow.
    constexpr std::uint64_t MaxRenderingPixels = std::uint64_t{1} << 22;
    // Dropping the old rendering first keeps two from existing at once, and leaves the cache empty
    // on every failure below.
    ReleaseRendering();
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > MaxRenderingPixels)
        return false;
    void* bits = nullptr;
    const HBITMAP bitmap = owl::NewTopDownDibSection(nullptr, width, height, &bits);
    if (bitmap == nullptr)
        return false;
    GpBitmap* target = nullptr;
    GpGraphics* graphics = nullptr;
    // The GDI+ bitmap uses the section's own memory instead of a copy, with rows of width * 4
    // bytes running downwards, so 300 pixels take 1200. It must be disposed of before the section
    // is deleted.
    bool rendered =
        DllExports::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB,
                                              static_cast<BYTE*>(bits), &target)
            == Ok
        && DllExports::GdipGetImageGraphicsContext(target, &graphics) == Ok;
    if (rendered) {
        DllExports::GdipGraphicsClear(graphics, 0);
        rendered = DllExports::GdipDrawImageRectI(graphics, Image, 0, 0, width, height) == Ok;
    }
    if (graphics != nullptr)
        DllExports::GdipDeleteGraphics(graphics);
    if (target != nullptr)
        DllExports::GdipDisposeImage(target);
    if (!rendered) {
        DeleteObject(bitmap);
        return false;
    }
    // Ownership of the section passes to the cache only here, once the picture has been drawn into
    // it.
    Rendering = {bitmap, width, height};
    return true;
}

void TGdiplusImage::DrawThroughGdiplus(HDC dc, int x, int y, int width, int height,
                                       int opacity) const
{
    const TGdiplusSurface surface(dc);
    if (surface.Get() == nullptr)
        return;
    if (opacity == 255) {
        DllExports::GdipDrawImageRectI(surface.Get(), Image, x, y, width, height);
        return;
    }
    GpImageAttributes* attributes = nullptr;
    if (DllExports::GdipCreateImageAttributes(&attributes) != Ok)
        return;
    const ColorMatrix matrix = TranslucentImageMatrix(opacity);
    DllExports::GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeDefault, TRUE, &matrix,
                                                  nullptr, ColorMatrixFlagsDefault);
    // The source rectangle is the whole picture in its own pixels, so the image is scaled to the
    // target and not cut.
    DllExports::GdipDrawImageRectRectI(surface.Get(), Image, x, y, width, height, 0, 0,
                                       static_cast<INT>(PixelWidth), static_cast<INT>(PixelHeight),
                                       UnitPixel, attributes, nullptr, nullptr);
    DllExports::GdipDisposeImageAttributes(attributes);
}
