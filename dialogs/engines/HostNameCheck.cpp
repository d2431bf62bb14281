/*
 * Strips the backslashes from the typed name and tests what is left, stopping at the first rule
 * broken. The reason is written only on refusal; a text that passes leaves it as it was.
 */
#include "dialogs/engines/HostNameCheck.h"

namespace {

constexpr std::size_t MaxHostName = 63;

// Plain ranges keep the test to ASCII, whatever the locale.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool Refuse(std::string& reason, const char* text)
{
    reason = text;
    return false;
}

} // namespace

bool CheckHostName(const char* text, std::string& reason)
{
    const std::string given(text != nullptr ? text : "");
    if (given == "This Computer")
        return true;
    std::string name;
    for (const char c : given)
        if (c != '\\')
            name += c;
    if (name.empty()) {
        // Backslashes with nothing after them are refused, although an empty text passes.
        if (!given.empty())
            return Refuse(reason, "Host Name must start with alphabetic character after \"\\\\\"");
        return true;
    }
    if (name.size() == 1)
        return Refuse(reason, "Host Name can not be one character");
    if (name.size() > MaxHostName)
        return Refuse(reason, "Host Name must be no more than 63 characters");
    // The first offending character decides the reason: "9_a" is refused for its leading digit,
    // before the underscore is reached.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '-')
            return Refuse(reason, "Invalid character in Host Name");
        if (i == 0 && !IsAsciiLetter(c))
            return Refuse(reason, "First character in Host Name must be alphabetic");
        if (i + 1 == name.size() && c == '-')
            return Refuse(reason, "Last character in Host Name must not be -");
    }
    return true;
}
