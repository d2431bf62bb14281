#pragma once
// TThread: a worker thread whose body is Run. The owner starts it, may ask it
// to end (the body polls ShouldTerminate) and waits for it; the object must
// outlive the thread, so the destructor asks an unfinished thread to end and
// waits for it.

#include <windows.h>

#include <atomic>
#include <exception>

namespace owl {

class TThread {
  public:
    // Invalid: the thread could not be created.
    enum TStatus { Created, Running, Finished, Invalid };

    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Creates the thread, which runs Run; a thread starts once. The handle,
    // null when the thread could not be created.
    HANDLE Start();
    // Running until the thread has ended, which is checked on every query.
    TStatus GetStatus() const;
    // Asks the thread to end; Run sees it through ShouldTerminate.
    virtual void Terminate();
    // WAIT_OBJECT_0 once the thread has ended, WAIT_TIMEOUT, or WAIT_FAILED
    // for a thread never started.
    DWORD WaitForExit(DWORD timeout = INFINITE) const;
    DWORD TerminateAndWait(DWORD timeout = INFINITE);
    // The priority (THREAD_PRIORITY_...), applied before the thread runs
    // when it is not started yet.
    bool SetPriority(int priority);
    int GetPriority() const { return Priority; }
    HANDLE GetHandle() const { return Handle; }
    DWORD GetId() const { return Id; }
    // What Run threw, null when it returned; read once the thread has ended.
    std::exception_ptr GetFailure() const { return Failure; }

    // Sleeps the calling thread (SleepEx); an alertable sleep ends early for
    // queued APCs.
    static DWORD Sleep(DWORD milliseconds, bool alertable = false);

  protected:
    TThread() = default;

    // The thread's body; its result is the thread's exit code.
    virtual int Run() = 0;
    bool ShouldTerminate() const { return TerminationRequested; }

  private:
    static unsigned __stdcall Execute(void* thread);

    HANDLE Handle = nullptr;
    DWORD Id = 0;
    int Priority = THREAD_PRIORITY_NORMAL;
    mutable std::atomic<TStatus> Status = Created;
    std::atomic<bool> TerminationRequested = false;
    std::exception_ptr Failure;
};

} // namespace owl
