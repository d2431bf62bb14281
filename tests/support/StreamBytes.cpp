/*
 * Builds byte sequences in the form an object stream holds them, so tests can compare them with
 * what a writer produced or feed them to a reader. The pieces stack up: low-byte-first words and
 * texts are joined by Concat, framed as records and then put behind a pointer tag. Written and
 * ReadingStream run the real streams over memory, one for each direction. VantikStringPointer and
 * AttrPointer also depend on the file version in force when they are called, so a test must set
 * that version before building its bytes.
 */
#include "StreamBytes.h"

#include "foundation/streams/FileVersion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace testing_support {

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Word16(std::uint16_t value) { return {std::uint8_t(value), std::uint8_t(value >> 8)}; }

Bytes Word32(std::uint32_t value)
{
    // The low byte goes first, whatever the order in memory: 0x12345678 gives 78 56 34 12.
    return {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
            std::uint8_t(value >> 24)};
}

Bytes Words(std::initializer_list<std::uint32_t> values)
{
    Bytes bytes;
    for (const std::uint32_t value : values) {
        const Bytes word = Word32(value);
        bytes.insert(bytes.end(), word.begin(), word.end());
    }
    return bytes;
}

Bytes FloatBytes(float value)
{
    std::uint32_t bits = 0;
    // Copies the bit pattern instead of converting the number: 1.0f becomes 0x3F800000 and so 00
    // 00 80 3F.
    std::memcpy(&bits, &value, sizeof bits);
    return Word32(bits);
}

Bytes Int64Bytes(std::int64_t value)
{
    // Made unsigned first, so that the shift brings down the upper half without a sign: -2 gives
    // FE and then seven times FF.
    const auto bits = static_cast<std::uint64_t>(value);
    return Concat({Word32(std::uint32_t(bits)), Word32(std::uint32_t(bits >> 32))});
}

Bytes WideText(const std::wstring& text)
{
    // The prefix counts bytes, not characters: "AB" gives 04 00 00 00 41 00 42 00.
    Bytes bytes = Word32(std::uint32_t(text.size() * 2));
    for (const wchar_t c : text)
        bytes.insert(bytes.end(), {std::uint8_t(c), std::uint8_t(c >> 8)});
    return bytes;
}

Bytes StringBytes(const std::string& text)
{
    // Room for the length word and the characters, without a NUL: "AB" becomes 02 00 00 00 41 42.
    Bytes bytes(4 + text.size());
    const auto length = std::uint32_t(text.size());
    for (int i = 0; i < 4; ++i)
        bytes[i] = std::uint8_t(length >> (8 * i));
    std::copy(text.begin(), text.end(), bytes.begin() + 4);
    return bytes;
}

Bytes RecordOpening(const std::string& name)
{
    return Concat({{owl::RecordBegin}, StringBytes(name), Word32(1)});
}

Bytes Record(const std::string& name, const Bytes& data)
{
    return Concat({RecordOpening(name), data, {owl::RecordEnd}});
}

Bytes NewRecord(const std::string& name, const Bytes& data)
{
    return Concat({{owl::ptObject}, Record(name, data)});
}

Bytes BackReference(std::uint32_t index) { return Concat({{owl::ptIndexed}, Word32(index)}); }

Bytes VantikStringPointer(const std::string& text, std::uint32_t capacity)
{
    // The text must not be longer than the capacity, as it is copied into a buffer of just that
    // size; the zeros behind it stay part of the record.
    Bytes buffer(capacity, 0);
    std::copy(text.begin(), text.end(), buffer.begin());
    // A capacity of 16 is written as 10 for older files and as 10 00 00 00 otherwise.
    const Bytes count = CompareFileVersion("A8.6a") == fvOlder
        ? Bytes{static_cast<std::uint8_t>(capacity)}
        : Word32(capacity);
    return NewRecord("TVantikString", Concat({count, buffer}));
}

Bytes WidePointer(const std::wstring& text) { return NewRecord("TVantikStringW", WideText(text)); }

