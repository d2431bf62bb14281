/*
 * Holds a NUL-terminated text of 8-bit or wide characters in a buffer it owns, and converts
 * between the two kinds through the ANSI code page. Size counts all characters of the buffer
 * including the NUL, and is 0 exactly when there is no buffer; Reset and the moves keep the two in
 * step. A missing buffer reads as an empty text in Length, but Equals and CopyFrom tell it from an
 * empty one. Assign and Append work in place while the text fits and otherwise replace the buffer.
 */
#include "foundation/text/TextBuffer.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace daskel::detail {

namespace {

// Room for every 32-bit number: eleven characters and the NUL.
constexpr int NumberCapacity = 14;

template <class Char>
using Traits = std::char_traits<Char>;

template <class Char>
int LengthOf(const Char* text)
{
    return text != nullptr ? static_cast<int>(Traits<Char>::length(text)) : 0;
}

// Length of text, reading no more than limit characters of it.
template <class Char>
int LengthWithin(const Char* text, int limit)
{
    // The limit is tested before the character is read, so a text without a NUL is never read past
    // the limit.
    int length = 0;
    while (length < limit && text[length] != Char())
        ++length;
    return length;
}

template <class Char>
std::unique_ptr<Char[]> Allocate(int capacity)
{
    // make_unique zeroes the array, and callers rely on it for the NUL: the constructor gives
    // "abc" four characters and copies only three.
    return std::make_unique<Char[]>(static_cast<std::size_t>(capacity));
}

} // namespace

template <class Char>
TextBuffer<Char>::TextBuffer(int capacity)
{
    Reset(capacity);
}

template <class Char>
TextBuffer<Char>::TextBuffer(const Char* text)
{
    const int length = LengthOf(text);
    // A null or empty text still gets a real buffer, unlike a capacity of 0.
    if (length == 0) {
        Reset(EmptyTextCapacity);
        return;
    }
    Reset(length + 1);
    Traits<Char>::copy(Buffer.get(), text, static_cast<std::size_t>(length));
}

template <class Char>
TextBuffer<Char>::TextBuffer(const TextBuffer& other)
{
    // Copies the whole buffer and not just the text, so the capacity and anything behind the NUL
    // carry over.
    Reset(other.Size);
    if (Size > 0)
        Traits<Char>::copy(Buffer.get(), other.Buffer.get(), static_cast<std::size_t>(Size));
}

template <class Char>
TextBuffer<Char>::TextBuffer(TextBuffer&& other) noexcept
    : Buffer(std::move(other.Buffer)), Size(std::exchange(other.Size, 0))
{}

template <class Char>
TextBuffer<Char>& TextBuffer<Char>::operator=(const TextBuffer& other)
{
    // The copy is complete before the old buffer is released, so a failed allocation leaves this
    // text as it was.
    if (this != &other)
        *this = TextBuffer(other);
    return *this;
}

template <class Char>
TextBuffer<Char>& TextBuffer<Char>::operator=(TextBuffer&& other) noexcept
{
    Buffer = std::move(other.Buffer);
    Size = std::exchange(other.Size, 0);
    return *this;
}

template <class Char>
void TextBuffer<Char>::Reset(int capacity)
{
    if (capacity < 1) {
        Buffer.reset();
        Size = 0;
        return;
    }
    Buffer = Allocate<Char>(capacity);
    Size = capacity;
}

template <class Char>
int TextBuffer<Char>::Length() const
{
    return LengthOf(Buffer.get());
}

