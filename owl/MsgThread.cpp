#include "owl/MsgThread.h"

#include "owl/Window.h"

namespace owl {

// The loop of a started thread must end before its object goes: the base
// destructor could no longer reach this class's Terminate.
TMsgThread::~TMsgThread()
{
    if (GetStatus() == Running) {
        Terminate();
        WaitForExit();
    }
}

int TMsgThread::Run() { return MessageLoop(); }

void TMsgThread::RecordQuit(const MSG& message)
{
    ExitCode = int(message.wParam);
    Quit = true;
}

int TMsgThread::MessageLoop()
{
    MSG message;
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == -1)
            return -1;
        if (got == 0) {
            RecordQuit(message);
            return ExitCode;
        }
        ProcessMsg(message);
    }
}

bool TMsgThread::ProcessAppMsg(MSG& message)
{
    for (HWND window = message.hwnd; window != nullptr; window = GetParent(window)) {
        TWindow* object = TWindow::GetWindowPtr(window);
        if (object != nullptr && object->PreProcessMsg(message))
            return true;
    }
    return false;
}

// Thread messages the table leaves are still dispatched: a timer without a
// window arrives that way and runs its procedure.
void TMsgThread::ProcessMsg(MSG& message)
{
    if (ProcessAppMsg(message))
        return;
    TranslateMessage(&message);
    if (message.hwnd == nullptr) {
        const TEventInfo info = {message.message, 0, message.message, message.wParam,
                                 message.lParam};
        if (const TDispatcher dispatch = Find(info)) {
            dispatch(*this, info);
            return;
        }
    }
    DispatchMessageA(&message);
}

// A thread makes its queue when it first asks for messages; until then a
// post to it fails and is tried again.
bool TMsgThread::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    while (GetStatus() == Running) {
        if (PostThreadMessageA(GetId(), msg, wParam, lParam))
            return true;
        if (GetLastError() != ERROR_INVALID_THREAD_ID)
            return false;
        Sleep(1);
    }
    return false;
}

void TMsgThread::Terminate()
{
    TThread::Terminate();
    PostMessage(WM_QUIT);
}

} // namespace owl
