#include "foundation/text/VantikString.h"

#include "foundation/streams/FileVersion.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

//
// TVantikString
//

namespace {

const owl::TStreamRegistration<TVantikString> VantikStringRegistration;

// Files before this version hold the count in one byte.
constexpr const char* WideCountVersion = "A8.6a";

} // namespace

TVantikString::TVantikString(int n) : Text(n) {}

TVantikString::TVantikString(const char* text) : Text(text) {}

TVantikString::TVantikString(owl::streamable_init) : Text(0) {}

void TVantikString::Append(const TVantikString& other) { Append(other.GetText()); }

void TVantikString::Append(const char* text) { Text.Append(text); }

void TVantikString::Append(char c)
{
    const char text[] = {c, '\0'};
    Append(text);
}

void TVantikString::AppendInt(int value) { Text.AppendNumber(value); }

void TVantikString::AppendLong(long value) { Text.AppendNumber(value); }

void TVantikString::AppendULong(unsigned long value) { Text.AppendNumber(value); }

int TVantikString::FirstNonBlank() const { return Text.FirstNonBlank(); }

int TVantikString::LastNonBlank() const { return Text.LastNonBlank(); }

char* TVantikString::GetText() const { return Text.Text(); }

void TVantikString::Assign(const wchar_t* text)
{
    Assign(daskel::detail::WideToAnsi(text).c_str(), 0);
}

void TVantikString::Assign(const char* text, int count) { Text.Assign(text, count); }

void TVantikString::Clear() { Text.Clear(); }

void TVantikString::SetInt(int value) { Text.SetNumber(value); }

void TVantikString::SetLong(long value) { Text.SetNumber(value); }

void TVantikString::SetULong(unsigned long value) { Text.SetNumber(value); }

bool TVantikString::IsBlank() const { return FirstNonBlank() == NoTextPosition; }

int TVantikString::Length() const { return Text.Length(); }

int TVantikString::Capacity() const { return Text.Capacity(); }

void TVantikString::Trim() { Text.Trim(); }

TVantikString* TVantikString::Clone() const
{
    auto copy = std::make_unique<TVantikString>(daskel::detail::EmptyTextCapacity);
    copy->CopyFrom(this);
    return copy.release();
}

// Another class compares unequal rather than being read as a string.
bool TVantikString::IsEqual(const Object& other) const
{
    const auto* string = dynamic_cast<const TVantikString*>(&other);
    return string != nullptr && Text.Equals(string->Text);
}

void TVantikString::CopyFrom(const TVantikString* source)
{
    if (source != nullptr)
        Text.CopyFrom(source->Text);
}

void TVantikString::ReplaceChar(char from, char to) { Text.ReplaceChar(from, to); }

int TVantikString::Hash() const { return Text.Hash(); }

// The whole buffer goes out, the bytes behind the NUL as zeros, so nothing of
// an earlier, longer text reaches the file. A comparison takes whether there
// is a buffer and the text: the capacity is room, not content.
void TVantikString::Streamer::Write(owl::opstream& os) const
{
    const auto& text = Target()->Text;
    if (os.Compares()) {
        os.WriteWord32(text.Capacity() != 0 ? 1u : 0u);
        os.WriteString(text.Capacity() != 0 ? text.Text() : "");
        return;
    }
    const owl::uint32 count = static_cast<owl::uint32>(text.Capacity());
    os.WriteBytes(&count, 4);
    if (count == 0)
        return;
    std::vector<char> bytes(count, '\0');
    std::memcpy(bytes.data(), text.Text(), static_cast<std::size_t>(text.Length()));
    os.WriteBytes(bytes.data(), count);
}

// A stored buffer without a NUL gets one in its last byte.
void TVantikString::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    const owl::uint32 count =
        CompareFileVersion(WideCountVersion) == fvOlder ? is.ReadByte() : is.ReadWord32();
    auto& text = Target()->Text;
    if (!text.ReadFrom(is, count, count))
        return;
    char* buffer = text.Text();
    if (std::memchr(buffer, '\0', count) == nullptr)
        buffer[count - 1] = '\0';
}
