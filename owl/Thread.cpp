#include "owl/Thread.h"

#include "owl/CallbackGuard.h"

#include <process.h>

namespace owl {

TThread::~TThread()
{
    if (Handle == nullptr)
        return;
    TerminateAndWait();
    CloseHandle(Handle);
}

// The thread is created suspended so that its priority is in place before
// Run begins.
HANDLE TThread::Start()
{
    if (Status != Created)
        return Handle;
    unsigned id = 0;
    Handle = reinterpret_cast<HANDLE>(
        _beginthreadex(nullptr, 0, &TThread::Execute, this, CREATE_SUSPENDED, &id));
    if (Handle == nullptr) {
        Status = Invalid;
        return nullptr;
    }
    Id = id;
    SetThreadPriority(Handle, Priority);
    Status = Running;
    ResumeThread(Handle);
    return Handle;
}

// The thread's start routine catches what Run throws, so that nothing unwinds
// into the runtime's frames. A failure that ends a thread is never silent:
// it is reported through the kit's reporter, and kept for the owner
// (GetFailure), who decides what a failed body means.
unsigned __stdcall TThread::Execute(void* thread)
{
    auto* self = static_cast<TThread*>(thread);
    try {
        return unsigned(self->Run());
    } catch (...) {
        self->Failure = std::current_exception();
        ReportCaughtException({"worker thread"});
        return unsigned(-1);
    }
}

TThread::TStatus TThread::GetStatus() const
{
    if (Status == Running && WaitForSingleObject(Handle, 0) == WAIT_OBJECT_0)
        Status = Finished;
    return Status;
}

void TThread::Terminate() { TerminationRequested = true; }

DWORD TThread::WaitForExit(DWORD timeout) const
{
    return Handle != nullptr ? WaitForSingleObject(Handle, timeout) : WAIT_FAILED;
}

DWORD TThread::TerminateAndWait(DWORD timeout)
{
    Terminate();
    return WaitForExit(timeout);
}

bool TThread::SetPriority(int priority)
{
    Priority = priority;
    return Handle == nullptr || SetThreadPriority(Handle, priority) != FALSE;
}

DWORD TThread::Sleep(DWORD milliseconds, bool alertable)
{
    return SleepEx(milliseconds, alertable ? TRUE : FALSE);
}

} // namespace owl
