// Repaints a window of 200 imported pictures (100 JPEG, 100 PNG, 96 x 72
// pixels each) into a 1920 x 1080 32-bit memory DIB through the drawing
// port, against the same window holding plain bitmaps of the same pixels
// in the same places, opaque and at opacity 160. For scale it also times
// the pictures decoded afresh for every drawing. Run by hand:
// daskel_bench.exe picture_bench

#include "RepaintBench.h"
#include "bench/BenchRun.h"

#include "graphics/port/Port.h"
#include "graphics/port/StartupDisplay.h"
#include "platform/DaskelPng/DaskelPng.h"
#include "shapes/GdiplusImage.h"
#include "shapes/Jpeg.h"
#include "shapes/MMIBitmap.h"
#include "shapes/PNG.h"
#include "shapes/Picture.h"
#include "support/EncodedPictures.h"
#include "support/TempFiles.h"

#include <windows.h>

#include <objidl.h>
#include <gdiplus.h>
#include <objbase.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace picture_bench {

using bench::CanvasHeight;
using bench::CanvasWidth;
using testing_support::Rgba;

const int PictureCount = bench::Sized(200, 2);
constexpr int PictureWidth = 96;
constexpr int PictureHeight = 72;
const int Repeats = bench::Repeats(15);
constexpr int TranslucentOpacity = 160;
// The pictures' repaint beside the plain bitmaps'.
constexpr double RatioTarget = 2.0;

// The colour of pixel (x, y) of picture n: a gradient tinted by n.
COLORREF ColourAt(int n, int x, int y) { return RGB(BYTE(n * 37), BYTE(y * 3), BYTE(x * 2 + n)); }

// The pixels of picture n, top row first, as BGR.
std::vector<BYTE> Pixels(int n)
{
    std::vector<BYTE> bgr;
    for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x) {
            const COLORREF colour = ColourAt(n, x, y);
            bgr.insert(bgr.end(), {GetBValue(colour), GetGValue(colour), GetRValue(colour)});
        }
    return bgr;
}

// A 24-bit GDI+ bitmap over the pixels (which must outlive it).
Gdiplus::GpBitmap* GdiplusBitmap(std::vector<BYTE>& bgr)
{
    Gdiplus::GpBitmap* bitmap = nullptr;
    Gdiplus::DllExports::GdipCreateBitmapFromScan0(PictureWidth, PictureHeight, PictureWidth * 3,
                                                   PixelFormat24bppRGB, bgr.data(), &bitmap);
    return bitmap;
}

std::string EncodedJpeg(int n)
{
    return testing_support::EncodedJpeg(PictureWidth, PictureHeight,
                                        [n](int x, int y) { return ColourAt(n, x, y); });
}

std::string EncodedPng(int n)
{
    return testing_support::EncodedPng(PictureWidth, PictureHeight, [n](unsigned x, unsigned y) {
        const COLORREF colour = ColourAt(n, int(x), int(y));
        return Rgba{GetRValue(colour), GetGValue(colour), GetBValue(colour), 255};
    });
}

// Where picture n goes: a grid over the canvas.
RECT Place(int n)
{
    const int columns = CanvasWidth / (PictureWidth + 4);
    const int x = (n % columns) * (PictureWidth + 4);
    const int y = (n / columns) * (PictureHeight + 4) % (CanvasHeight - PictureHeight);
    return {x, y, x + PictureWidth, y + PictureHeight};
}

struct Windows {
    std::unique_ptr<TPicture> Pictures = std::make_unique<TPicture>(1);
    std::unique_ptr<TPicture> Bitmaps = std::make_unique<TPicture>(1);
    // The file bytes of each picture, for decoding on every drawing.
    std::vector<std::string> Files;
};