// The text may lie inside this buffer: a buffer that is replaced stays alive
// until the copy is done.
template <class Char>
void TextBuffer<Char>::Assign(const Char* text, int count)
{
    // A count below 1 means the length of text. A larger count is also the room to provide:
    // assigning " " with 512 to a small buffer makes one of 513 that holds a single blank.
    if (count < 1)
        count = LengthOf(text);
    if (count < 1) {
        Clear();
        return;
    }
    std::unique_ptr<Char[]> old;
    if (Size - 1 < count) {
        old = std::exchange(Buffer, Allocate<Char>(count + 1));
        Size = count + 1;
    }
    // A null text with a count only makes room: a new buffer is empty, while one that was large
    // enough keeps its text.
    if (text == nullptr)
        return;
    const int copied = LengthWithin(text, count);
    Traits<Char>::move(Buffer.get(), text, static_cast<std::size_t>(copied));
    Buffer[copied] = Char();
    Buffer[count] = Char();
}

// No spare room is left: a text that does not fit replaces the buffer by one
// of exactly the size needed.
template <class Char>
void TextBuffer<Char>::Append(const Char* text)
{
    const int added = LengthOf(text);
    if (added == 0)
        return;
    if (!Buffer) {
        Assign(text, 0);
        return;
    }
    // Both lengths are taken before anything is written, because appending a buffer to itself
    // overwrites the NUL that ends the source. Appending "ab" to itself needs 2 + 2 + 1 = 5
    // characters.
    const int length = Length();
    const int needed = length + added + 1;
    std::unique_ptr<Char[]> old;
    if (Size < needed) {
        old = std::exchange(Buffer, Allocate<Char>(needed));
        Size = needed;
        Traits<Char>::copy(Buffer.get(), old.get(), static_cast<std::size_t>(length));
    }
    Traits<Char>::move(Buffer.get() + length, text, static_cast<std::size_t>(added));
    Buffer[length + added] = Char();
}

template <class Char>
void TextBuffer<Char>::Clear()
{
    if (Buffer)
        Buffer[0] = Char();
}

template <class Char>
void TextBuffer<Char>::CopyFrom(const TextBuffer& source)
{
    // Provides at least the source's capacity but copies only up to its first NUL; a larger buffer
    // here is kept. A source without a buffer takes this one away too.
    if (source.Buffer)
        Assign(source.Buffer.get(), source.Size - 1);
    else
        Reset(0);
}

template <class Char>
void TextBuffer<Char>::SetNumber(std::int64_t value)
{
    if (Size < NumberCapacity)
        Reset(NumberCapacity);
    char digits[NumberCapacity] = {};
    // to_chars writes no NUL; the zeroed array and the last character held back supply it. The
    // number -2147483648 fills eleven characters and leaves the rest zero.
    std::to_chars(digits, digits + NumberCapacity - 1, value);
    if constexpr (std::is_same_v<Char, char>) {
        Traits<char>::copy(Buffer.get(), digits, NumberCapacity);
    } else {
        const std::wstring wide = AnsiToWide(digits);
        Traits<Char>::copy(Buffer.get(), wide.c_str(), wide.size() + 1);
    }
}

template <class Char>
void TextBuffer<Char>::AppendNumber(std::int64_t value)
{
    // SetNumber writes from the start of a buffer, so the digits are made in a second one to spare
    // the current text.
    TextBuffer scratch(EmptyTextCapacity);
    scratch.SetNumber(value);
    Append(scratch.Text());
}

template <class Char>
int TextBuffer<Char>::FirstNonBlank() const
{
    // Only the space is blank here; a tab or a line end counts as text, and so Trim keeps it.
    for (int i = 0, length = Length(); i < length; ++i)
        if (Buffer[i] != Char(' '))
            return i;
    return NoTextPosition;
}

template <class Char>
int TextBuffer<Char>::LastNonBlank() const
{
    for (int i = Length() - 1; i >= 0; --i)
        if (Buffer[i] != Char(' '))
            return i;
    return NoTextPosition;
}

template <class Char>
void TextBuffer<Char>::Trim()
{
    const int first = FirstNonBlank();
    if (first == NoTextPosition) {
        Clear();
        return;
    }
    // For "  ab " the first non-blank is 2 and the last 3, so 2 characters move to the front. The
    // ranges can overlap, hence move and not copy.
    const int kept = LastNonBlank() - first + 1;
    Traits<Char>::move(Buffer.get(), Buffer.get() + first, static_cast<std::size_t>(kept));
    Buffer[kept] = Char();
}

