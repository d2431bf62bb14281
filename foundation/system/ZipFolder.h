#pragma once
// Packing the files of one folder into a zip archive, with zlib's own zip
// library.

#include <windows.h>

// Writes a zip archive at zipPath holding every file of the folder (not its
// sub-folders), each under its own name in UTF-8 (made on NTFS, so readers
// take the names as UTF-8), in the form ZipEntryForm gives, with its CRC-32
// and its last-write time as a DOS time; entries of 4 GiB, and archives of
// 65,535 entries or more, take the ZIP64 forms. The files are read and the
// archive written in blocks, never whole. The archive is written beside
// zipPath and takes its place only once complete, so a failure leaves any
// earlier file of that name as it was. 0 when written, else the system's
// error code telling why not.
DWORD ZipFolder(const char* zipPath, const char* folder);

// How a file of the size is packed: deflated at level 9 (Method 8) or
// stored (0), with ZIP64 sizes or not. A file under 4 GiB whose deflated
// form could reach 4 GiB is stored, so that its sizes fit the 32-bit
// fields; from 4 GiB on it is deflated with ZIP64 sizes.
struct TZipEntryForm {
    int Method;
    bool Zip64;
};
TZipEntryForm ZipEntryForm(ULONGLONG size);
