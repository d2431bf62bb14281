// The Help menu of the main frame: Contents and Index opens the help file
// beside the program and keeps whether a help window came, which decides
// whether closing the frame closes the help windows; the user guide goes to
// the manuals' road; each web page reaches the default HTML viewer, and a
// viewer that cannot be found or started is told.

#include "FrameTesting.h"

#include "foundation/system/ModulePath.h"
#include "resources/app/MenuCommandIds.h"
#include "support/ClassesValue.h"
#include "support/HtmlHelpRecorder.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/SharedStateLock.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

class HelpCommands : public FrameTest {
  protected:
    HelpCommands() { StartWithoutProject(); }
};

} // namespace

// A help window that comes is closed with the frame; with none (no control
// or no help file) the flag goes back, and closing asks for nothing.
TEST_F(HelpCommands, ContentsOpensTheHelpFileAndCloseClosesOnlyWhatCame)
{
    HtmlHelpRecorder help;
    const struct {
        HWND Answer;
        bool ClosedWithFrame;
    } cases[] = {{Frame->GetHandle(), true}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ClosedWithFrame);
        help.AnswerWith(c.Answer);
        const std::size_t before = help.Calls().size();
        Send(CM_HELP_CONTENTS);
        ASSERT_EQ(help.Calls().size(), before + 1);
        const THtmlHelpCall& call = help.Calls().back();
        EXPECT_EQ(call.Caller, GetDesktopWindow());
        EXPECT_EQ(call.File, FolderOfPath(ModuleFileNameA(nullptr)) + "\\DaskelHelp.chm");
        EXPECT_EQ(call.Command, UINT(HH_DISPLAY_TOPIC));
        EXPECT_EQ(call.Data, DWORD_PTR(0));

        help.AnswerWith(nullptr);
        EXPECT_TRUE(Frame->CanClose());
        ASSERT_EQ(help.Calls().size(), before + (c.ClosedWithFrame ? 2 : 1));
        if (c.ClosedWithFrame) {
            EXPECT_EQ(help.Calls().back().Command, UINT(HH_CLOSE_ALL));
        }
    }
}

// The user guide of the program's "Manuals" folder; without a viewer of its
// own the shell is asked, and a shell that cannot open it is told.
TEST_F(HelpCommands, UserGuideGoesToTheManualsFolder)
{
    const std::wstring guide =
        Widen(FolderOfPath(ModuleFileNameA(nullptr))) + L"\\Manuals\\DaskelUserGuide.pdf";
    ASSERT_EQ(GetFileAttributesW(guide.c_str()), INVALID_FILE_ATTRIBUTES);
    LaunchRecorder launches({false});
    MessageBoxRecorder boxes;
    Send(CM_USER_GUIDE);
    ASSERT_EQ(launches.Calls().size(), 1u);
    EXPECT_EQ(launches.Calls()[0].Verb, L"open");
    EXPECT_EQ(launches.Calls()[0].Document, guide);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text.rfind(L"Unable to open " + guide + L"\n\n", 0), 0u);
}

namespace {

// The ".html" files' program id of the tests, whose open command the cases
// set; the association is shared by every process, so the tests that change
// it take turns.
class WebPages : public HelpCommands {
  protected:
    SharedStateLock Lock{"HtmlAssociation"};
    ClassesValue ProgramId{"DaskelTestWebViewer", "Web viewer of the tests"};
    ClassesValue FileType{".html", "DaskelTestWebViewer"};
};

constexpr const char* ViewerCommandKey = "DaskelTestWebViewer\\shell\\open\\command";

} // namespace

// Each page's address takes the place of the command's quoted placeholder,
// and what followed it is dropped.
TEST_F(WebPages, EachPageReachesTheViewer)
{
    const ClassesValue command(ViewerCommandKey, "\"C:\\Web Viewer\\viewer.exe\" \"%1\" -new");
    const struct {
        UINT Command;
        const wchar_t* Address;
    } pages[] = {
        {CM_WEB_PRODUCT_FAMILY, L"https://www.example.com/millbay/"},
        {CM_WEB_DOWNLOADS, L"https://www.example.com/downloads/"},
        {CM_WEB_SUPPORT, L"https://www.example.com/support/"},
        {CM_WEB_PRODUCTS, L"https://www.example.com/products/"},
        {CM_WEB_DATA_SHEETS, L"https://www.example.com/products/daskel/documents/"},
        {CM_WEB_HOME, L"https://www.example.com/"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.Command);
        LaunchRecorder launches;
        Send(page.Command);
        ASSERT_EQ(launches.Calls().size(), 1u);
        EXPECT_EQ(launches.Calls()[0].CommandLine,
                  std::wstring(L"\"C:\\Web Viewer\\viewer.exe\"  \"") + page.Address + L"\"");
    }
}

// A file type without an open command is no viewer; a viewer that does not
// start is told with its command line.
TEST_F(WebPages, AViewerThatCannotBeFoundOrStartedIsTold)
{
    {
        LaunchRecorder launches;
        MessageBoxRecorder boxes;
        Send(CM_WEB_SUPPORT);
        EXPECT_TRUE(launches.Calls().empty());
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"Unable to determine the default HTML file viewer.\n\n"
                  L"An Internet browser may not be installed on this computer.");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Vantik");
    }
    const ClassesValue command(ViewerCommandKey, "\"C:\\Web Viewer\\viewer.exe\" \"%1\"");
    LaunchRecorder launches({false});
    MessageBoxRecorder boxes;
    Send(CM_WEB_HOME);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text,
              L"Unable to launch the default HTML file viewer by executing this command:\n"
              L"\"C:\\Web Viewer\\viewer.exe\"  \"https://www.example.com/\"");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Vantik");
}
