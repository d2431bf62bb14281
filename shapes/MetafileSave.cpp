// The metafile picture saved as a file: the enhanced metafile as it is, or
// a placeable Windows metafile.

#include "shapes/Metafile.h"

#include "foundation/system/ReplacingFile.h"
#include "resources/shapes/MetafileStringIds.h"
#include "shapes/MetafileFormat.h"
#include "shapes/MetafileMessages.h"

#include <algorithm>
#include <vector>

namespace mf = metafile_format;

namespace {

// The placeable header's units per inch in a saved file.
constexpr int SavedUnitsPerInch = 1000;

// The placeable header of a picture whose frame (in HIMETRIC) is given.
void FillPlaceableHeader(BYTE* header, const RECTL& frame)
{
    std::fill(header, header + mf::PlaceableHeaderSize, BYTE{0});
    mf::StoreWord32(header, mf::PlaceableKey);
    const LONG box[] = {frame.left, frame.top, frame.right, frame.bottom};
    for (std::size_t i = 0; i < 4; ++i)
        mf::StoreWord16(
            header + mf::BoxOffset + 2 * i,
            static_cast<std::uint16_t>(box[i] * SavedUnitsPerInch / mf::HimetricPerInch));
    mf::StoreWord16(header + mf::InchOffset, SavedUnitsPerInch);
    mf::StoreWord16(header + mf::ChecksumOffset, mf::PlaceableChecksum(header));
}

// The bytes written to the path, through a temporary file that replaces it
// only when all of them were written. Shows the system's text and answers
// false when they cannot be.
bool WriteFileBytes(const char* path, const BYTE* header, const std::vector<BYTE>& bits, HWND owner)
{
    if (ReplaceFileContents(path, {{header, mf::PlaceableHeaderSize},
                                   {bits.data(), static_cast<DWORD>(bits.size())}}))
        return true;
    ShowMetafileSystemError(owner, GetLastError(), IDS_METAFILE_WRITE_FAILED, path);
    return false;
}

} // namespace

bool TMetafile::SaveAsWindowsMetafile(const char* path) const
{
    const HWND owner = Holder ? Holder->WindowHandle() : nullptr;
    const HENHMETAFILE handle = GetHandle();
    if (handle == nullptr) {
        ShowMetafileSystemError(owner, ERROR_INVALID_HANDLE, IDS_METAFILE_GET_SIZE_FAILED);
        return false;
    }
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(handle, sizeof header, &header);

    HDC reference = GetDC(owner);
    const UINT size = GetWinMetaFileBits(handle, 0, nullptr, MM_ANISOTROPIC, reference);
    if (size == 0) {
        ShowMetafileSystemError(owner, GetLastError(), IDS_METAFILE_GET_SIZE_FAILED);
        ReleaseDC(owner, reference);
        return false;
    }
    std::vector<BYTE> bits(size);
    const UINT got = GetWinMetaFileBits(handle, size, bits.data(), MM_ANISOTROPIC, reference);
    const DWORD error = GetLastError();
    ReleaseDC(owner, reference);
    if (got != size) {
        ShowMetafileSystemError(owner, error, IDS_METAFILE_GET_BITS_FAILED);
        return false;
    }
    BYTE placeable[mf::PlaceableHeaderSize];
    FillPlaceableHeader(placeable, header.rclFrame);
    if (Holder)
        std::copy(std::begin(placeable), std::end(placeable), Holder->PlaceableHeader);
    return WriteFileBytes(path, placeable, bits, owner);
}

bool TMetafile::SaveAsEnhancedMetafile(const char* path) const
{
    const HENHMETAFILE handle = GetHandle();
    const HWND owner = Holder ? Holder->WindowHandle() : nullptr;
    if (handle == nullptr) {
        ShowMetafileSystemError(owner, ERROR_INVALID_HANDLE, IDS_METAFILE_COPY_FAILED);
        return false;
    }
    TReplacingFile target(path);
    const std::string temporary = target.HandOver();
    const HENHMETAFILE copy =
        temporary.empty() ? nullptr : CopyEnhMetaFileA(handle, temporary.c_str());
    if (copy != nullptr) {
        DeleteEnhMetaFile(copy);
        if (target.Commit())
            return true;
    }
    ShowMetafileSystemError(owner, GetLastError(), IDS_METAFILE_COPY_FAILED, path);
    return false;
}
