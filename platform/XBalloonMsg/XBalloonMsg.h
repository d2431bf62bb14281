#pragma once
// XBalloonMsg: stand-in for the third-party balloon-tip kit (CXBalloonMsg)
// through which dialogs point at a refused entry: a balloon with an icon, a
// title and a text whose stem points at a control of a dialog. Built over the
// common controls' tooltip (tooltips_class32 with TTS_BALLOON) as a tracking
// tooltip owned by the dialog. One balloon at a time: a new one replaces the
// one before.
//
// The balloon goes away when it times out, when the user presses a key or
// clicks in the control, when the control or the owner is destroyed, and on
// Destroy.

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

class CXBalloonMsg {
  public:
    // Flags of Show.
    enum : UINT {
        // The balloon follows the owner when the owner moves or is resized.
        TrackParent = 0x1,
    };

    // Shows text, under title (none when null) with the icon (TTI_NONE,
    // TTI_INFO, TTI_WARNING or TTI_ERROR), pointing at the control inside the
    // owner. closeButton asks for the balloon's close button (drawn by common
    // controls 6 and later); timeOutSeconds 0 keeps the balloon until it is
    // closed. rect, in the control's client coordinates, is the part of the
    // control to point at; null points at the whole control. Nothing is shown
    // when the text is null or the control or the owner is not a window; the
    // balloon shown before is removed in any case.
    static void Show(const char* title, const char* text, HWND control, HWND owner,
                     HINSTANCE module, UINT icon = TTI_ERROR, bool closeButton = true,
                     UINT timeOutSeconds = 0, const RECT* rect = nullptr, UINT flags = 0);

    // Removes the balloon shown, if any.
    static void Destroy();
};

// A balloon as it would be shown: texts converted from the ANSI code page.
struct TBalloonCall {
    HWND Control;
    HWND Owner;
    std::wstring Title;
    std::wstring Text;
    UINT Icon;
    bool CloseButton;
    UINT TimeOutSeconds;
    UINT Flags;
};

// Tests read the balloons shown: while a hook is set, every balloon that
// would be shown is handed to it instead. An empty hook shows real balloons
// again.
using TBalloonTestHook = std::function<void(const TBalloonCall&)>;
void SetBalloonTestHook(TBalloonTestHook hook);
