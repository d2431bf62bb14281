/*
 * Checks that bytes form a Windows metafile and works out where its metafile part starts, how long
 * it is and its extents. ReadWindowsMetafile settles the layout from the headers first, then walks
 * the records within that length; the header step can also run alone on a file's first bytes,
 * given the whole length. Values are built byte by byte, low byte first, so the data needs no
 * alignment. A separate function takes the natural size from an enhanced metafile's header.
 */
#include "shapes/MetafileFormat.h"

#include <limits>

namespace metafile_format {

namespace {

// The METAHEADER's type of a metafile in memory, and its own size in words.
constexpr std::uint16_t MemoryMetafile = 1;
constexpr std::uint16_t MetaHeaderWords = 9;
// A record is its size (uint32 words), its function (uint16) and its
// parameters; the end record has function 0.
constexpr std::size_t RecordHeaderWords = 3;

int Int16At(const BYTE* bytes) { return static_cast<std::int16_t>(Word16At(bytes)); }

// (high − low) × 2540 / Inch, the box being signed and Inch not.
int Extent(const BYTE* placeable, std::size_t lowOffset, std::size_t highOffset)
{
    // Inch must not be 0, which the header check refuses before calling. A box from -100 to 1340
    // at 1440 per inch gives 1440 * 2540 / 1440 = 2540; an inverted box gives a negative extent.
    const int inch = Word16At(placeable + InchOffset);
    return (Int16At(placeable + highOffset) - Int16At(placeable + lowOffset)) * HimetricPerInch
        / inch;
}

} // namespace

std::uint16_t Word16At(const BYTE* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t Word32At(const BYTE* bytes)
{
    return Word16At(bytes) | static_cast<std::uint32_t>(Word16At(bytes + 2)) << 16;
}

void StoreWord16(BYTE* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<BYTE>(value);
    bytes[1] = static_cast<BYTE>(value >> 8);
}

void StoreWord32(BYTE* bytes, std::uint32_t value)
{
    StoreWord16(bytes, static_cast<std::uint16_t>(value));
    StoreWord16(bytes + 2, static_cast<std::uint16_t>(value >> 16));
}

bool IsPlaceable(const BYTE* bytes, std::size_t size)
{
    return size >= 4 && Word32At(bytes) == PlaceableKey;
}

std::uint16_t PlaceableChecksum(const BYTE* header)
{
    // Only the words in front of the checksum field are combined, so the field's own content does
    // not affect the result.
    std::uint16_t sum = 0;
    for (std::size_t at = 0; at < ChecksumOffset; at += 2)
        sum ^= Word16At(header + at);
    return sum;
}

std::optional<TWindowsMetafile> ReadWindowsMetafileHeaders(const BYTE* head, std::size_t headSize,
                                                           std::uint64_t fileLength)
{
    TWindowsMetafile layout;
    if (IsPlaceable(head, headSize)) {
        if (headSize < PlaceableHeaderSize || Word16At(head + InchOffset) == 0)
            return std::nullopt;
        layout.Placeable = true;
        layout.MetaOffset = PlaceableHeaderSize;
        layout.ExtentX = Extent(head, BoxOffset, BoxOffset + 4);
        layout.ExtentY = Extent(head, BoxOffset + 2, BoxOffset + 6);
    }
    if (headSize < layout.MetaOffset + MetaHeaderSize)
        return std::nullopt;
    const BYTE* meta = head + layout.MetaOffset;
    if (Word16At(meta) != MemoryMetafile || Word16At(meta + 2) != MetaHeaderWords)
        return std::nullopt;
    // The field counts 16-bit words. Widening before doubling keeps a value such as 0x80000000
    // from wrapping to 0 and passing as small.
    const std::uint64_t sizeField = std::uint64_t{Word32At(meta + 6)} * 2;
    std::uint64_t metaBytes = sizeField;
    // A size that overruns the file only because it includes the placeable header is corrected.
    // With a 22-byte header and a 122-byte file, a field of 61 words gives 122 bytes; 22 + 122 is
    // too long, so the metafile is taken as 100.
    if (layout.Placeable && layout.MetaOffset + sizeField > fileLength && sizeField <= fileLength
        && sizeField >= layout.MetaOffset) {
        metaBytes = sizeField - layout.MetaOffset;
        layout.SizeCountsPlaceableHeader = true;
    }
    // The lower bound matters to RecordsFit too, whose unsigned subtraction would wrap if the
    // length were below the header's.
    if (metaBytes < MetaHeaderSize || layout.MetaOffset + metaBytes > fileLength)
        return std::nullopt;
    layout.MetaBytes = static_cast<std::size_t>(metaBytes);
    return layout;
}

bool RecordsFit(const BYTE* meta, const TWindowsMetafile& layout)
{
    const std::size_t metaBytes = layout.MetaBytes;
    std::size_t at = MetaHeaderSize;
    while (metaBytes - at >= RecordHeaderWords * 2) {
        const std::uint64_t recordBytes = std::uint64_t{Word32At(meta + at)} * 2;
        // A record of at least its own header guarantees progress, so a size of 0 cannot loop
        // forever, and one within the remainder keeps the next subtraction from wrapping.
        if (recordBytes < RecordHeaderWords * 2 || recordBytes > metaBytes - at)
            return false;
        // The end record settles it; bytes after it are not examined.
        if (Word16At(meta + at + 4) == 0)
            return true;
        at += static_cast<std::size_t>(recordBytes);
    }
    // Without an end record the records must fill the length exactly, and a corrected length is
    // refused because nothing confirms it.
    return at == metaBytes && !layout.SizeCountsPlaceableHeader;
}

std::optional<TWindowsMetafile> ReadWindowsMetafile(const BYTE* bytes, std::size_t size)
{
    std::optional<TWindowsMetafile> layout = ReadWindowsMetafileHeaders(bytes, size, size);
    if (layout && !RecordsFit(bytes + layout->MetaOffset, *layout))
        return std::nullopt;
    return layout;
}

std::optional<TNaturalSize> EnhancedNaturalSize(const ENHMETAHEADER& header)
{
    const RECTL& bounds = header.rclBounds;
    const RECTL& frame = header.rclFrame;
    if (frame.right < frame.left || frame.bottom < frame.top)
        return std::nullopt;
    // The subtraction is done in 64 bits because two 32-bit edges can lie further apart than 32
    // bits hold. A width of 65535 passes, 65536 does not, and 0 is accepted.
    const std::int64_t width = std::int64_t{bounds.right} - bounds.left;
    const std::int64_t height = std::int64_t{bounds.bottom} - bounds.top;
    constexpr std::int64_t Largest = std::numeric_limits<std::uint16_t>::max();
    if (width < 0 || height < 0 || width > Largest || height > Largest)
        return std::nullopt;
    return TNaturalSize{static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)};
}

} // namespace metafile_format
