#pragma once
// Watches the popup menus this thread tracks while it lives: each is handed
// to the caller's recorder as its owner is asked to fill it, before the menu
// takes any input, and closed once it is up. Recording that early matters on
// a shared display: stray input of other programs there may end a menu
// before it ever waits for the user. A menu still open after five seconds
// fails the case and is closed.

#include <windows.h>

#include <functional>

namespace testing_support {

class TShownMenus {
  public:
    using TRecorder = std::function<void(HMENU menu)>;

    explicit TShownMenus(TRecorder record);
    ~TShownMenus();
    TShownMenus(const TShownMenus&) = delete;
    TShownMenus& operator=(const TShownMenus&) = delete;

  private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK Expired(HWND, UINT, UINT_PTR, DWORD);

    TRecorder Record;
    HHOOK Hook;
    UINT_PTR Watchdog;
    // Between entering a menu loop and the menu's first fill: its submenus
    // are not menus of their own.
    bool AwaitingMenu = false;
    static inline TShownMenus* Current = nullptr;
};

} // namespace testing_support
