// The backup of a project's main files into "PROJECT_BACKUP": which files
// are copied, earlier copies replaced, and the failures, which are named
// and stop the backup.

#include "project/ConProject.h"

#include "foundation/system/File.h"

#include "ProjectOnDisk.h"

#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

std::set<std::string> FilesIn(const std::string& folder)
{
    const std::vector<std::string> names = FilesMatching(folder, "*");
    return {names.begin(), names.end()};
}

} // namespace

// Every file named like the project file, with any extension: the pattern
// replaces the path's last three characters, also for an extension of
// another length. A second backup replaces the earlier copies.
TEST(ProjectBackup, CopiesTheFilesNamedLikeTheProjectReplacingEarlierCopies)
{
    const struct {
        const char* Project;
        std::vector<std::string> Files;
        std::set<std::string> Copied;
    } cases[] = {
        {"Plant.UUI",
         {"Plant.UUI", "Plant.INI", "Plant.W0001", "Plant.bak", "Other.UUI", "Horn.wav"},
         {"Plant.UUI", "Plant.INI", "Plant.W0001", "Plant.bak"}},
        {"Plant.UUIX",
         {"Plant.UUIX", "Plant.UZZ", "Plant.INI", "Plant.W0001"},
         {"Plant.UUIX", "Plant.UZZ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Project);
        TempFolder folder("ProjectBackup");
        const std::string backup = folder.In("PROJECT_BACKUP");
        MessageBoxRecorder boxes;
        TConProject project;
        const daskel::TFile path(folder.In(c.Project).c_str());
        for (const int round : {1, 2}) {
            for (const std::string& name : c.Files)
                OverwriteFile(folder.In(name), name + " " + std::to_string(round));
            EXPECT_EQ(project.BackupProject(path), 1);
            EXPECT_EQ(FilesIn(backup), c.Copied);
            for (const std::string& name : c.Copied)
                EXPECT_EQ(ReadWholeFile(backup + "\\" + name), name + " " + std::to_string(round));
        }
        EXPECT_TRUE(boxes.Calls().empty());
    }
}

// A backup folder that cannot be made, or a copy that fails, is named and
// ends the backup with 0; the first failed copy stops it.
TEST(ProjectBackup, FailuresAreNamedAndStopTheBackup)
{
    TempFolder folder("ProjectBackupFailures");
    OverwriteFile(folder.In("Plant.UUI"), "project");
    OverwriteFile(folder.In("Plant.INI"), "settings");
    TConProject project;
    {
        MessageBoxRecorder boxes;
        EXPECT_EQ(project.BackupProject(daskel::TFile(folder.In("Gone\\Plant.UUI").c_str())), 0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"Unable to create Backup Directory to Save Existing Project");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Save Backup Project Failed");
    }
    // A file where the backup folder belongs takes no copies.
    OverwriteFile(folder.In("PROJECT_BACKUP"), "");
    MessageBoxRecorder boxes;
    EXPECT_EQ(project.BackupProject(daskel::TFile(folder.In("Plant.UUI").c_str())), 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text.rfind(L"Unable to copy file \"Plant.", 0), 0u);
    EXPECT_NE(boxes.Calls()[0].Text.find(L"\" to backup directory"), std::wstring::npos);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Save Backup Project Failed");
}
