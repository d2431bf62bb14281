/*
 * Passes the user's changes on to the open attribute list and wraps the list-box messages that
 * fill, look up and clear long lists. A fill runs between BeginFill and EndFill, with AddEntry
 * storing the data that EntriesByData later turns into a lookup. ForgetEntryData comes last, since
 * it wipes that data.
 */
#include "dialogs/dynattr/AttributeEditorDialog.h"

#include "dialogs/tags/AttributeListOwner.h"

namespace {

// The room LB_INITSTORAGE makes for an entry's text.
constexpr int EditorListBytesPerEntry = 32;

} // namespace

void TAttributeEditorDialog::NotifyChanged() const
{
    if (SuppressNotices)
        return;
    if (TAttributeListOwner* list = OpenAttributeList()) {
        list->MarkModified();
        list->PostRefresh(list->ShownPage());
    }
}

void TAttributeEditorDialog::RefreshOpenList()
{
    // Runs even while SuppressNotices is set, and leaves the list's modified mark alone.
    if (TAttributeListOwner* list = OpenAttributeList())
        list->PostRefresh(list->ShownPage());
}

std::unordered_map<LPARAM, int> TAttributeEditorDialog::EntriesByData(HWND list)
{
    std::unordered_map<LPARAM, int> entries;
    const int count = int(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    entries.reserve(std::size_t(count > 0 ? count : 0));
    // emplace keeps a key that is already there: if entries 2 and 5 both carry data 7, the map
    // gives 2.
    for (int entry = 0; entry < count; ++entry)
        entries.emplace(LPARAM(::SendMessageA(list, LB_GETITEMDATA, WPARAM(entry), 0)), entry);
    return entries;
}

void TAttributeEditorDialog::BeginFill(HWND list, int entries)
{
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(list, LB_INITSTORAGE, WPARAM(entries),
                   LPARAM(entries) * EditorListBytesPerEntry);
}

void TAttributeEditorDialog::EndFill(HWND list)
{
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    // Entries added while redraw was off have not been painted, so the whole box is invalidated.
    InvalidateRect(list, nullptr, TRUE);
}

void TAttributeEditorDialog::ForgetEntryData(HWND list)
{
    const int count = int(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int entry = 0; entry < count; ++entry)
        ::SendMessageA(list, LB_SETITEMDATA, WPARAM(entry), 0);
}

void TAttributeEditorDialog::AddEntry(HWND list, const char* text, LPARAM data)
{
    const LRESULT entry = ::SendMessageA(list, LB_ADDSTRING, 0, LPARAM(text));
    // LB_ERR and LB_ERRSPACE are negative: an entry that was not added gets no data.
    if (entry >= 0)
        ::SendMessageA(list, LB_SETITEMDATA, WPARAM(entry), data);
}

void TAttributeEditorDialog::AddEntry(HWND list, const wchar_t* text, LPARAM data)
{
    const LRESULT entry = ::SendMessageW(list, LB_ADDSTRING, 0, LPARAM(text));
    if (entry >= 0)
        ::SendMessageW(list, LB_SETITEMDATA, WPARAM(entry), data);
}
