// Repaints a window of 200 imported pictures (100 JPEG, 100 PNG, 96 x 72
// pixels each) into a 1920 x 1080 32-bit memory DIB through the drawing
// port, against the same window holding plain bitmaps of the same pixels
// in the same places, opaque and at opacity 160. For scale it also times
// the pictures decoded afresh for every drawing. Run by hand:
// picture_bench.exe

#include "graphics/port/Port.h"
#include "graphics/port/PortOutputs.h"
#include "graphics/port/StartupDisplay.h"
#include "platform/DaskelPng/DaskelPng.h"
#include "shapes/GdiplusImage.h"
#include "shapes/Jpeg.h"
#include "shapes/MMIBitmap.h"
#include "shapes/PNG.h"
#include "shapes/Picture.h"

#include <windows.h>

#include <objidl.h>
#include <gdiplus.h>
#include <objbase.h>

#include <lodepng.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int CanvasWidth = 1920;
constexpr int CanvasHeight = 1080;
constexpr int PictureCount = 200;
constexpr int PictureWidth = 96;
constexpr int PictureHeight = 72;
constexpr int Repeats = 15;
constexpr int TranslucentOpacity = 160;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A 32-bit DIB section selected into a memory device context.
class Canvas {
  public:
    Canvas() : Dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = CanvasWidth;
        info.bmiHeader.biHeight = -CanvasHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        Bitmap = CreateDIBSection(Dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        Previous = SelectObject(Dc, Bitmap);
    }
    ~Canvas()
    {
        SelectObject(Dc, Previous);
        DeleteObject(Bitmap);
        DeleteDC(Dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Context() const { return Dc; }
    void Clear() const
    {
        const RECT all = {0, 0, CanvasWidth, CanvasHeight};
        FillRect(Dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }

  private:
    HDC Dc;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ Previous = nullptr;
};

// The port's output: the canvas, as a window without a screen window.
class CanvasOutput : public TPortWindow {
  public:
    explicit CanvasOutput(HDC dc) : Dc(dc) {}
    HWND GetHandle() const override { return nullptr; }
    HDC GetWindowDC() override { return Dc; }
    void ReleaseWindowDC(HDC) override {}
    void GetClientMathRect(TMathRect* out) override
    {
        out->SetCorners(0, 0, CanvasWidth, CanvasHeight);
    }
    void SetPort(TPort*) override {}
    void Paint(TPort*, TMathRect*) override {}
    owl::TScroller* GetScroller() const override { return nullptr; }

  private:
    HDC Dc;
};

// The pixels of picture n, top row first, as BGR: a gradient tinted by n.
std::vector<BYTE> Pixels(int n)
{
    std::vector<BYTE> bgr;
    for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x)
            bgr.insert(bgr.end(), {BYTE(x * 2 + n), BYTE(y * 3), BYTE(n * 37)});
    return bgr;
}

// Every byte a stream holds.
std::string StreamBytes(IStream* stream)
{
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::string bytes(static_cast<std::size_t>(stat.cbSize.QuadPart), '\0');
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG got = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got);
    bytes.resize(got);
    return bytes;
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
    std::vector<BYTE> bgr = Pixels(n);
    Gdiplus::GpBitmap* bitmap = GdiplusBitmap(bgr);
    UINT count = 0;
    UINT size = 0;
    Gdiplus::DllExports::GdipGetImageEncodersSize(&count, &size);
    std::vector<BYTE> table(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(table.data());
    Gdiplus::DllExports::GdipGetImageEncoders(count, size, encoders);
    std::string bytes;
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    for (UINT i = 0; i < count; ++i)
        if (std::wstring(encoders[i].MimeType) == L"image/jpeg"
            && Gdiplus::DllExports::GdipSaveImageToStream(bitmap, stream, &encoders[i].Clsid,
                                                          nullptr)
                == Gdiplus::Ok)
            bytes = StreamBytes(stream);
    stream->Release();
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    return bytes;
}

std::string EncodedPng(int n)
{
    const std::vector<BYTE> bgr = Pixels(n);
    std::vector<unsigned char> rgba;
    for (std::size_t i = 0; i < bgr.size(); i += 3)
        rgba.insert(rgba.end(), {bgr[i + 2], bgr[i + 1], bgr[i], 255});
    std::vector<unsigned char> png;
    lodepng::encode(png, rgba, PictureWidth, PictureHeight);
    return std::string(png.begin(), png.end());
}

// A file of the test's own holding the bytes, removed with the object.
class PictureFile {
  public:
    explicit PictureFile(const std::string& bytes)
    {
        char folder[MAX_PATH] = {};
        char name[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        GetTempFileNameA(folder, "pic", 0, name);
        Path = name;
        const HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    ~PictureFile() { DeleteFileA(Path.c_str()); }
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    const char* Name() const { return Path.c_str(); }

  private:
    std::string Path;
};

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
        const PictureFile file(windows.Files.back());
        TGraphic* picture = nullptr;
        if (jpeg)
            picture = new TJpeg(nullptr, file.Name());
        else
            picture = new TPNG(nullptr, file.Name());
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

// One timed repaint: the canvas cleared, drawn and flushed.
double TimeRepaint(const Canvas& canvas, const std::function<void()>& draw)
{
    const auto start = Clock::now();
    canvas.Clear();
    draw();
    GdiFlush();
    return Milliseconds(start);
}

void BenchRepaint(Windows& windows, int opacity)
{
    SetOpacity(*windows.Pictures, opacity);
    SetOpacity(*windows.Bitmaps, opacity);
    const Canvas canvas;
    CanvasOutput output(canvas.Context());
    TPort port;
    if (port.AttachWindow(&output) != 1) {
        std::fprintf(stderr, "the port could not attach to the canvas\n");
        return;
    }
    const auto decodeEachTime = [&] {
        for (int n = 0; n < PictureCount; ++n) {
            const RECT r = Place(n);
            const TGdiplusImage image(windows.Files[n].data(), windows.Files[n].size());
            image.Draw(canvas.Context(), r.left, r.top, PictureWidth, PictureHeight, opacity);
        }
    };
    // The first repaint decodes the pictures; every path is warmed up.
    windows.Pictures->Draw(&port);
    windows.Bitmaps->Draw(&port);
    decodeEachTime();
    // Taken in turns, so that all see the same conditions.
    std::vector<double> pictureTimes;
    std::vector<double> bitmapTimes;
    std::vector<double> decodeTimes;
    for (int i = 0; i < Repeats; ++i) {
        pictureTimes.push_back(TimeRepaint(canvas, [&] { windows.Pictures->Draw(&port); }));
        bitmapTimes.push_back(TimeRepaint(canvas, [&] { windows.Bitmaps->Draw(&port); }));
        decodeTimes.push_back(TimeRepaint(canvas, decodeEachTime));
    }
    port.Detach();
    const double pictureMs = Median(pictureTimes);
    const double bitmapMs = Median(bitmapTimes);
    std::printf("repaint of %d pictures at opacity %3d: JPEG and PNG %7.2f ms, plain bitmaps "
                "%7.2f ms, ratio %.2f (decoded on every drawing: %7.2f ms)\n",
                PictureCount, opacity, pictureMs, bitmapMs, pictureMs / bitmapMs,
                Median(decodeTimes));
}

} // namespace

int main()
{
    CoInitialize(nullptr);
    DaskelPngInitialize();
    SetUpDisplay();
    std::printf("target: ratio <= 2\n");
    {
        Windows windows = BuildWindows();
        BenchRepaint(windows, 255);
        BenchRepaint(windows, TranslucentOpacity);
    }
    ShutDownDisplay();
    CoUninitialize();
    DaskelPngShutdown();
    return 0;
}
