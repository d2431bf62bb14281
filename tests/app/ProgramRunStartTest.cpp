// The configurator started with a project on its command line: the project
// opens with its windows as they were, a second start hands over to the
// running program, and a project that cannot be opened is named.

#include "ProgramProjects.h"
#include "ProgramUser.h"

#include "support/DialogDriving.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::TextOf;
using testing_support::Widen;

class ProgramRunStart : public ProgramRunFixture {};

// A project named on the command line opens with its windows in their show
// states; a second start hands over to the running program, restoring it.
TEST_F(ProgramRunStart, OpensTheProjectOnItsCommandLineAndStaysSingle)
{
    const std::string path = Folder.In("Line 1.UUI");
    WriteProject(path);

    ProgramUser user(path);
    const HWND frame = user.Frame();
    ASSERT_NE(frame, nullptr);
    const HWND hidden = user.WaitForDrawWindow("Alarms");
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(user.CaptionShows(path)) << TextOf(frame);
    ASSERT_EQ(user.DrawWindows().size(), 3u);
    const HWND shown = user.DrawWindowTitled("Boiler");
    const HWND minimised = user.DrawWindowTitled("Pumps");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(minimised, nullptr);
    EXPECT_TRUE(IsWindowVisible(shown) && !IsIconic(shown));
    EXPECT_TRUE(IsWindowVisible(minimised) && IsIconic(minimised));
    EXPECT_FALSE(IsWindowVisible(hidden));

    ShowWindow(frame, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(frame));
    RunningProgram second;
    EXPECT_EQ(second.WaitForExit(), 0);
    EXPECT_FALSE(IsIconic(frame)) << "the running program is restored";

    // Restoring the frame may have moved the minimised window: a question
    // is answered No.
    user.CloseAsksToSave();
}

// A project on the command line that cannot be opened is named, and the
// program stays without a project: an empty project file, and a path the
// ANSI code page cannot hold (in a folder named "Ω"), which the 8-bit
// command line gives fitted to "O".
TEST_F(ProgramRunStart, NamesAProjectOnItsCommandLineThatCannotBeOpened)
{
    Folder.AddFile("Empty.UUI");
    const std::wstring empty = Widen(Folder.In("Empty.UUI"));
    const std::wstring unheld = Widen(Folder.In("")) + L"\u03a9\\Plant.UUI";
    const struct {
        const char* Name;
        std::wstring Path;
        std::wstring Named;
    } cases[] = {
        {"an empty project file", empty, L"The project file cannot be read:\n" + empty + L"\n"},
        {"a path the code page cannot hold", unheld, L"\n" + unheld + L"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramUser user(c.Path);
        const std::wstring text = user.AnswerBox("Daskel", IDOK);
        EXPECT_NE(text.find(c.Named), std::wstring::npos) << testing::PrintToString(text);
        ASSERT_NE(user.Frame(), nullptr);
        EXPECT_TRUE(user.DrawWindows().empty());
        EXPECT_FALSE(user.CloseAsksToSave()) << "there is no project to save";
    }
}
