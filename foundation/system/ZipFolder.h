#pragma once
// Packing the files of one folder into a zip archive, with zlib's own zip
// library.

#include <windows.h>

// Writes a zip archive at zipPath holding every file of the folder (not its
// sub-folders), each under its own name in UTF-8, deflated at level 9 with
// its CRC-32 and its last-write time as a DOS time; entries past 4 GiB, and
// archives past 65,535 entries, take the ZIP64 forms. The files are read
// and the archive written in blocks, never whole. The archive is written
// beside zipPath and takes its place only once complete, so a failure
// leaves any earlier file of that name as it was. 0 when written, else the
// system's error code telling why not.
DWORD ZipFolder(const char* zipPath, const char* folder);
