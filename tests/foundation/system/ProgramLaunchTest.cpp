// Starting other programs: through the launch system a start that fails
// hands back no process and the system's reason; a program is looked for
// beside this one and the system, never in the current folder, and one that
// does not start is told.

#include "foundation/system/ProgramLaunch.h"

#include "foundation/system/ApplicationName.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

using testing_support::Narrow;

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
        : Folder(currentFolder)
    {
        char old[32767] = {};
        GetEnvironmentVariableA("PATH", old, sizeof old);
        OldPath = old;
        SetEnvironmentVariableA("PATH", path.c_str());
    }
    ~SearchSettings() { SetEnvironmentVariableA("PATH", OldPath.c_str()); }
    SearchSettings(const SearchSettings&) = delete;
    SearchSettings& operator=(const SearchSettings&) = delete;

  private:
    testing_support::CurrentFolderSetting Folder;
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

// A program found in a folder PATH names is started by its full path with
// the command line as given; one found nowhere (the one in the current
// folder is never taken) starts nothing and is told with the current folder
// and the name the user knows it by, captioned with the program's name.
TEST(ProgramLaunchSystem, StartsTheProgramFoundBesideTheSystemOrSaysItCannot)
{
    testing_support::TempFolder planted("PlantedTool");
    testing_support::TempFolder listed("ListedTool");
    planted.AddFile("Planted Tool.exe");
    listed.AddFile("Listed Tool.exe");
    SearchSettings settings(planted.Path(), listed.Path());
    const HWND owner = GetDesktopWindow();

    for (const bool starts : {true, false}) {
        SCOPED_TRACE(starts);
        LaunchRecorder launches({starts});
        MessageBoxRecorder boxes;
        EXPECT_EQ(StartProgramBesideSystem(owner, "Listed Tool.exe", "Listed Tool.exe \"a b\"",
                                           "Listed Tool.exe"),
                  starts);
        ASSERT_EQ(launches.Calls().size(), 1u);
        EXPECT_EQ(Narrow(launches.Calls()[0].Application), listed.In("Listed Tool.exe"));
        EXPECT_EQ(launches.Calls()[0].CommandLine, L"Listed Tool.exe \"a b\"");
        EXPECT_EQ(boxes.Calls().size(), starts ? 0u : 1u);
    }

    LaunchRecorder launches;
    MessageBoxRecorder boxes;
    EXPECT_FALSE(StartProgramBesideSystem(owner, "Planted Tool.exe", "Planted Tool.exe ",
                                          "Planted Tool.exe"));
    EXPECT_TRUE(launches.Calls().empty());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Cannot open " + planted.Path() + "\\Planted Tool.exe");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), ApplicationName());
    EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
              UINT(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes.Calls()[0].Owner, owner);
}
