/*
 * Supplies the list box message codes to TListControl and adds multiple selection. The
 * current-selection messages do not describe a multiple selection, so the methods that depend on
 * the mode ask IsMultipleSelection first and leave the single case to the base class.
 */
#include "owl/ListBox.h"

namespace owl {

// Values are matched to the fields of TMessages by position, so the order must follow that struct.
// The base class keeps a reference to this table, which static storage keeps valid.
const TListControl::TMessages TListBox::ListBoxMessages = {
    LB_ADDSTRING,   LB_INSERTSTRING,    LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT,
    LB_FINDSTRING,  LB_FINDSTRINGEXACT, LB_GETTEXT,      LB_GETTEXTLEN,   LB_GETITEMDATA,
    LB_SETITEMDATA, LB_GETCURSEL,       LB_SETCURSEL,    LB_SELECTSTRING};

TListBox::TListBox(TWindow* parent, int resourceId, TModule* module)
    : TListControl(parent, resourceId, ListBoxMessages, module)
{}

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style,
                   TModule* module)
    : TListControl(parent, id, x, y, w, h, ListBoxMessages, module)
{
    Attr().Style |= style;
}

// Reads the style from the window itself, so it needs a created window; without one the answer is
// false.
bool TListBox::IsMultipleSelection() const
{
    return (GetWindowLongA(Handle, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

int TListBox::GetSelIndex() const
{
    if (!IsMultipleSelection())
        return TListControl::GetSelIndex();
    const std::vector<int> selected = GetSelIndexes();
    return selected.empty() ? -1 : selected.front();
}

bool TListBox::SetSelIndex(int index)
{
    if (!IsMultipleSelection())
        return TListControl::SetSelIndex(index);
    // Tested before anything is cleared, so a bad index leaves the selection as it was.
    if (index != -1 && (index < 0 || index >= GetCount()))
        return false;
    // With entries 1 and 4 selected, a call for 2 first clears both, then selects 2; a call for -1
    // stops after clearing.
    SetSel(-1, false);
    return index == -1 || SetSel(index, true);
}

int TListBox::GetSelCount() const
{
    if (!IsMultipleSelection())
        return TListControl::GetSelIndex() >= 0 ? 1 : 0;
    return int(SendMessage(LB_GETSELCOUNT));
}

std::vector<int> TListBox::GetSelIndexes() const
{
    if (!IsMultipleSelection()) {
        const int selected = TListControl::GetSelIndex();
        return selected >= 0 ? std::vector<int>{selected} : std::vector<int>{};
    }
    const int count = GetSelCount();
    if (count <= 0)
        return {};
    std::vector<int> selected(static_cast<std::size_t>(count));
    // The control writes no more indexes than the vector holds and answers how many it wrote; an
    // error is negative and gives an empty result.
    const int copied = int(SendMessage(LB_GETSELITEMS, selected.size(), LPARAM(selected.data())));
    selected.resize(copied > 0 ? std::size_t(copied) : 0);
    return selected;
}

// The error answer is negative, so a bad index reads as not selected.
bool TListBox::GetSel(int index) const { return SendMessage(LB_GETSEL, WPARAM(index)) > 0; }

bool TListBox::SetSel(int index, bool select)
{
    return IsMultipleSelection() && SendMessage(LB_SETSEL, select, LPARAM(index)) != LB_ERR;
}

} // namespace owl
