#pragma once
// The rollover files of a log folder, oldest first, for the writer to delete
// those beyond the number it keeps. Only names the writer gives its rollover
// files take part, so files the log never wrote are left alone.

#include <windows.h>

#include <string>
#include <vector>

// name (without a folder) is a rollover name with the extension ext: RH, RD,
// RW, RM or RT and the digits of its interval, compared as Windows compares
// file names.
bool IsRolloverFileName(const char* name, const char* ext);

struct TLogFileEntry {
    std::string Path;
    FILETIME Created;
};

// The rollover files with the extension in the folder that are not read-only
// and that nobody holds open, ordered by creation time, then by name, so
// that files made in the same instant all count.
std::vector<TLogFileEntry> CollectLogFiles(const std::string& folder, const char* ext);
