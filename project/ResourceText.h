#pragma once
// Texts of the string table with printf fields filled in.

#include "foundation/text/StringResource.h"

#include <cstdio>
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
