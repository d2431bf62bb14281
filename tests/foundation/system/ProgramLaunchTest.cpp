// Starting a helper program through the launch system: a start that fails
// hands back no process and the system's reason.

#include "foundation/system/ProgramLaunch.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

TEST(ProgramLaunchSystem, FailedStartGivesNoProcessAndTheReason)
{
    DWORD error = 0;
    const HANDLE process =
        TLaunchSystem().StartProgram(testing_support::TempPath() + "no such helper.exe", error);

    EXPECT_EQ(process, nullptr);
    EXPECT_EQ(error, DWORD(ERROR_FILE_NOT_FOUND));
}

namespace {

// Sets the process's current folder and PATH for its lifetime.
class SearchSettings {
  public:
    SearchSettings(const std::string& currentFolder, const std::string& path)
    {
        char folder[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, folder);
        OldFolder = folder;
        char old[32767] = {};
        GetEnvironmentVariableA("PATH", old, sizeof old);
        OldPath = old;
        SetCurrentDirectoryA(currentFolder.c_str());
        SetEnvironmentVariableA("PATH", path.c_str());
    }
    ~SearchSettings()
    {
        SetCurrentDirectoryA(OldFolder.c_str());
        SetEnvironmentVariableA("PATH", OldPath.c_str());
    }
    SearchSettings(const SearchSettings&) = delete;
    SearchSettings& operator=(const SearchSettings&) = delete;

  private:
    std::string OldFolder;
    std::string OldPath;
};

} // namespace

// A program is found in a folder PATH names in full, but never in the
// current folder, whether nothing names it or a relative PATH entry ("." or
// an empty one) does.
TEST(ProgramLaunchSystem, AProgramIsNeverFoundInTheCurrentFolder)
{
    testing_support::TempFolder planted("PlantedProgram");
    testing_support::TempFolder listed("ListedProgram");
    planted.AddFile("Planted Runtime.exe");
    listed.AddFile("Listed Runtime.exe");
    SearchSettings settings(planted.Path(), ".;;planted;\"" + listed.Path() + "\"");

    EXPECT_EQ(FindProgramBesideSystem("Planted Runtime.exe"), "");
    EXPECT_EQ(FindProgramBesideSystem("Listed Runtime.exe"), listed.In("Listed Runtime.exe"));
}
