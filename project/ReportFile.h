#pragma once
// The text files the project's reports fill (the dynamic-attribute report,
// the project export): UTF-16 little-endian code units without a
// byte-order mark, made anew when a report starts and then added to
// section by section, each through the file-operation layer.

#include <string>

class THugeBufferW;

enum class TReportFileResult { Written, NotOpened, NotWritten };

// The file made anew and empty; false, GetLastError telling why, when it
// cannot be.
bool CreateReportFile(const std::string& path);
// The text added at the file's end, two bytes a code unit; the file is made
// when it is missing.
TReportFileResult AppendToReportFile(const std::string& path, const THugeBufferW& text);
