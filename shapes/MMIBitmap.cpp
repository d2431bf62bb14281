#include "shapes/MMIBitmap.h"

#include "graphics/model/GraphSpace.h"
#include "graphics/port/Port.h"
#include "shapes/MMIRegion.h"
#include "shapes/Rectangle.h"
#include "shapes/ToolOwnership.h"

#include <cstring>

namespace {

constexpr int InfoHeaderBytes = sizeof(BITMAPINFOHEADER);

// A movable block holding a copy of size bytes; null when none can be made.
HGLOBAL CopyGlobalBlock(HGLOBAL source, SIZE_T size)
{
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (copy == nullptr)
        return nullptr;
    const void* from = GlobalLock(source);
    void* to = GlobalLock(copy);
    if (from != nullptr && to != nullptr)
        std::memcpy(to, from, size);
    GlobalUnlock(copy);
    GlobalUnlock(source);
    if (from == nullptr || to == nullptr) {
        GlobalFree(copy);
        return nullptr;
    }
    return copy;
}

} // namespace

TLogBitmap::TLogBitmap(int x1, int y1, int x2, int y2, int sharedTools)
    : TGraphic(x1, y1, x2, y2), GraphSpace(std::make_unique<TGraphSpace>(guPixels, 1))
{
    if (sharedTools == 0) {
        GivePrivateDefaultPen(Pen);
        GivePrivateDefaultBrush(Brush);
    }
}

TLogBitmap::TLogBitmap(owl::streamable_init) : TGraphic(owl::streamableInit) {}

TLogBitmap::~TLogBitmap() = default;

void TLogBitmap::SetPen(TMMIPen* pen) { ReplaceOwnedPen(Pen, pen); }

void TLogBitmap::SetBrush(TMMIBrush* brush) { ReplaceOwnedBrush(Brush, brush); }

void TLogBitmap::AddOutlineToRegion(TMMIRegion* region) const
{
    if (region == nullptr)
        return;
    TMathRect bounds;
    GetBounds(bounds);
    region->Add(new TRectangle(bounds.Left(), bounds.Top(), bounds.Right(), bounds.Bottom(), 1));
}

void TLogBitmap::ComputePixelSize()
{
    if (!GraphSpace)
        return;
    TMMIPoint pixels;
    GraphSpace->LogicalToDeviceSize(TMMIPoint(Width(), Height()), pixels);
    PixelWidth = pixels.X;
    PixelHeight = pixels.Y;
}

void TLogBitmap::SetBitmapSpace(const TGraphSpace* space)
{
    if (space != nullptr)
        GraphSpace.reset(space->Clone());
}

void TLogBitmap::CopyLogBitmap(const TLogBitmap* other)
{
    if (other == nullptr)
        return;
    Assign(other);
    SetBitmapSpace(other->GraphSpace.get());
    IsColor = other->IsColor;
    PixelHeight = other->PixelHeight;
    PixelWidth = other->PixelWidth;
}

TMMIBitmap::TMMIBitmap(int x1, int y1, int x2, int y2, int sharedTools)
    : TLogBitmap(x1, y1, x2, y2, sharedTools)
{
    IsColor = 1;
}

TMMIBitmap::TMMIBitmap(owl::streamable_init) : TLogBitmap(owl::streamableInit) {}

TMMIBitmap::~TMMIBitmap()
{
    FreeDib();
    FreeDeviceBitmap();
}

TGraphic* TMMIBitmap::Clone() const
{
    auto* copy = new TMMIBitmap(0, 0, 0, 0, 1);
    copy->CopyBitmap(*this);
    return copy;
}

void TMMIBitmap::Draw(TPort* port)
{
    if (port == nullptr || port->NeedsPainting(this) == 0)
        return;
    BeginRotatedDraw(port);
    port->SetPen(Pen);
    port->SetBrush(Brush);
    port->DrawBitmap(this);
    EndRotatedDraw(port);
}

void TMMIBitmap::DrawWithPortTools(TPort* port)
{
    if (port != nullptr)
        port->DrawBitmap(this);
}

HBITMAP TMMIBitmap::GetBitmapHandle(HDC dc)
{
    if (DibHeader && Bits != nullptr) {
        if (KeepBits == 1 || BitmapHandle == nullptr) {
            FreeDeviceBitmap();
            const auto* info = reinterpret_cast<const BITMAPINFO*>(DibHeader.get());
            const void* bits = GlobalLock(Bits);
            if (bits != nullptr)
                BitmapHandle =
                    CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
            GlobalUnlock(Bits);
        }
        // At run time the device bitmap is kept and the rows are not.
        if (KeepBits == 0) {
            GlobalFree(Bits);
            Bits = nullptr;
        }
    } else if (KeepBits == 1) {
        FreeDeviceBitmap();
    }
    return BitmapHandle;
}

void TMMIBitmap::FreeDeviceBitmap()
{
    if (BitmapHandle != nullptr)
        DeleteObject(BitmapHandle);
    BitmapHandle = nullptr;
}

