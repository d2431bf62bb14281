/*
 * Keeps UTF-16 text in one TextBuffer, to which most editing and measuring members pass straight
 * through. Text in 8-bit form goes through AnsiToWide first and then takes the wide path.
 * Searching and cutting work on GetText and Length: Replace locates a match with Find, and
 * ReplaceRange builds the new text apart before assigning it whole. The streamer stores a byte
 * count and the characters, and Read puts back the NUL that Write leaves out.
 */
#include "foundation/text/VantikStringW.h"

#include "foundation/text/WideStrStr.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>

// Write and Read below use a fixed 2 bytes per character and move the buffer raw, so another
// wchar_t size would break the stored layout.
static_assert(sizeof(wchar_t) == 2, "wide text is streamed as UTF-16LE");

namespace {

const owl::TStreamRegistration<TVantikStringW> VantikStringWRegistration;

} // namespace

using daskel::detail::AnsiToWide;
using daskel::detail::EmptyTextCapacity;

TVantikStringW::TVantikStringW() : Text(EmptyTextCapacity) {}

TVantikStringW::TVantikStringW(int n) : Text(n) {}

TVantikStringW::TVantikStringW(const wchar_t* text) : Text(text) {}

TVantikStringW::TVantikStringW(const char* text) : Text(AnsiToWide(text).c_str()) {}

TVantikStringW::TVantikStringW(owl::streamable_init) : Text(0) {}

void TVantikStringW::Append(const TVantikStringW& other) { Append(other.GetText()); }

void TVantikStringW::Append(const char* text) { Append(AnsiToWide(text).c_str()); }

void TVantikStringW::Append(const wchar_t* text) { Text.Append(text); }

void TVantikStringW::Append(wchar_t c)
{
    // Append takes NUL-terminated text, so the single character needs a terminator of its own.
    const wchar_t text[] = {c, L'\0'};
    Append(text);
}

void TVantikStringW::AppendInt(int value) { Text.AppendNumber(value); }

void TVantikStringW::AppendLong(long value) { Text.AppendNumber(value); }

void TVantikStringW::AppendULong(unsigned long value) { Text.AppendNumber(value); }

int TVantikStringW::FirstNonBlank() const { return Text.FirstNonBlank(); }

int TVantikStringW::LastNonBlank() const { return Text.LastNonBlank(); }

wchar_t* TVantikStringW::GetText() const { return Text.Text(); }

void TVantikStringW::Assign(const char* text) { Assign(AnsiToWide(text).c_str(), 0); }

void TVantikStringW::Assign(const wchar_t* text, int count) { Text.Assign(text, count); }

void TVantikStringW::Clear() { Text.Clear(); }

void TVantikStringW::SetInt(int value) { Text.SetNumber(value); }

void TVantikStringW::SetLong(long value) { Text.SetNumber(value); }

void TVantikStringW::SetULong(unsigned long value) { Text.SetNumber(value); }

bool TVantikStringW::IsBlank() const { return FirstNonBlank() == NoTextPosition; }

int TVantikStringW::Length() const { return Text.Length(); }

int TVantikStringW::Capacity() const { return Text.Capacity(); }

void TVantikStringW::Trim() { Text.Trim(); }

TVantikStringW* TVantikStringW::Clone() const
{
    // The unique_ptr frees the copy if CopyFrom throws; after release the caller owns it.
    auto copy = std::make_unique<TVantikStringW>(EmptyTextCapacity);
    copy->CopyFrom(this);
    return copy.release();
}

// Another class compares unequal rather than being read as a wide string.
bool TVantikStringW::IsEqual(const Object& other) const
{
    const auto* string = dynamic_cast<const TVantikStringW*>(&other);
    return string != nullptr && Text.Equals(string->Text);
}

void TVantikStringW::CopyFrom(const TVantikStringW* source)
{
    if (source != nullptr)
        Text.CopyFrom(source->Text);
}

void TVantikStringW::ReplaceChar(wchar_t from, wchar_t to) { Text.ReplaceChar(from, to); }

