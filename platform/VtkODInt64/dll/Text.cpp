// Text forms of 64-bit values: parsing, range checks, comparisons of texts
// and formatting (ordinals 100-105, 109-112 and 117).

#include "platform/VtkODInt64/VtkODInt64.h"
#include "platform/VtkODInt64/dll/Halves.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

using vtkint64::Join;
using vtkint64::Result;

constexpr std::int64_t Smallest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();

// The part of the text the caller lets the library read.
std::string_view Readable(const char* text, int size)
{
    // A negative size must be stopped here, because the cast below would turn it into a huge
    // length.
    if (text == nullptr || size < 1)
        return {};
    // Reading ends at the terminator or after size characters, whichever comes first, so the text
    // need not be terminated.
    return {text, strnlen(text, static_cast<std::size_t>(size))};
}

std::string_view Whole(const char* text)
{
    return text != nullptr ? std::string_view(text) : std::string_view();
}

std::string_view TrimBlanks(std::string_view text)
{
    // Only the blank itself is trimmed; a tab stays and later makes the text no number.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDecimalDigits(std::string_view text)
{
    // The test for empty is needed because all_of is true for an empty range, and a lone sign
    // would pass as a number.
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDecimalDigit);
}

Result ParseDecimal(std::string_view text)
{
    text = TrimBlanks(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    // The whole text is checked before any digit is added up, so a long number with a stray letter
    // is reported as not a number, never as an overflow. One sign is accepted, directly before the
    // digits: "- 5" fails.
    if (!AllDecimalDigits(text))
        return {VtkInt64NotANumber, 0};
    // The magnitude grows up to the limit of its sign.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : std::uint64_t(Largest);
    std::uint64_t magnitude = 0;
    for (char c : text) {
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Tests magnitude * 10 + digit > limit without computing it, as that could wrap. For
        // 9223372036854775808 the last digit 8 gives (limit - 8) / 10 = 922337203685477579, below
        // the magnitude 922337203685477580, hence overflow; with a minus sign the limit is one
        // higher, the quotient becomes 922337203685477580 and the number passes.
        if (magnitude > (limit - digit) / 10)
            return {VtkInt64Overflow, negative ? Smallest : Largest};
        magnitude = magnitude * 10 + digit;
    }
    // Negating in unsigned arithmetic keeps the magnitude 2^63 valid: it becomes the bits of
    // Smallest.
    return {VtkInt64Ok, static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude)};
}

std::string_view WithoutHexPrefix(std::string_view text)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    return text;
}

Result ParseHex(std::string_view text)
{
    text = WithoutHexPrefix(TrimBlanks(text));
    // Without this an empty rest, as of "0x", would pass the end test below and come out as a
    // valid 0.
    if (text.empty())
        return {VtkInt64NotANumber, 0};
    std::uint64_t bits = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    // On overflow from_chars still moves past all matching digits, so this test first sorts out
    // foreign characters and the next one sees only texts made wholly of hex digits.
    if (end != text.data() + text.size())
        return {VtkInt64NotANumber, 0};
    if (error == std::errc::result_out_of_range)
        return {VtkInt64Overflow, 0};
    // The digits are taken as a bit pattern: FFFFFFFFFFFFFFFF is -1, not an overflow.
    return {VtkInt64Ok, static_cast<std::int64_t>(bits)};
}

// The value of a text taken for a comparison: the nearest end of the range
// for a number beyond it, 0 for a text that is no number.
std::int64_t ComparedValue(const char* text) { return ParseDecimal(Whole(text)).Value; }

int Answer(bool condition) { return condition ? 1 : 0; }

std::string Digits(std::uint64_t bits, int base)
{
    // Base 2 needs the most room, 64 digits. to_chars writes no terminator, so the end pointer
    // bounds the string.
    char digits[64];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), bits, base).ptr;
    return {std::begin(digits), end};
}

