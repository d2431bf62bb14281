#pragma once
// Wide text as ASCII for comparisons and failure messages: other characters
// show as '?'.

#include <string>

namespace testing_support {

inline std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 0x80 ? char(c) : '?';
    return narrow;
}

} // namespace testing_support