void TMMIBitmap::SetFromBitmapHandle(HBITMAP bitmap, const TGraphSpace* space)
{
    BITMAP info{};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof(info), &info) == 0)
        return;
    HDC memory = CreateCompatibleDC(nullptr);
    if (memory == nullptr)
        return;
    SetBitmapSpace(space);
    FreeDeviceBitmap();
    ReadBitmapInfo(info);
    // The bits are read through the handle the capture uses, which goes
    // back to the caller at once.
    BitmapHandle = bitmap;
    CaptureDib(memory);
    BitmapHandle = nullptr;
    DeleteDC(memory);
    TMMIPoint size(PixelWidth, PixelHeight);
    if (GraphSpace)
        GraphSpace->DeviceToLogicalSize(TMMIPoint(PixelWidth, PixelHeight), size);
    SetCorners(0, 0, size.X, size.Y);
}

HBITMAP TMMIBitmap::ReleaseDeviceBitmap()
{
    const HBITMAP handle = BitmapHandle;
    BitmapHandle = nullptr;
    return handle;
}

HDC TMMIBitmap::GetMemoryDC()
{
    ComputePixelSize();
    HDC memory = CreateCompatibleDC(nullptr);
    if (memory == nullptr)
        return nullptr;
    // A colour picture takes the display's format; a monochrome one that
    // of the new memory context, which holds a monochrome bitmap.
    HDC display = IsColor != 0 ? CreateDCA("DISPLAY", nullptr, nullptr, nullptr) : nullptr;
    HDC reference = display != nullptr ? display : memory;
    const bool fresh = !DibHeader;
    if (fresh) {
        FreeDeviceBitmap();
        BitmapHandle = CreateCompatibleBitmap(reference, PixelWidth, PixelHeight);
        BITMAP info{};
        if (BitmapHandle != nullptr && GetObjectA(BitmapHandle, sizeof(info), &info) != 0)
            ReadBitmapInfo(info);
    } else {
        FreeDeviceBitmap();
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

void TMMIBitmap::ReleaseMemoryDC(HDC dc)
{
    if (dc == nullptr)
        return;
    SelectObject(dc, SavedBitmap);
    SavedBitmap = nullptr;
    CaptureDib(dc);
    DeleteDC(dc);
    FreeDeviceBitmap();
}

int TMMIBitmap::GetPaletteBytes() const { return BitCount <= 15 ? 4 << BitCount : 0; }

int TMMIBitmap::GetImageSize() const
{
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(DibHeader.get());
    if (header != nullptr && header->biCompression != 0)
        return static_cast<int>(header->biSizeImage);
    const unsigned rowBytes = static_cast<unsigned>((BitCount * PixelWidth + 31) / 32 * 4);
    return static_cast<int>(rowBytes * static_cast<unsigned>(PixelHeight));
}

bool TMMIBitmap::HasImage() const
{
    return (DibHeader && Bits != nullptr) || BitmapHandle != nullptr;
}

const BITMAPINFO* TMMIBitmap::GetDibHeader() const
{
    return reinterpret_cast<const BITMAPINFO*>(DibHeader.get());
}

void TMMIBitmap::CopyBitmap(const TMMIBitmap& other)
{
    CopyLogBitmap(&other);
    BitCount = other.BitCount;
    FreeDib();
    if (other.Bits != nullptr)
        Bits = CopyGlobalBlock(other.Bits, static_cast<SIZE_T>(other.GetImageSize()));
    if (other.DibHeader && Bits != nullptr) {
        DibHeaderSize = other.DibHeaderSize;
        DibHeader = std::make_unique<BYTE[]>(static_cast<std::size_t>(DibHeaderSize));
        std::memcpy(DibHeader.get(), other.DibHeader.get(),
                    static_cast<std::size_t>(DibHeaderSize));
    }
}

void TMMIBitmap::ReadBitmapInfo(const BITMAP& info)
{
    PixelWidth = info.bmWidth;
    PixelHeight = info.bmHeight;
    BitCount = info.bmBitsPixel == 1 ? info.bmPlanes : info.bmBitsPixel;
    IsColor = BitCount > 1 ? 1 : 0;
}

void TMMIBitmap::BuildInfoHeader()
{
    if (!DibHeader)
        return;
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(DibHeader.get());
    header->biSize = InfoHeaderBytes;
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

int TMMIBitmap::ReadInfoHeader(const BITMAPINFOHEADER* header)
{
    PixelWidth = header->biWidth;
    PixelHeight = header->biHeight;
    BitCount = header->biBitCount;
    IsColor = header->biBitCount > 1 ? 1 : 0;
    return IsColor;
}

void TMMIBitmap::CaptureDib(HDC dc)
{
    FreeDib();
    DibHeaderSize = GetPaletteBytes() + InfoHeaderBytes + 5;
    DibHeader = std::make_unique<BYTE[]>(static_cast<std::size_t>(DibHeaderSize));
    BuildInfoHeader();
    Bits = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(GetImageSize()));
    void* bits = Bits != nullptr ? GlobalLock(Bits) : nullptr;
    if (bits == nullptr) {
        FreeDib();
        return;
    }
    auto* info = reinterpret_cast<BITMAPINFO*>(DibHeader.get());
    GetDIBits(dc, BitmapHandle, 0, static_cast<UINT>(PixelHeight), bits, info, DIB_RGB_COLORS);
    GlobalUnlock(Bits);
    ReadInfoHeader(&info->bmiHeader);
}

void TMMIBitmap::FreeDib()
{
    DibHeader.reset();
    DibHeaderSize = 0;
    if (Bits != nullptr)
        GlobalFree(Bits);
    Bits = nullptr;
}
