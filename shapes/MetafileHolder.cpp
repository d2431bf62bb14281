// The metafile picture's holder: import from files, the clipboard paste,
// the natural size and the placement in the window.

#include "shapes/Metafile.h"

#include "dynattr/DrawWindowSet.h"
#include "foundation/system/FileHandle.h"
#include "owl/Except.h"
#include "resources/shapes/MetafileStringIds.h"
#include "shapes/MetafileFormat.h"
#include "shapes/MetafileMessages.h"

#include <cstring>
#include <optional>
#include <vector>

namespace mf = metafile_format;

namespace {

// What a file holds from its start, up to size bytes; fewer when it is
// shorter.
std::vector<BYTE> ReadStart(HANDLE file, std::size_t size)
{
    // Called twice on the same handle, first for the headers and then for the whole metafile, so
    // each call goes back to the file's start. A failed seek or read gives an empty vector, which
    // the callers' size checks turn away.
    std::vector<BYTE> bytes(size);
    DWORD got = 0;
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER
        || ReadFile(file, bytes.data(), static_cast<DWORD>(size), &got, nullptr) == 0)
        got = 0;
    bytes.resize(got);
    return bytes;
}

// The Windows metafile in a file: its headers checked against the file's
// length, then the metafile read and its records checked. Null when the
// file is no well-formed Windows metafile.
std::optional<mf::TWindowsMetafile> ReadWindowsMetafileFile(HANDLE file, std::vector<BYTE>& bytes)
{
    LARGE_INTEGER length{};
    if (GetFileSizeEx(file, &length) == 0)
        return std::nullopt;
    // 22 + 18 = 40 bytes cover both headers. A shorter file gives fewer, and the header check is
    // told how many there are.
    bytes = ReadStart(file, mf::PlaceableHeaderSize + mf::MetaHeaderSize);
    const std::optional<mf::TWindowsMetafile> layout = mf::ReadWindowsMetafileHeaders(
        bytes.data(), bytes.size(), static_cast<std::uint64_t>(length.QuadPart));
    if (!layout)
        return std::nullopt;
    // For a placeable file with 200 metafile bytes, end is 22 + 200 = 222. The second read starts
    // at 0 again, so MetaOffset stays valid as an index into bytes.
    const std::size_t end = layout->MetaOffset + layout->MetaBytes;
    // ReadStart passes the size to ReadFile as a DWORD, which a larger value would not fit.
    if (end > MAXDWORD)
        return std::nullopt;
    bytes = ReadStart(file, end);
    if (bytes.size() != end || !mf::RecordsFit(bytes.data() + layout->MetaOffset, *layout))
        return std::nullopt;
    return layout;
}

} // namespace

// A null or empty name gives a holder without a picture. The destructor does not run after a throw
// from here, so LoadFile closes the handle before it returns false.
TMetafileHolder::TMetafileHolder(TMetafile* owner, TDrawWindowRef* window, const char* fileName)
    : TPicturePlacement(window), Owner(owner)
{
    if (fileName != nullptr && *fileName != '\0' && !LoadFile(fileName))
        throw owl::TXBase("The metafile could not be imported");
}

TMetafileHolder::~TMetafileHolder()
{
    if (Palette != nullptr)
        DeleteObject(Palette);
    ReleaseHandle();
}

// Tries the file as an enhanced metafile first and only then as a Windows metafile, which is
// converted to an enhanced one. Either way Handle is open for the size and the bits, and is closed
// again once Data holds a copy of the bits.
bool TMetafileHolder::LoadFile(const char* fileName)
{
    FileName = fileName;
    ReleaseHandle();
    Handle = GetEnhMetaFileA(fileName);
    if (Handle == nullptr && !LoadWindowsMetafile(fileName))
        return false;
    if (!ConvertSizeToPixels()) {
        ReleaseHandle();
        ShowNotAWindowsMetafile(WindowHandle());
        return false;
    }
    CentreInWindow();
    // With no buffer the call answers the size needed. The bits go into a local buffer first, so
    // Data changes only after a complete copy.
    const UINT size = GetEnhMetaFileBits(Handle, 0, nullptr);
    auto bits = std::make_unique<BYTE[]>(size);
    if (size == 0 || GetEnhMetaFileBits(Handle, size, bits.get()) != size) {
        ReleaseHandle();
        return false;
    }
    Data = std::move(bits);
    DataSize = size;
    ReleaseHandle();
    if (Window != nullptr)
        Window->SetModified();
    KeepHandle = 1;
    return true;
}

