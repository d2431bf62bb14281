#include "foundation/text/ReportBuffer.h"

#include <cstdarg>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr float ReportGrowth = 0.05f;

} // namespace

std::unique_ptr<THugeBufferW> gReportBuffer;

// The old buffer goes first, so two never take their room at once.
void CreateReportBuffer()
{
    gReportBuffer.reset();
    gReportBuffer = std::make_unique<THugeBufferW>(ReportBufferCharacters, ReportGrowth);
}

void DeleteReportBuffer() { gReportBuffer.reset(); }

// The line is built whole so the buffer measures its text once.
void AppendReportLine(THugeBufferW& report, const wchar_t* label, const wchar_t* value, int width)
{
    std::wstring line = label;
    if (static_cast<int>(line.size()) < width)
        line.append(static_cast<std::size_t>(width) - line.size(), L' ');
    line += L": ";
    line += value;
    line += L"\r\n";
    report.Append(line.c_str());
}

void AppendReportFormat(THugeBufferW& report, int scratchCharacters, const wchar_t* format, ...)
{
    std::vector<wchar_t> scratch(static_cast<std::size_t>(scratchCharacters > 0 ? scratchCharacters : 1));
    std::va_list arguments;
    va_start(arguments, format);
    std::vswprintf(scratch.data(), scratch.size(), format, arguments);
    va_end(arguments);
    scratch.back() = L'\0';
    report.Append(scratch.data());
}

const wchar_t* ReportYesNo(bool value) { return value ? L"Yes" : L"No"; }