Bytes PointPointer(int x, int y) { return NewRecord("TMMIPoint", Concat({Word32(x), Word32(y)})); }

Bytes ColorData(int red, int green, int blue, std::uint8_t flags)
{
    return Concat({Word32(red), Word32(blue), Word32(green), {flags}});
}

Bytes ColorPointer(int red, int green, int blue, std::uint8_t flags)
{
    return NewRecord("TMMIColor", ColorData(red, green, blue, flags));
}

Bytes ColorRecord(int red, int green, int blue)
{
    return Record("TMMIColor", ColorData(red, green, blue));
}

Bytes AttrPointer(int kind)
{
    // An empty part adds nothing in Concat, so older files simply lack these four bytes.
    const Bytes permissionFlag = CompareFileVersion("A8.0c") == fvOlder ? Bytes{} : Word32(0);
    return NewRecord(
        "TDynamicAttr",
        Concat({Word32(std::uint32_t(kind)), NewRecord("TTag", {}), Word32(1), permissionFlag}));
}

Bytes AnsiText(const std::string& text)
{
    // The count includes the NUL: "AB" gives 03 41 42 00. One byte holds it for texts of up to 254
    // characters.
    return NewRecord("TVantikString",
                     Concat({{std::uint8_t(text.size() + 1)}, BytesOf(text), {0}}));
}

Bytes ShortStringBytes(const std::string& text)
{
    return Concat({{std::uint8_t(text.size())}, BytesOf(text)});
}

Bytes VersionZeroRecord(const std::string& name, const Bytes& data)
{
    return Concat({{owl::RecordBegin}, ShortStringBytes(name), data, {owl::RecordEnd}});
}

Bytes Written(const std::function<void(owl::opstream&)>& write)
{
    std::stringbuf buffer(std::ios_base::out | std::ios_base::binary);
    {
        // The inner block ends the stream's life before the buffer is read, so bytes written as
        // late as its destructor are included.
        owl::opstream os(&buffer);
        write(os);
    }
    const std::string text = buffer.str();
    return Bytes(text.begin(), text.end());
}

Bytes Nested(std::size_t depth, const Bytes& opening, const Bytes& core, const Bytes& closing)
{
    Bytes all;
    // With a depth of 3, an opening of 2 bytes, a closing of 1 and a core of 4, this reserves 3 *
    // 3 + 4 = 13 bytes.
    all.reserve(depth * (opening.size() + closing.size()) + core.size());
    for (std::size_t i = 0; i < depth; ++i)
        all.insert(all.end(), opening.begin(), opening.end());
    all.insert(all.end(), core.begin(), core.end());
    for (std::size_t i = 0; i < depth; ++i)
        all.insert(all.end(), closing.begin(), closing.end());
    return all;
}

std::string Hex(const Bytes& bytes)
{
    std::string text;
    // Two digits, a space and the NUL fill the cell exactly; the result therefore ends in a space,
    // as in "0A FF ".
    char cell[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(cell, sizeof cell, "%02X ", b);
        text += cell;
    }
    return text;
}

// Buffer is declared before Is in the class and so is constructed first, which the pointer handed
// to Is relies on.
ReadingStream::ReadingStream(const Bytes& bytes)
    : Buffer(std::string(bytes.begin(), bytes.end()), std::ios_base::in | std::ios_base::binary),
      Is(&Buffer)
{}

Bytes FileHeaderBytes(const char* tag, short kind, const char* version, std::uint8_t converted)
{
    // The zero fill ends the tag and the version. To stay clear of the next field, the tag has the
    // 20 bytes before the kind and the version the 16 bytes from 22 to 37.
    Bytes header(256, 0);
    std::memcpy(header.data(), tag, std::strlen(tag));
    header[20] = std::uint8_t(kind);
    header[21] = std::uint8_t(kind >> 8);
    std::memcpy(header.data() + 22, version, std::strlen(version));
    header[38] = converted;
    return header;
}

} // namespace testing_support
