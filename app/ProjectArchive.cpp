/*
 * Gives a project archive its time, temporary path, zip name and a working folder of its own, and
 * clears such a folder away. Time and path come through one replaceable environment shared by the
 * whole program.
 */
#include "app/ProjectArchive.h"

#include "foundation/system/FileOperations.h"
#include "project/ResourceText.h"
#include "resources/app/ArchiveStringIds.h"

#include <cstdio>

namespace {

TArchiveEnvironment SystemArchiveEnvironment;
TArchiveEnvironment* InstalledArchiveEnvironment = &SystemArchiveEnvironment;

} // namespace

SYSTEMTIME TArchiveEnvironment::LocalTime() const
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

std::string TArchiveEnvironment::TempPath() const
{
    char path[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof path, path);
    // GetTempPathA returns 0 on failure and the size needed when the buffer is too small; both
    // give an empty path.
    return length > 0 && length < sizeof path ? std::string(path, length) : std::string();
}

TArchiveEnvironment& ArchiveEnvironment() { return *InstalledArchiveEnvironment; }

void SetArchiveEnvironment(TArchiveEnvironment* environment)
{
    // Only the pointer is kept: the caller owns the environment and must keep it alive while it is
    // installed.
    InstalledArchiveEnvironment = environment != nullptr ? environment : &SystemArchiveEnvironment;
}

std::string ArchiveZipPath(const std::string& folder, const std::string& projectFileName,
                           const SYSTEMTIME& time)
{
    return FormatStringResource(IDS_ARCHIVE_ZIP_NAME, folder.c_str(), projectFileName.c_str(),
                                time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                                time.wSecond);
}

TArchiveFolderHold::TArchiveFolderHold(const std::string& base)
{
    constexpr int Numbers = 1000;
    for (int number = 0; number < Numbers; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "~DaskelArchiveTemp%03d", number);
        Path = base + name + "\\";
        // Share mode 0 makes a second open fail with a sharing violation, so while 000 is held the
        // next try is 001. OPEN_ALWAYS also accepts a lock file that exists but is not open.
        Lock = CreateFileA((base + name + ".lock").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (Lock != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION)
            return;
    }
}

TArchiveFolderHold::~TArchiveFolderHold()
{
    if (Lock != INVALID_HANDLE_VALUE)
        CloseHandle(Lock);
}

bool DeleteFolderFiles(const std::string& folder)
{
    std::string base = folder;
    if (!base.empty() && base.back() == '\\')
        base.pop_back();
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((base + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return true;
    do {
        // Single deletions are not checked: whatever stays behind, a name starting with a dot
        // included, makes the folder's removal fail.
        if (found.cFileName[0] != '.')
            FileOperations().Delete((base + "\\" + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    // The search handle is closed first, as an open one would keep the folder from being removed.
    FindClose(search);
    return RemoveDirectoryA(base.c_str()) != 0;
}
