/*
 * Copies the screen or a window into a device-independent bitmap, and shows bitmaps centred on the
 * primary screen for a set time. A DIB here is one global memory block: header, colour table, then
 * pixels, and the size helpers work out where each part starts. Capturing goes from screen to
 * bitmap to DIB, with the system palette where the display has one. Splash files are read into the
 * same kind of block, which ShowDibOnScreen frees after showing it. Showing blocks the calling
 * thread for the whole time.
 */
#include "graphics/port/ScreenCapture.h"

#include "graphics/model/MathRect.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void SetFrom(TMathRect* out, const RECT& rect)
{
    out->SetCorners(rect.left, rect.top, rect.right, rect.bottom);
}

bool IsCoreHeader(const void* dib)
{
    // Both header kinds begin with their own size in a DWORD, so this field can be read before the
    // kind is known.
    return static_cast<const BITMAPINFOHEADER*>(dib)->biSize == sizeof(BITMAPCOREHEADER);
}

int BitCount(const void* dib)
{
    return IsCoreHeader(dib) ? static_cast<const BITMAPCOREHEADER*>(dib)->bcBitCount
                             : static_cast<const BITMAPINFOHEADER*>(dib)->biBitCount;
}

RECT CentredOnPrimaryScreen(int width, int height)
{
    return CentredOnScreen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), width,
                           height);
}

// Copies the pixels onto the screen's device context at the rectangle and
// keeps them there for the time given.
template <class Draw>
void ShowOnScreen(const RECT& place, DWORD milliseconds, Draw draw)
{
    HDC screen = GetDC(nullptr);
    draw(screen, place);
    // GDI may hold drawing calls back in a batch; without the flush the picture might not appear
    // until after the wait.
    GdiFlush();
    Sleep(milliseconds);
    ReleaseDC(nullptr, screen);
}

} // namespace

RECT CentredOnScreen(int screenWidth, int screenHeight, int width, int height)
{
    // The far edges add the size less its half, so odd sizes lose no pixel. A picture 101 wide on
    // a screen 1920 wide runs from 910 to 1011.
    return {screenWidth / 2 - width / 2, screenHeight / 2 - height / 2,
            screenWidth / 2 + width - width / 2, screenHeight / 2 + height - height / 2};
}

// The caller gets both the device context and the bitmap and must delete both. The bitmap is still
// selected into the context on return, so the context has to go first.
HBITMAP CaptureScreenToDC(HWND window, HDC* dc, TMathRect* screen, TMathRect* area)
{
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    RECT captured = desktop;
    // A maximised window counts as the whole desktop, since its own rectangle can reach past the
    // screen edges.
    if (!IsZoomed(window))
        GetWindowRect(window, &captured);
    SetFrom(screen, desktop);
    SetFrom(area, captured);

    const int width = captured.right - captured.left;
    const int height = captured.bottom - captured.top;
    HDC display = GetDC(nullptr);
    *dc = CreateCompatibleDC(display);
    HBITMAP bitmap = CreateCompatibleBitmap(display, width, height);
    SelectObject(*dc, bitmap);
    // The source is the screen's own context, so whatever covers the window at that moment is
    // copied too.
    BitBlt(*dc, 0, 0, width, height, display, captured.left, captured.top, SRCCOPY);
    ReleaseDC(nullptr, display);
    return bitmap;
}

HGLOBAL CaptureWindowDib(HWND window, TMathRect* screen, TMathRect* area)
{
    HDC dc = nullptr;
    HBITMAP bitmap = CaptureScreenToDC(window, &dc, screen, area);
    // The bitmap leaves the context with it, before its bits are read.
    DeleteDC(dc);
    // Null on displays without a palette; BitmapToDib then reads the bits without selecting one.
    HPALETTE palette = CreateSystemPalette();
    HGLOBAL dib = BitmapToDib(bitmap, palette);
    DeleteObject(bitmap);
    if (palette != nullptr)
        DeleteObject(palette);
    return dib;
}

