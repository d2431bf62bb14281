#include "CaseWatchdog.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// The case running now; read by the crash and abort reports on any thread.
std::atomic<const testing::TestInfo*> RunningCase = nullptr;

// Straight to the handle: the C library's streams may be locked by the
// thread that hangs or crashed, or hold buffered text that nobody flushes.
void WriteToStderr(const char* text)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written,
              nullptr);
}

// "Suite.Case " followed by the text, or "outside any case " before it.
void ReportRunningCase(const char* what)
{
    char text[512];
    const testing::TestInfo* test = RunningCase.load();
    if (test != nullptr)
        std::snprintf(text, sizeof text, "%s.%s %s\n", test->test_suite_name(), test->name(), what);
    else
        std::snprintf(text, sizeof text, "outside any case: %s\n", what);
    WriteToStderr(text);
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception)
{
    char what[96];
    std::snprintf(what, sizeof what, "crashed with exception 0x%08lX at %p",
                  exception->ExceptionRecord->ExceptionCode,
                  exception->ExceptionRecord->ExceptionAddress);
    ReportRunningCase(what);
    return EXCEPTION_CONTINUE_SEARCH; // the crash goes on to Wine's back-trace
}

void ReportAbort(int) { ReportRunningCase("aborted"); }

} // namespace

CaseWatchdog::CaseWatchdog(std::chrono::seconds limit) : Limit(limit)
{
    // stdout goes to a file: unbuffered, what the cases printed survives an
    // end by the watchdog.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    SetUnhandledExceptionFilter(ReportCrash);
    std::signal(SIGABRT, ReportAbort);
    testing::UnitTest::GetInstance()->listeners().Append(this);
    Thread = std::thread([this] { Watch(); });
}

CaseWatchdog::~CaseWatchdog()
{
    testing::UnitTest::GetInstance()->listeners().Release(this);
    {
        const std::lock_guard lock(Mutex);
        Stopping = true;
    }
    Changed.notify_one();
    Thread.join();
}

void CaseWatchdog::OnTestStart(const testing::TestInfo& test)
{
    RunningCase = &test;
    {
        const std::lock_guard lock(Mutex);
        ++Started;
        Running = true;
    }
    Changed.notify_one();
}

void CaseWatchdog::OnTestEnd(const testing::TestInfo&)
{
    {
        const std::lock_guard lock(Mutex);
        Running = false;
    }
    Changed.notify_one();
    RunningCase = nullptr;
}

void CaseWatchdog::Watch()
{
    std::unique_lock lock(Mutex);
    while (!Stopping) {
        if (!Running) {
            Changed.wait(lock);
            continue;
        }
        const unsigned watched = Started;
        if (Changed.wait_for(lock, Limit,
                             [&] { return Stopping || !Running || Started != watched; }))
            continue;
        char what[64];
        std::snprintf(what, sizeof what, "did not finish within %lld s",
                      static_cast<long long>(Limit.count()));
        ReportRunningCase(what);
        TerminateProcess(GetCurrentProcess(), 1);
    }
}
