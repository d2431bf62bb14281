#include "foundation/ui/MessageBox.h"

#include "foundation/system/ProjectContext.h"
#include "foundation/system/TickSpan.h"
#include "foundation/text/StringResource.h"
#include "owl/CallbackGuard.h"
#include "resources/foundation/StringIds.h"

#include <commctrl.h>

namespace {

// The placement hook of the box about to be shown; it removes itself once
// the box activates.
HHOOK PositionHook = nullptr;

// Boxes are always system-modal and brought to the foreground.
UINT BoxFlags(UINT flags)
{
    return (flags & ~UINT(MB_TASKMODAL)) | MB_SYSTEMMODAL | MB_SETFOREGROUND;
}

void InstallPositionHook()
{
    PositionHook = SetWindowsHookExA(WH_CBT, MessageBoxPositionHook, nullptr, GetCurrentThreadId());
}

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// Moves the window so that its top-left corner is at (left, top); size and
// z-order stay.
void MoveTo(HWND window, int left, int top)
{
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CALLBACK AddMonitorRect(HMONITOR, HDC, LPRECT monitor, LPARAM data)
{
    RECT* all = reinterpret_cast<RECT*>(data);
    UnionRect(all, all, monitor);
    return TRUE;
}

} // namespace

int MessageBoxDefaultLanguage(HWND owner, const char* text, const char* caption, UINT style)
{
    return owl::ShowBox(owner, text, caption, style);
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT flags)
{
    return owl::ShowBox(owner, text, caption, BoxFlags(flags), InstallPositionHook);
}

int ShowMessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags)
{
    return owl::ShowBoxW(owner, text, caption, BoxFlags(flags), InstallPositionHook);
}

int ShowMessageBoxCaptionId(HWND owner, const char* text, int captionId, UINT flags)
{
    return ShowMessageBox(owner, text, TStringResource(captionId).GetText(), flags);
}

int ShowMessageBoxTextId(HWND owner, int textId, const char* caption, UINT flags)
{
    return ShowMessageBox(owner, TStringResource(textId).GetText(), caption, flags);
}

int ShowMessageBoxIds(HWND owner, int textId, int captionId, UINT flags)
{
    const TStringResource text(textId);
    return ShowMessageBox(owner, text.GetText(), TStringResource(captionId).GetText(), flags);
}

int ShowMessageBoxWCaptionId(HWND owner, const wchar_t* text, int captionId, UINT flags)
{
    return ShowMessageBoxW(owner, text, TStringResourceW(captionId).GetText(), flags);
}

int ShowMessageBoxWTextId(HWND owner, int textId, const wchar_t* caption, UINT flags)
{
    return ShowMessageBoxW(owner, TStringResourceW(textId).GetText(), caption, flags);
}

int ShowMessageBoxWIds(HWND owner, int textId, int captionId, UINT flags)
{
    const TStringResourceW text(textId);
    return ShowMessageBoxW(owner, text.GetText(), TStringResourceW(captionId).GetText(), flags);
}

void ShowNotImplemented(HWND owner)
{
    ShowMessageBoxIds(owner, IDS_NOT_IMPLEMENTED, IDS_PRODUCT_NAME, MB_ICONEXCLAMATION);
}

namespace {

// Some systems lay the box out (size and position) after it has been
// activated; such a box is placed again when it is shown, after its layout.
// The reference window travels as the subclass data.
LRESULT CALLBACK PlaceAfterLayout(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                  DWORD_PTR reference)
{
    const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
    const bool shown = message == WM_SHOWWINDOW && wParam != FALSE;
    if (shown || message == WM_NCDESTROY)
        RemoveWindowSubclass(box, PlaceAfterLayout, id);
    if (shown)
        owl::GuardCallback(
            {"message box placement", box, message}, [] {},
            [&] { CentreWindowByOption(box, reinterpret_cast<HWND>(reference)); });
    return result;
}

// The project's option may not be readable; the box is then shown where the
// system put it.
void PlaceActivatedBox(HWND box)
{
    owl::GuardCallback(
        {"message box placement hook", box}, [] {},
        [box] {
            if (HWND foreground = GetForegroundWindow(); foreground != nullptr) {
                CentreWindowByOption(box, foreground);
                SetWindowSubclass(box, PlaceAfterLayout, 0,
                                  reinterpret_cast<DWORD_PTR>(foreground));
            }
        });
}

} // namespace

// The hook takes itself out before it places the box: a failure reported
// while placing shows a box of its own, which installs a hook of its own.
LRESULT CALLBACK MessageBoxPositionHook(int code, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hook = PositionHook;
    if (code != HCBT_ACTIVATE)
        return CallNextHookEx(hook, code, wParam, lParam);
    PositionHook = nullptr;
    const LRESULT result = CallNextHookEx(hook, code, wParam, lParam);
    UnhookWindowsHookEx(hook);
    PlaceActivatedBox(reinterpret_cast<HWND>(wParam));
    return result;
}

// Only the top and bottom of the project's rectangle decide: unset (both 0),
// a monitor (different), all monitors (both -2) or over the reference window
// (equal otherwise).
void PlaceSheetWithoutContextHelp(HWND sheet, HWND reference)
{
    SetWindowLongA(sheet, GWL_EXSTYLE, GetWindowLongA(sheet, GWL_EXSTYLE) & ~WS_EX_CONTEXTHELP);
    CentreWindowByOption(sheet, reference);
}

void CentreWindowByOption(HWND window, HWND reference)
{
    const TProjectContext* project = OpenProject();
    if (project == nullptr)
        return;
    const RECT option = project->DialogCentringRect();
    const int top = option.top;
    const int bottom = option.bottom;
    if (top == 0 && bottom == 0)
        return;
    if (top != bottom)
        CentreOnRect(window, option);
    else if (top == -2)
        CentreOnAllMonitors(window);
    else if (reference != nullptr)
        CentreOverWindow(window, reference);
}

void CentreOverWindow(HWND window, HWND reference)
{
    RECT box, over;
    GetWindowRect(window, &box);
    GetWindowRect(reference, &over);
    MoveTo(window, (over.left + over.right) / 2 - Width(box) / 2,
           (over.top + over.bottom) / 2 - Height(box) / 3);
}

void CentreOnAllMonitors(HWND window)
{
    RECT all = {};
    EnumDisplayMonitors(nullptr, nullptr, AddMonitorRect, reinterpret_cast<LPARAM>(&all));
    CentreOnRect(window, all);
}

void CentreOnRect(HWND window, const RECT& rect)
{
    RECT box;
    GetWindowRect(window, &box);
    MoveTo(window, (rect.left + rect.right) / 2 - Width(box) / 2,
           (rect.top + rect.bottom) / 2 - Height(box) / 2);
}

namespace {

constexpr std::uint32_t TitleWaitLimit = 250;
constexpr DWORD TitlePollInterval = 10;

template <class Find>
void CentreFoundWindow(HWND owner, Find find)
{
    const std::uint32_t start = GetTickCount();
    HWND found = find();
    while (found == nullptr && TickSpan(start, GetTickCount()) <= TitleWaitLimit) {
        Sleep(TitlePollInterval);
        found = find();
    }
    if (found != nullptr)
        CentreWindowByOption(found, owner);
}

} // namespace

void CentreWindowByTitle(HWND owner, const char* title)
{
    CentreFoundWindow(owner, [title] { return FindWindowA(nullptr, title); });
}

void CentreWindowByTitleW(HWND owner, const wchar_t* title)
{
    CentreFoundWindow(owner, [title] { return FindWindowW(nullptr, title); });
}