template <class Char>
void TextBuffer<Char>::ReplaceChar(Char from, Char to)
{
    for (int i = 0; i < Size && Buffer[i] != Char(); ++i)
        if (Buffer[i] == from)
            Buffer[i] = to;
}

template <class Char>
bool TextBuffer<Char>::Equals(const TextBuffer& other) const
{
    // Each buffer has one owner, so equal pointers mean the same object or two without a buffer.
    // Past this test, a single missing buffer makes them unequal, even against an empty text.
    if (Buffer == other.Buffer)
        return true;
    if (!Buffer || !other.Buffer)
        return false;
    const int length = Length();
    return length == other.Length()
        && Traits<Char>::compare(Buffer.get(), other.Buffer.get(), static_cast<std::size_t>(length))
        == 0;
}

// djb2: 8-bit characters count as signed bytes, wide ones as unsigned
// 16-bit units.
template <class Char>
int TextBuffer<Char>::Hash() const
{
    using Code = std::conditional_t<sizeof(Char) == 1, signed char, std::uint16_t>;
    // Unsigned arithmetic lets the hash wrap without undefined behaviour. The text "a" gives 5381
    // * 33 + 97 = 177670, whatever the capacity of its buffer.
    std::uint32_t hash = 5381;
    for (int i = 0, length = Length(); i < length; ++i)
        hash = hash * 33 + static_cast<std::uint32_t>(static_cast<Code>(Buffer[i]));
    return static_cast<int>(hash);
}

// The capacity comes from the stream, so it is checked against the bytes that
// remain before anything is allocated.
template <class Char>
bool TextBuffer<Char>::ReadFrom(owl::ipstream& is, std::uint32_t capacity, std::uint32_t bytes)
{
    // Size is an int, so a capacity it cannot hold marks the stream as failed, and the next test
    // then gives up. A capacity of 0 also returns false but leaves the stream's state alone: it
    // stands for a string without a buffer.
    if (capacity > INT_MAX && is.Good())
        is.SetState(owl::pstream::failbit);
    if (capacity == 0 || !is.Good() || !is.Holds(bytes)) {
        Reset(0);
        return false;
    }
    // A buffer of the same size is zeroed in place: an object that reads
    // string after string allocates once.
    if (Size == static_cast<int>(capacity))
        Traits<Char>::assign(Buffer.get(), capacity, Char());
    else
        Reset(static_cast<int>(capacity));
    is.ReadBytes(Buffer.get(), bytes);
    return true;
}

// The member definitions are visible only here, so a buffer of another character type would need
// its own line.
template class TextBuffer<char>;
template class TextBuffer<wchar_t>;

std::string WideToAnsi(const wchar_t* text) { return WideToAnsi(text, LengthOf(text)); }

std::string WideToAnsi(const wchar_t* text, int length)
{
    if (text == nullptr || length <= 0)
        return {};
    // The first call only measures. As the length is passed explicitly, neither the size nor the
    // output includes a NUL, and NULs inside the text are converted like other characters.
    const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string converted(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, converted.data(), size, nullptr, nullptr);
    return converted;
}

// At most one UTF-16 unit per byte; under a multi-byte code page the text
// ends after the units the conversion produced.
std::wstring AnsiToWide(const char* text) { return AnsiToWide(text, LengthOf(text)); }

std::wstring AnsiToWide(const char* text, int length)
{
    if (length <= 0)
        return {};
    std::wstring converted(static_cast<std::size_t>(length), L'\0');
    const int produced =
        MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, length, converted.data(), length);
    // A failed conversion produces 0, which gives an empty text.
    converted.resize(static_cast<std::size_t>(std::max(produced, 0)));
    return converted;
}

} // namespace daskel::detail
