// The float readers.

#include "ui/EditReaders.h"

#include "resources/foundation/StringIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/FieldNumbers.h"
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

int ReadNumber(const TEditFieldCheck& field, const std::string& text, float& value,
               const TFieldRead<float>& how)
{
    return ReadFloat(field, value, text, how.Minimum, how.Maximum, how.Exponent);
}

int ReadNumber(const TEditFieldCheck& field, const std::string& text, TFloatDecimals& value,
               const TFieldRead<TFloatDecimals>& how)
{
    if (IsBlankText(text.c_str()))
        return field.RefuseMissing(IDS_NUMBER_REQUIRED);
    const char* format = HoldsExponent(text) ? "%e" : "%f";
    if (std::sscanf(text.c_str(), format, &value.Value) != 1
        || !(how.Minimum <= value.Value && value.Value <= how.Maximum))
        return field.Refuse(GetStringText(IDS_NUMBER_EXPECTED));
    value.Decimals = DecimalPlaces(text.c_str());
    return 1;
}