int TVantikStringW::RemoveLast(int n)
{
    const int length = Length();
    if (n <= 0)
        return length;
    // Past this test 0 < n < length, so a buffer exists and the index lies inside the text: length
    // 5 and n 2 put the NUL at index 3.
    if (n >= length) {
        Clear();
        return 0;
    }
    GetText()[length - n] = L'\0';
    return length - n;
}

int TVantikStringW::Find(const wchar_t* what, int start) const
{
    const wchar_t* text = GetText();
    // start may equal Length(): the search then begins at the NUL, where only an empty what
    // matches.
    if (text == nullptr || what == nullptr || start < 0 || start > Length())
        return -1;
    const wchar_t* found = WideStrStr(text + start, what);
    // The position counts from the beginning of the text, not from start: "bc" in "abcabc" from 2
    // gives 4.
    return found != nullptr ? static_cast<int>(found - text) : -1;
}

// with may be this string: the new text is complete before it is assigned.
int TVantikStringW::ReplaceRange(int pos, int n, const TVantikStringW& with)
{
    const int length = Length();
    if (length == 0)
        return -1;
    const std::wstring_view text(GetText(), static_cast<std::size_t>(length));
    // pos is clamped first because the limit for n depends on it: in a text of 6, pos 4 and n 10
    // become 4 and 2, so pos + n never passes the end.
    pos = std::clamp(pos, 0, length);
    n = std::clamp(n, 0, length - pos);
    std::wstring replaced(text.substr(0, static_cast<std::size_t>(pos)));
    if (with.GetText() != nullptr)
        replaced += with.GetText();
    replaced += text.substr(static_cast<std::size_t>(pos + n));
    Assign(replaced.c_str(), 0);
    return -1;
}

// An empty what is never found: it would match everywhere, and callers that
// repeat until false would never stop.
bool TVantikStringW::Replace(const wchar_t* what, const wchar_t* with)
{
    if (what == nullptr || *what == L'\0')
        return false;
    const int position = Find(what, 0);
    if (position < 0)
        return false;
    // A null with becomes an empty string here, so the match is simply removed.
    ReplaceRange(position, static_cast<int>(std::wcslen(what)), TVantikStringW(with));
    return true;
}

int TVantikStringW::Hash() const { return Text.Hash(); }

wchar_t* TVantikStringW::CharPtrAt(int index) const { return GetText() + index; }

// Only the text goes out, without its NUL; the capacity is not kept.
void TVantikStringW::Streamer::Write(owl::opstream& os) const
{
    const TVantikStringW& string = *Target();
    // The count is in bytes: "abc" goes out as 6 and then 6 bytes.
    const owl::uint32 bytes = static_cast<owl::uint32>(string.Length()) * 2;
    os.WriteWord32(bytes);
    os.WriteBytes(string.GetText(), bytes);
}

// The capacity read is the byte count, in characters: twice the room the
// text needs. A count below 2 holds no character.
void TVantikStringW::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    const owl::uint32 bytes = is.ReadWord32();
    auto& text = Target()->Text;
    // Six bytes put the NUL at index 3; with 5 bytes it lands at index 2, over the half character.
    if (text.ReadFrom(is, bytes > 1 ? bytes : 0, bytes))
        text.Text()[bytes / 2] = L'\0';
}

bool SameStringText(const TVantikString* a, const TVantikString* b)
{
    return std::strcmp(TextOrEmpty(a), TextOrEmpty(b)) == 0;
}

bool SameStringText(const TVantikStringW* a, const TVantikStringW* b)
{
    return std::wcscmp(TextOrEmpty(a), TextOrEmpty(b)) == 0;
}

const wchar_t* TextOrEmpty(const TVantikStringW* text)
{
    // The result points into the string's own buffer or at a literal: the caller must not free it,
    // and a change to the string may invalidate it.
    return text != nullptr && text->GetText() != nullptr ? text->GetText() : L"";
}

const char* TextOrEmpty(const TVantikString* text)
{
    return text != nullptr && text->GetText() != nullptr ? text->GetText() : "";
}
