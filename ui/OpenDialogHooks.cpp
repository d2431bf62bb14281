#include "ui/OpenDialogHooks.h"

#include "foundation/Object.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "owl/CallbackGuard.h"
#include "resources/foundation/StringIds.h"

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <string>

namespace {

// Present on a hooked dialog from its creation until its first paint, which
// still has to select the list's last entry. The dialog's own property keeps
// the state with the dialog, so several hooked dialogs never share it.
const char FirstPaintPending[] = "DaskelFirstPaintPending";

void MarkFirstPaintPending(HWND dialog) { SetPropA(dialog, FirstPaintPending, HANDLE(1)); }

// True at the first paint after creation only.
bool TakeFirstPaint(HWND dialog) { return RemovePropA(dialog, FirstPaintPending) != nullptr; }

// Selecting the last entry also scrolls it into view.
void SelectLastEntry(HWND dialog, int listId)
{
    const LRESULT count = SendDlgItemMessageA(dialog, listId, LB_GETCOUNT, 0, 0);
    if (count > 0)
        SendDlgItemMessageA(dialog, listId, LB_SETCURSEL, WPARAM(count - 1), 0);
}

// The typed file name, trimmed, leads out of the dialog's folder when it is
// rooted ("\", "/"), relative (".") or on a drive ("C:").
bool TypedNameLeavesFolder(HWND dialog)
{
    TVantikString name(32);
    GetDlgItemTextA(dialog, edt1, name.GetText(), name.Capacity());
    name.Trim();
    const char* text = name.GetText();
    return text[0] == '\\' || text[0] == '/' || text[0] == '.' || (text[0] != 0 && text[1] == ':');
}

// The object the caller registered in the description's lCustData, kept on
// the dialog from its creation until it closes.
const char RegisteredObject[] = "DaskelRegisteredObject";

void TakeRegisteredObject(HWND dialog, LPARAM description)
{
    const auto* ofn = reinterpret_cast<const OPENFILENAMEW*>(description);
    if (ofn != nullptr && ofn->lCustData != 0)
        SetPropA(dialog, RegisteredObject, reinterpret_cast<HANDLE>(ofn->lCustData));
}

void DeleteRegisteredObject(HWND dialog)
{
    delete static_cast<Object*>(RemovePropA(dialog, RegisteredObject));
}

// A file name no file has, so that OK ends the dialog in the current folder
// instead of opening a file or applying a pattern.
const char NoFileName[] = "\xD4\xCD\xCF\xCD\xD8\xCD\xBB";

// Hides everything about files and hands the focus to the folder list.
void ShowFolderListOnly(HWND dialog)
{
    for (int id : {stc2, cmb1, stc3, edt1, lst1})
        ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    SetDlgItemTextA(dialog, edt1, NoFileName);
    const HWND folders = GetDlgItem(dialog, lst2);
    SetFocus(folders);
    SendMessageA(folders, LB_SETCURSEL, 0, 0);
}

// The width of an item's text in the list's font.
int TextWidth(HWND list, HDC dc, int index)
{
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, WPARAM(index), 0);
    if (length <= 0)
        return 0;
    std::string text(std::size_t(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, WPARAM(index), LPARAM(text.data()));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), int(length), &size);
    return size.cx;
}

// The hook answers TRUE where it has handled a message for good (a refused
// OK) and FALSE where the dialog's own processing must still run.
UINT_PTR SameFolderOpenAnswer(HWND dialog, UINT msg, WPARAM wParam)
{
    switch (msg) {
        case WM_INITDIALOG:
            MarkFirstPaintPending(dialog);
            FitListBoxExtent(dialog, lst1);
            return TRUE;
        case WM_PAINT:
            if (TakeFirstPaint(dialog))
                SelectLastEntry(dialog, lst1);
            FitListBoxExtent(dialog, lst1);
            return FALSE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK && TypedNameLeavesFolder(dialog)) {
                ShowMessageBoxIds(dialog, IDS_SELECTION_LIMITED_TO_FOLDER,
                                  IDS_CANNOT_CHANGE_DIRECTORIES, MB_ICONHAND);
                return TRUE;
            }
            return FALSE;
        case WM_DESTROY:
            RemovePropA(dialog, FirstPaintPending);
            return FALSE;
        default:
            return FALSE;
    }
}

// Moving between folders puts a pattern back into the file-name field, so
// the field is set again when OK closes the dialog.
UINT_PTR FolderPickAnswer(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
        case WM_INITDIALOG:
            TakeRegisteredObject(dialog, lParam);
            ShowFolderListOnly(dialog);
            MarkFirstPaintPending(dialog);
            FitListBoxExtent(dialog, lst2);
            return FALSE; // the focus is set
        case WM_PAINT:
            if (TakeFirstPaint(dialog))
                SelectLastEntry(dialog, lst2);
            FitListBoxExtent(dialog, lst2);
            return FALSE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                ShowFolderListOnly(dialog);
                FitListBoxExtent(dialog, lst2);
            }
            return FALSE;
        case WM_DESTROY:
            RemovePropA(dialog, FirstPaintPending);
            DeleteRegisteredObject(dialog);
            return FALSE;
        default:
            return FALSE;
    }
}

} // namespace

UINT_PTR CALLBACK SameFolderOpenHook(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    return owl::GuardCallback({"open dialog hook", dialog, msg}, owl::DialogManagerAnswer(msg),
                              [&] { return SameFolderOpenAnswer(dialog, msg, wParam); });
}

UINT_PTR CALLBACK FolderPickHook(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return owl::GuardCallback({"folder pick hook", dialog, msg}, owl::DialogManagerAnswer(msg),
                              [&] { return FolderPickAnswer(dialog, msg, wParam, lParam); });
}

// The texts are measured in the list's own font, the one they are drawn in.
void FitListBoxExtent(HWND dialog, int listId)
{
    const HWND list = GetDlgItem(dialog, listId);
    if (list == nullptr)
        return;
    RECT client = {};
    GetClientRect(list, &client);
    const int scrollRoom = 2 * GetSystemMetrics(SM_CYVTHUMB);
    int extent = client.right + scrollRoom;

    const HDC dc = GetDC(list);
    const auto font = HFONT(SendMessageA(list, WM_GETFONT, 0, 0));
    const HGDIOBJ previousFont = font != nullptr ? SelectObject(dc, font) : nullptr;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
        extent = std::max(extent, TextWidth(list, dc, i) + scrollRoom + 50);
    if (previousFont != nullptr)
        SelectObject(dc, previousFont);
    ReleaseDC(list, dc);
    SendMessageA(list, LB_SETHORIZONTALEXTENT, WPARAM(extent), 0);
}
