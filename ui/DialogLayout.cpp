/*
 * Moves and resizes dialog controls by differences rather than to fixed places. Each step reads
 * where a control is now, in the client coordinates that SetWindowPos expects for a child window,
 * and adds the change to it. FollowListDialogResize combines these steps for a whole list dialog.
 */
#include "ui/DialogLayout.h"

namespace {

// The control's rectangle in the dialog's client coordinates.
bool DialogItemRect(HWND dialog, int id, HWND& control, RECT& rect)
{
    control = GetDlgItem(dialog, id);
    if (control == nullptr)
        return false;
    rect = RectInParent(control);
    return true;
}

} // namespace

RECT RectInParent(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    // The rectangle is converted as two points, its top left and bottom right corners.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void MoveDialogItemBy(HWND dialog, int id, int dx, int dy)
{
    HWND control;
    RECT rect;
    if (DialogItemRect(dialog, id, control, rect))
        SetWindowPos(control, nullptr, rect.left + dx, rect.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MoveDialogItemsBy(HWND dialog, std::span<const int> ids, int dx, int dy)
{
    HDWP batch = BeginDeferWindowPos(int(ids.size()));
    for (const int id : ids) {
        HWND control;
        RECT rect;
        // DeferWindowPos may return a different handle, so the batch is replaced each time; null
        // means it failed, and the remaining controls and the final call are then skipped.
        if (batch != nullptr && DialogItemRect(dialog, id, control, rect))
            batch = DeferWindowPos(batch, control, nullptr, rect.left + dx, rect.top + dy, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch != nullptr)
        EndDeferWindowPos(batch);
}

void GrowDialogItemBy(HWND dialog, int id, int dx, int dy)
{
    HWND control;
    RECT rect;
    if (DialogItemRect(dialog, id, control, rect))
        SetWindowPos(control, nullptr, 0, 0, rect.right - rect.left + dx,
                     rect.bottom - rect.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LimitTrackSizeByOkButton(HWND dialog, MINMAXINFO& info, int widths, int heights)
{
    RECT ok;
    if (!GetWindowRect(GetDlgItem(dialog, IDOK), &ok))
        return;
    // With an OK button of 75 by 23, widths 4 and heights 6 give a minimum of 300 by 138.
    info.ptMinTrackSize.x = widths * (ok.right - ok.left);
    info.ptMinTrackSize.y = heights * (ok.bottom - ok.top);
}

int FollowListDialogResize(HWND dialog, RECT& laidOut, int width, int height, int listId,
                           std::span<const int> editingButtons)
{
    // From 300 by 200 to 340 by 190, dx is 40 and dy is -10: the bottom buttons move up 10, the
    // editing buttons move right 40, and the list becomes 40 wider and 10 shorter.
    const int dx = width - int(laidOut.right - laidOut.left);
    const int dy = height - int(laidOut.bottom - laidOut.top);
    for (const int id : {IDOK, IDCANCEL, IDHELP})
        MoveDialogItemBy(dialog, id, 0, dy);
    for (const int id : editingButtons)
        MoveDialogItemBy(dialog, id, dx, 0);
    GrowDialogItemBy(dialog, listId, dx, dy);
    // The next call measures its change from here; with the old rectangle it would apply this
    // change again.
    GetClientRect(dialog, &laidOut);
    return dx;
}
