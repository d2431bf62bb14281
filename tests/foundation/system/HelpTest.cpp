/*
 * Checks how a manual and an HTML page are opened, down to the command line used and the message
 * shown on failure. Most tests put a launch recorder and a message box recorder in place before
 * the call, then compare what was captured; one lets the real shell act. The fixtures write file
 * types and commands under HKEY_CLASSES_ROOT, so the code under test finds its viewer through the
 * same registry path as on a user's machine. A test sets its command before the call, and the
 * fixture destructors remove the keys afterwards.
 */
#include "foundation/system/Help.h"

#include "foundation/system/ModulePath.h"
#include "foundation/system/SystemMessage.h"
#include "support/ClassesValue.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/SharedStateLock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using testing_support::Narrow;

namespace {

// The folder lies beside the running test executable, so it does not depend on the current folder.
std::wstring ManualsFolder() { return FolderOfPath(ModuleFileNameW(nullptr)) + L"\\Manuals"; }

} // namespace

// No manual and no program for it: the shell is asked to open the path. A
// shell that cannot is told with the manual's path and the system's reason
// (the shell itself says nothing).
TEST(OpenManual, WithoutAnAssociationTheShellOpensTheManual)
{
    const std::wstring path = ManualsFolder() + L"\\" + UserGuideFileName;
    // The guide must be absent beside the test program, otherwise the failure expected below would
    // have another cause.
    ASSERT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    // The recorder's answer decides the outcome: true gives 1 and no box, false gives 0 and one
    // box.
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened);
        LaunchRecorder launches({opened});
        MessageBoxRecorder boxes;
        EXPECT_EQ(OpenManual(UserGuideFileName), opened ? 1 : 0);
        ASSERT_EQ(launches.Calls().size(), 1u);
        EXPECT_EQ(launches.Calls()[0].Verb, L"open");
        EXPECT_EQ(launches.Calls()[0].Document, path);
        EXPECT_EQ(launches.Calls()[0].CommandLine, L"");
        ASSERT_EQ(boxes.Calls().size(), opened ? 0u : 1u);
        if (opened)
            continue;
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "Unable to open " + Narrow(path) + "\n\n"
                      + SystemMessageText(ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Vantik");
        // The mask leaves only the icon bits, so button flags do not affect the comparison.
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    }
}

// The system's own shell, asked to open a manual that is not there, fails
// without a box of its own: the message names the manual and the reason.
TEST(OpenManual, MissingManualIsToldWithTheSystemsReason)
{
    const std::wstring path = ManualsFolder() + L"\\" + UserGuideFileName;
    ASSERT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    // No launch recorder is set up here, so the request reaches the real shell.
    MessageBoxRecorder boxes;
    EXPECT_EQ(OpenManual(UserGuideFileName), 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const std::string text = Narrow(boxes.Calls()[0].Text);
    const std::string start = "Unable to open " + Narrow(path) + "\n\n";
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The reason's wording belongs to the system, so only its presence is checked, by length.
    EXPECT_EQ(text.rfind(start, 0), 0u) << text;
    EXPECT_GT(text.size(), start.size()) << "the system's reason";
}

// A manual file in the Manuals folder, of a file type of its own, whose
// program is the given command.
class AssociatedManual : public testing::Test {
  protected:
    // The running test's name goes into the file type, so each test has its own keys and file. For
    // a test named X the extension is .daskelX, the program id DaskelTestdaskelX and the file
    // DaskelTestManual.daskelX.
    AssociatedManual()
        : Extension(std::string(".daskel")
                    + testing::UnitTest::GetInstance()->current_test_info()->name()),
          ProgramId("DaskelTest" + Extension.substr(1)),
          FileName(L"DaskelTestManual" + std::wstring(Extension.begin(), Extension.end())),
          Path(ManualsFolder() + L"\\" + FileName)
    {
        CreateDirectoryW(ManualsFolder().c_str(), nullptr);
        std::ofstream(std::filesystem::path(Path), std::ios::binary) << "%PDF";
        // A null value name sets the key's default value, which links the extension to the program
        // id. The size counts the terminating null, as REG_SZ data requires.
        RegSetKeyValueA(HKEY_CLASSES_ROOT, Extension.c_str(), nullptr, REG_SZ, ProgramId.c_str(),
                        DWORD(ProgramId.size() + 1));
    }
    ~AssociatedManual() override
    {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, Extension.c_str());
        RegDeleteTreeA(HKEY_CLASSES_ROOT, ProgramId.c_str());
        DeleteFileW(Path.c_str());
        // Removes the folder only if it is empty, so the manual has to be deleted first and a
        // folder holding other files stays.
        RemoveDirectoryW(ManualsFolder().c_str());
    }

    // Completes the chain from extension to program id to open command; until it is called the
    // program id has no command.
    void SetCommand(const char* command)
    {
        const std::string key = ProgramId + "\\shell\\open\\command";
        RegSetKeyValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, command,
                        DWORD(std::strlen(command) + 1));
    }

    // Members are initialised in this order, and each later one is built from earlier ones:
    // ProgramId and FileName from Extension, Path from FileName. Reordering them would read
    // unconstructed strings.
    const std::string Extension;
    const std::string ProgramId;
    const std::wstring FileName;
    const std::wstring Path;
};

