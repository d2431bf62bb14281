/*
 * Follows the thread's popup menus through a message hook: entering a menu loop arms the watch,
 * the first fill hands the menu to the recorder, and the idle message closes it. The static hook
 * procedure finds its object through Current, so one object at a time can watch.
 */
#include "support/ShownMenus.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {
constexpr UINT WatchdogMilliseconds = 5000;
}

TShownMenus::TShownMenus(TRecorder record)
    : Record(std::move(record)),
      Hook(SetWindowsHookExA(WH_CALLWNDPROC, &Watch, nullptr, GetCurrentThreadId())),
      Watchdog(SetTimer(nullptr, 0, WatchdogMilliseconds, &Expired))
{
    Current = this;
}

TShownMenus::~TShownMenus()
{
    KillTimer(nullptr, Watchdog);
    UnhookWindowsHookEx(Hook);
    Current = nullptr;
}

LRESULT CALLBACK TShownMenus::Watch(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && Current != nullptr) {
        if (message->message == WM_ENTERMENULOOP) {
            Current->AwaitingMenu = true;
        } else if (message->message == WM_INITMENUPOPUP && Current->AwaitingMenu
                   && HIWORD(message->lParam) == 0) {
            // Cleared before the recorder runs, so submenus filled later in this loop are passed
            // over. A nonzero high word means the window menu.
            Current->AwaitingMenu = false;
            Current->Record(reinterpret_cast<HMENU>(message->wParam));
        } else if (message->message == WM_ENTERIDLE && message->wParam == MSGF_MENU) {
            EndMenu();
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK TShownMenus::Expired(HWND, UINT, UINT_PTR, DWORD)
{
    ADD_FAILURE() << "the menu was still open";
    EndMenu();
}

} // namespace testing_support
