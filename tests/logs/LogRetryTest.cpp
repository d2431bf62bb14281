// Failed writes: the queue keeps them in order until the file can be written
// again, and at shutdown the user decides when to give them up.

#include "foundation/text/VantikStringW.h"
#include "logs/FileAccess.h"

#include "FileAccessWriterTestSupport.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace testing_support;

namespace {

// A handle on the log file that shares nothing, as another program's.
class FileHold {
  public:
    // OPEN_ALWAYS makes the file when it is missing, so a test can take the hold before anything
    // has been logged. Share mode 0 refuses others while the handle is open, and the call itself
    // fails if the log still has the file open after a write.
    explicit FileHold(const std::string& path)
        : Handle(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0,
                             nullptr))
    {
        EXPECT_NE(Handle, INVALID_HANDLE_VALUE);
    }
    ~FileHold() { Release(); }
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    // A test may let go early; clearing the handle makes the destructor's second call do nothing.
    void Release()
    {
        if (Handle != INVALID_HANDLE_VALUE)
            CloseHandle(Handle);
        Handle = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE Handle;
};

// Answers the shutdown question by a function of the question's number.
class ShutdownAnswers {
  public:
    // The hook captures this, so the object must stay where it is; that is why copying is deleted.
    explicit ShutdownAnswers(std::function<int(int)> answer) : Answer(std::move(answer))
    {
        SetMessageBoxTestHook([this](const TMessageBoxCall& call) {
            Calls.push_back(call);
            // Counted after the push, so the first question is number 1.
            return Answer(static_cast<int>(Calls.size()));
        });
    }
    // Replaces the hook before the object it captured is gone.
    ~ShutdownAnswers() { InstallUnexpectedMessageBoxHook(); }
    ShutdownAnswers(const ShutdownAnswers&) = delete;
    ShutdownAnswers& operator=(const ShutdownAnswers&) = delete;

    std::vector<TMessageBoxCall> Calls;

  private:
    std::function<int(int)> Answer;
};

class LogRetryTest : public LogFixture {
  protected:
    LogRetryTest() : LogFixture("LogRetry") { Folder.AddFolder("Logs"); }

