#pragma once
// Storage and algorithms shared by the 8-bit and the wide string.

#include "owl/ObjStream.h"

#include <cstdint>
#include <memory>
#include <string>

// Answered by the blank searches when there is no such character.
inline constexpr int NoTextPosition = -32767;

namespace daskel::detail {

// The capacity of a string made from an empty text, and of a clone's start.
inline constexpr int EmptyTextCapacity = 16;

// The storage and the algorithms the 8-bit and the wide string share: one
// owned buffer holding a NUL-terminated text, and its size in characters,
// the NUL included (0 when there is no buffer). Only the space counts as
// blank. Copies own their own buffer of the same size.
template <class Char>
class TextBuffer {
  public:
    // A zeroed buffer of capacity characters; none when capacity < 1.
    explicit TextBuffer(int capacity);
    // A copy of text in a buffer of exactly its size; a null or empty text
    // gets an empty buffer of 16 characters.
    explicit TextBuffer(const Char* text);
    TextBuffer(const TextBuffer& other);
    TextBuffer(TextBuffer&& other) noexcept;
    TextBuffer& operator=(const TextBuffer& other);
    TextBuffer& operator=(TextBuffer&& other) noexcept;
    ~TextBuffer() = default;

    Char* Text() const { return Buffer.get(); }
    int Capacity() const { return Size; }
    int Length() const;

    void Assign(const Char* text, int count);
    void Append(const Char* text);
    void Clear();
    void CopyFrom(const TextBuffer& source);
    void SetNumber(std::int64_t value);
    void AppendNumber(std::int64_t value);

    int FirstNonBlank() const;
    int LastNonBlank() const;
    void Trim();
    void ReplaceChar(Char from, Char to);
    bool Equals(const TextBuffer& other) const;
    int Hash() const;

    // Replaces the buffer by a zeroed one of capacity characters and reads
    // bytes bytes into it. A capacity the stream cannot back fails the
    // stream and leaves no buffer; so does a capacity of 0.
    bool ReadFrom(owl::ipstream& is, std::uint32_t capacity, std::uint32_t bytes);

  private:
    // A zeroed buffer of capacity characters in place of the old one; none
    // when capacity < 1.
    void Reset(int capacity);

    std::unique_ptr<Char[]> Buffer;
    int Size = 0;
};

extern template class TextBuffer<char>;
extern template class TextBuffer<wchar_t>;

// Conversions in the ANSI code page (CP_ACP). Characters without a mapping
// become the code page's default character. The counted form converts
// exactly length units (a BSTR may hold nulls); an empty text when the
// conversion gives nothing.
std::string WideToAnsi(const wchar_t* text);
std::string WideToAnsi(const wchar_t* text, int length);
std::wstring AnsiToWide(const char* text);
std::wstring AnsiToWide(const char* text, int length);

} // namespace daskel::detail
