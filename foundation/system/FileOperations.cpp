/*
 * Carries out each file change with Win32 calls on wide paths and leaves the reason for a failure
 * in GetLastError, so code that makes further calls after a failure puts the error back. Callers
 * get the object from FileOperations(), which chooses between the installed one and the built-in
 * one on every call. A handle from Create or Append then goes through Write and Flush to Close.
 */
#include "foundation/system/FileOperations.h"

#include "foundation/system/WideFilePath.h"

namespace {

// Not owned: an installed object must outlive its use here.
TFileOperations* Installed = nullptr;

} // namespace

HANDLE TFileOperations::Create(const char* path, DWORD disposition)
{
    return CreateFileW(WideFilePath(path).c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE TFileOperations::Append(const char* path)
{
    const HANDLE file = CreateFileW(WideFilePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return file;
    // Distance 0 from FILE_END is the end itself: offset 500 in a file of 500 bytes, 0 in a new
    // one.
    LARGE_INTEGER end = {};
    if (SetFilePointerEx(file, end, nullptr, FILE_END))
        return file;
    // CloseHandle can change the last error, so the seek's error is kept across it.
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

// WriteFile may take less than the whole block; the rest follows until all
// of it is written. A call that takes nothing would never end the loop, so
// it counts as a failed write.
bool TFileOperations::Write(HANDLE file, const void* data, DWORD size)
{
    // With size 10 and a first call that takes 6, next advances 6 bytes and the second call asks
    // for 4. Size 0 succeeds without a call.
    const BYTE* next = static_cast<const BYTE*>(data);
    while (size > 0) {
        DWORD put = 0;
        if (WriteFile(file, next, size, &put, nullptr) == 0)
            return false;
        if (put == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        next += put;
        size -= put;
    }
    return true;
}

bool TFileOperations::Flush(HANDLE file) { return FlushFileBuffers(file) != 0; }

bool TFileOperations::Close(HANDLE file) { return CloseHandle(file) != 0; }

bool RefusesReplace(const char* path)
{
    const DWORD attributes = GetFileAttributesW(WideFilePath(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so it is tested before the read-only bit; a
    // missing target would otherwise count as read-only.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0)
        return false;
    SetLastError(ERROR_ACCESS_DENIED);
    return true;
}

bool TFileOperations::Replace(const char* from, const char* to)
{
    return !RefusesReplace(to)
        && MoveFileExW(WideFilePath(from).c_str(), WideFilePath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        != 0;
}

bool TFileOperations::Delete(const char* path)
{
    if (DeleteFileW(WideFilePath(path).c_str()) != 0)
        return true;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool TFileOperations::CreateFolder(const char* path)
{
    const std::wstring folder = WideFilePath(path);
    if (CreateDirectoryW(folder.c_str(), nullptr) != 0)
        return true;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    // The name is taken, and only the attributes tell a folder from a file.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return true;
    // The attribute query may have replaced the error that CreateDirectoryW left.
    SetLastError(ERROR_ALREADY_EXISTS);
    return false;
}

TFileOperations& FileOperations()
{
    static TFileOperations system;
    return Installed != nullptr ? *Installed : system;
}

void SetFileOperations(TFileOperations* operations) { Installed = operations; }
