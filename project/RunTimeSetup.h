#pragma once
// The project's runtime options that the foundation reads.

class TRunTimeSetup {
  public:
    // "Date Format": non-zero "MM-DD-YYYY", 0 "DD-MM-YYYY".
    int DateFormatMonthFirst = 1;
    // "Save Log Files as ASCII": log and buffer texts are written as 8-bit
    // text in the ANSI code page.
    int SaveLogFilesAsAscii = 0;
    // "User legacy date file format": the year comes first in log dates.
    int LegacyDateFileFormat = 1;
};
