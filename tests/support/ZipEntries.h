#pragma once
// What a zip archive holds, read with zlib's own zip library: each entry's
// name and bytes, for the tests that check an archive the program wrote.

#include <unzip.h>

#include <iowin32.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace testing_support {

// Every entry by name with its bytes; none when the archive cannot be
// opened. An entry whose bytes do not match its CRC is a test failure.
inline std::map<std::string, std::string> ZipEntries(const std::string& path)
{
    std::map<std::string, std::string> entries;
    zlib_filefunc64_def files;
    fill_win32_filefunc64A(&files);
    const unzFile zip = unzOpen2_64(path.c_str(), &files);
    if (zip == nullptr)
        return entries;
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        char name[260];
        unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        std::string& content = entries[name];
        unzOpenCurrentFile(zip);
        char block[4096];
        for (int got; (got = unzReadCurrentFile(zip, block, sizeof block)) > 0;)
            content.append(block, static_cast<std::size_t>(got));
        EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << name;
    }
    unzClose(zip);
    return entries;
}

} // namespace testing_support
