#include "shapes/GdiplusImage.h"

#include "graphics/port/PortGeometry.h"
#include "shapes/BmpDib.h"
#include "shapes/PictureLimits.h"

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
    if (FAILED(CreateStreamOnHGlobal(block.Get(), TRUE, &stream)))
        return nullptr;
    block.Release();
    return stream;
}

} // namespace

TGdiplusImage::TGdiplusImage(const void* bytes, std::size_t size)
{
    if (bytes == nullptr || size == 0 || !IsDeclaredPictureSizeAcceptable(bytes, size))
        return;
    Stream = NewStreamOver(bytes, size);
    if (Stream == nullptr)
        return;
    if (DllExports::GdipLoadImageFromStream(Stream, &Image) != Ok || Image == nullptr) {
        Image = nullptr;
        Release();
        return;
    }
    DllExports::GdipGetImageWidth(Image, &PixelWidth);
    DllExports::GdipGetImageHeight(Image, &PixelHeight);
}

TGdiplusImage::~TGdiplusImage() { Release(); }

TGdiplusImage::TGdiplusImage(TGdiplusImage&& other) noexcept
    : Stream(std::exchange(other.Stream, nullptr)), Image(std::exchange(other.Image, nullptr)),
      PixelWidth(std::exchange(other.PixelWidth, 0)),
      PixelHeight(std::exchange(other.PixelHeight, 0))
{}

TGdiplusImage& TGdiplusImage::operator=(TGdiplusImage&& other) noexcept
{
    if (this != &other) {
        Release();
        Stream = std::exchange(other.Stream, nullptr);
        Image = std::exchange(other.Image, nullptr);
        PixelWidth = std::exchange(other.PixelWidth, 0);
        PixelHeight = std::exchange(other.PixelHeight, 0);
    }
    return *this;
}

// The image first: it may read from the stream until it is gone.
void TGdiplusImage::Release()
{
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
    if (Image == nullptr)
        return;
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
    DllExports::GdipDrawImageRectRectI(surface.Get(), Image, x, y, width, height, 0, 0,
                                       static_cast<INT>(PixelWidth), static_cast<INT>(PixelHeight),
                                       UnitPixel, attributes, nullptr, nullptr);
    DllExports::GdipDisposeImageAttributes(attributes);
}
