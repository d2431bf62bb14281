#pragma once
// A picture decoded by GDI+ from the bytes of a picture file, and the one
// owner of what decoding made: the image and the stream it was read from,
// which GDI+ may go on reading while the image lives. The bytes are copied
// into the stream's own memory block, so the caller's may change or go.
//
// Decoding does without the file's embedded colour management, and bytes
// whose header shapes/PictureLimits.h refuses (a size beyond the picture
// bound, GIF frames a decoder cannot be given) never reach GDI+.

#include <windows.h>

// GDI+ needs the COM property types that the lean Windows header leaves out.
#include <objidl.h>
#include <gdiplus.h>

#include <cstddef>

class TGdiplusImage {
  public:
    // No image.
    TGdiplusImage() = default;
    // The decoded picture; no image when the bytes are refused by their
    // header, GDI+ cannot decode them, or no memory can be had.
    TGdiplusImage(const void* bytes, std::size_t size);
    ~TGdiplusImage();
    TGdiplusImage(TGdiplusImage&& other) noexcept;
    TGdiplusImage& operator=(TGdiplusImage&& other) noexcept;
    TGdiplusImage(const TGdiplusImage&) = delete;
    TGdiplusImage& operator=(const TGdiplusImage&) = delete;

    explicit operator bool() const { return Image != nullptr; }
    Gdiplus::GpImage* Get() const { return Image; }
    // The picture's size in pixels; 0 without an image.
    UINT Width() const { return PixelWidth; }
    UINT Height() const { return PixelHeight; }

    // Draws the whole picture scaled into the rectangle (x, y, width,
    // height) of the device context: as it is at opacity 255, otherwise
    // with its alpha scaled by opacity / 255. Nothing without an image.
    //
    // A picture of one frame is rendered by GDI+ once for the size it is
    // drawn at, into premultiplied pixels that are kept, and blended from
    // them by GDI for this and every later drawing at that size: the same
    // pixels, without GDI+ scaling and converting the picture each time.
    // Under a turning or mirroring world transform, and for sizes beyond
    // what is kept, GDI+ draws the picture itself through a colour matrix.
    void Draw(HDC dc, int x, int y, int width, int height, int opacity) const;

  private:
    // The picture as drawn at one size, premultiplied, in a DIB section.
    struct TRendering {
        HBITMAP Bitmap = nullptr;
        int Width = 0;
        int Height = 0;
    };

    // Blends the kept rendering of the size into the rectangle, rendering
    // it first when the size changed; false when it cannot be used.
    bool DrawRendered(HDC dc, int x, int y, int width, int height, int opacity) const;
    bool Render(int width, int height) const;
    void DrawThroughGdiplus(HDC dc, int x, int y, int width, int height, int opacity) const;
    void ReleaseRendering() const;
    void Release();

    IStream* Stream = nullptr;
    Gdiplus::GpImage* Image = nullptr;
    UINT PixelWidth = 0;
    UINT PixelHeight = 0;
    bool SingleFrame = false;
    mutable TRendering Rendering;
};