    // With 1 each line is tried at once; 20 is more than these tests write, so their lines wait in
    // the queue for CloseWithRetry.
    std::unique_ptr<TFileAccess> NoneLog(int linesBuffered)
    {
        auto log = MakeLog();
        log->interval.Set(TFileInterval::None);
        log->linesBuffered = linesBuffered;
        return log;
    }
    std::string LogFile() const { return LogsIn("ALARMLOG.ALM"); }
};

TEST_F(LogRetryTest, LinesForAHeldFileStayQueuedAndAreWrittenInOrderOnceItIsFree)
{
    EventRecorder events;
    auto log = NoneLog(1);
    Write(*log, L"a");
    {
        FileHold hold(LogFile());
        Write(*log, L"b");
        Write(*log, L"c");
        // Both b and c fail, but the failure is reported once. Asserted, because the result of
        // Find is dereferenced next.
        ASSERT_EQ(events.Count(8, 0), 1) << "one open failure for the held file";
        EXPECT_EQ(events.Count(2, 1), 0);
        const RecordedEvent& failure = *events.Find(8, 0);
        EXPECT_EQ(failure.Code, 0);
        EXPECT_EQ(failure.Text1, TVantikStringW(LogFile().c_str()).GetText());
        const std::wstring opening = L"The log file could not be opened. ";
        // Only the fixed opening is compared, since the wording after it comes from Windows and
        // varies with its language.
        EXPECT_EQ(failure.Text2.compare(0, opening.size(), opening), 0);
        EXPECT_GT(failure.Text2.size(), opening.size()) << "the system's text follows";
        EXPECT_NE(failure.Text2.back(), L'\n');
    }
    // This write finds the file free and empties the queue first: b and c go out ahead of d.
    Write(*log, L"d");
    EXPECT_EQ(WideFileText(LogFile()), L"a\r\nb\r\nc\r\nd\r\n");
    Write(*log, L"e");
    ASSERT_EQ(events.Count(2, 1), 1) << "write resumed, once";
    for (const RecordedEvent& event : events.Events) {
        if (event.Category == 2 && event.Value == 1) {
            ASSERT_FALSE(event.Text1.empty());
            // Code carries the first character of the path as a number, 67 for a path beginning
            // with C, so the path must not be empty.
            EXPECT_EQ(event.Code, static_cast<int>(event.Text1[0]));
            EXPECT_EQ(event.Text2, L"Log file writing has resumed.");
        }
    }
}

TEST_F(LogRetryTest, ShutdownAsksAgainUntilTheLinesAreWritten)
{
    auto log = NoneLog(20);
    FileHold hold(LogFile());
    Write(*log, L"a");
    Write(*log, L"b");
    // At question 1 the file is still held, so the retry after its Yes fails and question 2
    // follows. The hold is released inside question 2, so the retry after that Yes succeeds: two
    // questions in all.
    ShutdownAnswers answers([&](int question) {
        if (question == 2)
            hold.Release();
        return IDYES;
    });
    log->CloseWithRetry();

    ASSERT_EQ(answers.Calls.size(), 2u);
    const TMessageBoxCall& call = answers.Calls[0];
    EXPECT_EQ(call.Caption, L"Log File Error");
    EXPECT_EQ(call.Flags & (MB_YESNO | MB_ICONQUESTION), UINT{MB_YESNO | MB_ICONQUESTION});
    EXPECT_EQ(Narrow(call.Text),
              "Could not write to file:\r\n     \"" + LogFile()
                  + "\"\r\nPossibly access is denied.\r\n\r\n    Try again?");
    EXPECT_EQ(WideFileText(LogFile()), L"a\r\nb\r\n");
}

TEST_F(LogRetryTest, AnswerNoGivesTheQueuedLinesUp)
{
    auto log = NoneLog(20);
    {
        FileHold hold(LogFile());
        Write(*log, L"a");
        ShutdownAnswers answers([](int) { return IDNO; });
        log->CloseWithRetry();
        EXPECT_EQ(answers.Calls.size(), 1u);
    }
    MessageBoxRecorder none;
    // The file is free by now, so a line still queued would be written here. No question and an
    // empty file, which the hold created, show that the queue was dropped.
    log->CloseWithRetry();
    EXPECT_TRUE(none.Calls().empty());
    EXPECT_EQ(ReadWholeFile(LogFile()), "");
}

// Writes that fail while the folder cannot be made are kept as well; the
// first retried one writes the header into the new file without retrying
// the queue again from there.
TEST_F(LogRetryTest, WritesIntoAnUnusableFolderAreQueuedAndRetriedWithTheHeaderOnce)
{
    EventRecorder events;
    auto log = NoneLog(1);
    SetHeader(*log, L"Values");
    Write(*log, L"a");
    ASSERT_EQ(WideFileText(LogFile()), L"Values\r\na\r\n");

    ASSERT_TRUE(DeleteFileA(LogFile().c_str()));
    ASSERT_TRUE(RemoveDirectoryA(Folder.In("Logs").c_str()));
    // A plain file under the folder's name keeps the folder from being made.
    Folder.AddFile("Logs");
    Write(*log, L"b");
    Write(*log, L"c");
    ASSERT_EQ(events.Count(2, 2), 1) << "one directory failure";
    const std::wstring path = TVantikStringW(LogFile().c_str()).GetText();
    const RecordedEvent& failure = *events.Find(2, 2);
    EXPECT_EQ(failure.Text1, path);
    EXPECT_EQ(failure.Code, static_cast<int>(path[0]));
    EXPECT_EQ(failure.Text2, L"Can't make directory");

    ASSERT_TRUE(DeleteFileA(Folder.In("Logs").c_str()));
    Write(*log, L"d");
    // Line a went with the deleted file; the new one starts with a single header, then takes the
    // queue in order.
    EXPECT_EQ(WideFileText(LogFile()), L"Values\r\nb\r\nc\r\nd\r\n");
    ASSERT_EQ(events.Count(2, 3), 1) << "directory made, once";
    const RecordedEvent& made = *events.Find(2, 3);
    EXPECT_EQ(made.Text1, path);
    EXPECT_EQ(made.Code, static_cast<int>(path[0]));
    EXPECT_EQ(made.Text2, L"Directory now created.");
}

} // namespace
