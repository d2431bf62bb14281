#pragma once
// The one layer through which the program changes files on disk: every
// create, append, write, flush, close, replace and delete of a file it writes, and
// every folder it makes for its files, goes through the installed
// operations. The system's operations, which take paths of any length
// (WideFilePath), are installed unless a test installs its own, which can
// make any step fail with a chosen error.

#include <windows.h>

class TFileOperations {
  public:
    virtual ~TFileOperations() = default;

    // A file opened for writing (CreateFileW, GENERIC_WRITE, no sharing,
    // the creation disposition given); INVALID_HANDLE_VALUE and
    // GetLastError telling why on failure.
    virtual HANDLE Create(const char* path, DWORD disposition);
    // A file opened for adding to its end (GENERIC_READ | GENERIC_WRITE,
    // others may read it meanwhile, made empty when missing), placed at its
    // end: a report that grows section by section. INVALID_HANDLE_VALUE and
    // GetLastError telling why on failure.
    virtual HANDLE Append(const char* path);
    // The whole block written; false, GetLastError telling why, otherwise.
    virtual bool Write(HANDLE file, const void* data, DWORD size);
    // What was written is on the disk (FlushFileBuffers).
    virtual bool Flush(HANDLE file);
    virtual bool Close(HANDLE file);
    // from takes to's place, replacing it, once the move is on the disk
    // (MoveFileEx with replace and write-through). A read-only file at to
    // is refused as Windows refuses it (see RefusesReplace).
    virtual bool Replace(const char* from, const char* to);
    // A missing file counts as deleted.
    virtual bool Delete(const char* path);
    // The folder made (CreateDirectoryW, its parent must exist); a folder
    // that is already there counts as made, a file of its name does not.
    virtual bool CreateFolder(const char* path);
};

// Whether the file at path is one the system does not replace: a read-only
// file (ERROR_ACCESS_DENIED is then the last error). Some hosts replace it
// regardless; the program never does.
bool RefusesReplace(const char* path);

// The installed operations.
TFileOperations& FileOperations();
// Installs operations (tests); null puts the system's back.
void SetFileOperations(TFileOperations* operations);
