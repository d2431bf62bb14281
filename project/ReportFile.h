#pragma once
// The text files the project's reports fill (the dynamic-attribute report,
// the project export): UTF-16 little-endian code units without a
// byte-order mark, written section by section, each through the
// file-operation layer.

#include <windows.h>

#include <string>

class THugeBufferW;

enum class TReportFileResult { Written, NotOpened, NotWritten };

// The file made anew and empty; false, GetLastError telling why, when it
// cannot be.
bool CreateReportFile(const std::string& path);
// The text added at the file's end, two bytes a code unit; the file is made
// when it is missing. On failure GetLastError tells why the step failed.
TReportFileResult AppendToReportFile(const std::string& path, const THugeBufferW& text);
// The text written at the open file's place, two bytes a code unit; false,
// GetLastError telling why, when it is not written whole.
bool WriteReportText(HANDLE file, const THugeBufferW& text);

// A box's text about a report file: what failed, the file, and the system's
// reason for the error.
std::string ReportFileProblem(const char* what, const std::string& path, DWORD error);
