/*
 * Hands a function to another thread by sending its address in a message to a hidden window. The
 * constructor creates the window, which ties it to the constructing thread; Run sends the message,
 * and Windows calls CallProc on that thread to run the work. SendMessageA blocks until CallProc
 * returns, so the address stays valid without a copy.
 */
#include "foundation/system/InterfaceCalls.h"

#include "owl/CallbackGuard.h"

namespace {

const char* const InterfaceCallClass = "DaskelInterfaceCalls";
constexpr UINT InterfaceCallMessage = WM_APP + 1;

void RegisterCallClass(WNDPROC procedure)
{
    WNDCLASSA windowClass = {};
    // A class name can be registered only once per module, so later objects share the first
    // registration.
    if (GetClassInfoA(GetModuleHandleA(nullptr), InterfaceCallClass, &windowClass))
        return;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = InterfaceCallClass;
    RegisterClassA(&windowClass);
}

} // namespace

TInterfaceCalls::TInterfaceCalls() : ThreadId(GetCurrentThreadId())
{
    RegisterCallClass(CallProc);
    Window = CreateWindowA(InterfaceCallClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

TInterfaceCalls::~TInterfaceCalls()
{
    // DestroyWindow fails on any thread but the window's creator, so the object must be destroyed
    // where it was made.
    if (Window != nullptr)
        DestroyWindow(Window);
}

void TInterfaceCalls::Run(const std::function<void()>& work) const
{
    if (GetCurrentThreadId() == ThreadId || Window == nullptr)
        work();
    else
        SendMessageA(Window, InterfaceCallMessage, 0, reinterpret_cast<LPARAM>(&work));
}

LRESULT CALLBACK TInterfaceCalls::CallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return owl::GuardCallback(
        {"interface call", window, message},
        [&] { return DefWindowProcA(window, message, wParam, lParam); },
        [&]() -> LRESULT {
            if (message != InterfaceCallMessage)
                return DefWindowProcA(window, message, wParam, lParam);
            (*reinterpret_cast<const std::function<void()>*>(lParam))();
            return 0;
        });
}
