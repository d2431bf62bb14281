#pragma once
// A file's last-write time set to a local date and time, for the tests of
// what keeps or stores the times of files.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace testing_support {

inline void SetLocalWriteTime(const std::string& path, WORD year, WORD month, WORD day, WORD hour,
                              WORD minute, WORD second)
{
    const SYSTEMTIME time{year, month, 0, day, hour, minute, second, 0};
    FILETIME local;
    FILETIME written;
    ASSERT_TRUE(SystemTimeToFileTime(&time, &local));
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &written));
    const HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
}

} // namespace testing_support
