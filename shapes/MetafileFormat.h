#pragma once
// The byte layouts a metafile picture meets: the Windows metafile, with or
// without the placeable header in front of it, and the header that begins
// an enhanced metafile. Sizes in the bytes are checked here before any
// system call sees the bytes.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace metafile_format {

// The uint32 that begins a placeable Windows metafile.
inline constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
inline constexpr std::size_t PlaceableHeaderSize = 22;
// In the placeable header: the bounding box (left, top, right, bottom,
// int16 each), the units per inch (uint16) and the checksum (uint16).
inline constexpr std::size_t BoxOffset = 6;
inline constexpr std::size_t InchOffset = 14;
inline constexpr std::size_t ChecksumOffset = 20;
// The METAHEADER: type, header size in words, size in words, ...
inline constexpr std::size_t MetaHeaderSize = 18;
// HIMETRIC per inch.
inline constexpr int HimetricPerInch = 2540;
// The extents of a Windows metafile without a placeable header: two
// inches square.
inline constexpr int DefaultExtent = 5080;
// Where the enhanced metafile's header keeps its size (nBytes), and the
// shortest header that can begin one.
inline constexpr std::size_t EnhSizeOffset = 48;
inline constexpr std::size_t EnhHeaderMinimum = 108;

std::uint16_t Word16At(const BYTE* bytes);
std::uint32_t Word32At(const BYTE* bytes);
void StoreWord16(BYTE* bytes, std::uint16_t value);
void StoreWord32(BYTE* bytes, std::uint32_t value);

// Whether the bytes begin with the placeable key.
bool IsPlaceable(const BYTE* bytes, std::size_t size);

// XOR of the ten 16-bit words in front of the checksum.
std::uint16_t PlaceableChecksum(const BYTE* header);

// Where a Windows metafile's records lie in its file, and its size in
// HIMETRIC.
struct TWindowsMetafile {
    bool Placeable = false;
    // 22 behind a placeable header, else 0.
    std::size_t MetaOffset = 0;
    // The metafile from its METAHEADER on: the header's size in words × 2,
    // less the placeable header when the size counts it too.
    std::size_t MetaBytes = 0;
    // The size counts the placeable header as well, as some programs write
    // it.
    bool SizeCountsPlaceableHeader = false;
    int ExtentX = DefaultExtent;
    int ExtentY = DefaultExtent;
};

// The layout the headers at the start of a file announce, checked against
// the file's length: the placeable header's Inch must not be 0, the
// METAHEADER must be of type 1 with 9 header words, and the metafile it
// sizes must hold its header and lie within the file. Behind a placeable
// header, a size that would pass the file's end, but reaches no further than
// it when counted from the file's start, is taken to count the placeable
// header too. head holds the file's first bytes (all of them for a file
// shorter than 40). Null when any check fails.
std::optional<TWindowsMetafile> ReadWindowsMetafileHeaders(const BYTE* head, std::size_t headSize,
                                                           std::uint64_t fileLength);

// Whether the metafile's records, from its METAHEADER (at meta) on, each
// have at least their own three words and lie within its MetaBytes, up to
// the end record or the end of those bytes. A size that counts the
// placeable header needs the end record inside them: without it, a file cut
// short would pass for one.
bool RecordsFit(const BYTE* meta, const TWindowsMetafile& layout);

// Both checks on bytes held whole in memory.
std::optional<TWindowsMetafile> ReadWindowsMetafile(const BYTE* bytes, std::size_t size);

// A picture's natural size in pixels, as a picture placement holds it.
struct TNaturalSize {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
};

// The size of an enhanced metafile's bounds, computed without wrapping;
// none when its bounds or its frame are inverted (GDI marks an empty
// picture with the bounds (0, 0)-(-1, -1)) or the bounds are wider or
// taller than a natural size holds.
std::optional<TNaturalSize> EnhancedNaturalSize(const ENHMETAHEADER& header);

} // namespace metafile_format
