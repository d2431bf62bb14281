#pragma once
// Alarm logs as the alarm logger writes them, for the tests that read them
// back: UTF-16 lines (the byte-order mark first when asked for) or 8-bit
// lines in the ANSI code page, each ended by CR LF.

#include "foundation/text/TextBuffer.h"

#include <string>
#include <vector>

namespace testing_support {

inline std::string WideAlarmLog(const std::vector<std::wstring>& lines, bool byteOrderMark)
{
    std::string bytes = byteOrderMark ? std::string("\xFF\xFE", 2) : std::string();
    for (const std::wstring& line : lines)
        for (wchar_t c : line + L"\r\n") {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
    return bytes;
}

inline std::string NarrowAlarmLog(const std::vector<std::wstring>& lines)
{
    std::string bytes;
    for (const std::wstring& line : lines)
        bytes += daskel::detail::WideToAnsi(line.c_str()) + "\r\n";
    return bytes;
}

} // namespace testing_support
