// Worker threads: start, status, the termination request, waiting, a failure
// thrown by the body; a message-loop thread with its thread messages.

#include "owl/CallbackGuard.h"
#include "owl/Except.h"
#include "owl/MsgThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// Runs until asked to end, counting its passes; says when its body is done.
class TLoopingThread : public owl::TThread {
  public:
    explicit TLoopingThread(std::atomic<bool>& ended) : Ended(ended) {}

    std::atomic<int> Passes = 0;
    // Starts as the value GetThreadPriority returns on failure, so a body that never ran can't
    // pass for one with a real priority.
    std::atomic<int> PriorityInRun = THREAD_PRIORITY_ERROR_RETURN;

  protected:
    int Run() override
    {
        PriorityInRun = GetThreadPriority(GetCurrentThread());
        // The request is only noticed between passes; the short sleep keeps the loop from spinning
        // and the answer quick.
        while (!ShouldTerminate()) {
            ++Passes;
            Sleep(1);
        }
        // Set after the loop, so true means the body got to its end and was not cut off. The flag
        // belongs to the test and must outlive the thread object.
        Ended = true;
        return 3;
    }

  private:
    std::atomic<bool>& Ended;
};

class TFailingThread : public owl::TThread {
  protected:
    int Run() override { throw owl::TXBase("Attempt to stream unregistered type 'TNothing'"); }
};

} // namespace

TEST(KitThread, RunsUntilAskedToEnd)
{
    std::atomic<bool> ended = false;
    TLoopingThread thread(ended);
    EXPECT_EQ(thread.GetStatus(), owl::TThread::Created);
    EXPECT_EQ(thread.WaitForExit(0), WAIT_FAILED) << "not started";

    // Set while the thread is only Created; the body reads its own priority first thing, so a
    // later change would be missed.
    thread.SetPriority(THREAD_PRIORITY_ABOVE_NORMAL);
    ASSERT_NE(thread.Start(), nullptr);
    EXPECT_EQ(thread.GetStatus(), owl::TThread::Running);
    // Three passes prove that the body is looping, so the zero wait below has to time out.
    while (thread.Passes < 3)
        owl::TThread::Sleep(1);
    EXPECT_EQ(thread.WaitForExit(0), DWORD(WAIT_TIMEOUT));

    EXPECT_EQ(thread.TerminateAndWait(5000), WAIT_OBJECT_0);
    EXPECT_EQ(thread.GetStatus(), owl::TThread::Finished);
    EXPECT_EQ(thread.PriorityInRun, THREAD_PRIORITY_ABOVE_NORMAL) << "set before the body ran";
    DWORD code = 0;
    GetExitCodeThread(thread.GetHandle(), &code);
    EXPECT_EQ(code, 3u);
    EXPECT_FALSE(thread.GetFailure());
}

namespace {

// Global because the reporter is a plain function without a context argument. The failing thread
// fills it, and the test reads it only after the wait.
std::vector<std::string> Reports;

void RecordReport(const char* text) { Reports.emplace_back(text); }

} // namespace

// A failure that ends a thread is reported through the kit's reporter, on
// the failing thread, and kept for the owner.
TEST(KitThread, FailureOfTheBodyIsReportedAndKeptForTheOwner)
{
    Reports.clear();
    const owl::TUnhandledExceptionReporter previous =
        owl::SetUnhandledExceptionReporter(&RecordReport);
    TFailingThread thread;
    thread.Start();
    const DWORD waited = thread.WaitForExit(5000);
    // Put back before the first assertion, which would otherwise return early and leave the
    // recorder installed for later tests.
    owl::SetUnhandledExceptionReporter(previous);
    ASSERT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_EQ(thread.GetStatus(), owl::TThread::Finished);
    ASSERT_TRUE(thread.GetFailure());
    // Rethrowing on the test's thread shows that the stored failure kept its type.
    EXPECT_THROW(std::rethrow_exception(thread.GetFailure()), owl::TXBase);
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_NE(Reports[0].find("worker thread"), std::string::npos) << Reports[0];
    EXPECT_NE(Reports[0].find("Attempt to stream unregistered type 'TNothing'"), std::string::npos)
        << Reports[0];
}

TEST(KitThread, DestroyingARunningThreadEndsItFirst)
{
    std::atomic<bool> ended = false;
    auto* thread = new TLoopingThread(ended);
    thread->Start();
    // Waits until the body is running; deleted earlier, the thread might never reach the line that
    // sets ended.
    while (thread->Passes == 0)
        owl::TThread::Sleep(1);
    delete thread;
    EXPECT_TRUE(ended) << "the body ended before its object went";
}

namespace {

constexpr UINT WM_WORK = WM_APP + 7;

// Handles its work messages on its own thread and quits with the last one.
class TWorkerLoop : public owl::TMsgThread {
  public:
    std::atomic<int> Sum = 0;
    std::atomic<DWORD> HandledOn = 0;

  protected:
    // A nonzero last ends the loop with the sum so far as exit code: 2, then 5 with last set,
    // quits with 7.
    LRESULT EvWork(WPARAM amount, LPARAM last)
    {
        Sum += int(amount);
        HandledOn = GetCurrentThreadId();
        if (last != 0)
            PostQuitMessage(int(Sum));
        return 0;
    }

    DECLARE_RESPONSE_TABLE(TWorkerLoop);
};

DEFINE_RESPONSE_TABLE1(TWorkerLoop, owl::TMsgThread)
    EV_MESSAGE(WM_WORK, EvWork),
END_RESPONSE_TABLE;

} // namespace

TEST(KitMsgThread, HandlesThreadMessagesOnItsOwnThreadUntilWmQuit)
{
    TWorkerLoop loop;
    // The refused message carries 1, so the sum would be 8 if it had been kept and handled later.
    EXPECT_FALSE(loop.PostMessage(WM_WORK, 1, 0)) << "not running yet";
    loop.Start();
    // Posted straight after Start, so the new thread's queue must be able to take messages by
    // then.
    EXPECT_TRUE(loop.PostMessage(WM_WORK, 2, 0));
    EXPECT_TRUE(loop.PostMessage(WM_WORK, 5, 1));
    ASSERT_EQ(loop.WaitForExit(5000), WAIT_OBJECT_0);

    EXPECT_EQ(loop.Sum, 7);
    EXPECT_EQ(loop.HandledOn, loop.GetId());
    EXPECT_TRUE(loop.QuitReceived());
    EXPECT_EQ(loop.GetExitCode(), 7);
    DWORD code = 0;
    GetExitCodeThread(loop.GetHandle(), &code);
    EXPECT_EQ(code, 7u);
}

TEST(KitMsgThread, TerminateEndsTheLoop)
{
    TWorkerLoop loop;
    loop.Start();
    EXPECT_EQ(loop.TerminateAndWait(5000), WAIT_OBJECT_0);
    // The termination request also ends the loop through WM_QUIT, here with code 0 because no work
    // message set another.
    EXPECT_TRUE(loop.QuitReceived());
    EXPECT_EQ(loop.GetExitCode(), 0);
}
