// The runtime log's set-up (its path and the header at the head of the
// file), the operator identity with its substitute, and the last error's
// message box.

#include "runtime/RuntimeLog.h"

#include "foundation/system/File.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "logs/FileAccess.h"

#include "logs/FileAccessWriterTestSupport.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScopedSingleton.h"
#include "support/TempFiles.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

using ScopedRuntimeLogWriter = ScopedSingleton<TFileAccess, RuntimeLogWriter, SetRuntimeLogWriter>;

// The open project, saved as the file given.
class ProjectWithFile : public TestProject {
  public:
    explicit ProjectWithFile(std::string path) : Path(std::move(path)) {}
    const char* GetFilePath() const override { return Path.c_str(); }

  private:
    std::string Path;
};

// The header the set-up gives an empty title, ended by the writer's line end.
const std::wstring HeaderAfterTitle =
    std::wstring(L"\r\n\r\nLine Formats:\r\n"
                 L"Date  Time  Control Engine Tag   Old Value   New Value   User   Computer\r\n"
                 L"Date  Time  Action Taken")
    + std::wstring(29, L' ') + L"User   Computer\r\n\r\n\r\n";

// The runtime log of a project in the test's own folder, named
// RuntimeLogging.LOG there, one file for all its lines.
class RuntimeLogFile : public testing::Test {
  protected:
    RuntimeLogFile()
    {
        Log.useProjectDirectory = 0;
        Log.interval.Set(TFileInterval::None);
        const daskel::TFile path(LogFilePath().c_str());
        Log.SetLogPath(&path);
    }
    ~RuntimeLogFile() override { SetRuntimeLogTitle(nullptr); }

    std::string LogFilePath() const { return Folder.In(RuntimeLogFileName); }
    // The file's text after the log wrote one line "line" and closed.
    std::wstring FileAfterOneLine()
    {
        THugeBufferW line(16, 0.05F);
        line.Append(L"line");
        TTimeDate now;
        Log.WriteLine(&line, &now, &Project);
        Log.Close();
        return WideFileText(LogFilePath());
    }

    TempFolder Folder{"RuntimeLog"};
    ProjectWithFile Project{Folder.In("PLANT.UUI")};
    TVantikString Name{RuntimeLogFileName};
    TFileAccess Log{&Name};
    ScopedRuntimeLogWriter Writer{Log};
};

TEST_F(RuntimeLogFile, HeaderOfAnEmptyTitleBeginsWithTwoLineEnds)
{
    EXPECT_EQ(PrepareRuntimeLogFile(), 1);
    EXPECT_EQ(Log.logPath->GetPath(), LogFilePath());
    EXPECT_EQ(FileAfterOneLine(), HeaderAfterTitle + L"line\r\n");
}

// Set up again, the log keeps the last header only.
TEST_F(RuntimeLogFile, TheTitleLeadsTheHeaderAndANewSetUpReplacesIt)
{
    SetRuntimeLogTitle("Boiler House");
    PrepareRuntimeLogFile();
    SetRuntimeLogTitle("Plant 7 operator log");
    EXPECT_EQ(PrepareRuntimeLogFile(), 1);
    EXPECT_EQ(FileAfterOneLine(), L"Plant 7 operator log" + HeaderAfterTitle + L"line\r\n");
}

