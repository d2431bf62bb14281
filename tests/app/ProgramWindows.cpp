/*
 * Works and reads the windows of a program in another process through window handles, messages and
 * screen pixels. ComesTrue carries the waits for closing, z-order, pixels and button states,
 * asking again until they hold or time runs out, while Handled and SendCommand wait inside the
 * message call itself. Control readers ask by message; screen readers turn client points into
 * screen points with OnScreen and read the desktop, so they see whatever covers the window. Clicks
 * go out through user_input, and the click helpers that return a result wait for it afterwards. No
 * state is kept between calls.
 */
#include "ProgramWindows.h"

#include "UserInput.h"

#include "support/DialogDriving.h"
#include "support/MemoryCanvas.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <iterator>

// The limit counts the sleeps, not the time the condition itself takes, so a slow condition
// stretches the wait. The last question comes after the last sleep; a limit of 0 asks once.
bool ComesTrue(const std::function<bool()>& condition, DWORD limitMs)
{
    for (DWORD waited = 0; waited < limitMs; waited += 20) {
        if (condition())
            return true;
        Sleep(20);
    }
    return condition();
}

bool Handled(HWND window)
{
    // WM_NULL does nothing on arrival, so an answer means just that the thread took messages
    // again.
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, nullptr) != 0;
}

// A window can go before the code that closed it has returned: a dialog's
// Execute returns after its window is destroyed, and the command goes on
// from there. A message sent to another window of its thread is answered
// only when that thread waits for messages again.
bool Closes(HWND window)
{
    // Asked before the wait, as a destroyed window no longer tells its thread.
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (!ComesTrue([window] { return !IsWindow(window); }, 10000))
        return false;
    HWND other = nullptr;
    EnumThreadWindows(
        thread,
        [](HWND found, LPARAM result) {
            *reinterpret_cast<HWND*>(result) = found;
            // FALSE ends the enumeration at the first window; with no window left in the thread,
            // other stays null and there is nothing to wait for.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&other));
    if (other != nullptr)
        Handled(other);
    return true;
}

// The call returns when the handler does, so a command that runs a modal dialog holds the caller
// until the dialog ends or the time is up. The handler's own result is dropped.
bool SendCommand(HWND window, int command)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_COMMAND, WPARAM(command), 0, SMTO_NORMAL, 20000, &result)
        != 0;
}

// GetFocus would know the calling thread's focus alone; GetGUIThreadInfo answers for another
// thread, and needs cbSize set first.
HWND FocusOf(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus
                                                                              : nullptr;
}

// GetWindowText would give another process's control no text: the dialog
// item's text is asked with WM_GETTEXT.
std::string ControlText(HWND dialog, int id)
{
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The box's text stands in its static control of id -1.
std::wstring BoxText(HWND box)
{
    wchar_t text[2048] = L"";
    // 0xFFFF is -1 in the 16 bits of a dialog item's id. Text past 2047 characters is cut.
    GetDlgItemTextW(box, 0xFFFF, text, 2048);
    return text;
}

std::vector<HWND> ChildWindowsOfClass(HWND window, const char* className)
{
    std::vector<HWND> found;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it; children of children are
    // not visited.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = "";
        GetClassNameA(child, name, sizeof name);
        if (std::string(name) == className)
            found.push_back(child);
    }
    return found;
}

HWND ShownPage(HWND dialog)
{
    // "#32770" is the system's window class for dialogs.
    for (const HWND child : ChildWindowsOfClass(dialog, "#32770"))
        if (IsWindowVisible(child))
            return child;
    return nullptr;
}

std::string ListEntryText(HWND list, int entry)
{
    wchar_t text[256] = L"";
    // The length leaves out the closing null, so 255 characters still fit; a longer entry is not
    // fetched and reads as empty, which keeps the buffer from overrunning.
    if (SendMessageW(list, LB_GETTEXTLEN, WPARAM(entry), 0) < LRESULT(std::size(text)))
        SendMessageW(list, LB_GETTEXT, WPARAM(entry), reinterpret_cast<LPARAM>(text));
    return testing_support::Narrow(text);
}

namespace {

std::string JoinedListEntries(HWND list)
{
    std::string entries;
    const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int entry = 0; entry < count; ++entry)
        entries += (entry > 0 ? "|" : "") + ListEntryText(list, entry);
    return entries;
}

} // namespace