// On success Handle is a new enhanced metafile and the natural size is in HIMETRIC, which LoadFile
// then has ConvertSizeToPixels turn into pixels. On failure the user has already seen a message.
bool TMetafileHolder::LoadWindowsMetafile(const char* fileName)
{
    const TFileHandle file(CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return false;
    std::vector<BYTE> bytes;
    const std::optional<mf::TWindowsMetafile> layout = ReadWindowsMetafileFile(file.get(), bytes);
    if (!layout) {
        ShowNotAWindowsMetafile(WindowHandle());
        return false;
    }
    if (layout->Placeable)
        std::memcpy(PlaceableHeader, bytes.data(), sizeof PlaceableHeader);
    const BYTE* meta = bytes.data() + layout->MetaOffset;
    std::memcpy(MetaHeader, meta, sizeof MetaHeader);

    // Fits a UINT, because the read above refused an end beyond MAXDWORD.
    const auto byteCount = static_cast<UINT>(layout->MetaBytes);
    METAFILEPICT picture{MM_ANISOTROPIC, layout->ExtentX, layout->ExtentY,
                         SetMetaFileBitsEx(byteCount, meta)};
    // The error is taken before DeleteMetaFile, which could replace it. The temporary metafile
    // handle is deleted whether or not the conversion worked.
    DWORD error = picture.hMF == nullptr ? GetLastError() : 0;
    if (picture.hMF != nullptr) {
        Handle = SetWinMetaFileBits(byteCount, meta, nullptr, &picture);
        error = GetLastError();
        DeleteMetaFile(picture.hMF);
    }
    if (Handle == nullptr) {
        ShowMetafileSystemError(WindowHandle(), error, IDS_METAFILE_CONVERT_FAILED);
        return false;
    }
    NaturalWidth = static_cast<std::uint16_t>(picture.xExt);
    NaturalHeight = static_cast<std::uint16_t>(picture.yExt);
    return true;
}

// Only a converted picture changes the window.
bool TMetafileHolder::SetFromMetafilePict(const METAFILEPICT* picture)
{
    // The old bits, handle and palette go before the new picture is converted, so a failed paste
    // leaves the holder empty. picture->hMF is only read here and stays the caller's to delete.
    KeepHandle = 1;
    Data.reset();
    ReleaseHandle();
    if (Palette != nullptr)
        DeleteObject(Palette);
    Palette = nullptr;

    const UINT size = GetMetaFileBitsEx(picture->hMF, 0, nullptr);
    std::vector<BYTE> bits(size);
    if (size != 0)
        GetMetaFileBitsEx(picture->hMF, size, bits.data());
    Handle = SetWinMetaFileBits(size, bits.data(), nullptr, picture);
    if (Handle == nullptr) {
        ShowMetafileSystemError(WindowHandle(), GetLastError(), IDS_METAFILE_CONVERT_FAILED);
        return false;
    }
    // The picture keeps the full header in front of the metafile's bits.
    const UINT headerSize = GetEnhMetaFileHeader(Handle, 0, nullptr);
    const UINT metafileSize = GetEnhMetaFileBits(Handle, 0, nullptr);
    // Header first, bits behind it: a header of 108 bytes and 1000 bytes of bits give a DataSize
    // of 1108, with the bits at offset 108. LoadFile and the handle branch of Assign store the
    // bits alone, so a reader of Data must tell the two layouts apart.
    DataSize = headerSize + metafileSize;
    Data = std::make_unique<BYTE[]>(DataSize);
    GetEnhMetaFileHeader(Handle, headerSize, reinterpret_cast<ENHMETAHEADER*>(Data.get()));
    GetEnhMetaFileBits(Handle, metafileSize, Data.get() + headerSize);

    // Extents in HIMETRIC until the next call. A width of 0 makes that call take the size from the
    // enhanced metafile's bounds instead.
    NaturalWidth = static_cast<std::uint16_t>(picture->xExt);
    NaturalHeight = static_cast<std::uint16_t>(picture->yExt);
    if (!ConvertSizeToPixels()) {
        ShowNotAWindowsMetafile(WindowHandle());
        return false;
    }
    CentreInWindow();
    if (Window != nullptr)
        Window->SetModified();
    return true;
}

// Scales a HIMETRIC size in place, so it must run just once for each size set: a second call would
// scale pixels again. It answers false only when the enhanced metafile's bounds give no usable
// size; without a handle or header it answers true and leaves the size as it was.
bool TMetafileHolder::ConvertSizeToPixels()
{
    if (NaturalWidth == 0) {
        ENHMETAHEADER header{};
        if (Handle == nullptr || GetEnhMetaFileHeader(Handle, sizeof(header), &header) == 0)
            return true;
        const std::optional<mf::TNaturalSize> size = mf::EnhancedNaturalSize(header);
        if (!size)
            return false;
        NaturalWidth = size->Width;
        NaturalHeight = size->Height;
        return true;
    }
    const HWND window = WindowHandle();
    HDC dc = GetDC(window);
    // At 96 pixels per inch, 5080 HIMETRIC become 5080 × 96 / 2540 = 192 pixels. MulDiv multiplies
    // in 64 bits and rounds to the nearest.
    NaturalWidth = static_cast<std::uint16_t>(
        MulDiv(NaturalWidth, GetDeviceCaps(dc, LOGPIXELSX), mf::HimetricPerInch));
    NaturalHeight = static_cast<std::uint16_t>(
        MulDiv(NaturalHeight, GetDeviceCaps(dc, LOGPIXELSY), mf::HimetricPerInch));
    ReleaseDC(window, dc);
    return true;
}

// Makes a copy that shares no handle with the other holder: an open handle there is turned into
// bits here. Owner stays as it was, since it belongs to this holder.
void TMetafileHolder::Assign(const TMetafileHolder& other)
{
    if (&other == this)
        return;
    TPicturePlacement::operator=(other);
    DataSize = other.DataSize;
    KeepHandle = other.KeepHandle;
    ReleaseHandle();
    Data.reset();
    // The open handle is preferred to the other's Data, and DataSize is set anew to match. Without
    // a handle, the DataSize copied above is the length of the other's Data.
    if (other.Handle != nullptr) {
        DataSize = GetEnhMetaFileBits(other.Handle, 0, nullptr);
        Data = std::make_unique<BYTE[]>(DataSize);
        GetEnhMetaFileBits(other.Handle, DataSize, Data.get());
        KeepHandle = 0;
    } else if (other.Data) {
        Data = std::make_unique<BYTE[]>(DataSize);
        std::memcpy(Data.get(), other.Data.get(), DataSize);
    }
}

// Clearing the handle lets this be called again at any time, as LoadFile and the destructor do,
// without a second delete.
void TMetafileHolder::ReleaseHandle()
{
    if (Handle != nullptr)
        DeleteEnhMetaFile(Handle);
    Handle = nullptr;
}
