#include "platform/XBalloonMsg/XBalloonMsg.h"

#include <algorithm>
#include <utility>

namespace {

// A tooltip breaks its text at "\n" only when it has a maximum width.
constexpr int MaxTipWidth = 400;

struct TBalloon {
    HWND Tip = nullptr;
    HWND Control = nullptr;
    HWND Owner = nullptr;
    // The owner's top-level window: it is the one that moves when a page of
    // a property sheet or a child dialog owns the balloon.
    HWND OwnerRoot = nullptr;
    // The part of the control pointed at, in its client coordinates.
    RECT Target = {};
    bool WholeControl = true;
    bool TrackParent = false;
    UINT_PTR Timer = 0;
};

TBalloon Current;
TBalloonTestHook TestHook;

std::wstring Widened(const char* text)
{
    if (text == nullptr)
        return {};
    const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring wide(std::size_t(size - 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size);
    return wide;
}

TTTOOLINFOW ToolOf(HWND owner, HWND control, wchar_t* text)
{
    TTTOOLINFOW tool = {};
    // The record without the fields that only newer common controls know,
    // so that every version accepts it.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_TRACK;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    return tool;
}

// The stem points at the middle of the lower half of the target.
void Place()
{
    RECT target = Current.Target;
    if (Current.WholeControl)
        GetClientRect(Current.Control, &target);
    POINT point = {(target.left + target.right) / 2,
                   target.bottom - (target.bottom - target.top) / 4};
    ClientToScreen(Current.Control, &point);
    SendMessageW(Current.Tip, TTM_TRACKPOSITION, 0,
                 MAKELPARAM(WORD(SHORT(point.x)), WORD(SHORT(point.y))));
}

// The user starts to correct the entry: the balloon has done its job.
LRESULT CALLBACK ControlProc(HWND control, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR)
{
    const LRESULT result = DefSubclassProc(control, msg, wParam, lParam);
    if (msg == WM_KEYDOWN || msg == WM_LBUTTONDOWN || msg == WM_NCDESTROY)
        CXBalloonMsg::Destroy();
    return result;
}

// On the owner and its top-level window: follow their moves, and go with
// them.
LRESULT CALLBACK OwnerProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    const LRESULT result = DefSubclassProc(window, msg, wParam, lParam);
    if (msg == WM_WINDOWPOSCHANGED && Current.TrackParent)
        Place();
    else if (msg == WM_NCDESTROY)
        CXBalloonMsg::Destroy();
    return result;
}

void CALLBACK TimeOut(HWND, UINT, UINT_PTR, DWORD) { CXBalloonMsg::Destroy(); }

UINT TimeOutMilliseconds(UINT seconds)
{
    return std::min<UINT>(seconds, USER_TIMER_MAXIMUM / 1000) * 1000;
}

} // namespace

void SetBalloonTestHook(TBalloonTestHook hook) { TestHook = std::move(hook); }

void CXBalloonMsg::Show(const char* title, const char* text, HWND control, HWND owner,
                        HINSTANCE module, UINT icon, bool closeButton, UINT timeOutSeconds,
                        const RECT* rect, UINT flags)
{
    Destroy();
    if (text == nullptr || *text == '\0' || !IsWindow(control) || !IsWindow(owner))
        return;
    TBalloonCall call = {control, owner,       Widened(title), Widened(text),
                         icon,    closeButton, timeOutSeconds, flags};
    if (TestHook) {
        TestHook(call);
        return;
    }

    INITCOMMONCONTROLSEX init = {sizeof init, ICC_BAR_CLASSES};
    InitCommonControlsEx(&init);
    const DWORD style =
        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | TTS_BALLOON | (closeButton ? TTS_CLOSE : 0);
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, module,
                               nullptr);
    if (tip == nullptr)
        return;
    Current.Tip = tip;
    Current.Control = control;
    Current.Owner = owner;
    Current.OwnerRoot = GetAncestor(owner, GA_ROOT);
    Current.WholeControl = rect == nullptr;
    if (rect != nullptr)
        Current.Target = *rect;
    Current.TrackParent = (flags & TrackParent) != 0;

    TTTOOLINFOW tool = ToolOf(owner, control, call.Text.data());
    SendMessageW(tip, TTM_ADDTOOLW, 0, LPARAM(&tool));
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, MaxTipWidth);
    if (!call.Title.empty())
        SendMessageW(tip, TTM_SETTITLEW, icon, LPARAM(call.Title.c_str()));
    SetWindowSubclass(control, ControlProc, 0, 0);
    SetWindowSubclass(owner, OwnerProc, 0, 0);
    if (Current.OwnerRoot != owner)
        SetWindowSubclass(Current.OwnerRoot, OwnerProc, 0, 0);
    if (timeOutSeconds != 0)
        Current.Timer = SetTimer(nullptr, 0, TimeOutMilliseconds(timeOutSeconds), TimeOut);
    Place();
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, LPARAM(&tool));
}

void CXBalloonMsg::Destroy()
{
    // Taken first: destroying the windows below may come back here.
    const TBalloon balloon = std::exchange(Current, TBalloon{});
    if (balloon.Tip == nullptr)
        return;
    if (balloon.Timer != 0)
        KillTimer(nullptr, balloon.Timer);
    RemoveWindowSubclass(balloon.Control, ControlProc, 0);
    RemoveWindowSubclass(balloon.Owner, OwnerProc, 0);
    RemoveWindowSubclass(balloon.OwnerRoot, OwnerProc, 0);
    if (IsWindow(balloon.Tip))
        DestroyWindow(balloon.Tip);
}