void InitBitmapInfoHeader(BITMAPINFOHEADER* header, int width, int height, int colourBits)
{
    // Clearing leaves biClrUsed at 0, so DibColourCount goes by the bit count and the table gets
    // its full size.
    std::memset(header, 0, sizeof(*header));
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    // The depth is rounded up to the next of 1, 4, 8 or 24 bits, so bitmaps of 16 and 32 bits are
    // both stored with 24.
    header->biBitCount = static_cast<WORD>(colourBits <= 1   ? 1
                                           : colourBits <= 4 ? 4
                                           : colourBits <= 8 ? 8
                                                             : 24);
    header->biCompression = BI_RGB;
    // Rows are padded to a multiple of four bytes. At 24 bits a row 10 wide has 240 bits, and (240
    // + 31) / 32 * 4 gives 32 bytes; 5 rows take 160.
    header->biSizeImage =
        static_cast<DWORD>((width * header->biBitCount + 31) / 32 * 4 * height);
}

// Returns a movable block that the caller frees, or null when the bitmap is missing or a step
// fails. GetDIBits reads the wanted format from the header already in the block, then fills in the
// colour table and the rows behind it.
HGLOBAL BitmapToDib(HBITMAP bitmap, HPALETTE palette)
{
    BITMAP info = {};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof(info), &info) == 0)
        return nullptr;
    BITMAPINFOHEADER header;
    InitBitmapInfoHeader(&header, info.bmWidth, info.bmHeight, info.bmPlanes * info.bmBitsPixel);
    const SIZE_T tableSize = static_cast<SIZE_T>(DibColourTableSize(&header));
    HGLOBAL dib = GlobalAlloc(GHND, header.biSize + tableSize + header.biSizeImage);
    if (dib == nullptr)
        return nullptr;
    auto* block = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
    *block = header;

    HDC screen = GetDC(nullptr);
    HPALETTE previous = nullptr;
    if (palette != nullptr) {
        // For bitmaps on a palette display, GetDIBits works out the colours through the palette
        // selected in the context it is given.
        previous = SelectPalette(screen, palette, FALSE);
        RealizePalette(screen);
    }
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(header.biHeight),
                               reinterpret_cast<BYTE*>(block) + header.biSize + tableSize,
                               reinterpret_cast<BITMAPINFO*>(block), DIB_RGB_COLORS);
    if (previous != nullptr)
        SelectPalette(screen, previous, FALSE);
    ReleaseDC(nullptr, screen);
    GlobalUnlock(dib);
    // No rows copied means failure, and the block is freed here because the caller gets only null.
    if (rows == 0) {
        GlobalFree(dib);
        return nullptr;
    }
    return dib;
}

int GetPaletteSize(HDC dc)
{
    const int size = GetDeviceCaps(dc, SIZEPALETTE);
    // Displays without a palette can report a size of 0; NUMCOLORS is then used, which is -1 above
    // 8 bits per pixel and makes CreateSystemPalette return null.
    return size != 0 ? size : GetDeviceCaps(dc, NUMCOLORS);
}

HPALETTE CreateSystemPalette()
{
    HDC screen = GetDC(nullptr);
    const int size = GetPaletteSize(screen);
    ReleaseDC(nullptr, screen);
    if (size <= 0)
        return nullptr;
    // LOGPALETTE already contains one entry, so the block has room for one more than is filled.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + static_cast<std::size_t>(size) * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(size);
    for (int i = 0; i < size; ++i) {
        // The slot number in the red and green bytes.
        palette->palPalEntry[i] = {LOBYTE(i), HIBYTE(i), 0, PC_EXPLICIT};
    }
    return CreatePalette(palette);
}

