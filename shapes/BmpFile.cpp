// The bitmap picture's BMP files and bitmap resources.

#include "shapes/MMIBitmap.h"

#include "foundation/system/FileHandle.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ReplacingFile.h"
#include "graphics/port/ScreenCapture.h"
#include "shapes/BmpDib.h"

#include <cstring>
#include <memory>

namespace {

TFileHandle OpenFile(const char* path, DWORD access, DWORD share, DWORD disposition)
{
    HANDLE file =
        CreateFileA(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileA reports failure with INVALID_HANDLE_VALUE, which is not null; turning it into
    // null lets callers test the handle as a plain condition.
    return TFileHandle(file != INVALID_HANDLE_VALUE ? file : nullptr);
}

bool ReadAll(HANDLE file, void* data, DWORD size)
{
    DWORD got = 0;
    // ReadFile also succeeds at the end of a file with fewer bytes than asked, so the count has to
    // match too.
    return ReadFile(file, data, size, &got, nullptr) != 0 && got == size;
}

} // namespace

// Takes ownership of the header and the rows and drops the picture's old ones first. It has no way
// to report failure, so callers finish every check and allocation beforehand.
void TMMIBitmap::TakeLoadedDib(std::unique_ptr<BYTE[]> header, int headerSize, HGLOBAL bits,
                               const TGraphSpace* space)
{
    FreeDib();
    DeleteBitmapHandle();
    DibHeader = std::move(header);
    DibHeaderSize = headerSize;
    Bits = bits;
    ReadInfoHeader(reinterpret_cast<const BITMAPINFOHEADER*>(DibHeader.get()));
    PlaceLoadedPicture(space);
}

// Everything is read and checked before the picture takes it, so a load
// that fails changes nothing.
bool TMMIBitmap::ReadBmpFile(const char* path, const TGraphSpace* space)
{
    // No path means nothing to load: the picture stays as it is and the call counts as a success.
    if (path == nullptr)
        return true;
    const TFileHandle file = OpenFile(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    LARGE_INTEGER fileSize{};
    if (!file || GetFileSizeEx(file.get(), &fileSize) == 0)
        return false;
    BITMAPFILEHEADER fileHeader{};
    if (!ReadAll(file.get(), &fileHeader, BmpFileHeaderSize) || fileHeader.bfType != BmpFileType)
        return false;
    const std::uint64_t total = static_cast<std::uint64_t>(fileSize.QuadPart);
    // These bounds keep both later subtractions from wrapping: the lower one protects the header
    // size, the upper one the count of bytes left for the rows.
    if (fileHeader.bfOffBits < BmpFileHeaderSize + sizeof(BITMAPINFOHEADER)
        || fileHeader.bfOffBits > total)
        return false;

    // Everything between the file header and the rows is kept as the header block, including any
    // gap behind the colour table.
    const DWORD headerSize = fileHeader.bfOffBits - BmpFileHeaderSize;
    std::unique_ptr<BYTE[]> header = NewHeaderBlock(headerSize);
    if (!ReadAll(file.get(), header.get(), headerSize))
        return false;
    // The rows must fit between their offset and the end of the file; extra bytes behind them are
    // allowed and ignored.
    const std::uint32_t imageSize =
        UsableImageSize(header.get(), headerSize, total - fileHeader.bfOffBits);
    if (imageSize == 0)
        return false;
    TMovableBlock block(imageSize);
    {
        // The inner scope ends the lock before the block is handed to the picture. On a failed
        // read, the block frees itself.
        const TBlockLock rows(block.Get());
        if (rows.Data() == nullptr
            || SetFilePointer(file.get(), static_cast<LONG>(fileHeader.bfOffBits), nullptr,
                              FILE_BEGIN)
                == INVALID_SET_FILE_POINTER
            || !ReadAll(file.get(), rows.Data(), imageSize))
            return false;
    }
    TakeLoadedDib(std::move(header), static_cast<int>(headerSize), block.Release(), space);
    return true;
}

// The file is written in full under a new name beside the path and only
// then takes the path's place, so a failed write leaves an older file as it
// was.
bool TMMIBitmap::WriteBmpFile(const char* path)
{
    if (path == nullptr || !DibHeader || Bits == nullptr)
        return false;
    // The lock has to last until ReplaceFileContents returns, because the rows are written
    // straight from the locked memory.
    const TBlockLock rows(Bits);
    const std::uint32_t imageSize = HeldImageSize();
    if (rows.Data() == nullptr || imageSize == 0)
        return false;

    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = BmpFileType;
    // The rows follow the header block without a gap, so ReadBmpFile gets the same header size
    // back when it subtracts the file header from this offset.
    fileHeader.bfOffBits = BmpFileHeaderSize + static_cast<DWORD>(DibHeaderSize);
    fileHeader.bfSize = fileHeader.bfOffBits + static_cast<DWORD>(imageSize);

    return ReplaceFileContents(path,
                               {{&fileHeader, BmpFileHeaderSize},
                                {DibHeader.get(), static_cast<DWORD>(DibHeaderSize)},
                                {rows.Data(), static_cast<DWORD>(imageSize)}});
}

bool TMMIBitmap::LoadResourceById(unsigned id, const TGraphSpace* space)
{
    // The number travels in the pointer itself, and FindResourceA recognises such a value as an id
    // rather than a string.
    return LoadResourceByName(MAKEINTRESOURCEA(id), space);
}

// The resource holds the header block and the rows behind it.
bool TMMIBitmap::LoadResourceByName(const char* name, const TGraphSpace* space)
{
    const HINSTANCE module = MainFrameModule();
    const HRSRC found = FindResourceA(module, name, RT_BITMAP);
    if (found == nullptr)
        return false;
    // This memory belongs to the module and is never freed here, so both parts are copied out of
    // it.
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    const DWORD size = SizeofResource(module, found);
    // This check has to come first: DibHeaderBlockSize reads the header, and acceptance guarantees
    // that its result is no larger than the resource, so the subtraction below cannot wrap.
    if (data == nullptr || !IsUsableDibHeader(data, size, 0))
        return false;
    // A resource has no offset field, so the rows are taken to start right behind the colour
    // table.
    const std::size_t headerSize = DibHeaderBlockSize(data);
    const std::uint32_t imageSize = UsableImageSize(data, headerSize, size - headerSize);
    if (imageSize == 0)
        return false;
    TMovableBlock block(imageSize);
    {
        const TBlockLock rows(block.Get());
        if (rows.Data() == nullptr)
            return false;
        std::memcpy(rows.Data(), data + headerSize, imageSize);
    }
    std::unique_ptr<BYTE[]> header = NewHeaderBlock(headerSize);
    std::memcpy(header.get(), data, headerSize);
    TakeLoadedDib(std::move(header), static_cast<int>(headerSize), block.Release(), space);
    return true;
}
