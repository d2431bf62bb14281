// Paths for the wide file calls: as the 8-bit calls read them while they are
// short enough for those, and in the extended form of the full path once
// they are not.

#include "foundation/system/WideFilePath.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

TEST(WideFilePath, ShortPathsAsTheyAreLongOnesExtended)
{
    const std::string x300(300, 'x');
    const std::wstring wide300(300, L'x');
    const struct {
        const char* What;
        std::string Path;
        std::wstring Wide;
    } cases[] = {
        {"short", "C:\\Plant\\Plant.UUI", L"C:\\Plant\\Plant.UUI"},
        {"code page", "C:\\P\xFCmpe\\P.UUI", L"C:\\P\u00FCmpe\\P.UUI"},
        {"folder limit less one", "C:\\" + std::string(MAX_PATH - 16, 'x'),
         L"C:\\" + std::wstring(MAX_PATH - 16, L'x')},
        {"folder limit", "C:\\" + std::string(MAX_PATH - 15, 'x'),
         L"\\\\?\\C:\\" + std::wstring(MAX_PATH - 15, L'x')},
        {"long", "C:\\" + x300, L"\\\\?\\C:\\" + wide300},
        {"long with a step back", "C:\\Plant\\..\\" + x300, L"\\\\?\\C:\\" + wide300},
        {"long on a share", "\\\\server\\share\\" + x300,
         L"\\\\?\\UNC\\server\\share\\" + wide300},
        {"extended already", "\\\\?\\C:\\" + x300, L"\\\\?\\C:\\" + wide300},
        {"empty", "", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WideFilePath(c.Path.c_str()), c.Wide) << c.What;
}