std::string DecimalText(std::int64_t value)
{
    // The longest text, that of Smallest, has 20 characters.
    char digits[24];
    return {std::begin(digits), std::to_chars(std::begin(digits), std::end(digits), value).ptr};
}

std::string HexText(std::int64_t value)
{
    std::string digits = Digits(static_cast<std::uint64_t>(value), 16);
    std::transform(digits.begin(), digits.end(), digits.begin(),
                   [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
    return "0x " + digits;
}

// Groups of four digits counted from the right, a blank between groups.
std::string BinaryText(std::int64_t value)
{
    const std::string digits = Digits(static_cast<std::uint64_t>(value), 2);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in where the digits still to come, this one included, fill whole groups.
        // For 37, "100101", that is at i = 2 with four left, giving "10 0101"; i > 0 prevents a
        // leading blank.
        if (i > 0 && (digits.size() - i) % 4 == 0)
            text += ' ';
        text += digits[i];
    }
    return text;
}

std::string ExponentText(std::int64_t value)
{
    // The conversion to double rounds large values, which six decimals hide: 1234567 becomes
    // "1.234567e+06".
    char text[32];
    const auto end = std::to_chars(std::begin(text), std::end(text), static_cast<double>(value),
                                   std::chars_format::scientific, 6)
                         .ptr;
    return {std::begin(text), end};
}

// Returns the full length without the terminator, even when the text was cut or out is null, so a
// caller can ask for the length first. "12345" with size 4 writes "123" and returns 5.
int Write(const std::string& text, char* out, int size)
{
    if (out != nullptr && size > 0) {
        const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size) - 1);
        std::memcpy(out, text.data(), count);
        out[count] = '\0';
    }
    return static_cast<int>(text.size());
}

} // namespace

int VtkInt64ToDecimal(uint32_t low, uint32_t high, char* out, int size)
{
    return Write(DecimalText(Join(low, high)), out, size);
}

int VtkInt64ToBinary(uint32_t low, uint32_t high, char* out, int size)
{
    return Write(BinaryText(Join(low, high)), out, size);
}

int VtkInt64ToHex(uint32_t low, uint32_t high, char* out, int size)
{
    return Write(HexText(Join(low, high)), out, size);
}

int VtkInt64ToExponent(uint32_t low, uint32_t high, char* out, int size)
{
    return Write(ExponentText(Join(low, high)), out, size);
}

int VtkInt64FromDecimal(const char* text, int size, uint32_t* low, uint32_t* high)
{
    return vtkint64::Deliver(ParseDecimal(Readable(text, size)), low, high);
}

int VtkInt64FromHex(const char* text, int size, uint32_t* low, uint32_t* high)
{
    return vtkint64::Deliver(ParseHex(Readable(text, size)), low, high);
}

int VtkInt64TextAboveMax(const char* text, int size)
{
    const Result parsed = ParseDecimal(Readable(text, size));
    // ParseDecimal returns Largest or Smallest on overflow, so the sign of the value tells which
    // end was passed. A text that is no number also counts as above the maximum.
    return Answer(parsed.Status == VtkInt64NotANumber
                  || (parsed.Status == VtkInt64Overflow && parsed.Value > 0));
}

int VtkInt64TextBelowMin(const char* text, int size)
{
    const Result parsed = ParseDecimal(Readable(text, size));
    // Unlike the check against the maximum, a text that is no number answers 0 here.
    return Answer(parsed.Status == VtkInt64Overflow && parsed.Value < 0);
}

int VtkInt64TextNotBelow(const char* first, const char* second)
{
    // Numbers beyond the same end of the range compare as equal, and a text that is no number
    // compares as 0.
    return Answer(ComparedValue(first) >= ComparedValue(second));
}

int VtkInt64TextNotAbove(const char* first, const char* second)
{
    return Answer(ComparedValue(first) <= ComparedValue(second));
}

int VtkInt64TextsNotAscending(const char* first, const char* second)
{
    return VtkInt64TextNotBelow(first, second);
}
