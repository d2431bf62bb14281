// The bitmap picture's DIB: its header, its colour table, and pixels taken
// from GDI bitmaps and from drawing into the picture.

#include "shapes/MMIBitmap.h"

#include "foundation/WrapArithmetic.h"
#include "foundation/text/NSCollection.h"
#include "graphics/color/LogColor.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/port/ScreenCapture.h"
#include "shapes/BmpDib.h"

namespace {

// Room behind the BITMAPINFOHEADER and colour table of a captured picture.
constexpr int CaptureHeaderSpare = 5;

// Interface colours of tool bitmaps and the system colours they follow, in
// the order they are compared.
struct TUIColor {
    COLORREF Drawn;
    int SystemColor;
};
constexpr TUIColor UIColors[] = {
    {RGB(192, 192, 192), COLOR_BTNFACE},   {RGB(0, 0, 0), COLOR_BTNTEXT},
    {RGB(128, 128, 128), COLOR_BTNSHADOW}, {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
    {RGB(255, 0, 255), COLOR_WINDOWFRAME},
};

void SetEntry(RGBQUAD& entry, COLORREF color)
{
    entry.rgbRed = GetRValue(color);
    entry.rgbGreen = GetGValue(color);
    entry.rgbBlue = GetBValue(color);
}

COLORREF EntryColor(const RGBQUAD& entry)
{
    return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

} // namespace

int TMMIBitmap::GetPaletteBytes() const { return BitCount <= 15 ? 4 << BitCount : 0; }

int TMMIBitmap::GetColorTableBytes(const BITMAPINFOHEADER* header) const
{
    return header != nullptr ? DibColourTableSize(header) : 0;
}

int TMMIBitmap::GetImageSize() const
{
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(DibHeader.get());
    if (header != nullptr && header->biCompression != 0)
        return static_cast<int>(header->biSizeImage);
    return static_cast<int>(DibRowsSize(BitCount, PixelWidth, PixelHeight));
}

void TMMIBitmap::CollectColors(TNSCollection* colors) const
{
    if (colors == nullptr || !DibHeader)
        return;
    const RGBQUAD* table = DibColorTable(DibHeader.get());
    for (int i = 0; i < DibColorTableEntries(DibHeader.get()); ++i)
        colors->Add(new TMMIColor(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue));
}

int TMMIBitmap::ReadInfoHeader(const BITMAPINFOHEADER* header)
{
    PixelWidth = header->biWidth;
    PixelHeight = header->biHeight;
    BitCount = header->biBitCount;
    IsColor = header->biBitCount > 1 ? 1 : 0;
    return IsColor;
}

void TMMIBitmap::ReadBitmapInfo(const BITMAP* info)
{
    if (info == nullptr)
        return;
    PixelWidth = info->bmWidth;
    PixelHeight = info->bmHeight;
    BitCount = info->bmBitsPixel == 1 ? info->bmPlanes : info->bmBitsPixel;
    IsColor = BitCount > 1 ? 1 : 0;
}

void TMMIBitmap::BuildInfoHeader()
{
    if (!DibHeader)
        return;
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(DibHeader.get());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = PixelWidth;
    header->biHeight = PixelHeight;
    header->biPlanes = 1;
    header->biBitCount = BitCount;
    header->biCompression = 0;
    header->biSizeImage = static_cast<DWORD>(GetImageSize());
    header->biXPelsPerMeter = 0;
    header->biYPelsPerMeter = 0;
    header->biClrUsed = IsColor != 0 ? 0 : 2;
    header->biClrImportant = 0;
}

// A capture that GDI cannot fill leaves no DIB rather than rows of
// whatever the memory held.
//
// The fourth byte of a 32-bit pixel is unused, and GDI leaves it as it
// likes: 0 where it drew, 255 where a fill put it. Viewers that read it as
// opacity would show the drawn pixels clear, so the captured picture has
// it 255, opaque, on every pixel, as the program shows the picture.
void TMMIBitmap::CaptureDib(HDC dc)
{
    FreeDib();
    DibHeaderSize =
        GetPaletteBytes() + static_cast<int>(sizeof(BITMAPINFOHEADER)) + CaptureHeaderSpare;
    DibHeader = std::make_unique<BYTE[]>(static_cast<std::size_t>(DibHeaderSize));
    BuildInfoHeader();
    const int imageSize = GetImageSize();
    TMovableBlock block(imageSize > 0 ? static_cast<std::size_t>(imageSize) : 0);
    int lines = 0;
    {
        const TBlockLock bits(block.Get());
        if (bits.Data() != nullptr)
            lines = GetDIBits(dc, BitmapHandle, 0, static_cast<UINT>(PixelHeight), bits.Data(),
                              reinterpret_cast<BITMAPINFO*>(DibHeader.get()), DIB_RGB_COLORS);
        if (lines != 0 && BitCount == 32)
            for (int alpha = 3; alpha < imageSize; alpha += 4)
                bits.Data()[alpha] = 0xff;
    }
    if (lines == 0) {
        FreeDib();
        return;
    }
    Bits = block.Release();
    ReadInfoHeader(reinterpret_cast<const BITMAPINFOHEADER*>(DibHeader.get()));
    if (IsColor == 0)
        ApplyPenBrushColors();
}

void TMMIBitmap::SetFromBitmapHandle(HBITMAP bitmap, const TGraphSpace* space)
{
    BITMAP info{};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof(info), &info) == 0)
        return;
    if (bitmap != BitmapHandle)
        DeleteBitmapHandle();
    ReadBitmapInfo(&info);
    // The capture reads the pixels through the picture's handle, which goes
    // back to the caller at once.
    BitmapHandle = bitmap;
    HDC screen = GetDC(nullptr);
    CaptureDib(screen);
    ReleaseDC(nullptr, screen);
    BitmapHandle = nullptr;
    PlaceLoadedPicture(space);
}

