#pragma once
// The checks and memory blocks behind the bitmap picture's device-independent
// bitmap: a header block (BITMAPINFOHEADER and colour table) kept apart from
// the pixel rows, which live in movable global memory.
//
// Header blocks come from files, streams and resources, so nothing in one
// is trusted before IsUsableDibHeader has accepted it: GDI reads the colour
// table behind the header and as many pixel bytes as the header describes.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>

// Bytes of the rows of a picture, each row padded to 4 bytes, the product
// taken in unsigned 32-bit arithmetic as the stored sizes are.
std::uint32_t DibRowsSize(int bitCount, int width, int height);
// The pixel bytes the header stands for: biSizeImage for a compressed
// picture, else the rows of its width, height and bit count.
std::uint32_t DibImageSize(const BITMAPINFOHEADER& header);
// What GDI reads of the rows for the header: biSizeImage for a compressed
// picture, else the rows of its width, bit count and height in either
// direction, in 64 bits so that no header can wrap it.
std::uint64_t DibPixelBytes(const BITMAPINFOHEADER& header);

// Whether a header block of blockSize bytes can go to GDI with pixelBytes
// bytes of rows: a BITMAPINFOHEADER of at least 40 bytes; an encoding GDI
// draws (1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed, in bit fields,
// or run-length encoded bottom-up); its colour table (with the three masks
// of a bit-field picture) inside the block; a size within the picture bound
// (shapes/PictureLimits.h); and, when there are pixel bytes, a positive
// width and no more rows than they hold.
bool IsUsableDibHeader(const void* block, std::size_t blockSize, std::uint64_t pixelBytes);
// The bytes of an accepted header block up to the end of its colour table.
std::size_t DibHeaderBlockSize(const void* block);
// The size of the rows an accepted header block describes, when storedBytes
// bytes hold them, they are not empty, and the size fits an int; else 0.
std::uint32_t UsableImageSize(const void* block, std::size_t blockSize, std::uint64_t storedBytes);
// The colour-table entries of an accepted header block, and their number.
RGBQUAD* DibColorTable(void* block);
int DibColorTableEntries(const void* block);


// A zero-filled header block of size bytes, but no smaller than a
// BITMAPINFOHEADER and one colour-table entry.
std::unique_ptr<BYTE[]> NewHeaderBlock(std::size_t size);

// A movable global-memory block that frees itself unless released.
class TMovableBlock {
  public:
    TMovableBlock() = default;
    // A new block of size bytes; empty when none can be had (a size of 0
    // gives none).
    explicit TMovableBlock(std::size_t size);
    ~TMovableBlock();
    TMovableBlock(const TMovableBlock&) = delete;
    TMovableBlock& operator=(const TMovableBlock&) = delete;

    HGLOBAL Get() const { return Handle; }
    explicit operator bool() const { return Handle != nullptr; }
    // The caller owns the block from now on.
    HGLOBAL Release();

  private:
    HGLOBAL Handle = nullptr;
};

// A lock on a global-memory block for the length of a scope; Data() is
// null when the block is null or cannot be locked.
class TBlockLock {
  public:
    explicit TBlockLock(HGLOBAL block);
    ~TBlockLock();
    TBlockLock(const TBlockLock&) = delete;
    TBlockLock& operator=(const TBlockLock&) = delete;

    BYTE* Data() const { return Bytes; }
    // The block's size; 0 for none.
    std::size_t Size() const;

  private:
    HGLOBAL Block;
    BYTE* Bytes;
};

// A new movable block holding the first size bytes of source; null when the
// source holds fewer or no block can be made.
HGLOBAL CopyMovableBlock(HGLOBAL source, std::size_t size);