int DibColourCount(const void* dib)
{
    // A core header has no biClrUsed field, so its count comes from the bit depth alone. In the
    // other kind a nonzero count wins: 4 bits with 10 colours used gives 10, not 16.
    if (!IsCoreHeader(dib)) {
        const DWORD used = static_cast<const BITMAPINFOHEADER*>(dib)->biClrUsed;
        if (used != 0)
            return static_cast<int>(used);
    }
    switch (BitCount(dib)) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

int DibColourTableSize(const void* dib)
{
    // Core headers are followed by three-byte entries, the others by four-byte ones: 256 colours
    // take 768 or 1024 bytes.
    return DibColourCount(dib) *
           (IsCoreHeader(dib) ? static_cast<int>(sizeof(RGBTRIPLE)) : static_cast<int>(sizeof(RGBQUAD)));
}

const void* DibBits(const void* dib)
{
    return static_cast<const BYTE*>(dib) + static_cast<const BITMAPINFOHEADER*>(dib)->biSize +
           DibColourTableSize(dib);
}

void ShowSplashBitmap(HINSTANCE module, const char* name, DWORD milliseconds)
{
    HBITMAP bitmap = LoadBitmapA(module, name);
    if (bitmap == nullptr)
        return;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof(info), &info);
    const RECT place = CentredOnPrimaryScreen(info.bmWidth, info.bmHeight);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (memory == nullptr) {
        DeleteObject(bitmap);
        return;
    }
    // The old bitmap goes back into the context before the context and the loaded bitmap are
    // deleted, as a selected bitmap can't be deleted.
    HGDIOBJ previous = SelectObject(memory, bitmap);
    ShowOnScreen(place, milliseconds, [&](HDC target, const RECT& at) {
        BitBlt(target, at.left, at.top, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    });
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    // With a null window handle Windows repaints all windows, which removes the picture from the
    // screen.
    InvalidateRect(nullptr, &place, TRUE);
}

// Takes over the block: once it has been shown it is unlocked and freed, and the caller must not
// use it again.
void ShowDibOnScreen(HGLOBAL dib, DWORD milliseconds)
{
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    if (header == nullptr)
        return;
    const DWORD colours =
        header->biClrUsed != 0 ? header->biClrUsed : DWORD(1) << header->biBitCount;
    DWORD offset = header->biSize;
    // Up to 8 bits the pixels follow a colour table, so a 40-byte header with 256 colours puts
    // them at 40 + 1024 = 1064. Deeper formats may carry an optional table and, for BI_BITFIELDS,
    // three colour masks.
    if (header->biBitCount <= 8)
        offset += colours * sizeof(RGBQUAD);
    else
        offset += header->biClrUsed * sizeof(RGBQUAD) +
                  (header->biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : 0);
    const BYTE* bits = reinterpret_cast<const BYTE*>(header) + offset;
    const int width = header->biWidth;
    // A negative height marks rows stored from the top down; the placing and the row count need
    // its absolute value.
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    ShowOnScreen(CentredOnPrimaryScreen(width, height), milliseconds,
                 [&](HDC target, const RECT& at) {
                     SetDIBitsToDevice(target, at.left, at.top, static_cast<DWORD>(width),
                                       static_cast<DWORD>(height), 0, 0, 0,
                                       static_cast<UINT>(height), bits,
                                       reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
                 });
    GlobalUnlock(dib);
    GlobalFree(dib);
}

int LoadDibFile(const char* path, HGLOBAL* dib)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return 0;
    int loaded = 0;
    BITMAPFILEHEADER header = {};
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    // A file no longer than the file header has no DIB behind it, so the block size below is
    // always above zero.
    if (length > static_cast<long>(BmpFileHeaderSize)
        && std::fread(&header, BmpFileHeaderSize, 1, file) == 1 && header.bfType == BmpFileType) {
        const SIZE_T size = static_cast<SIZE_T>(length) - BmpFileHeaderSize;
        // For fixed memory the handle is the address itself, so the file can be read straight into
        // it without a lock.
        HGLOBAL block = GlobalAlloc(GMEM_FIXED, size);
        // The rest is read as a single item, so a short read counts as failure; the block is then
        // freed and the caller's handle stays unchanged.
        if (block != nullptr && std::fread(block, size, 1, file) == 1) {
            *dib = block;
            loaded = 1;
        } else if (block != nullptr) {
            GlobalFree(block);
        }
    }
    std::fclose(file);
    return loaded;
}

int ShowSplashFile(const char* path, DWORD milliseconds)
{
    HGLOBAL dib = nullptr;
    if (LoadDibFile(path, &dib) == 0)
        return 0;
    // ShowDibOnScreen frees the block, so nothing is left to release here. The 1 returned tells
    // that the file was loaded.
    ShowDibOnScreen(dib, milliseconds);
    return 1;
}
