// The integer readers and the required forms of the integer and float
// readers.

#include "ui/EditReaders.h"

#include "foundation/text/VantikString.h"
#include "resources/foundation/StringIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/InputChecks.h"

#include <climits>
#include <cstdio>

namespace {

// The required forms look at this many characters of the field, less one.
constexpr int RequiredTextChars = 32;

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
int ReadInteger(const TEditFieldCheck& field, T& value, int maxChars, T minimum, T maximum,
                const TIntegerRules<T>& rules)
{
    const std::string text = field.Text(maxChars);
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

// The check of the required forms: true, after the balloon, when the text
// is empty or blank.
bool IsMissing(const TEditFieldCheck& field, const std::string& text, int requiredTextId)
{
    if (!IsBlankText(text.c_str()))
        return false;
    field.RefuseMissing(requiredTextId);
    return true;
}

bool IsMissing(HWND owner, owl::TEdit& edit, const char* title, int requiredTextId)
{
    const TEditFieldCheck field(owner, edit, title);
    return IsMissing(field, field.Text(RequiredTextChars), requiredTextId);
}

} // namespace

int ReadIntField(HWND owner, owl::TEdit& edit, int& value, int maxChars, const char* title,
                 int minimum, int maximum)
{
    return ReadInteger<int, int>({owner, edit, title}, value, maxChars, minimum, maximum, IntRules);
}

int ReadIntFieldId(HWND owner, owl::TEdit& edit, int& value, int maxChars, int titleId, int minimum,
                   int maximum)
{
    return ReadIntField(owner, edit, value, maxChars, TStringResource(titleId).GetText(), minimum,
                        maximum);
}

int ValidateRequiredIntField(HWND owner, owl::TEdit& edit, int& value, int maxChars,
                             const char* title, int minimum, int maximum)
{
    if (IsMissing(owner, edit, title, IDS_INTEGER_REQUIRED))
        return 0;
    return ReadIntField(owner, edit, value, maxChars, title, minimum, maximum);
}

int ValidateRequiredIntFieldId(HWND owner, owl::TEdit& edit, int& value, int maxChars, int titleId,
                               int minimum, int maximum)
{
    return ValidateRequiredIntField(owner, edit, value, maxChars,
                                    TStringResource(titleId).GetText(), minimum, maximum);
}

int ReadUIntField(HWND owner, owl::TEdit& edit, unsigned int& value, int maxChars,
                  const char* title, unsigned int minimum, unsigned int maximum)
{
    return ReadInteger<unsigned int, unsigned int>({owner, edit, title}, value, maxChars, minimum,
                                                   maximum, UIntRules);
}

int ReadUIntFieldId(HWND owner, owl::TEdit& edit, unsigned int& value, int maxChars, int titleId,
                    unsigned int minimum, unsigned int maximum)
{
    return ReadUIntField(owner, edit, value, maxChars, TStringResource(titleId).GetText(), minimum,
                         maximum);
}

int ValidateRequiredUIntField(HWND owner, owl::TEdit& edit, unsigned int& value, int maxChars,
                              const char* title, unsigned int minimum, unsigned int maximum)
{
    if (IsMissing(owner, edit, title, IDS_INTEGER_REQUIRED))
        return 0;
    return ReadUIntField(owner, edit, value, maxChars, title, minimum, maximum);
}

int ValidateRequiredUIntFieldId(HWND owner, owl::TEdit& edit, unsigned int& value, int maxChars,
                                int titleId, unsigned int minimum, unsigned int maximum)
{
    return ValidateRequiredUIntField(owner, edit, value, maxChars,
                                     TStringResource(titleId).GetText(), minimum, maximum);
}

// Read as an unsigned number into the signed value, which wraps a leading
// '-' back into a negative value.
int ReadLongField(HWND owner, owl::TEdit& edit, long& value, int maxChars, const char* title,
                  long minimum, long maximum)
{
    return ReadInteger<long, unsigned long>({owner, edit, title}, value, maxChars, minimum, maximum,
                                            LongRules);
}

int ReadLongFieldId(HWND owner, owl::TEdit& edit, long& value, int maxChars, int titleId,
                    long minimum, long maximum)
{
    return ReadLongField(owner, edit, value, maxChars, TStringResource(titleId).GetText(), minimum,
                         maximum);
}

int ValidateRequiredLongFieldText(HWND owner, owl::TEdit& edit, long& value, TVantikString& text,
                                  int maxChars, const char* title, long minimum, long maximum)
{
    const TEditFieldCheck field(owner, edit, title);
    const std::string read = field.Text(maxChars);
    text.Assign(read.c_str(), 0);
    if (IsMissing(field, read, IDS_INTEGER_REQUIRED))
        return 0;
    return ReadLongField(owner, edit, value, maxChars, title, minimum, maximum);
}

int ValidateRequiredLongFieldTextId(HWND owner, owl::TEdit& edit, long& value, TVantikString& text,
                                    int maxChars, int titleId, long minimum, long maximum)
{
    return ValidateRequiredLongFieldText(owner, edit, value, text, maxChars,
                                         TStringResource(titleId).GetText(), minimum, maximum);
}

int ReadULongField(HWND owner, owl::TEdit& edit, unsigned long& value, int maxChars,
                   const char* title, unsigned long minimum, unsigned long maximum)
{
    return ReadInteger<unsigned long, unsigned long>({owner, edit, title}, value, maxChars, minimum,
                                                     maximum, ULongRules);
}

int ReadULongFieldId(HWND owner, owl::TEdit& edit, unsigned long& value, int maxChars, int titleId,
                     unsigned long minimum, unsigned long maximum)
{
    return ReadULongField(owner, edit, value, maxChars, TStringResource(titleId).GetText(), minimum,
                          maximum);
}

int ValidateRequiredULongField(HWND owner, owl::TEdit& edit, unsigned long& value, int maxChars,
                               const char* title, unsigned long minimum, unsigned long maximum)
{
    if (IsMissing(owner, edit, title, IDS_UNSIGNED_REQUIRED))
        return 0;
    return ReadULongField(owner, edit, value, maxChars, title, minimum, maximum);
}

int ValidateRequiredULongFieldId(HWND owner, owl::TEdit& edit, unsigned long& value, int maxChars,
                                 int titleId, unsigned long minimum, unsigned long maximum)
{
    return ValidateRequiredULongField(owner, edit, value, maxChars,
                                      TStringResource(titleId).GetText(), minimum, maximum);
}

int ReadUCharField(HWND owner, owl::TEdit& edit, unsigned char& value, int maxChars,
                   const char* title, int minimum, int maximum)
{
    const TEditFieldCheck field(owner, edit, title);
    int number = 0;
    if (!Scan(field.Text(maxChars), number))
        return field.Refuse(GetStringText(IDS_UCHAR_EXPECTED));
    if (number < minimum || number > maximum)
        return field.Refuse(
            FormatResource(IDS_UCHAR_RANGE, unsigned(minimum) & 0xFFu, unsigned(maximum) & 0xFFu));
    value = static_cast<unsigned char>(number);
    return 1;
}

int ReadUCharFieldId(HWND owner, owl::TEdit& edit, unsigned char& value, int maxChars, int titleId,
                     int minimum, int maximum)
{
    return ReadUCharField(owner, edit, value, maxChars, TStringResource(titleId).GetText(), minimum,
                          maximum);
}

int ValidateRequiredFloatField(HWND owner, owl::TEdit& edit, float& value, char* text, int maxChars,
                               const char* title, float minimum, float maximum)
{
    const TEditFieldCheck field(owner, edit, title);
    if (IsMissing(field, field.TextInto(text, maxChars), IDS_NUMBER_REQUIRED))
        return 0;
    return ReadFloatField(owner, edit, value, text, maxChars, title, minimum, maximum);
}

int ValidateRequiredFloatFieldId(HWND owner, owl::TEdit& edit, float& value, char* text,
                                 int maxChars, int titleId, float minimum, float maximum)
{
    return ValidateRequiredFloatField(owner, edit, value, text, maxChars,
                                      TStringResource(titleId).GetText(), minimum, maximum);
}

int ValidateRequiredFloatFieldTextId(HWND owner, owl::TEdit& edit, float& value,
                                     TVantikString& text, int maxChars, int titleId, float minimum,
                                     float maximum)
{
    const TStringResource title(titleId);
    const TEditFieldCheck field(owner, edit, title.GetText());
    const std::string read = field.Text(maxChars);
    text.Assign(read.c_str(), 0);
    if (IsMissing(field, read, IDS_NUMBER_REQUIRED))
        return 0;
    return ReadFloatFieldText(owner, edit, value, text, maxChars, titleId, minimum, maximum);
}
