/*
 * Runs TAbortLogWalker against the real log folder and compares the log file's text with what was
 * sent to it. Lines reach the walker straight through OnOutput or from a walk of the program's own
 * call stack. One test replaces a folder of the path with a file and must put it back, since the
 * folder outlives the test. The last test needs no log file and only asks the walker for its
 * options and symbol path.
 */
#include "foundation/system/AbortLog.h"

#include "support/MessageBoxRecorder.h"
#include "support/SharedStateLock.h"
#include "support/TempFiles.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

using testing_support::ReadWholeFile;

namespace {

std::string LogFolder()
{
    // SHGFP_TYPE_DEFAULT asks for the folder's default place, even if it has been redirected.
    char common[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_DEFAULT, common);
    return std::string(common) + "\\Vantik\\Orvento\\Daskel\\Configurator\\Basic";
}

// The log folder is shared by every test program; each test has a log file
// of its own, deleted before and after it.
class AbortLog : public testing::Test {
  protected:
    AbortLog()
        : Lock("AbortLogFolder"),
          Name(std::string("DaskelTest_")
               + testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt"),
          Path(LogFolder() + "\\" + Name)
    {
        DeleteFileA(Path.c_str());
    }
    ~AbortLog() override { DeleteFileA(Path.c_str()); }

    // Declared first, so it is taken before the constructor deletes the file and released after
    // the destructor has done so. Name must also stay ahead of Path, which is built from it.
    SharedStateLock Lock;
    const std::string Name;
    const std::string Path;
};

} // namespace

TEST_F(AbortLog, LinesAreAppendedWithCrLf)
{
    SHCreateDirectoryExA(nullptr, LogFolder().c_str(), nullptr);
    // Binary mode keeps the CR LF as written, and the temporary stream closes the file before the
    // walker appends to it.
    std::ofstream(Path, std::ios::binary) << "earlier\r\n";
    TAbortLogWalker walker(Name.c_str(), GetCurrentProcessId(), GetCurrentProcess());
    walker.OnOutput("first");
    walker.OnOutput("second");
    EXPECT_EQ(walker.GetLogPath(), Path);
    EXPECT_EQ(ReadWholeFile(Path), "earlier\r\nfirst\r\nsecond\r\n");
}

TEST_F(AbortLog, MissingFolderIsMade)
{
    const std::string folder = LogFolder();
    // Windows removes a directory only when it is empty, so other files in the folder are never
    // lost here.
    RemoveDirectoryA(folder.c_str());
    TAbortLogWalker walker(Name.c_str(), GetCurrentProcessId(), GetCurrentProcess());
    walker.OnOutput("line");
    EXPECT_EQ(ReadWholeFile(Path), "line\r\n");
}

TEST_F(AbortLog, TwoWalkersShareOneFileInCallOrder)
{
    // Each line must be in the file before the other walker writes; text held back by one of them
    // would break the order 1, 2, 3, 4.
    TAbortLogWalker global(Name.c_str(), GetCurrentProcessId(), GetCurrentProcess());
    TAbortLogWalker vectored(Name.c_str(), GetCurrentProcessId(), GetCurrentProcess());
    global.OnOutput("1");
    vectored.OnOutput("2");
    global.OnOutput("3");
    vectored.OnOutput("4");
    EXPECT_EQ(ReadWholeFile(Path), "1\r\n2\r\n3\r\n4\r\n");
}

// A file where a folder of the log's path should be: the folder cannot be
// made, which is told once, and the lines are dropped.
TEST_F(AbortLog, FolderThatCannotBeMadeIsReportedOnce)
{
    // This is the path without its last folder, so the log folder lies directly inside it.
    const std::string parent = LogFolder().substr(0, LogFolder().rfind('\\'));
    const std::string aside = parent + ".aside";
    // The folder must exist, or there would be nothing to move aside.
    SHCreateDirectoryExA(nullptr, LogFolder().c_str(), nullptr);
    ASSERT_TRUE(MoveFileA(parent.c_str(), aside.c_str()));
    std::ofstream(parent, std::ios::binary) << "blocker";
    {
        MessageBoxRecorder boxes;
        TAbortLogWalker walker(Name.c_str(), GetCurrentProcessId(), GetCurrentProcess());
        walker.OnOutput("first");
        walker.OnOutput("second");
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, L"Unable to create folder for Abort Log");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Daskel Abort Handler");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        EXPECT_EQ(walker.GetLogPath(), Path);
    }
    EXPECT_EQ(ReadWholeFile(parent), "blocker");
    DeleteFileA(parent.c_str());
    // The blocking file has to be deleted first, because MoveFileA does not replace an existing
    // target.
    ASSERT_TRUE(MoveFileA(aside.c_str(), parent.c_str()));
}

TEST_F(AbortLog, CallStackIsWrittenFrameByFrame)
{
    TAbortLogWalker walker(Name.c_str(), GetCurrentProcessId(), GetCurrentProcess());
    walker.ShowCallstack();
    const std::string log = ReadWholeFile(Path);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the log begins with the heading.
    EXPECT_EQ(log.rfind("Call stack of process " + std::to_string(GetCurrentProcessId()), 0), 0u)
        << log;
    // This test program's frames are named by module and offset.
    EXPECT_NE(log.find("test_foundation_system.exe+0x"), std::string::npos) << log;
    // More than three line ends means the heading and at least three lines after it.
    EXPECT_GT(std::count(log.begin(), log.end(), '\n'), 3) << log;
}

TEST(StackWalker, SymbolPathIsKeptAndSearched)
{
    // A symbol path adds SymSearchPath to the options given; a null one adds nothing and reads
    // back as an empty text.
    const struct {
        int Options;
        const char* SymbolPath;
        int ExpectedOptions;
        const char* ExpectedPath;
    } cases[] = {
        {TStackWalker::RetrieveSymbol, nullptr, TStackWalker::RetrieveSymbol, ""},
        {TStackWalker::RetrieveSymbol, "C:\\Symbols",
         TStackWalker::RetrieveSymbol | TStackWalker::SymSearchPath, "C:\\Symbols"},
    };
    for (const auto& c : cases) {
        const TAbortLogWalker walker("unused.txt", c.Options, c.SymbolPath, GetCurrentProcessId(),
                                     GetCurrentProcess());
        EXPECT_EQ(walker.GetOptions(), c.ExpectedOptions);
        EXPECT_EQ(walker.GetSymbolPath(), c.ExpectedPath);
    }
    const TAbortLogWalker allOptions("unused.txt", GetCurrentProcessId(), GetCurrentProcess());
    // The constructor without options switches on the low six option bits.
    EXPECT_EQ(allOptions.GetOptions(), 0x3F);
    EXPECT_EQ(allOptions.GetSymbolPath(), "");
}
