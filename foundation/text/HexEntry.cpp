/*
 * Both functions rest on one strict scan: the conversion runs only on text the scan has accepted,
 * so it has no error handling of its own.
 */
#include "foundation/text/HexEntry.h"

#include <cctype>
#include <cstdlib>

bool IsHexEntry(const std::string& text, int maxDigits)
{
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    int significant = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
        // "0x000F" counts as 1 digit and "0x0" as 0, however many zeros are typed.
        if (significant > 0 || text[i] != '0')
            ++significant;
    }
    return significant <= maxDigits;
}

std::optional<std::int32_t> HexEntryToInt32(const std::string& text)
{
    constexpr int Int32Digits = 8;
    if (!IsHexEntry(text, Int32Digits))
        return std::nullopt;
    const auto pattern = static_cast<std::uint32_t>(std::strtoul(text.c_str() + 2, nullptr, 16));
    return static_cast<std::int32_t>(pattern);
}
