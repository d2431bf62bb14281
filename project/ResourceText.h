#pragma once
// Texts of the string table with printf fields filled in.

#include "foundation/text/StringResource.h"

#include <cstdio>
#include <cwchar>
#include <string>

// The string textId with its fields filled by the arguments, in order.
template <class... Args>
std::string FormatStringResource(int textId, Args... args)
{
    const std::string format = TStringResource(textId).GetText();
    const int length = std::snprintf(nullptr, 0, format.c_str(), args...);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), args...);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The same for a wide string of the table, its fields filled by the wide
// printf ("%ls" takes a wide text); empty when the fields cannot be filled.
template <class... Args>
std::wstring FormatStringResourceW(int textId, Args... args)
{
    constexpr std::size_t LongestText = 64 * 1024;
    const std::wstring format = TStringResourceW(textId).GetText();
    std::wstring text(format.size() + 256, L'\0');
    for (;;) {
        // The wide printf tells only that the text did not fit.
        const int length = std::swprintf(text.data(), text.size(), format.c_str(), args...);
        if (length >= 0) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        if (text.size() >= LongestText)
            return {};
        text.resize(text.size() * 2);
    }
}
