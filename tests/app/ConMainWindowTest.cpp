#include "app/ConMainWindow.h"

#include "foundation/streams/FileHeader.h"
#include "foundation/system/Help.h"
#include "foundation/system/ModulePath.h"
#include "foundation/text/VantikString.h"
#include "project/ConProject.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace testing_support;

TEST(ConMainWindow, OwnsMessageBoxesThatHaveNoOtherOwner)
{
    TConMainWindow frame(GetModuleHandleA(nullptr));
    ASSERT_EQ(MainWindow, &frame);
    SetFocus(nullptr);
    MessageBoxRecorder boxes;
    ShowMessageBox(nullptr, "text", "caption", MB_OK);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Owner, frame.GetHandle());
}

// An older project opened with the notice asked for is announced to the
// frame and accepted at once, after the user agreed to go on.
TEST(ConMainWindow, LearnsThatAnOlderProjectIsOpening)
{
    TConMainWindow frame(GetModuleHandleA(nullptr));
    TConProject project;
    project.ScannerTagsCurrent = 0xFF;
    Bytes header(FileHeaderSize, 0);
    std::memcpy(header.data(), "MMI File", 8);
    std::memcpy(header.data() + 22, "A8.3n", 5);
    ReadingStream in(Concat({Prefix, header}));
    char buffer[FileHeaderSize];
    MessageBoxRecorder boxes({IDYES});
    EXPECT_EQ(ReadFileHeader("Line1.UUI", in.Stream(), fkProject, &project, buffer, false, true),
              1);
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_TRUE(frame.OpeningOlderProject());
    EXPECT_EQ(project.ScannerTagsCurrent, 0xFF);
}

TEST(ConMainWindow, FindsTheHelpFileBesideTheProgram)
{
    TConMainWindow frame(GetModuleHandleA(nullptr));
    EXPECT_EQ(HelpFilePath, FolderOfPath(ModuleFileNameA(nullptr)) + "\\DaskelHelp.chm");
}

// The frame registers the program's window class for itself.
TEST(ConMainWindow, HasTheProgramsWindowClass)
{
    TConMainWindow frame(GetModuleHandleA(nullptr));
    char name[64] = {};
    GetClassNameA(frame.GetHandle(), name, sizeof(name));
    EXPECT_STREQ(name, "TolvinMMIConfigurator");
    EXPECT_STREQ(MainFrameClassName, "TolvinMMIConfigurator");
}
