// The float readers.

#include "ui/EditReaders.h"

#include "foundation/text/VantikString.h"
#include "resources/foundation/StringIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/InputChecks.h"

#include <cfloat>
#include <cstdio>

namespace {

bool HoldsExponent(const std::string& text) { return text.find('e') != std::string::npos; }

// The bounds that mean "no bound" name only the other one.
std::string FloatRangeText(float minimum, float maximum)
{
    if (maximum == FLT_MAX && minimum == FLT_MIN)
        return FormatResource(IDS_NUMBER_RANGE, double(minimum), double(maximum));
    if (minimum == FLT_MIN)
        return FormatResource(IDS_NUMBER_AT_MOST, double(maximum));
    if (maximum == FLT_MAX)
        return FormatResource(IDS_NUMBER_AT_LEAST, double(minimum));
    return FormatResource(IDS_NUMBER_RANGE, double(minimum), double(maximum));
}

// A text in exponent form (with a lower-case 'e', when the reader takes that
// form) needs only to read; any other may hold only digits, one '.' and a
// leading '-' between its blanks. A value that is not a number is beyond
// every bound.
int ReadFloat(const TEditFieldCheck& field, float& value, const std::string& text, float minimum,
              float maximum, bool exponentForm)
{
    bool wellFormed = true;
    bool converted = false;
    if (exponentForm && HoldsExponent(text)) {
        converted = std::sscanf(text.c_str(), "%e", &value) == 1;
    } else {
        converted = std::sscanf(text.c_str(), "%f", &value) == 1;
        wellFormed = !IsBadNumberText(TrimmedText(text).c_str(), 1, 1);
    }
    if (!converted || !wellFormed)
        return field.Refuse(GetStringText(IDS_NUMBER_EXPECTED));
    if (!(minimum <= value && value <= maximum))
        return field.Refuse(FloatRangeText(minimum, maximum));
    return 1;
}

} // namespace

int ReadFloatField(HWND owner, owl::TEdit& edit, float& value, char* text, int maxChars,
                   const char* title, float minimum, float maximum)
{
    const TEditFieldCheck field(owner, edit, title);
    return ReadFloat(field, value, field.TextInto(text, maxChars), minimum, maximum, true);
}

int ValidateFloatField(HWND owner, owl::TEdit& edit, float& value, char* text, int maxChars,
                       const char* title, float minimum, float maximum)
{
    const TEditFieldCheck field(owner, edit, title);
    const std::string read = field.TextInto(text, maxChars);
    if (read.empty())
        return 1;
    return ReadFloat(field, value, read, minimum, maximum, true);
}

int ReadFloatFieldId(HWND owner, owl::TEdit& edit, float& value, char* text, int maxChars,
                     int titleId, float minimum, float maximum)
{
    return ReadFloatField(owner, edit, value, text, maxChars, TStringResource(titleId).GetText(),
                          minimum, maximum);
}

int ReadFloatFieldText(HWND owner, owl::TEdit& edit, float& value, TVantikString& text,
                       int maxChars, int titleId, float minimum, float maximum)
{
    const TStringResource title(titleId);
    const TEditFieldCheck field(owner, edit, title.GetText());
    const std::string read = field.Text(maxChars);
    text.Assign(read.c_str(), 0);
    return ReadFloat(field, value, read, minimum, maximum, false);
}

int ReadFloatDecimalsField(HWND owner, owl::TEdit& edit, TFloatDecimals& value, int maxChars,
                           const char* title, float minimum, float maximum)
{
    const TEditFieldCheck field(owner, edit, title);
    const std::string text = field.Text(maxChars);
    if (IsBlankText(text.c_str()))
        return field.RefuseMissing(IDS_NUMBER_REQUIRED);
    const char* format = HoldsExponent(text) ? "%e" : "%f";
    if (std::sscanf(text.c_str(), format, &value.Value) != 1
        || !(minimum <= value.Value && value.Value <= maximum))
        return field.Refuse(GetStringText(IDS_NUMBER_EXPECTED));
    value.Decimals = DecimalPlaces(text.c_str());
    return 1;
}

int ReadFloatDecimalsFieldId(HWND owner, owl::TEdit& edit, TFloatDecimals& value, int maxChars,
                             int titleId, float minimum, float maximum)
{
    return ReadFloatDecimalsField(owner, edit, value, maxChars, TStringResource(titleId).GetText(),
                                  minimum, maximum);
}
