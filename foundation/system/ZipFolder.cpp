#include "foundation/system/ZipFolder.h"

#include "foundation/system/KeptError.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/system/WideFilePath.h"

// The Windows file layer's header needs the library's own first.
#include <zip.h>

#include <iowin32.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Zip's general-purpose flag that marks an entry's name as UTF-8.
constexpr int ZipUtf8NameFlag = 1 << 11;
// Made by version 6.3 of the format (UTF-8 names) on NTFS: a host whose
// names readers take as the flag says. MS-DOS (0) would have them read in
// the OEM code page.
constexpr uLong ZipVersionMadeBy = (10 << 8) | 63;
constexpr DWORD ZipReadBlock = 256 * 1024;

std::string ZipUtf8Text(const std::wstring& text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length,
                        nullptr, nullptr);
    return utf8;
}

// The error of the step that failed; a library step that left none is
// reported as a write fault.
DWORD ZipFailure()
{
    const DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT;
}

struct TZipEntry {
    std::wstring Name;
    FILETIME Written;
    ULONGLONG Size;
};

// The files of the folder by name; false, the error set, when it cannot be
// listed. An empty folder lists nothing.
bool ListZipEntries(const std::wstring& folder, std::vector<TZipEntry>& entries)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            entries.push_back({found.cFileName, found.ftLastWriteTime,
                               (ULONGLONG{found.nFileSizeHigh} << 32) | found.nFileSizeLow});
    } while (FindNextFileW(search, &found));
    const bool listed = GetLastError() == ERROR_NO_MORE_FILES;
    const TKeptError kept;
    FindClose(search);
    std::sort(entries.begin(), entries.end(),
              [](const TZipEntry& a, const TZipEntry& b) { return a.Name < b.Name; });
    return listed;
}

// The entry's header facts: its local last-write time as a DOS time.
zip_fileinfo ZipEntryInfo(const TZipEntry& entry)
{
    FILETIME local;
    SYSTEMTIME time = {};
    FileTimeToLocalFileTime(&entry.Written, &local);
    FileTimeToSystemTime(&local, &time);
    zip_fileinfo info = {};
    info.tmz_date.tm_sec = time.wSecond;
    info.tmz_date.tm_min = time.wMinute;
    info.tmz_date.tm_hour = time.wHour;
    info.tmz_date.tm_mday = time.wDay;
    info.tmz_date.tm_mon = time.wMonth - 1;
    info.tmz_date.tm_year = time.wYear;
    return info;
}

// An archive open for writing; closed (written out) by Close, or given up
// by the destructor.
class TZipArchive {
  public:
    explicit TZipArchive(const std::wstring& path)
    {
        zlib_filefunc64_def files;
        fill_win32_filefunc64W(&files);
        Zip = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &files);
    }
    ~TZipArchive()
    {
        const TKeptError kept;
        if (Zip != nullptr)
            zipClose(Zip, nullptr);
    }
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    bool IsOpen() const { return Zip != nullptr; }
    // The file's contents as the archive's next entry; 0 or the error.
    DWORD Add(const std::wstring& folder, const TZipEntry& entry, std::vector<char>& block);
    // The central directory written and the archive closed; 0 or the error.
    DWORD Close()
    {
        SetLastError(ERROR_SUCCESS);
        const int result = zipClose(Zip, nullptr);
        Zip = nullptr;
        return result == ZIP_OK ? 0 : ZipFailure();
    }

  private:
    zipFile Zip = nullptr;
};

DWORD TZipArchive::Add(const std::wstring& folder, const TZipEntry& entry, std::vector<char>& block)
{
    const HANDLE file = CreateFileW((folder + entry.Name).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ZipFailure();
    const zip_fileinfo info = ZipEntryInfo(entry);
    const std::string name = ZipUtf8Text(entry.Name);
    const TZipEntryForm form = ZipEntryForm(entry.Size);
    SetLastError(ERROR_SUCCESS);
    DWORD error = 0;
    if (zipOpenNewFileInZip4_64(Zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                form.Method, Z_BEST_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, ZipVersionMadeBy,
                                ZipUtf8NameFlag, form.Zip64 ? 1 : 0)
        != ZIP_OK) {
        error = ZipFailure();
        CloseHandle(file);
        return error;
    }
    DWORD got = 0;
    while (error == 0) {
        if (!ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) {
            error = ZipFailure();
        } else if (got == 0) {
            break;
        } else if (zipWriteInFileInZip(Zip, block.data(), got) != ZIP_OK) {
            error = ZipFailure();
        }
    }
    CloseHandle(file);
    if (zipCloseFileInZip(Zip) != ZIP_OK && error == 0)
        error = ZipFailure();
    return error;
}

// The archive written at the temporary path; 0 or the error.
DWORD WriteZipArchive(const std::wstring& path, const std::wstring& folder)
{
    std::vector<TZipEntry> entries;
    if (!ListZipEntries(folder, entries))
        return ZipFailure();
    TZipArchive archive(path);
    if (!archive.IsOpen())
        return ZipFailure();
    std::vector<char> block(ZipReadBlock);
    for (const TZipEntry& entry : entries)
        if (const DWORD error = archive.Add(folder, entry, block); error != 0)
            return error;
    return archive.Close();
}

} // namespace

// Deflate grows what it cannot shrink by at most zlib's bound for a raw
// stream of this window and memory level. The library puts 32-bit sizes in
// the local header of an entry under 4 GiB, so one whose deflated form
// could reach 4 GiB is stored.
TZipEntryForm ZipEntryForm(ULONGLONG size)
{
    constexpr ULONGLONG Large = 0xffffffffULL;
    if (size >= Large)
        return {Z_DEFLATED, true};
    const ULONGLONG deflatedAtMost = size + (size >> 12) + (size >> 14) + (size >> 25) + 7;
    return {deflatedAtMost >= Large ? 0 : Z_DEFLATED, false};
}

DWORD ZipFolder(const char* zipPath, const char* folder)
{
    TReplacingFile target(zipPath);
    const std::string temporary = target.HandOver();
    if (temporary.empty())
        return ZipFailure();
    if (const DWORD error =
            WriteZipArchive(WideFilePath(temporary.c_str()), WideFolderPath(folder));
        error != 0)
        return error;
    return target.Commit() ? 0 : ZipFailure();
}