HDC TMMIBitmap::BeginBitmapDrawing()
{
    UpdatePixelSize();
    HDC memory = CreateCompatibleDC(nullptr);
    if (memory == nullptr)
        return nullptr;
    // A colour picture takes the display's format; a monochrome one that
    // of the new memory context, which holds a monochrome bitmap.
    HDC display = IsColor != 0 ? CreateDCA("DISPLAY", nullptr, nullptr, nullptr) : nullptr;
    HDC reference = display != nullptr ? display : memory;
    const bool fresh = !DibHeader;
    DeleteBitmapHandle();
    if (fresh) {
        BitmapHandle = CreateCompatibleBitmap(reference, PixelWidth, PixelHeight);
        BITMAP info{};
        if (BitmapHandle != nullptr && GetObjectA(BitmapHandle, sizeof(info), &info) != 0)
            ReadBitmapInfo(&info);
    } else {
        GetBitmapHandle(reference);
    }
    if (display != nullptr)
        DeleteDC(display);
    if (BitmapHandle == nullptr) {
        DeleteDC(memory);
        return nullptr;
    }
    SavedBitmap = SelectObject(memory, BitmapHandle);
    if (fresh)
        PatBlt(memory, 0, 0, PixelWidth, PixelHeight, WHITENESS);
    return memory;
}

void TMMIBitmap::EndBitmapDrawing(HDC dc)
{
    if (dc == nullptr)
        return;
    SelectObject(dc, SavedBitmap);
    SavedBitmap = nullptr;
    CaptureDib(dc);
    DeleteDC(dc);
    DeleteBitmapHandle();
}

void TMMIBitmap::MapUIColors()
{
    if (!DibHeader)
        return;
    const WORD bits = reinterpret_cast<const BITMAPINFOHEADER*>(DibHeader.get())->biBitCount;
    if (bits != 1 && bits != 4 && bits != 8)
        return;
    RGBQUAD* table = DibColorTable(DibHeader.get());
    for (int i = 0; i < DibColorTableEntries(DibHeader.get()); ++i) {
        for (const TUIColor& ui : UIColors) {
            if (EntryColor(table[i]) == ui.Drawn) {
                SetEntry(table[i], GetSysColor(ui.SystemColor));
                break;
            }
        }
    }
}

void TMMIBitmap::ApplyPenBrushColors()
{
    if (!DibHeader)
        return;
    RGBQUAD* table = DibColorTable(DibHeader.get());
    const int entries = DibColorTableEntries(DibHeader.get());
    if (OwnsPen() && entries > 0)
        SetEntry(table[0], ColorValue(Pen->GetColor()));
    if (OwnsBrush() && entries > 1)
        SetEntry(table[1], ColorValue(Brush->GetColor()));
}

void TMMIBitmap::PlaceLoadedPicture(const TGraphSpace* space)
{
    const TGraphSpace* mapping = space != nullptr ? space : GraphSpace.get();
    TMMIPoint size(PixelWidth, PixelHeight);
    if (mapping != nullptr)
        mapping->DeviceToLogicalSize(TMMIPoint(PixelWidth, PixelHeight), size);
    SetCorners(Corner1.X, Corner1.Y, WrapAdd(Corner1.X, size.X), WrapAdd(Corner1.Y, size.Y));
    SetGraphSpace(space);
    if (IsColor == 0)
        ApplyPenBrushColors();
}
