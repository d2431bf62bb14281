#include "owl/ModalBox.h"

#include "owl/BoxText.h"
#include "owl/CallbackGuard.h"
#include "owl/ModalOwner.h"
#include "owl/MousePress.h"
#include "owl/WorkArea.h"

#include <commctrl.h>

namespace owl {

namespace {

TMessageBoxTestHook BoxTestHook;

// Mends the layout of the system's box as it is shown: its text is laid out
// to show whole within its monitor's work area (FitBoxText), and the box
// stays inside that work area wherever it is put: a box centred over a
// window near the screen's edge would stand partly off it. Every move and
// resize the box gets is corrected before it is made, so also a placement
// after the system's own layout; a move the user makes by dragging the box
// is left as it is. A failure of the layout is reported and the box shown
// as it stands.
class TBoxLayoutMend {
  public:
    // Watches the next top-level window the thread makes, the box, until the
    // object goes.
    TBoxLayoutMend() : Hook(SetWindowsHookExA(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId()))
    {
        Current = Hook;
    }
    ~TBoxLayoutMend()
    {
        if (Current == Hook && Hook != nullptr)
            UnhookWindowsHookEx(Hook);
        Current = nullptr;
    }
    TBoxLayoutMend(const TBoxLayoutMend&) = delete;
    TBoxLayoutMend& operator=(const TBoxLayoutMend&) = delete;

  private:
    static LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam)
    {
        const HHOOK hook = Current;
        const auto* creation = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        if (code == HCBT_CREATEWND && (creation->lpcs->style & WS_CHILD) == 0) {
            Current = nullptr;
            UnhookWindowsHookEx(hook);
            SetWindowSubclass(reinterpret_cast<HWND>(wParam), Mend, 0, 0);
        }
        return CallNextHookEx(hook, code, wParam, lParam);
    }

    // The subclass data is set while the user drags the box.
    static LRESULT CALLBACK Mend(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR dragged)
    {
        if (message == WM_SHOWWINDOW && wParam != FALSE)
            GuardCallback(
                {"message box layout", box, message}, [] {}, [box] { FitBoxText(box); });
        else if (message == WM_ENTERSIZEMOVE || message == WM_EXITSIZEMOVE)
            SetWindowSubclass(box, Mend, id, message == WM_ENTERSIZEMOVE);
        else if (message == WM_WINDOWPOSCHANGING && dragged == 0)
            MoveInside(box, *reinterpret_cast<WINDOWPOS*>(lParam));
        else if (message == WM_NCDESTROY)
            RemoveWindowSubclass(box, Mend, id);
        return DefSubclassProc(box, message, wParam, lParam);
    }

    // The place the box is given moved inside the work area.
    static void MoveInside(HWND box, WINDOWPOS& place)
    {
        if ((place.flags & SWP_NOMOVE) != 0 && (place.flags & SWP_NOSIZE) != 0)
            return;
        RECT next;
        GetWindowRect(box, &next);
        if ((place.flags & SWP_NOMOVE) == 0)
            OffsetRect(&next, place.x - next.left, place.y - next.top);
        if ((place.flags & SWP_NOSIZE) == 0) {
            next.right = next.left + place.cx;
            next.bottom = next.top + place.cy;
        }
        const RECT inside = MovedInside(next, WorkAreaNear(next));
        if (inside.left == next.left && inside.top == next.top)
            return;
        place.x = inside.left;
        place.y = inside.top;
        place.flags &= ~UINT(SWP_NOMOVE);
    }

    static inline thread_local HHOOK Current = nullptr;
    HHOOK Hook;
};

std::wstring AnsiText(const char* text)
{
    const int length = text != nullptr ? lstrlenA(text) : 0;
    if (length == 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    const int produced =
        MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, length, wide.data(), length);
    wide.resize(static_cast<std::size_t>(produced > 0 ? produced : 0));
    return wide;
}

// The owner is taken before the hook sees the box. A box really shown is a
// modal run while it is up, so that what opens over it is owned by it.
template <class TShow>
int RunBox(HWND owner, std::wstring text, std::wstring caption, UINT flags,
           TBeforeBoxShown beforeShown, TShow show)
{
    EndMousePress();
    owner = ModalOwner(owner, TNoOwner::FocusThenMainFrame);
    if (BoxTestHook)
        return BoxTestHook({owner, std::move(text), std::move(caption), flags});
    if (beforeShown != nullptr)
        beforeShown();
    const TModalRun run(owner);
    const TBoxLayoutMend layoutMend;
    return show(owner);
}

} // namespace

void SetMessageBoxTestHook(TMessageBoxTestHook hook) { BoxTestHook = std::move(hook); }

int ShowBox(HWND owner, const char* text, const char* caption, UINT flags,
            TBeforeBoxShown beforeShown)
{
    return RunBox(owner, AnsiText(text), AnsiText(caption), flags, beforeShown,
                  [&](HWND boxOwner) { return MessageBoxExA(boxOwner, text, caption, flags, 0); });
}

int ShowBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags,
             TBeforeBoxShown beforeShown)
{
    return RunBox(owner, text != nullptr ? text : L"", caption != nullptr ? caption : L"", flags,
                  beforeShown,
                  [&](HWND boxOwner) { return MessageBoxW(boxOwner, text, caption, flags); });
}

} // namespace owl
