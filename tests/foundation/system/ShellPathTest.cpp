/*
 * MakeRelativePath, CombinePath and IsRelativePath are tested against tables of expected paths. In
 * the first test the three work in a chain: a path is made relative, must be recognised as
 * relative, and is joined to its folder again to give the path it came from. The other tests take
 * one function each, including a pair of drives for which MakeRelativePath answers 0.
 */
#include "foundation/system/ShellPath.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

// Configuration dialogs store a path relative to the project folder (passed
// with its trailing backslash) and turn it back into the full path.
TEST(ShellPath, RelativePathsLeadBackToTheFullPath)
{
    const struct {
        const char* From;
        const char* To;
        const char* Relative;
    } cases[] = {
        {"C:\\Project\\", "C:\\Project\\Logs\\a.log", ".\\Logs\\a.log"},
        {"C:\\Project\\", "C:\\Project\\a.log", ".\\a.log"},
        {"c:\\project\\", "C:\\Project\\Logs\\a.log", ".\\Logs\\a.log"},
        {"C:\\Project\\Plant.uui", "C:\\Other\\x.log", "..\\Other\\x.log"},
        // Without its backslash the folder counts as a file in C:\.
        {"C:\\Project", "C:\\Project\\Logs\\a.log", ".\\Project\\Logs\\a.log"},
    };
    for (const auto& c : cases) {
        char relative[MAX_PATH] = "";
        EXPECT_NE(MakeRelativePath(relative, c.From, c.To), 0) << c.From << " " << c.To;
        EXPECT_STREQ(relative, c.Relative) << c.From << " " << c.To;
        EXPECT_NE(IsRelativePath(relative), 0) << relative;
        char folder[MAX_PATH];
        // CombinePath needs the folder alone, so From is cut at its last backslash:
        // "C:\Project\Plant.uui" gives "C:\Project", and "C:\Project" gives "C:", to which
        // ".\Project\Logs\a.log" is joined. Every From must therefore contain a backslash.
        lstrcpyA(folder, c.From);
        *std::strrchr(folder, '\\') = '\0';
        char full[MAX_PATH] = "";
        CombinePath(full, folder, relative);
        // Case is ignored because the third row rebuilds its path from "c:\project" while To has
        // "C:\Project".
        EXPECT_EQ(lstrcmpiA(full, c.To), 0) << full;
    }
}

TEST(ShellPath, PathsOnAnotherDriveHaveNoRelativeForm)
{
    char relative[MAX_PATH] = "";
    EXPECT_EQ(MakeRelativePath(relative, "C:\\Project\\", "D:\\Logs\\a.log"), 0);
}

TEST(ShellPath, CombiningResolvesDotsAndKeepsAbsoluteNames)
{
    // A File with its own drive replaces Dir entirely; one with only a leading backslash keeps
    // just the drive of Dir.
    const struct {
        const char* Dir;
        const char* File;
        const char* Full;
    } cases[] = {
        {"C:\\Project", "Logs\\a.log", "C:\\Project\\Logs\\a.log"},
        {"C:\\Project\\", "a.log", "C:\\Project\\a.log"},
        {"C:\\Project\\Sub", "..\\x.log", "C:\\Project\\x.log"},
        {"C:\\Project", "D:\\Other\\x.log", "D:\\Other\\x.log"},
        {"C:\\Project", "\\Root\\a.log", "C:\\Root\\a.log"},
    };
    for (const auto& c : cases) {
        char full[MAX_PATH] = "";
        CombinePath(full, c.Dir, c.File);
        EXPECT_STREQ(full, c.Full) << c.Dir << " + " << c.File;
    }
}

TEST(ShellPath, TellsRelativeFromAbsolutePaths)
{
    const struct {
        const char* Path;
        bool Relative;
    } cases[] = {
        {"Logs\\a.log", true},
        {".\\a.log", true},
        {"..\\a.log", true},
        {"C:\\a.log", false},
        {"\\\\server\\share\\a", false},
        {"\\Root\\a.log", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRelativePath(c.Path) != 0, c.Relative) << c.Path;
}
