#include "tags/TimerMgr.h"

#include "dynattr/DynObjInterface.h"

namespace {

constexpr const char* WindowClassName = "DaskelTimerManager";

ATOM RegisterTimerClass(WNDPROC procedure)
{
    static const ATOM atom = [procedure] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = WindowClassName;
        return RegisterClassA(&windowClass);
    }();
    return atom;
}

} // namespace

TTimerMgr::TTimerMgr() { GetOrCreateInterface(); }

TTimerMgr::~TTimerMgr() { Stop(); }

int TTimerMgr::Matches(TTag*, TTag* key)
{
    auto* timer = dynamic_cast<TTimerTag*>(key);
    if (timer == nullptr || timer->Period == 0)
        return 0;
    if (--timer->Countdown > 0)
        return 0;
    timer->Countdown = timer->Period;
    return 1;
}

void TTimerMgr::Tick()
{
    OddTick = !OddTick;
    if (!OddTick)
        Notify(&SharedTag, TValue());
}

bool TTimerMgr::Start()
{
    if (Window != nullptr)
        return true;
    if (RegisterTimerClass(WindowProc) == 0)
        return false;
    Window = CreateWindowExA(0, WindowClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    if (Window == nullptr)
        return false;
    SetWindowLongPtrA(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (SetTimer(Window, TimerId, TimerPeriod, nullptr) == 0) {
        Stop();
        return false;
    }
    return true;
}

void TTimerMgr::Stop()
{
    if (Window == nullptr)
        return;
    KillTimer(Window, TimerId);
    DestroyWindow(Window);
    Window = nullptr;
}

// No exception leaves the window procedure.
LRESULT CALLBACK TTimerMgr::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == TimerId) {
        try {
            if (auto* manager = reinterpret_cast<TTimerMgr*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
                manager->Tick();
        } catch (...) {
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
