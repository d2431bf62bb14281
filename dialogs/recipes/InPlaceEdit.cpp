/*
 * Start opens an edit over a cell, and every ending passes through CommitCellEdit, where Cancelled
 * decides whether the owner hears of it.
 */
#include "dialogs/recipes/InPlaceEdit.h"

#include <commctrl.h>


TInPlaceEdit::TInPlaceEdit(owl::TWindow* owner, int resourceId, int listId)
    : owl::TEdit(owner, resourceId), Owner(owner), ListId(listId)
{}

void TInPlaceEdit::Start(int row, int column, const RECT& place, const std::string& text)
{
    Row = row;
    Column = column;
    Cancelled = false;
    Editing = true;
    MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top, true);
    SetText(text.c_str());
    Show(SW_SHOW);
    SetSelection(0, -1);
    ::SetFocus(Handle);
}

void TInPlaceEdit::CommitCellEdit()
{
    if (!Editing)
        return;
    // Cleared before hiding: hiding the focused editor takes its focus away, and a commit arriving
    // from that must find no edit in progress.
    Editing = false;
    if (Cancelled) {
        Show(SW_HIDE);
        return;
    }
    std::string text = GetText();
    Show(SW_HIDE);
    NMLVDISPINFOA info = {};
    info.hdr.hwndFrom = Owner->GetDlgItem(ListId);
    info.hdr.idFrom = UINT_PTR(ListId);
    info.hdr.code = LVN_ENDLABELEDITA;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = Row;
    info.item.iSubItem = Column;
    // Points into a local string, which is enough because SendMessage returns only after the owner
    // has handled it.
    info.item.pszText = text.data();
    info.item.cchTextMax = int(text.size());
    Owner->SendMessage(WM_NOTIFY, WPARAM(ListId), LPARAM(&info));
}

void TInPlaceEdit::Confirm()
{
    Cancelled = false;
    CommitCellEdit();
}

void TInPlaceEdit::Abandon()
{
    Cancelled = true;
    CommitCellEdit();
}
