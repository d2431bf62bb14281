#pragma once
// The shared report buffer that every report and CSV export appends its wide
// lines to, and the layout of a report's value lines.

#include "foundation/text/HugeBuffer.h"

#include <cstdint>
#include <memory>

// Room for a whole report, so that appending never reallocates.
inline constexpr int ReportBufferCharacters = 0xA00000;

// Created at start-up before the main window, deleted at exit.
extern std::unique_ptr<THugeBufferW> gReportBuffer;

// A fresh empty report buffer in place of any earlier one; a report command
// renews it after a large report to give back the memory it grew into.
void CreateReportBuffer();
void DeleteReportBuffer();

// The label field of a value line; a label that is longer is kept whole.
inline constexpr int ReportLabelWidth = 30;

// Appends "label: value" with the label left-aligned in a field of width
// characters, ending in CR LF ("%-30s: %s\r\n").
void AppendReportLine(THugeBufferW& report, const wchar_t* label, const wchar_t* value,
                      int width = ReportLabelWidth);

// Appends the printf-style text formatted in a scratch buffer of that many
// characters; a longer text is cut to the buffer. Wide texts are "%ls".
void AppendReportFormat(THugeBufferW& report, int scratchCharacters, const wchar_t* format, ...);

// "Yes" or "No"; a stored flag is "Yes" when it is not 0.
const wchar_t* ReportYesNo(bool value);
inline const wchar_t* ReportYesNo(std::int32_t value) { return ReportYesNo(value != 0); }
