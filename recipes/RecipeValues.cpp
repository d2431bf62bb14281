/*
 * Decides whether text typed for a table element or a variable can be stored in a recipe file, and
 * supplies the words for a refusal. Table values are checked by item type, with prompts told apart
 * from bad numbers and numbers required to parse whole. Line length is a separate check, made on
 * the complete line as it would be written, so a value accepted by one check can still be refused
 * by the other.
 */
#include "recipes/RecipeValues.h"

#include "recipes/RecipeEntries.h"
#include "recipes/RecipeText.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace recipe_values {

namespace {

// An optional '-' and decimal digits, the value within [low, high].
bool IsWholeInteger(const std::string& text, long long low, long long high)
{
    // Skips a leading '-'. Both "" and "-" then have no digits left and are refused, as are '+'
    // and blanks, which strtoll alone would take.
    const std::size_t digits = !text.empty() && text.front() == '-' ? 1 : 0;
    if (digits == text.size() || text.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    // strtoll sets errno on overflow but does not clear it. Its result is then clamped to the
    // 64-bit limit, which would pass the range test of a 64-bit table, so ERANGE must be tested
    // too.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return errno != ERANGE && value >= low && value <= high;
}

// Decimal floating-point text (sign, digits, point, exponent) read whole,
// its value finite as a 32-bit float.
bool IsWholeFloat(const std::string& text)
{
    // The character set keeps out forms strtod would accept, such as "inf", "nan" and hexadecimal.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos
        || text.find_first_of("0123456789") == std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // "1-2" passes the character set but stops strtod at the '-', so the end is tested. "1e39" is
    // a finite double but lies above FLT_MAX, about 3.4e38.
    return *end == 0 && errno != ERANGE && std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

// The message for a line that does not fit, "" for one that does; the
// value is the line's end.
std::string LineTooLong(const std::string& line, std::string_view value)
{
    if (recipe_text::FitsLine(line))
        return {};
    // Whatever precedes the value takes its share of the limit: "12:" before the value leaves
    // three characters less. The value must be the tail of the line for this subtraction to hold.
    const std::size_t room = recipe_text::MaxLineLength - (line.size() - value.size());
    return "The value is too long: a line of a recipe file holds at most "
        + std::to_string(recipe_text::MaxLineLength) + " characters, which leaves "
        + std::to_string(room) + " for this value.";
}

} // namespace

TValueCheck CheckTableValue(int itemType, std::string_view text)
{
    using namespace recipe_text;
    if (text.empty())
        return TValueCheck::Accepted;
    if (itemType == StringTable)
        return text.find(ValuePrompt(StringTable)) == std::string_view::npos ? TValueCheck::Accepted
                                                                            : TValueCheck::Prompt;
    if (itemType != IntegerTable && itemType != Integer64Table && itemType != FloatTable)
        return TValueCheck::Accepted;
    // Tested before the number is parsed, so a prompt that was only partly edited, such as "Enter
    // 5", is a Prompt and not Invalid.
    if (text.find("Enter") != std::string_view::npos)
        return TValueCheck::Prompt;
    // "12|abc" is judged as "12", and text without '|' is taken whole. "|abc" leaves an empty
    // number, which is Invalid.
    const std::string number(text.substr(0, text.find('|')));
    bool whole = false;
    if (itemType == IntegerTable)
        whole = IsWholeInteger(number, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max());
    else if (itemType == Integer64Table)
        whole = IsWholeInteger(number, std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max());
    else
        whole = IsWholeFloat(number);
    return whole ? TValueCheck::Accepted : TValueCheck::Invalid;
}

const char* InvalidValueText(int itemType)
{
    return itemType == recipe_text::FloatTable
               ? "The number was either not a floating point number, or contained commas"
               : "The number was either not an integer, or contained commas";
}

const char* ValuePrompt(int itemType)
{
    switch (itemType) {
        case recipe_text::FloatTable: return "Enter Float Value";
        case recipe_text::StringTable: return "Enter String Value";
        default: return "Enter Integer Value";
    }
}

bool IsVariableValueAccepted(std::string_view value)
{
    // The test for empty text must come first, since front needs a character. Only the first
    // character is compared with '/'.
    return !value.empty() && value.front() != '/'
        && value.find_first_not_of(" \t") != std::string_view::npos;
}

std::string VariableLineTooLong(std::string_view value)
{
    // The value is the whole line here, so the room named equals the full limit.
    return LineTooLong(std::string(value), value);
}

std::string ElementLineTooLong(std::int32_t index, std::string_view value)
{
    return LineTooLong(RecipeElementLine(index, value), value);
}

} // namespace recipe_values