std::vector<std::string> ShownFields(HWND dialog, const std::vector<int>& ids)
{
    std::vector<std::string> fields;
    for (const int id : ids) {
        const HWND control = GetDlgItem(dialog, id);
        char name[64] = "";
        GetClassNameA(control, name, sizeof name);
        if (lstrcmpiA(name, "ListBox") == 0) {
            fields.push_back(JoinedListEntries(control));
            continue;
        }
        // The button kinds are values in the low style bits, not flags, so they are masked out and
        // compared whole. Other classes use those bits for their own styles, hence the class check
        // beside it.
        const LONG_PTR kind = GetWindowLongPtrA(control, GWL_STYLE) & BS_TYPEMASK;
        const bool checkable = lstrcmpiA(name, "Button") == 0
            && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE
                || kind == BS_AUTO3STATE || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
        // A third, indeterminate state reads as "[ ] " too. A checked box captioned Grid gives
        // "[x] Grid".
        const char* mark = !checkable                       ? ""
            : IsDlgButtonChecked(dialog, id) == BST_CHECKED ? "[x] "
                                                            : "[ ] ";
        fields.push_back(mark + ControlText(dialog, id));
    }
    return fields;
}

void SelectListEntry(HWND dialog, int listId, int entry)
{
    const HWND list = GetDlgItem(dialog, listId);
    // LB_SETCURSEL sends the dialog no notification, so LBN_SELCHANGE has to follow by hand.
    SendMessageA(list, LB_SETCURSEL, WPARAM(entry), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), LPARAM(list));
}

int SelectedRow(HWND list)
{
    // The search starts after the given row, so -1 takes in row 0.
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

int SelectedRowStateImage(HWND list)
{
    const int row = SelectedRow(list);
    if (row < 0)
        return -1;
    const LRESULT state = SendMessageA(list, LVM_GETITEMSTATE, WPARAM(row), LVIS_STATEIMAGEMASK);
    // The state image's index stands in bits 12 to 15: 0x2000 gives 2.
    return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12);
}

int RowHeight(HWND list)
{
    // The height is in the high word; -1 for both sizes lets the list use its current ones.
    // Whatever it adds regardless of rows cancels out in the difference: 60 for two rows and 42
    // for one make a row of 18.
    const auto height = [list](int rows) {
        return static_cast<int>(
            HIWORD(SendMessageA(list, LVM_APPROXIMATEVIEWRECT, WPARAM(rows), MAKELPARAM(-1, -1))));
    };
    return height(2) - height(1);
}

POINT OnScreen(HWND window, POINT client)
{
    POINT screen = client;
    ClientToScreen(window, &screen);
    return screen;
}

bool ComesAbove(HWND upper, HWND lower)
{
    return ComesTrue([&] { return testing_support::StandsAbove(upper, lower); }, 10000);
}

bool Exposed(HWND window, POINT client)
{
    // WindowFromPoint finds the innermost window, so a point over one of the window's own children
    // gives false as well.
    return WindowFromPoint(OnScreen(window, client)) == window;
}

bool ComesToShow(HWND window, POINT client, COLORREF colour)
{
    // Worked out once before the wait: a window that moves meanwhile is not followed.
    const POINT screen = OnScreen(window, client);
    const HDC display = GetDC(nullptr);
    const bool shown =
        ComesTrue([&] { return GetPixel(display, screen.x, screen.y) == colour; }, 10000);
    ReleaseDC(nullptr, display);
    return shown;
}

namespace {

// The area of the window's client area as the screen shows it, all read at
// one moment, handed to the reader with its rectangle in the shot.
template <class TRead>
auto ReadShown(HWND window, RECT client, TRead read)
{
    // The shot starts at 0, 0 whatever the client area's place: {10, 20, 110, 70} becomes 100 by
    // 50.
    const RECT area = {0, 0, client.right - client.left, client.bottom - client.top};
    const testing_support::MemoryCanvas shot(area.right, area.bottom);
    const POINT origin = OnScreen(window, {client.left, client.top});
    const HDC display = GetDC(nullptr);
    BitBlt(shot.Context(), 0, 0, area.right, area.bottom, display, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, display);
    // The shot is destroyed on return, so the reader must hand back a value, not a reference into
    // it.
    return read(shot, area);
}

// Weighted 3, 6 and 1 in ten, from 0 for black to 255 for white. Pure red gives 76 and pure green
// 153.
int Brightness(COLORREF colour)
{
    return (GetRValue(colour) * 3 + GetGValue(colour) * 6 + GetBValue(colour)) / 10;
}

} // namespace

