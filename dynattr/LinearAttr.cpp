/*
 * Fits texts into fixed fields and stream records, and turns deadbands into numbers that values
 * are measured against. The two optional wide readers answer nullopt for an absent text, and both
 * cut what they keep to the caller's length. The older ANSI form passes through CutWideText, while
 * the newer form is cut as it is read. The 64-bit deadband test runs through WholeDeadband, so it
 * compares integers alone.
 */
#include "dynattr/LinearAttr.h"

#include "dynattr/Int64Arithmetic.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/ObjStream.h"
#include "owl/OwnedPointer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

// With size 12 and a text of 15 characters, 11 are copied and the last byte is zeroed. Clearing
// the whole tail ends the text with a NUL and leaves nothing of a longer earlier text behind it.
void CopyTextCut(char* field, std::size_t size, const char* text)
{
    if (size == 0)
        return;
    const std::size_t length = text != nullptr ? strnlen(text, size - 1) : 0;
    // The empty literal replaces a null text because memcpy requires a valid pointer even for a
    // length of 0.
    std::memcpy(field, text != nullptr ? text : "", length);
    std::memset(field + length, 0, size - length);
}

void ReadTextCut(owl::ipstream& is, char* field, std::size_t size)
{
    CopyTextCut(field, size, is.ReadStdString().c_str());
}

std::wstring CutWideText(std::wstring text, std::size_t length)
{
    if (text.size() > length)
        text.resize(length);
    return text;
}

std::optional<std::wstring> ReadWideTextCut(owl::ipstream& is, std::size_t length)
{
    int bytes = 0;
    is >> bytes;
    if (!is.Good() || bytes == 0)
        return std::nullopt;
    // The count is checked before anything is allocated or read, so a damaged one cannot drive the
    // loop past the data.
    if (bytes < 0 || bytes % 2 != 0 || !is.Holds(static_cast<owl::uint64>(bytes))) {
        is.SetState(is.State() | owl::pstream::failbit);
        return std::nullopt;
    }
    const std::size_t kept = std::min(static_cast<std::size_t>(bytes / 2), length);
    std::wstring text;
    for (std::size_t i = 0; i < kept; ++i)
        text.push_back(static_cast<wchar_t>(is.ReadWord16()));
    // Skipping the cut part leaves the stream at the next field: a count of 10 with length 3 reads
    // 6 bytes and skips 4.
    is.SkipBytes(static_cast<owl::uint64>(bytes) - kept * 2);
    if (!is.Good())
        return std::nullopt;
    // The cut at a NUL comes last, so it doesn't affect how many bytes are consumed. A text
    // starting with NUL comes back present but empty.
    text.resize(std::wcslen(text.c_str()));
    return text;
}

void WriteWideText(owl::opstream& os, const std::wstring& text)
{
    os << static_cast<int>(text.size() * 2);
    for (const wchar_t c : text)
        os.WriteWord16(static_cast<owl::uint16>(c));
}

std::optional<std::wstring> ReadAnsiTextCut(owl::ipstream& is, std::size_t length)
{
    const std::unique_ptr<TVantikString> string = owl::ReadOwnedPointer<TVantikString>(is);
    if (!string || string->GetText() == nullptr || *string->GetText() == '\0')
        return std::nullopt;
    return CutWideText(daskel::detail::AnsiToWide(string->GetText()), length);
}

namespace {

// The first file version whose records carry the 64-bit end values.
constexpr const char* Int64EndsVersion = "A8.6a";

} // namespace

void WriteInt64Ends(owl::opstream& os, const TInt64Value& first, const TInt64Value& second)
{
    WriteInt64Value(os, first);
    WriteInt64Value(os, second);
}

void ReadInt64Ends(owl::ipstream& is, TInt64Value& first, TInt64Value& second)
{
    // An older file has no bytes for these values, so nothing may be read here, or the fields that
    // follow would shift.
    if (CompareFileVersion(Int64EndsVersion) == fvOlder) {
        first = TInt64Value(0, 0);
        second = TInt64Value(0, 0);
        return;
    }
    first = ReadInt64Value(is);
    second = ReadInt64Value(is);
}

// The largest float takes 46 characters.
std::string FixedPointText(float value)
{
    // The 46 are 39 digits, the point and six decimals; a minus sign and the NUL make 48, which
    // fits.
    char text[64] = {};
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

std::wstring DeadbandReportText(float deadband)
{
    return ReportText(FixedPointText(deadband).c_str());
}

std::wstring ReportText(const char* text)
{
    const TVantikStringW wide(text);
    return wide.GetText() != nullptr ? wide.GetText() : L"";
}

int LeadingInt(const char* text)
{
    if (text == nullptr)
        return 0;
    // strtoll itself stops at the long long range, so the clamp sees a valid number however many
    // digits there are: "99999999999" gives 2147483647.
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

TInt64Value WholeDeadband(float deadband)
{
    // As a double this constant rounds up to 2^63, the first value that no longer fits. Comparing
    // with >= therefore keeps the cast below defined.
    constexpr double Limit = 9223372036854775807.0;
    const double whole = std::trunc(static_cast<double>(deadband));
    std::int64_t value = 0;
    if (whole >= Limit)
        value = INT64_MAX;
    else if (whole <= -Limit)
        value = INT64_MIN;
    else if (!std::isnan(whole))
        value = static_cast<std::int64_t>(whole);
    // The value is split unsigned, high half first: 5000000000 gives 1 and 705032704.
    const auto bits = static_cast<std::uint64_t>(value);
    return TInt64Value(static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(bits));
}

// With last 10 and deadband 2.5, 12.5 passes and 12.4 does not.
bool PassesDeadband(double value, double last, float deadband)
{
    if (deadband == 0.0F)
        return value != last;
    return std::fabs(last - value) >= deadband;
}

bool PassesDeadband(const TInt64Value& value, const TInt64Value& last, float deadband)
{
    if (deadband == 0.0F)
        return value != last;
    // The fraction is dropped before comparing, so a deadband of 2.9 lets a distance of 2 pass.
    return CompareInt64(AbsInt64(SubtractInt64(last, value)), WholeDeadband(deadband)) >= 0;
}

int Order(const TInt64Value& a, const TInt64Value& b) { return CompareInt64(a, b); }

const wchar_t* ReferenceName(int kind, int reference)
{
    switch (kind) {
        case 0:
        case 5:
        case 7:
            return reference == 0 ? L"Left" : (reference == 1 ? L"Center" : L"Right");
        case 1:
        case 6:
        case 8:
            return reference == 0 ? L"Top" : (reference == 1 ? L"Center" : L"Bottom");
        default:
            return L"Undefined";
    }
}