TEST_F(RuntimeLogFile, ATitleOfTwentyThousandCharactersIsKeptWhole)
{
    const std::string title = std::string(19'990, 'T') + "0123456789";
    SetRuntimeLogTitle(title.c_str());
    EXPECT_EQ(PrepareRuntimeLogFile(), 1);
    const std::wstring text = FileAfterOneLine();
    const std::wstring expected =
        std::wstring(title.begin(), title.end()) + HeaderAfterTitle + L"line\r\n";
    ASSERT_EQ(text.size(), expected.size());
    EXPECT_TRUE(text == expected);
}

// Without a project file to name the log after, the set-up leaves the
// writer as it was: no header goes into the file.
TEST_F(RuntimeLogFile, WithoutAProjectFileTheLogHasNoHeader)
{
    const ProjectWithFile unsaved("");
    SetRuntimeLogTitle("Boiler House");
    EXPECT_EQ(PrepareRuntimeLogFile(), 1);
    EXPECT_EQ(FileAfterOneLine(), L"line\r\n");
}

// The writer's path and file extension after the set-up, for a project
// saved as C:\Plant\PLANT.UUI. The extension is that of logs named from a
// string ("" when untouched).
TEST(RuntimeLogPath, FollowsTheFileNameSourceAndTheProjectFolder)
{
    const struct {
        int Source;
        int UseProjectDirectory;
        const char* Before;
        const char* After;
        const char* Extension;
    } cases[] = {
        {lfAutomatic, 1, "C:\\Logs\\", "C:\\Plant\\PLANT.LOG", ""},
        {lfFixed, 1, "", "C:\\Plant\\PLANT.LOG", ""},
        {lfAutomatic, 0, "C:\\Logs\\", "C:\\Logs\\RuntimeLogging.LOG", ""},
        {lfAutomatic, 0, "C:\\Logs", "C:\\Logs\\RuntimeLogging.LOG", ""},
        {lfFixed, 0, "C:\\Logs\\RuntimeLogging.LOG", "C:\\Logs\\RuntimeLogging.LOG", ""},
        {lfFixed, 0, "C:\\RuntimeLogging.LOG\\Day", "C:\\RuntimeLogging.LOG\\Day", ""},
        // The name is looked for with its letter case.
        {lfAutomatic, 0, "C:\\Logs\\runtimelogging.log",
         "C:\\Logs\\runtimelogging.log\\RuntimeLogging.LOG", ""},
        {lfAutomatic, 0, "", "\\RuntimeLogging.LOG", ""},
        {lfFromString, 0, "C:\\Logs", "C:\\Logs", "LOG"},
        {lfFromString, 1, "C:\\Logs", "C:\\Plant\\PLANT.LOG", "LOG"},
    };
    const ProjectWithFile project("C:\\Plant\\PLANT.UUI");
    for (const auto& c : cases) {
        const TVantikString name(RuntimeLogFileName);
        TFileAccess log(&name);
        log.fileNameSource = c.Source;
        log.useProjectDirectory = c.UseProjectDirectory;
        const daskel::TFile before(c.Before);
        log.SetLogPath(&before);
        const ScopedRuntimeLogWriter writer(log);

        EXPECT_EQ(PrepareRuntimeLogFile(), 1);
        EXPECT_STREQ(log.logPath->GetPath(), c.After) << c.Source << " " << c.Before;
        EXPECT_STREQ(log.defaultExtension->GetText(), c.Extension) << c.Source << " " << c.Before;
    }
}

// Without a writer, or without an open project, nothing changes.
TEST(RuntimeLogPath, NeedsAWriterAndAnOpenProject)
{
    const TVantikString name(RuntimeLogFileName);
    TFileAccess log(&name);
    log.fileNameSource = lfFromString;
    const daskel::TFile before("C:\\Logs");
    log.SetLogPath(&before);
    {
        const ScopedRuntimeLogWriter writer(log);
        EXPECT_EQ(PrepareRuntimeLogFile(), 1);
    }
    {
        const ProjectWithFile project("C:\\Plant\\PLANT.UUI");
        EXPECT_EQ(RuntimeLogWriter(), nullptr);
        EXPECT_EQ(PrepareRuntimeLogFile(), 1);
    }
    EXPECT_STREQ(log.logPath->GetPath(), "C:\\Logs");
    EXPECT_STREQ(log.defaultExtension->GetText(), "");
}

std::wstring TextOf(const TVantikStringW& text)
{
    return text.GetText() != nullptr ? text.GetText() : L"";
}

std::wstring AccountName()
{
    wchar_t name[256] = {};
    DWORD size = 256;
    GetUserNameW(name, &size);
    return name;
}

// Each step of substitutions, and the user name after it. The substitute
// serves one Begin/End pair; a second Begin inside a pair does not put the
// substitute away as the user's name.
TEST(RuntimeUser, ASubstituteServesOneBeginEndPair)
{
    RefreshRuntimeUserName();
    const std::wstring account = AccountName();
    ASSERT_FALSE(account.empty());
    ASSERT_EQ(TextOf(RuntimeUserName()), account);
    const std::wstring longName(300, L'x');

    enum Step { Set, Begin, End };
    const struct {
        Step Do;
        const wchar_t* Name;
        std::wstring UserAfter;
    } steps[] = {
        {Begin, nullptr, account},
        {End, nullptr, account},
        {Set, L"Shift B", account},
        {Begin, nullptr, L"Shift B"},
        {Begin, nullptr, L"Shift B"},
        {End, nullptr, account},
        {Begin, nullptr, account},
        {End, nullptr, account},
        // Set and End without a Begin between them.
        {Set, L"Shift C", account},
        {End, nullptr, account},
        {Begin, nullptr, account},
        {Set, longName.c_str(), account},
        {Begin, nullptr, std::wstring(255, L'x')},
        {End, nullptr, account},
    };
    int index = 0;
    for (const auto& step : steps) {
        switch (step.Do) {
            case Set:
                SetSubstituteRuntimeUser(step.Name);
                break;
            case Begin:
                BeginSubstituteRuntimeUser();
                break;
            case End:
                EXPECT_EQ(EndSubstituteRuntimeUser(), 0);
                break;
        }
        EXPECT_EQ(TextOf(RuntimeUserName()), step.UserAfter) << "step " << index;
        ++index;
    }
}

TEST(RuntimeComputer, NameIsTheComputersOwn)
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    ASSERT_NE(GetComputerNameW(name, &size), 0);
    RefreshRuntimeComputerName();
    EXPECT_EQ(TextOf(RuntimeComputerName()), name);
}

// A code with a system text shows it in an exclamation box; a code the
// system has no text for shows nothing.
TEST(LastErrorMessage, ShowsTheSystemTextOfTheLastError)
{
    const struct {
        DWORD Code;
        bool Shown;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, true},
        {ERROR_ACCESS_DENIED, true},
        {0x2000'1234, false},
    };
    for (const auto& c : cases) {
        MessageBoxRecorder boxes;
        SetLastError(c.Code);
        ShowLastErrorMessage("Log File");
        ASSERT_EQ(boxes.Calls().size(), c.Shown ? 1U : 0U) << c.Code;
        if (!c.Shown)
            continue;
        const TMessageBoxCall& box = boxes.Calls()[0];
        const std::string expected = SystemMessageText(c.Code);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(box.Text.substr(0, expected.size()),
                  std::wstring(expected.begin(), expected.end()));
        EXPECT_EQ(box.Caption, L"Log File");
        EXPECT_EQ(box.Flags & (MB_TYPEMASK | MB_ICONMASK), UINT{MB_OK | MB_ICONEXCLAMATION});
    }
}

} // namespace
