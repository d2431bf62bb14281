/*
 * Works out from a bitmap header how large its parts are, decides whether a header block can go to
 * GDI, and wraps movable global memory in scoped owners. The size functions take a header at its
 * word, so IsUsableDibHeader must accept a block before its colour table or rows are reached.
 * UsableImageSize asks it twice, first about the header alone and then about the row size that
 * header gives. For memory, TMovableBlock owns a block and TBlockLock pins it while it is filled
 * or read.
 */
#include "shapes/BmpDib.h"

#include "graphics/port/ScreenCapture.h"
#include "shapes/PictureLimits.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

const BITMAPINFOHEADER& HeaderOf(const void* block)
{
    return *static_cast<const BITMAPINFOHEADER*>(block);
}

// A bit-field picture with a plain 40-byte header keeps its three colour
// masks between the header and the colour table.
std::size_t MaskBytes(const BITMAPINFOHEADER& header)
{
    // A larger header counts its masks within biSize, so adding them again would shift the colour
    // table by 12 bytes.
    return header.biSize == sizeof(BITMAPINFOHEADER) && header.biCompression == BI_BITFIELDS
        ? 3 * sizeof(DWORD)
        : 0;
}

// What GDI draws: the bit counts of its pixel formats, uncompressed, in bit
// fields or run-length encoded. JPEG and PNG inside a bitmap only pass through
// to printers, and alpha bit fields are no encoding of GDI's; run-length rows
// go bottom-up only.
bool IsDrawableEncoding(const BITMAPINFOHEADER& header)
{
    switch (header.biBitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return false;
    }
    switch (header.biCompression) {
        case BI_RGB:
        case BI_BITFIELDS:
            return true;
        case BI_RLE8:
        case BI_RLE4:
            return header.biHeight >= 0;
        default:
            return false;
    }
}

} // namespace

std::uint32_t DibRowsSize(int bitCount, int width, int height)
{
    // The bits are rounded up to whole 32-bit units: 24 bits by width 5 is 120, and (120 + 31) /
    // 32 * 4 gives 16 bytes. The product is taken in 64 bits so it cannot overflow before the
    // division.
    const auto row =
        static_cast<std::uint32_t>((static_cast<std::int64_t>(bitCount) * width + 31) / 32 * 4);
    // A negative height wraps: 16-byte rows and height -2 give 4294967264, which UsableImageSize
    // refuses as above INT_MAX.
    return row * static_cast<std::uint32_t>(height);
}

std::uint64_t DibPixelBytes(const BITMAPINFOHEADER& header)
{
    // Bit-field pictures are measured by their dimensions here, while DibImageSize takes their
    // biSizeImage. Comparing the two in UsableImageSize refuses a biSizeImage too small for the
    // rows.
    if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)
        return header.biSizeImage;
    // The width must be positive, since a negative one would become a huge unsigned number.
    const std::uint64_t row =
        (static_cast<std::uint64_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
    // The height is widened before its sign is dropped, so even the lowest 32-bit value has a
    // positive counterpart.
    return row * static_cast<std::uint64_t>(std::llabs(header.biHeight));
}

std::uint32_t DibImageSize(const BITMAPINFOHEADER& header)
{
    if (header.biCompression != 0)
        return header.biSizeImage;
    return DibRowsSize(header.biBitCount, header.biWidth, header.biHeight);
}

bool IsUsableDibHeader(const void* block, std::size_t blockSize, std::uint64_t pixelBytes)
{
    if (block == nullptr || blockSize < sizeof(BITMAPINFOHEADER))
        return false;
    const BITMAPINFOHEADER& header = HeaderOf(block);
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > blockSize
        || !IsDrawableEncoding(header))
        return false;
    // A colour count the block cannot hold never reaches the table's
    // arithmetic.
    if (header.biClrUsed > blockSize / sizeof(RGBQUAD))
        return false;
    if (DibHeaderBlockSize(block) > blockSize)
        return false;
    // GDI makes a bitmap of the declared size, whatever few bytes a
    // compressed picture's rows take.
    if (!IsPictureSizeAcceptable(static_cast<std::uint64_t>(std::llabs(header.biWidth)),
                                 static_cast<std::uint64_t>(std::llabs(header.biHeight))))
        return false;
    // Zero asks about the header alone, so neither the width's sign nor the row size is tested.
    if (pixelBytes == 0)
        return true;
    return header.biWidth > 0 && DibPixelBytes(header) <= pixelBytes;
}

std::size_t DibHeaderBlockSize(const void* block)
{
    const BITMAPINFOHEADER& header = HeaderOf(block);
    return std::size_t{header.biSize} + MaskBytes(header)
        + static_cast<std::size_t>(DibColourTableSize(block));
}

std::uint32_t UsableImageSize(const void* block, std::size_t blockSize, std::uint64_t storedBytes)
{
    if (!IsUsableDibHeader(block, blockSize, 0))
        return 0;
    const std::uint32_t size = DibImageSize(HeaderOf(block));
    // The second check needs a size that is not zero, because zero would skip its test of the
    // width and rows.
    if (size == 0 || size > static_cast<std::uint32_t>(INT_MAX) || size > storedBytes
        || !IsUsableDibHeader(block, blockSize, size))
        return 0;
    return size;
}

RGBQUAD* DibColorTable(void* block)
{
    const BITMAPINFOHEADER& header = HeaderOf(block);
    return reinterpret_cast<RGBQUAD*>(static_cast<BYTE*>(block) + header.biSize
                                      + MaskBytes(header));
}

int DibColorTableEntries(const void* block)
{
    return DibColourTableSize(block) / static_cast<int>(sizeof(RGBQUAD));
}

std::unique_ptr<BYTE[]> NewHeaderBlock(std::size_t size)
{
    // Even a size of 0 yields 44 bytes, so reading the fixed header fields stays inside the block.
    return std::make_unique<BYTE[]>(std::max(size, sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD)));
}

TMovableBlock::TMovableBlock(std::size_t size)
    : Handle(size > 0 ? GlobalAlloc(GMEM_MOVEABLE, size) : nullptr)
{}

TMovableBlock::~TMovableBlock()
{
    if (Handle != nullptr)
        GlobalFree(Handle);
}

HGLOBAL TMovableBlock::Release()
{
    const HGLOBAL handle = Handle;
    // Clearing the handle keeps the destructor from freeing a block the caller now owns.
    Handle = nullptr;
    return handle;
}

TBlockLock::TBlockLock(HGLOBAL block)
    : Block(block), Bytes(block != nullptr ? static_cast<BYTE*>(GlobalLock(block)) : nullptr)
{}

TBlockLock::~TBlockLock()
{
    if (Bytes != nullptr)
        GlobalUnlock(Block);
}

std::size_t TBlockLock::Size() const { return Block != nullptr ? GlobalSize(Block) : 0; }

HGLOBAL CopyMovableBlock(HGLOBAL source, std::size_t size)
{
    const TBlockLock from(source);
    // GlobalSize may report more than was asked for, so only a smaller block is refused.
    if (from.Data() == nullptr || from.Size() < size)
        return nullptr;
    TMovableBlock copy(size);
    // Declared after the owner, the lock ends first, so a block is unlocked before it could be
    // freed.
    const TBlockLock to(copy.Get());
    if (to.Data() == nullptr)
        return nullptr;
    std::memcpy(to.Data(), from.Data(), size);
    return copy.Release();
}
