// The commands of the running configurator that reach outside it: Help >
// Contents and Index asks the help control for the help file's first topic;
// on a project in a folder with blanks, whose runtime keeps an encrypted
// operator log, Help > Vantik on the Web > Vantik Home Page and Manuals >
// Daskel User's Guide open in the programs registered for ".html" and
// ".pdf" files (here the tests' launch target), and Tools > Convert
// SuperTrend Files, View > Launch DaskelTagView Utility and Decrypt Runtime
// Operator Log File... start the tools beside the program, never the
// program of a tool's name in the current folder.

#include "ProgramOutside.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "foundation/system/ModulePath.h"
#include "project/ConProject.h"
#include "project/RunTimeSetup.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Rectangle.h"
#include "support/LaunchedPrograms.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using testing_support::CurrentFolderSetting;
using testing_support::LaunchTargetPath;
using testing_support::LinesOf;

class ProgramRunToolsHelp : public ProgramRunFixture {};

TEST_F(ProgramRunToolsHelp, ContentsAndIndexAsksForTheHelpFilesFirstTopic)
{
    const ProgramHelpRecorder help(Folder);
    ProgramUser user;
    ASSERT_NE(user.Frame(), nullptr);
    user.BringToFront();
    user.Choose(CM_HELP_CONTENTS);
    EXPECT_TRUE(ComesTrue([&] { return help.Requests() == "0 0\n"; })) << help.Requests();
    EXPECT_FALSE(user.CloseAsksToSave());
}

TEST_F(ProgramRunToolsHelp, WebPageGuideAndToolsOpenOutsideTheProgram)
{
    Folder.AddFolder("Plant Dir");
    const std::string projectFolder = Folder.In("Plant Dir");
    const std::string path = projectFolder + "\\Plant.UUI";
    {
        const auto project = ProjectOfBoilerWith(path, ProjectRectangle(0).release());
        project->RunTimeSetup->EnableOperatorLog = 1;
        project->RunTimeSetup->EncryptLogFile = 1;
        ASSERT_NE(project->WriteProjectFile(), 0);
    }
    // A program of a tool's name in the project's folder, which is the
    // program's current folder: started, it would write the viewers' record.
    ASSERT_TRUE(CopyFileA(LaunchTargetPath().c_str(),
                          (projectFolder + "\\DaskelTagView.exe").c_str(), FALSE));
    const CurrentFolderSetting inProjectFolder(projectFolder);
    const ViewerOfLaunchTarget viewer(Folder.In("viewer.txt"));
    const OutsideToolsLog tools(Folder.In("tools.log"));
    ProgramUser user(path);
    ASSERT_TRUE(user.OpenedProjectInFront());

    user.Choose(CM_WEB_HOME);
    EXPECT_EQ(viewer.Record().NextArguments(),
              std::vector<std::string>{"https://www.example.com/"});
    // The guide's path, quoted, is one argument.
    user.Choose(CM_USER_GUIDE);
    EXPECT_EQ(viewer.Record().NextArguments(),
              std::vector<std::string>{FolderOfPath(ProgramPath())
                                       + "\\Manuals\\DaskelUserGuide.pdf"});

    // Each tool is waited for before the next starts, so that the log
    // keeps their order.
    const std::string quoted = " \"" + projectFolder + "\"";
    const std::vector<std::string> started = {
        "DaskelTrendConvert.exe\tDaskelTrendConvert.exe" + quoted + "\t" + projectFolder,
        "DaskelTagView.exe\tDaskelTagView.exe" + quoted + "\t" + projectFolder,
        "DaskelLogDecrypt.exe\tDaskelLogDecrypt.exe \t" + projectFolder,
    };
    const int commands[] = {CM_CONVERT_TREND_FILES, CM_LAUNCH_TAG_VIEW, CM_LAUNCH_LOG_READER};
    for (std::size_t tool = 0; tool < started.size(); ++tool) {
        user.Choose(commands[tool]);
        EXPECT_EQ(tools.Starts(tool + 1),
                  std::vector<std::string>(started.begin(), started.begin() + tool + 1));
    }
    EXPECT_TRUE(LinesOf(Folder.In("viewer.txt")).empty()) << "the planted program ran";
    EXPECT_FALSE(user.CloseAsksToSave());
}
