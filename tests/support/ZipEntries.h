#pragma once
// What a zip archive holds, read with zlib's own zip library: each entry's
// name and bytes, or its DOS date and time, for the tests that check an
// archive the program wrote.

#include "foundation/system/WideFilePath.h"

#include <unzip.h>

#include <iowin32.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace testing_support {

// Calls visit(zip, info, name) at each entry in turn; nothing when the
// archive cannot be opened. The path may be of any length.
template <typename Visit>
void VisitZipEntries(const std::string& path, Visit visit)
{
    zlib_filefunc64_def files;
    fill_win32_filefunc64W(&files);
    const std::wstring widePath = WideFilePath(path.c_str());
    const unzFile zip = unzOpen2_64(widePath.c_str(), &files);
    if (zip == nullptr)
        return;
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        char name[260];
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        visit(zip, info, std::string(name));
    }
    unzClose(zip);
}

// Every entry by name with its bytes; none when the archive cannot be
// opened. An entry whose bytes do not match its CRC is a test failure.
inline std::map<std::string, std::string> ZipEntries(const std::string& path)
{
    std::map<std::string, std::string> entries;
    VisitZipEntries(path, [&entries](unzFile zip, const unz_file_info64&, const std::string& name) {
        std::string& content = entries[name];
        unzOpenCurrentFile(zip);
        char block[4096];
        for (int got; (got = unzReadCurrentFile(zip, block, sizeof block)) > 0;)
            content.append(block, static_cast<std::size_t>(got));
        EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << name;
    });
    return entries;
}

// Every entry by name with its DOS date and time.
inline std::map<std::string, unsigned long> ZipDosTimes(const std::string& path)
{
    std::map<std::string, unsigned long> times;
    VisitZipEntries(path, [&times](unzFile, const unz_file_info64& info, const std::string& name) {
        times[name] = info.dosDate;
    });
    return times;
}

} // namespace testing_support
