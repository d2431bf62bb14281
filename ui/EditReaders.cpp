// The edit-field reader: the steps every field takes (the title, the text
// and where it goes, an empty field) and the integer readers.

#include "ui/EditReaders.h"

#include "foundation/text/VantikString.h"
#include "resources/foundation/StringIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/FieldNumbers.h"
#include "ui/InputChecks.h"

#include <climits>
#include <cstdio>
#include <optional>

namespace {

// A required integer read without a text destination is checked for a
// missing entry on this many characters of the field, less one, whatever
// its own length.
constexpr int RequiredTextChars = 32;

// The text of the "required" balloon of each number type.
template <class T>
constexpr int RequiredTextId()
{
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, TFloatDecimals>)
        return IDS_NUMBER_REQUIRED;
    else if constexpr (std::is_same_v<T, unsigned long>)
        return IDS_UNSIGNED_REQUIRED;
    else
        return IDS_INTEGER_REQUIRED;
}

// The text a required field is checked on for a missing entry.
template <class T>
std::string MissingCheckText(const TEditFieldCheck& field, const std::string& text,
                             const TFieldRead<T>& how)
{
    if (std::is_integral_v<T> && how.Buffer == nullptr && how.Text == nullptr)
        return field.Text(RequiredTextChars);
    return text;
}

// One integer reader: the limits of its type, which the text is checked
// against before it is read, and its texts.
template <class T>
struct TIntegerRules {
    double Lowest;
    double Highest;
    // Formatted with the caller's bounds when the text's number lies beyond
    // the type's limits.
    int LimitsTextId;
    bool AllowMinus;
    int ExpectedTextId;
    std::string (*RangeText)(T minimum, T maximum);
};

// The readings each reader takes: "%d", "%u", and "%lu" for both long types.
bool Scan(const std::string& text, int& value)
{
    return std::sscanf(text.c_str(), "%d", &value) == 1;
}
bool Scan(const std::string& text, unsigned int& value)
{
    return std::sscanf(text.c_str(), "%u", &value) == 1;
}
bool Scan(const std::string& text, unsigned long& value)
{
    return std::sscanf(text.c_str(), "%lu", &value) == 1;
}

// A reading of the text as a double, when it is a number at all, must lie
// within the type's limits; then the text is read in the reader's form,
// checked for stray characters, and the value checked against the bounds.
template <class T, class Scanned>
int ReadInteger(const TEditFieldCheck& field, const std::string& text, T& value, T minimum,
                T maximum, const TIntegerRules<T>& rules)
{
    double number = 0;
    if (std::sscanf(text.c_str(), "%lf", &number) == 1
        && (number < rules.Lowest || number > rules.Highest))
        return field.Refuse(FormatResource(rules.LimitsTextId, minimum, maximum));
    Scanned scanned = 0;
    const bool converted = Scan(text, scanned);
    if (converted)
        value = static_cast<T>(scanned);
    if (!converted || IsBadNumberText(TrimmedText(text).c_str(), rules.AllowMinus, 0))
        return field.Refuse(GetStringText(rules.ExpectedTextId));
    if (value < minimum || value > maximum)
        return field.Refuse(rules.RangeText(minimum, maximum));
    return 1;
}

std::string IntRangeText(int minimum, int maximum)
{
    if (minimum == INT_MIN)
        return FormatResource(IDS_INTEGER_AT_MOST, maximum);
    if (maximum == INT_MAX)
        return FormatResource(IDS_INTEGER_AT_LEAST, minimum);
    return FormatResource(IDS_INTEGER_RANGE, minimum, maximum);
}

std::string LongRangeText(long minimum, long maximum)
{
    if (maximum == LONG_MAX)
        return FormatResource(IDS_INTEGER_AT_LEAST, int(minimum));
    if (minimum == LONG_MIN)
        return FormatResource(IDS_INTEGER_AT_MOST, int(maximum));
    return FormatResource(IDS_LONG_RANGE, minimum, maximum);
}

std::string UIntRangeText(unsigned int minimum, unsigned int maximum)
{
    if (maximum == UINT_MAX)
        return FormatResource(IDS_UNSIGNED_AT_LEAST, int(minimum));
    return FormatResource(IDS_UNSIGNED_RANGE, minimum, maximum);
}

std::string ULongRangeText(unsigned long minimum, unsigned long maximum)
{
    if (maximum == ULONG_MAX)
        return FormatResource(IDS_UNSIGNED_AT_LEAST, int(minimum));
    return FormatResource(IDS_UNSIGNED_LONG_RANGE, minimum, maximum);
}

constexpr double IntLowest = -2147483648.0;
constexpr double IntHighest = 2147483647.0;
constexpr double UnsignedHighest = 4294967295.0;