int PixelsShown(HWND window, RECT client, COLORREF colour)
{
    return ReadShown(window, client,
                     [colour](const testing_support::MemoryCanvas& shot, const RECT& area) {
                         return shot.Count(area, colour);
                     });
}

// Dark strokes on a light ground that covers most of the control: a control
// not drawn yet shows the black of a window never painted, or one colour.
bool TextComesToShow(HWND control, DWORD limitMs)
{
    RECT client = {};
    GetClientRect(control, &client);
    const int all = client.right * client.bottom;
    const auto drawn = [all](const testing_support::MemoryCanvas& shot, const RECT& area) {
        // Brightness from 96 to 159 counts as neither ground nor stroke, so the blended edges of
        // smoothed letters do not matter.
        const int ground =
            shot.Count(area, [](COLORREF pixel) { return Brightness(pixel) >= 160; });
        const int strokes = shot.Count(area, [](COLORREF pixel) { return Brightness(pixel) < 96; });
        // More than half must be light: of 2000 pixels, at least 1001.
        return ground * 2 > all && strokes > 0;
    };
    // A control without area fails at once instead of waiting out the limit.
    return all > 0 && ComesTrue([&] { return ReadShown(control, client, drawn); }, limitMs);
}

void ClickControl(HWND dialog, int id)
{
    const HWND control = GetDlgItem(dialog, id);
    // A failed ASSERT leaves this function alone; ClickToClose and ClickToState still go on to
    // their waits.
    ASSERT_NE(control, nullptr) << "no control " << id;
    RECT area = {};
    GetClientRect(control, &area);
    user_input::ClickAt(control, {area.right / 2, area.bottom / 2});
}

bool ClickToClose(HWND dialog, int button)
{
    ClickControl(dialog, button);
    return Closes(dialog);
}

bool ClickToState(HWND dialog, int button, UINT state)
{
    ClickControl(dialog, button);
    return ComesTrue([&] { return IsDlgButtonChecked(dialog, button) == state; });
}

void ClickReportRow(HWND list, int row)
{
    ClickReportCell(list, row, -1);
}

void ClickReportCell(HWND list, int row, int column)
{
    const auto header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    // With no header, or a hidden one, the rectangle stays zero and the rows start at the top of
    // the client area.
    RECT headerRect = {};
    if (header != nullptr && IsWindowVisible(header))
        GetWindowRect(header, &headerRect);
    const int rowHeight = RowHeight(list);
    ASSERT_GT(rowHeight, 0);
    int x = 20;
    if (column >= 0) {
        x = 0;
        // Widths of 100, 80 and 60 put a click in column 2 at 100 + 80 + 30 = 210.
        for (int before = 0; before < column; ++before)
            x += int(SendMessageA(list, LVM_GETCOLUMNWIDTH, WPARAM(before), 0));
        x += int(SendMessageA(list, LVM_GETCOLUMNWIDTH, WPARAM(column), 0)) / 2;
    }
    // No scroll position enters the sum, so the list must stand at its start. A header of 24 and
    // rows of 18 put row 2 at 24 + 36 + 9 = 69.
    user_input::ClickAt(
        list, {x, int(headerRect.bottom - headerRect.top) + row * rowHeight + rowHeight / 2});
}

void ChooseInCombo(HWND dialog, int id, const char* text)
{
    const HWND combo = GetDlgItem(dialog, id);
    // CB_SELECTSTRING takes the first entry that begins with the text, in either letter case, and
    // tells the dialog nothing; the two messages below do that.
    ASSERT_NE(SendMessageA(combo, CB_SELECTSTRING, WPARAM(-1), LPARAM(text)), CB_ERR) << text;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo));
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), LPARAM(combo));
}

// The handle's point must not be black before the click, or the wait succeeds without a choice.
bool ChooseWithAClick(HWND window, POINT at, POINT handle)
{
    user_input::ClickAt(window, at);
    return ComesToShow(window, handle, RGB(0, 0, 0));
}

void PostDrag(HWND window, POINT from, POINT to)
{
    // Posting returns before the window has handled anything, so the caller has to wait for the
    // drag's effect. The real cursor does not move.
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON,
                 MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    // The button is no longer down at its release, so the key state is 0.
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}
