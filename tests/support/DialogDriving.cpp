/*
 * Drives windows by sending their controls the messages that input would cause, and reads texts,
 * entries and states back from them. Nearly everything goes through SendMessage, so the effect is
 * complete when a helper returns. For modal windows, WhenShown starts a thread timer and enters
 * itself in the shared map Running under the timer's id; Tick finds the object by that id, and
 * Look searches for the window and runs the action once. The timer has no window and so belongs to
 * the thread that made it, which must also dispatch messages and destroy the object.
 */
#include "DialogDriving.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <prsht.h>

#include <cstring>
#include <iterator>
#include <string_view>

namespace testing_support {

void Press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

void Press(owl::TWindow& dialog, int id) { Press(dialog.GetHandle(), id); }

void Click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

void Type(HWND control, const std::string& text)
{
    // The cast through unsigned char keeps a byte above 127 from being sign-extended: '\xE9'
    // arrives as 0xE9, not as a huge WPARAM.
    for (char c : text)
        SendMessageA(control, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
}

void PressKey(HWND control, UINT key, char character)
{
    // A sent key never passes through TranslateMessage, so no character follows by itself and
    // WM_CHAR is sent separately.
    SendMessageA(control, WM_KEYDOWN, key, 1);
    SendMessageA(control, WM_CHAR, WPARAM(static_cast<unsigned char>(character)), 1);
}

std::string TextOf(HWND window)
{
    // The length leaves out the terminator, which GetWindowTextA also writes, hence one more. The
    // count it returns leaves it out again: "abc" takes 4 bytes and is cut back to 3.
    std::string text(std::size_t(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(std::size_t(GetWindowTextA(window, text.data(), int(text.size()))));
    return text;
}

HWND ItemOf(const owl::TWindow& dialog, int id) { return GetDlgItem(dialog.GetHandle(), id); }

std::string ItemText(const owl::TWindow& dialog, int id) { return TextOf(ItemOf(dialog, id)); }

void SetItemText(const owl::TWindow& dialog, int id, const std::string& text)
{
    SetWindowTextA(ItemOf(dialog, id), text.c_str());
}

bool IsItemChecked(const owl::TWindow& dialog, int id)
{
    // The third state of a three-state button, BST_INDETERMINATE, counts as not checked.
    return IsDlgButtonChecked(dialog.GetHandle(), id) == BST_CHECKED;
}

namespace {

// The entries of a list of either kind, read with its messages.
std::vector<std::string> EntriesOf(HWND control, UINT getCount, UINT getTextLength, UINT getText)
{
    std::vector<std::string> entries;
    const auto count = static_cast<int>(SendMessageA(control, getCount, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The length has no room for the terminator that the text message writes as well; that
        // lands on the string's own closing null, which may be overwritten with a null.
        std::string text(static_cast<std::size_t>(SendMessageA(control, getTextLength, i, 0)),
                         '\0');
        SendMessageA(control, getText, i, reinterpret_cast<LPARAM>(text.data()));
        entries.push_back(text);
    }
    return entries;
}

} // namespace

std::vector<std::string> ListEntries(HWND listBox)
{
    return EntriesOf(listBox, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::string> ComboEntries(HWND comboBox)
{
    return EntriesOf(comboBox, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

namespace {

std::string TreeItemText(HWND tree, HTREEITEM item)
{
    char text[512] = {};
    TVITEMA read = {};
    read.mask = TVIF_TEXT;
    read.hItem = item;
    read.pszText = text;
    read.cchTextMax = int(std::size(text));
    SendMessageA(tree, TVM_GETITEMA, 0, LPARAM(&read));
    // The control may point pszText at its own text instead of filling the buffer, so the pointer
    // is read back rather than the array.
    return read.pszText != nullptr ? read.pszText : "";
}

// The texts of the first child of an item and the siblings after it, until
// visit answers true for one: that child, else null.
template <class Visit>
HTREEITEM VisitChildren(HWND tree, HTREEITEM parent, Visit visit)
{
    // TVI_ROOT is no real item that could be asked for a child, so the top level is reached with
    // TVGN_ROOT.
    auto item = HTREEITEM(SendMessageA(
        tree, TVM_GETNEXTITEM, parent == TVI_ROOT ? TVGN_ROOT : TVGN_CHILD, LPARAM(parent)));
    for (; item != nullptr;
         item = HTREEITEM(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(item))))
        if (visit(TreeItemText(tree, item)))
            return item;
    return nullptr;
}

} // namespace

std::vector<std::string> TreeChildren(HWND tree, HTREEITEM parent)
{
    std::vector<std::string> texts;
    // Answering false for each text keeps the walk going to the last sibling.
    VisitChildren(tree, parent, [&](const std::string& text) {
        texts.push_back(text);
        return false;
    });
    return texts;
}

HTREEITEM TreeChild(HWND tree, HTREEITEM parent, const std::string& text)
{
    return VisitChildren(tree, parent,
                         [&](const std::string& itemText) { return itemText == text; });
}

void ExpandTreeItem(HWND tree, HTREEITEM item)
{
    // The key acts on the selected item, so the selection comes first. On an item that is already
    // expanded, the right arrow moves the selection to its first child instead.
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(item));
    SendMessageA(tree, WM_KEYDOWN, VK_RIGHT, 1);
}

bool ListCheckBoxPoint(HWND list, int row, POINT& at)
{
    // The rectangle and the hit test use client coordinates, so the row has to be scrolled into
    // view before either is asked for.
    ListView_EnsureVisible(list, row, FALSE);
    RECT rect = {};
    ListView_GetItemRect(list, row, &rect, LVIR_BOUNDS);
    for (LONG x = rect.left; x < rect.right; ++x) {
        LVHITTESTINFO hit = {};
        hit.pt = {x, (rect.top + rect.bottom) / 2};
        // LVHT_ONITEMSTATEICON shares its bit with LVHT_ABOVE, so the flag means the check box
        // only together with the matching row.
        if (ListView_HitTest(list, &hit) == row && (hit.flags & LVHT_ONITEMSTATEICON) != 0) {
            at = hit.pt;
            return true;
        }
    }
    return false;
}

bool ClickListCheckBox(HWND list, int row)
{
    POINT at = {};
    if (!ListCheckBoxPoint(list, row, at))
        return false;
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    return true;
}

void PressListSpace(HWND list, int row)
{
    // The key acts on the item that has the list's focus, whichever is selected.
    ListView_SetItemState(list, row, LVIS_FOCUSED, LVIS_FOCUSED);
    SendMessageA(list, WM_KEYDOWN, VK_SPACE, 0);
}

std::wstring WideTextOf(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

bool IsShown(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

bool StandsAbove(HWND upper, HWND lower)
{
    // Walks from the topmost window down, so whichever of the two is met first decides. The answer
    // is false when neither is found.
    for (HWND window = GetTopWindow(nullptr); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == upper)
            return true;
        if (window == lower)
            return false;
    }
    return false;
}

namespace {

std::string ComboEntry(HWND combo, int entry)
{
    std::string text(std::size_t(SendMessageA(combo, CB_GETLBTEXTLEN, entry, 0)), '\0');
    SendMessageA(combo, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

} // namespace

std::string ComboSelection(HWND combo)
{
    // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected.
    const auto entry = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    return entry >= 0 ? ComboEntry(combo, entry) : std::string();
}

void Choose(HWND dialog, int id, const char* text, bool combo)
{
    const HWND control = GetDlgItem(dialog, id);
    // Starting at -1 searches the whole list from its first entry. The match covers the full text
    // but ignores case.
    const LRESULT entry = SendMessageA(control, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT,
                                       WPARAM(-1), reinterpret_cast<LPARAM>(text));
    // A failed assertion returns from this function only; the caller carries on, with nothing
    // selected or notified.
    ASSERT_GE(entry, 0) << text;
    SendMessageA(control, combo ? CB_SETCURSEL : LB_SETCURSEL, WPARAM(entry), 0);
    // Setting the selection by message does not notify the parent, so the notification is sent by
    // hand.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(control));
}

void Pump()
{
    MSG message;
    // Messages that handlers post meanwhile are dispatched too, as the loop ends only on an empty
    // queue. Without TranslateMessage, a posted key down yields no character.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

std::vector<HWND> ThreadWindows(DWORD threadId)
{
    std::vector<HWND> windows;
    EnumThreadWindows(
        threadId,
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The caption as the window stores it. Unlike GetWindowText, this sends the
// window no message, so a worker thread looking for a dialog never waits on
// the thread that owns it.
HWND FindThreadWindow(DWORD threadId, const char* caption)
{
    const std::wstring wanted(caption, caption + std::strlen(caption));
    for (HWND window : ThreadWindows(threadId)) {
        wchar_t text[256] = {};
        const int length = InternalGetWindowText(window, text, int(std::size(text)));
        if (wanted == std::wstring_view(text, std::size_t(length)))
            return window;
    }
    return nullptr;
}

HWND FindThreadWindowWithControl(DWORD threadId, int controlId)
{
    // GetDlgItem looks at direct children only, so a control nested in a child dialog is not
    // found.
    for (HWND window : ThreadWindows(threadId))
        if (IsWindowVisible(window) && GetDlgItem(window, controlId) != nullptr)
            return window;
    return nullptr;
}

// Ready stays empty here, so the action runs at the first tick that finds the window visible.
WhenShown::WhenShown(std::string description, Find find, Action action)
    : Caption(std::move(description)), Finder(std::move(find)), Act(std::move(action)),
      Timer(SetTimer(nullptr, 0, 10, &WhenShown::Tick))
{
    Running[Timer] = this;
}

WhenShown::WhenShown(std::string caption, Action action, Check ready)
    : Caption(std::move(caption)), Act(std::move(action)), Ready(std::move(ready)),
      Timer(SetTimer(nullptr, 0, 10, &WhenShown::Tick))
{
    Running[Timer] = this;
}

WhenShown::~WhenShown() { Stop(); }

void CALLBACK WhenShown::Tick(HWND, UINT, UINT_PTR timer, DWORD)
{
    // KillTimer does not take back a WM_TIMER already queued, so a tick can arrive after Stop; the
    // lookup then finds nothing and no destroyed object is touched.
    if (const auto found = Running.find(timer); found != Running.end())
        found->second->Look();
}

void WhenShown::Look()
{
    const HWND window =
        Finder ? Finder() : FindThreadWindow(GetCurrentThreadId(), Caption.c_str());
    if (window == nullptr || !IsWindowVisible(window))
        return;
    // The clock starts when the window is first seen, so a slow opening does not use up the time
    // allowed for getting ready.
    if (!Shown) {
        Shown = true;
        ShownAt = GetTickCount();
    }
    if (!Ready || Ready(window)) {
        // Stopping comes before the action because the action may run a message loop of its own,
        // where further ticks would start it again. Done is already true while the action runs.
        Stop();
        Ran = true;
        // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFF00 to 0x100 gives
        // 512.
        Act(window);
    } else if (GetTickCount() - ShownAt > 20000) {
        Stop();
        ADD_FAILURE() << "\"" << Caption << "\" was shown but never got ready";
        // Posted rather than sent, so this callback returns before the window's loop handles the
        // cancel.
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    }
}

void WhenShown::Stop()
{
    // Only the first call finds the entry, so the destructor may call this again after Look
    // without killing a timer id that has since been reused.
    if (Running.erase(Timer) != 0)
        KillTimer(nullptr, Timer);
}

std::string SheetTabText(HWND sheet, int index)
{
    // Holds 63 characters and the terminator; a longer tab text is cut.
    char text[64] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(PropSheet_GetTabControl(sheet), TCM_GETITEMA, WPARAM(index),
                 reinterpret_cast<LPARAM>(&item));
    return text;
}

} // namespace testing_support