// clang-format off
const TIntegerRules<int> IntRules = {IntLowest, IntHighest, IDS_INTEGER_RANGE, true,
                                     IDS_INTEGER_EXPECTED, IntRangeText};
const TIntegerRules<long> LongRules = {IntLowest, IntHighest, IDS_LONG_RANGE, true,
                                       IDS_INTEGER_EXPECTED, LongRangeText};
const TIntegerRules<unsigned int> UIntRules = {0, UnsignedHighest, IDS_UNSIGNED_RANGE, false,
                                               IDS_UNSIGNED_EXPECTED, UIntRangeText};
const TIntegerRules<unsigned long> ULongRules = {0, UnsignedHighest, IDS_UNSIGNED_LONG_RANGE,
                                                 false, IDS_UNSIGNED_EXPECTED, ULongRangeText};
// clang-format on

} // namespace

int ReadNumber(const TEditFieldCheck& field, const std::string& text, int& value,
               const TFieldRead<int>& how)
{
    return ReadInteger<int, int>(field, text, value, how.Minimum, how.Maximum, IntRules);
}

int ReadNumber(const TEditFieldCheck& field, const std::string& text, unsigned int& value,
               const TFieldRead<unsigned int>& how)
{
    return ReadInteger<unsigned int, unsigned int>(field, text, value, how.Minimum, how.Maximum,
                                                   UIntRules);
}

// Read as an unsigned number into the signed value, which wraps a leading
// '-' back into a negative value.
int ReadNumber(const TEditFieldCheck& field, const std::string& text, long& value,
               const TFieldRead<long>& how)
{
    return ReadInteger<long, unsigned long>(field, text, value, how.Minimum, how.Maximum,
                                            LongRules);
}

int ReadNumber(const TEditFieldCheck& field, const std::string& text, unsigned long& value,
               const TFieldRead<unsigned long>& how)
{
    return ReadInteger<unsigned long, unsigned long>(field, text, value, how.Minimum, how.Maximum,
                                                     ULongRules);
}

// No form check: any text that starts with a number reads, and the value is
// stored only when it is in range.
int ReadNumber(const TEditFieldCheck& field, const std::string& text, unsigned char& value,
               const TFieldRead<unsigned char>& how)
{
    int number = 0;
    if (!Scan(text, number))
        return field.Refuse(GetStringText(IDS_UCHAR_EXPECTED));
    if (number < how.Minimum || number > how.Maximum)
        return field.Refuse(FormatResource(IDS_UCHAR_RANGE, unsigned(how.Minimum) & 0xFFu,
                                           unsigned(how.Maximum) & 0xFFu));
    value = static_cast<unsigned char>(number);
    return 1;
}

// The title is loaded once a reading; the text read goes to the caller
// before anything is judged.
template <class T>
int ReadField(HWND owner, owl::TEdit& edit, T& value, const TFieldRead<T>& how)
{
    std::optional<TStringResource> loadedTitle;
    if (how.TitleById)
        loadedTitle.emplace(how.TitleId);
    const TEditFieldCheck field(owner, edit, how.TitleById ? loadedTitle->GetText() : how.Title);
    const std::string text = field.TextInto(how.Buffer, how.MaxChars);
    if (how.Text != nullptr)
        how.Text->Assign(text.c_str(), 0);
    switch (how.Empty) {
        case TEmptyField::Read:
            break;
        case TEmptyField::Missing:
            if (IsBlankText(MissingCheckText(field, text, how).c_str()))
                return field.RefuseMissing(RequiredTextId<T>());
            break;
        case TEmptyField::NonEmpty:
            if (text.empty())
                return field.RefuseMissing(RequiredTextId<T>());
            break;
        case TEmptyField::Passes:
            if (text.empty())
                return 1;
            break;
    }
    return ReadNumber(field, text, value, how);
}

template int ReadField(HWND, owl::TEdit&, int&, const TFieldRead<int>&);
template int ReadField(HWND, owl::TEdit&, unsigned int&, const TFieldRead<unsigned int>&);
template int ReadField(HWND, owl::TEdit&, long&, const TFieldRead<long>&);
template int ReadField(HWND, owl::TEdit&, unsigned long&, const TFieldRead<unsigned long>&);
template int ReadField(HWND, owl::TEdit&, unsigned char&, const TFieldRead<unsigned char>&);
template int ReadField(HWND, owl::TEdit&, float&, const TFieldRead<float>&);
template int ReadField(HWND, owl::TEdit&, TFloatDecimals&, const TFieldRead<TFloatDecimals>&);
template int ReadField(HWND, owl::TEdit&, TInt64Halves&, const TFieldRead<TInt64Halves>&);
