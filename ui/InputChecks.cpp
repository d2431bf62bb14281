/*
 * Tests and converts typed text for edit fields, and formats numbers back into text. The Leading
 * readers take the number a text starts with and ignore the rest, while WholeInteger refuses
 * anything but spaces after it. The tests only answer 1 or 0, except CheckTagBaseType, which also
 * reports a refusal in a message box.
 */
#include "ui/InputChecks.h"

#include "foundation/text/Enumerations.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Magnitude of the most negative int: the largest reading that can still
// fit, with a '-' before it.
constexpr long long IntMagnitudeLimit = 2147483648LL;

struct TExpectedTypes {
    const TIndexBitSet& Allowed;
    TStringResource& Text;
};

void AppendAllowedType(int code, void* user)
{
    auto& expected = *static_cast<TExpectedTypes*>(user);
    if (!expected.Allowed.IsSet(code))
        return;
    expected.Text.Append("   ");
    expected.Text.AppendResource(IDS_VALUE_TYPE_BASE + code);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <class Char>
int IsBlank(const Char* text)
{
    if (text == nullptr)
        return 1;
    while (*text == Char(' '))
        ++text;
    return *text == Char();
}

} // namespace

int CheckTagBaseType(const TIndexBitSet& allowed, int type, HWND owner)
{
    if (allowed.IsSet(type))
        return 1;
    TStringResource text(IDS_EXPECTING_TYPES);
    // Both members are references, so the walk appends straight to text, ahead of the selected
    // type.
    TExpectedTypes expected = {allowed, text};
    ForEachValueType(AppendAllowedType, &expected);
    text.AppendResource(IDS_SELECTED_TYPE);
    text.AppendResource(IDS_VALUE_TYPE_BASE + type);
    ShowMessageBoxCaptionId(owner, text.GetText(), IDS_INCORRECT_TAG_BASE_TYPE, MB_ICONEXCLAMATION);
    return 0;
}

int IsIntegerTextInRange(const char* text)
{
    if (text == nullptr)
        text = "";
    const char* next = text;
    while (std::isspace(static_cast<unsigned char>(*next)))
        ++next;
    bool negative = false;
    if (*next == '+' || *next == '-')
        negative = *next++ == '-';
    long long reading = 0;
    for (; IsDigit(*next); ++next) {
        reading = reading * 10 + (*next - '0');
        // Testing after each digit keeps reading at 2147483648 or less before the next one, so the
        // multiplication cannot overflow however many digits follow.
        if (reading > IntMagnitudeLimit)
            return 0;
    }
    // 2147483648 passes only with a '-' before it, as int reaches one further below zero than
    // above.
    if (negative)
        reading = -reading;
    else if (reading == IntMagnitudeLimit)
        return 0;
    // "-0.5" reads as 0, which the sign test below would refuse for its '-'.
    if (reading == 0 && std::strchr(text, '.') != nullptr)
        return 1;
    if (std::strchr(text, '-') != nullptr)
        return reading < 0;
    return reading >= 0;
}

int IsBadNumberText(const char* text, int allowMinus, int allowDot)
{
    if (text == nullptr)
        return 0;
    bool dotSeen = false;
    for (const char* c = text; *c != '\0'; ++c) {
        if (IsDigit(*c))
            continue;
        if (*c == '-' && allowMinus && c == text)
            continue;
        if (*c == '.' && allowDot && !dotSeen) {
            dotSeen = true;
            continue;
        }
        return 1;
    }
    return 0;
}

std::optional<int> LeadingInteger(const char* text)
{
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text)
        return std::nullopt;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::optional<int> WholeInteger(const char* text)
{
    if (text == nullptr)
        return std::nullopt;
    while (*text == ' ')
        ++text;
    const char* digits = *text == '-' || *text == '+' ? text + 1 : text;
    // A digit must follow directly, as strtoll itself would also skip a tab or line break before
    // the number.
    if (std::isdigit(static_cast<unsigned char>(*digits)) == 0)
        return std::nullopt;
    // strtoll sets errno on overflow but never clears it, so an older ERANGE would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    while (*end == ' ')
        ++end;
    if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return int(value);
}

std::optional<float> LeadingFiniteFloat(const char* text)
{
    if (text == nullptr)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The range is tested on the double, since converting one beyond the float range is undefined.
    if (end == text || !std::isfinite(value) || std::fabs(value) > FLT_MAX)
        return std::nullopt;
    return float(value);
}

int IsBlankText(const char* text) { return IsBlank(text); }

int IsBlankTextW(const wchar_t* text) { return IsBlank(text); }

const char* FindLastNonBlank(const char* text)
{
    if (text == nullptr)
        return nullptr;
    // c stands one past the character tested, so the loop never reads before text, and an empty
    // text skips it.
    for (const char* c = text + std::strlen(text); c != text; --c) {
        if (c[-1] != ' ')
            return c - 1;
    }
    return nullptr;
}

int DecimalPlaces(const char* text)
{
    const char* dot = text != nullptr ? std::strchr(text, '.') : nullptr;
    if (dot == nullptr)
        return 0;
    // Not null here, as the dot itself is no space. In "1.25 " the dot is at 1 and the last
    // non-blank at 3, giving 2; "5." gives 0.
    const char* last = FindLastNonBlank(text);
    return last > dot ? int(last - dot) : 0;
}

const char* GetStringText(int id)
{
    static TStringResource shared;
    return shared.GetString(id);
}

void FormatFixed(double value, int decimals, TVantikString& out)
{
    const int precision = std::max(decimals, 0);
    // This call only measures: 3.14159 with 2 decimals needs 4 characters, which the second call
    // writes with the terminator.
    const int length = std::snprintf(nullptr, 0, "%.*f", precision, value);
    std::string text(std::size_t(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", precision, value);
    out.Assign(text.c_str(), 0);
}