Windows BuildWindows()
{
    Windows windows;
    for (int n = 0; n < PictureCount; ++n) {
        const RECT r = Place(n);
        const bool jpeg = n % 2 == 0;
        windows.Files.push_back(jpeg ? EncodedJpeg(n) : EncodedPng(n));
        const testing_support::TempFile file(windows.Files.back());
        TGraphic* picture = nullptr;
        if (jpeg)
            picture = new TJpeg(nullptr, file.Name().c_str());
        else
            picture = new TPNG(nullptr, file.Name().c_str());
        picture->SetCorners(r.left, r.top, r.right, r.bottom);
        windows.Pictures->Add(picture);

        std::vector<BYTE> bgr = Pixels(n);
        Gdiplus::GpBitmap* source = GdiplusBitmap(bgr);
        HBITMAP handle = nullptr;
        Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap(source, &handle, 0);
        Gdiplus::DllExports::GdipDisposeImage(source);
        auto* bitmap = new TMMIBitmap(r.left, r.top, r.left, r.top, 1);
        bitmap->SetFromBitmapHandle(handle, nullptr);
        DeleteObject(handle);
        bitmap->SetCorners(r.left, r.top, r.right, r.bottom);
        windows.Bitmaps->Add(bitmap);
    }
    return windows;
}

void SetOpacity(TPicture& window, int opacity)
{
    for (int i = 0; i < window.GetCount(); ++i)
        window.At(i)->SetOpacity(opacity);
}

// Whether the repaint met its target.
bool BenchRepaint(Windows& windows, int opacity)
{
    SetOpacity(*windows.Pictures, opacity);
    SetOpacity(*windows.Bitmaps, opacity);
    bench::RepaintCanvas canvas;
    if (!bench::Check(canvas.IsAttached(), "the port could not attach to the canvas"))
        return false;
    TPort* port = canvas.GetPort();
    const auto decodeEachTime = [&] {
        for (int n = 0; n < PictureCount; ++n) {
            const RECT r = Place(n);
            const TGdiplusImage image(windows.Files[n].data(), windows.Files[n].size());
            image.Draw(canvas.Context(), r.left, r.top, PictureWidth, PictureHeight, opacity);
        }
    };
    // The first repaint decodes the pictures; every path is warmed up.
    windows.Pictures->Draw(port);
    windows.Bitmaps->Draw(port);
    decodeEachTime();
    // Taken in turns, so that all see the same conditions.
    std::vector<double> pictureTimes;
    std::vector<double> bitmapTimes;
    std::vector<double> decodeTimes;
    for (int i = 0; i < Repeats; ++i) {
        pictureTimes.push_back(canvas.TimeRepaint([&] { windows.Pictures->Draw(port); }));
        bitmapTimes.push_back(canvas.TimeRepaint([&] { windows.Bitmaps->Draw(port); }));
        decodeTimes.push_back(canvas.TimeRepaint(decodeEachTime));
    }
    const double pictureMs = Median(pictureTimes);
    const double bitmapMs = Median(bitmapTimes);
    std::printf("repaint of %d pictures at opacity %3d: JPEG and PNG %7.2f ms, plain bitmaps "
                "%7.2f ms, ratio %.2f (decoded on every drawing: %7.2f ms)\n",
                PictureCount, opacity, pictureMs, bitmapMs, pictureMs / bitmapMs,
                Median(decodeTimes));
    return bench::Met(pictureMs / bitmapMs <= RatioTarget);
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    CoInitialize(nullptr);
    DaskelPngInitialize();
    InitGraphicsGlobals();
    std::printf("target: ratio <= %.0f\n", RatioTarget);
    bool ok = true;
    {
        bench::Step("building the windows");
        Windows windows = BuildWindows();
        bench::Step("opaque repaint");
        ok = BenchRepaint(windows, 255);
        bench::Step("translucent repaint");
        ok = BenchRepaint(windows, TranslucentOpacity) && ok;
    }
    CoUninitialize();
    DaskelPngShutdown();
    return benchRun.End(ok);
}

} // namespace picture_bench
