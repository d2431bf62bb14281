#pragma once
// The 256-byte "MMI File" header at the start of every project, window and
// symbol file. Reading it decides whether the file is accepted, refused or
// accepted after a warning, and makes its version the version of the file
// being read.

#include "owl/ObjStream.h"

#include <windows.h>

class TProjectContext;

// Sent to the main frame when an older project is being opened; lParam is
// the version text of that file.
constexpr UINT WM_OLDER_PROJECT = WM_USER + 36;

enum TFileKind : short {
    fkProject = 0, // .UUI and user files
    fkWindow = 1,  // window files and exported windows (.ixw)
    fkSymbol = 2,  // symbol files (.SMB)
};

inline constexpr int FileHeaderSize = 256;
// The format version the program writes.
inline constexpr const char* CurrentFormatVersion = "A8.10a";
inline constexpr const char* ProductVersionText = "R10.5c";
inline constexpr int ProductBuildNumber = 21;

void WriteFileHeader(owl::opstream& os, int kind);

// 1 when the file is accepted, 0 when it is refused. Every message names the
// file in its caption. quiet suppresses the question asked of an older
// project; notify tells the main frame that an older project is opening.
int ReadFileHeader(const char* fileName, owl::ipstream& is, int expectedKind,
                   TProjectContext* project, char* header, bool quiet, bool notify);
