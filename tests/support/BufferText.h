#pragma once
// The text a wide buffer holds; empty while it holds none.

#include "foundation/text/HugeBuffer.h"

#include <string>

namespace testing_support {

inline std::wstring TextOf(const THugeBufferW& buffer)
{
    return buffer.GetText() != nullptr ? buffer.GetText() : L"";
}

// The report an object appends behind a "<" already in the buffer: the
// marker shows that the report is appended, not written over the buffer.
template <class Reported>
std::wstring AppendedReport(const Reported& reported)
{
    THugeBufferW report(16, 0);
    report.Append(L"<");
    reported.AppendReport(report);
    return TextOf(report);
}

} // namespace testing_support
