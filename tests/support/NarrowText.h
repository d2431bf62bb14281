#pragma once
// Wide text as ASCII for comparisons and failure messages: other characters
// show as '?'. And ASCII text as wide text.

#include <string>

namespace testing_support {

inline std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 0x80 ? char(c) : '?';
    return narrow;
}

inline std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

} // namespace testing_support
