#include "dynattr/LinearAttr.h"

#include "dynattr/Int64Arithmetic.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikStringW.h"
#include "owl/ObjStream.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

void CopyTextCut(char* field, std::size_t size, const char* text)
{
    if (size == 0)
        return;
    const std::size_t length = text != nullptr ? strnlen(text, size - 1) : 0;
    std::memcpy(field, text != nullptr ? text : "", length);
    std::memset(field + length, 0, size - length);
}

void ReadTextCut(owl::ipstream& is, char* field, std::size_t size)
{
    CopyTextCut(field, size, is.ReadStdString().c_str());
}

namespace {

// The first file version whose records carry the 64-bit end values.
constexpr const char* Int64EndsVersion = "A8.6a";

void WriteInt64(owl::opstream& os, const TInt64Value& value)
{
    os.WriteWord32(value.Low);
    os.WriteWord32(value.High);
}

TInt64Value ReadInt64(owl::ipstream& is)
{
    const owl::uint32 low = is.ReadWord32();
    const owl::uint32 high = is.ReadWord32();
    return TInt64Value(high, low);
}

} // namespace

void WriteInt64Ends(owl::opstream& os, const TInt64Value& first, const TInt64Value& second)
{
    WriteInt64(os, first);
    WriteInt64(os, second);
}

void ReadInt64Ends(owl::ipstream& is, TInt64Value& first, TInt64Value& second)
{
    if (CompareFileVersion(Int64EndsVersion) == fvOlder) {
        first = TInt64Value(0, 0);
        second = TInt64Value(0, 0);
        return;
    }
    first = ReadInt64(is);
    second = ReadInt64(is);
}

std::wstring DeadbandReportText(float deadband)
{
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"%f", static_cast<double>(deadband));
    return text;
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
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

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
    // The deadband as a 64-bit integer, truncated; one beyond the range
    // stops at its end.
    constexpr double highest = 9.2233720368547748e18;
    const double truncated = std::clamp(std::trunc(static_cast<double>(deadband)), -highest,
                                        std::nextafter(highest, 0.0));
    const auto whole = static_cast<std::uint64_t>(static_cast<long long>(truncated));
    const TInt64Value limit(static_cast<std::uint32_t>(whole >> 32),
                            static_cast<std::uint32_t>(whole));
    return CompareInt64(AbsInt64(SubtractInt64(last, value)), limit) >= 0;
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