// The program path has blanks: it is given as the program file and quoted
// in the command line, so the system cannot split it.
TEST_F(AssociatedManual, ViewerStartsWithQuotedProgramAndManual)
{
    SetCommand("\"C:\\Program Files\\Daskel Test Viewer\\viewer.exe\" \"%1\"");
    LaunchRecorder launches;
    EXPECT_EQ(OpenManual(FileName.c_str()), 1);
    ASSERT_EQ(launches.Calls().size(), 1u);
    EXPECT_EQ(launches.Calls()[0].Application,
              L"C:\\Program Files\\Daskel Test Viewer\\viewer.exe");
    EXPECT_EQ(launches.Calls()[0].CommandLine,
              L"\"C:\\Program Files\\Daskel Test Viewer\\viewer.exe\" \"" + Path + L"\"");
}

TEST_F(AssociatedManual, ViewerThatFailsToStartIsReported)
{
    SetCommand("\"C:\\Program Files\\Daskel Test Viewer\\viewer.exe\" \"%1\"");
    LaunchRecorder launches({false});
    MessageBoxRecorder boxes;
    EXPECT_EQ(OpenManual(FileName.c_str()), 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Unable to launch the default PDF file viewer");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Vantik");
    // This box carries no icon, unlike the exclamation shown when the shell cannot open a manual.
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, 0u);
}

TEST_F(AssociatedManual, AssociationWithoutProgramIsReported)
{
    SetCommand("");
    LaunchRecorder launches;
    MessageBoxRecorder boxes;
    EXPECT_EQ(OpenManual(FileName.c_str()), 0);
    // The missing program is noticed before any start is attempted, and the message differs from
    // that of a failed start.
    EXPECT_TRUE(launches.Calls().empty());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"No default PDF file viewer has been configured.");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Vantik");
}

// The .html association is shared by every process: the tests that change
// it take turns.
class HtmlViewer : public testing::Test {
  protected:
    // The lock is taken before the shared .html type is touched.
    HtmlViewer() : Lock("HtmlAssociation"), FileType(".html", "DaskelTestHtmlViewer") {}
    ~HtmlViewer() override { RegDeleteTreeA(HKEY_CLASSES_ROOT, "DaskelTestHtmlViewer"); }

    void SetCommand(const char* command)
    {
        RegSetKeyValueA(HKEY_CLASSES_ROOT, "DaskelTestHtmlViewer\\shell\\open\\command", nullptr,
                        REG_SZ, command, DWORD(std::strlen(command) + 1));
    }

    // Declared first so that it is destroyed last: the program id's keys and then FileType go
    // while the lock is still held.
    SharedStateLock Lock;
    testing_support::ClassesValue FileType;
};

// The command ends where its quoted placeholder begins; the target follows
// in quotes.
TEST_F(HtmlViewer, TargetTakesThePlaceOfThePlaceholder)
{
    // The text before the placeholder keeps its own trailing blank and another is added, hence two
    // blanks in the first two cases. Whatever follows the placeholder is dropped, as -new is in
    // the second. Without a placeholder the whole command is kept and one blank is added.
    const struct {
        const char* Command;
        const wchar_t* CommandLine;
    } cases[] = {
        {"\"C:\\Browser\\browser.exe\" -url \"%1\"",
         L"\"C:\\Browser\\browser.exe\" -url  \"C:\\Help Pages\\index.html\""},
        {"\"C:\\Browser\\browser.exe\" \"%1\" -new",
         L"\"C:\\Browser\\browser.exe\"  \"C:\\Help Pages\\index.html\""},
        {"C:\\Browser\\browser.exe", L"C:\\Browser\\browser.exe \"C:\\Help Pages\\index.html\""},
    };
    for (const auto& c : cases) {
        SetCommand(c.Command);
        LaunchRecorder launches;
        // The result is 0 although the start succeeds, so the recorded launch is what shows
        // success.
        EXPECT_EQ(OpenInHtmlViewer("C:\\Help Pages\\index.html", true), 0);
        ASSERT_EQ(launches.Calls().size(), 1u) << c.Command;
        // No separate program file is passed, unlike for a manual; the command line alone names
        // the program.
        EXPECT_EQ(launches.Calls()[0].Application, L"");
        EXPECT_EQ(launches.Calls()[0].CommandLine, c.CommandLine);
    }
}

TEST_F(HtmlViewer, ViewerThatFailsToStartIsReportedWithItsCommand)
{
    SetCommand("\"C:\\Browser\\browser.exe\" \"%1\"");
    LaunchRecorder launches({false});
    MessageBoxRecorder boxes;
    // A failed start is told even with false as the second argument; that flag only governs the
    // message for an unknown viewer.
    EXPECT_EQ(OpenInHtmlViewer("http://www.example.com/", false), 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text,
              L"Unable to launch the default HTML file viewer by executing this command:\n"
              L"\"C:\\Browser\\browser.exe\"  \"http://www.example.com/\"");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Vantik");
}

TEST_F(HtmlViewer, UnknownViewerIsReportedOnlyWhenAsked)
{
    // The file type names a program id without a command.
    LaunchRecorder launches;
    {
        MessageBoxRecorder boxes;
        EXPECT_EQ(OpenInHtmlViewer("http://www.example.com/", true), 0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"Unable to determine the default HTML file viewer.\n\n"
                  L"An Internet browser may not be installed on this computer.");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Vantik");
    }
    EXPECT_EQ(OpenInHtmlViewer("http://www.example.com/", false), 0);
    // The recorder spans both calls, so neither of them tried to start anything.
    EXPECT_TRUE(launches.Calls().empty());
}
