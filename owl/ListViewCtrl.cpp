/*
 * Wraps the messages of the common controls' list view. The methods pack their arguments into
 * zeroed structs, where a mask names the fields that count, send the message and convert the
 * answer. Wide overloads pair the W structs and messages with SendMessageW, since the narrow call
 * would not fit them. Rows are addressed by index, which shifts as rows are inserted or deleted;
 * the item data stays with its row, and FindItemByData leads from it back to the current index.
 */
#include "owl/ListViewCtrl.h"

#include "owl/CommonControls.h"

namespace owl {

TListViewCtrl::TListViewCtrl(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module)
{
    // The list view's window class has to be registered before the control's window is created, so
    // this is done at construction.
    InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
}

TListViewCtrl::TListViewCtrl(TWindow* parent, int id, int x, int y, int w, int h, DWORD style,
                             TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module)
{
    InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    Attr().Style |= style;
}

// Changes only the styles whose bits are set in mask and returns the previous set; with mask 0,
// styles replaces the whole set.
DWORD TListViewCtrl::SetExtendedStyle(DWORD mask, DWORD styles)
{
    return DWORD(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, styles));
}

DWORD TListViewCtrl::GetExtendedStyle() const
{
    return DWORD(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

// Returns the image list that was replaced, null if there was none. Unless the control has the
// LVS_SHAREIMAGELISTS style, it destroys its image lists together with itself, so the caller must
// not destroy them too.
HIMAGELIST TListViewCtrl::SetImageList(HIMAGELIST images, int which)
{
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, WPARAM(which), LPARAM(images)));
}

int TListViewCtrl::InsertColumn(int index, const char* text, int width, int format)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    // The field is not const because the same struct also serves for reading text back; an
    // insertion only reads it.
    column.pszText = const_cast<char*>(text);
    // Columns inserted in the order 0, 1, 2 thus get the numbers that SetItemText and GetItemText
    // take.
    column.iSubItem = index;
    return int(SendMessage(LVM_INSERTCOLUMNA, WPARAM(index), LPARAM(&column)));
}

int TListViewCtrl::GetItemCount() const { return int(SendMessage(LVM_GETITEMCOUNT)); }

// Returns the row's actual index, which in a sorted list can differ from the one asked for, or -1
// on failure. Later calls for this row need the returned index.
int TListViewCtrl::InsertItem(int index, const char* text, LPARAM data)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = const_cast<char*>(text);
    item.lParam = data;
    return int(SendMessage(LVM_INSERTITEMA, 0, LPARAM(&item)));
}

int TListViewCtrl::InsertItem(int index, const wchar_t* text, LPARAM data)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = const_cast<wchar_t*>(text);
    item.lParam = data;
    return int(::SendMessageW(GetHandle(), LVM_INSERTITEMW, 0, LPARAM(&item)));
}

bool TListViewCtrl::DeleteItem(int item)
{
    return SendMessage(LVM_DELETEITEM, WPARAM(item)) != FALSE;
}

bool TListViewCtrl::DeleteAllItems() { return SendMessage(LVM_DELETEALLITEMS) != FALSE; }

// The row travels in wParam and the message itself says that text is meant, so the struct needs no
// mask. Column 0 is the item's own label.
bool TListViewCtrl::SetItemText(int item, int column, const char* text)
{
    LVITEMA cell = {};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(text);
    return SendMessage(LVM_SETITEMTEXTA, WPARAM(item), LPARAM(&cell)) != FALSE;
}

bool TListViewCtrl::SetItemText(int item, int column, const wchar_t* text)
{
    LVITEMW cell = {};
    cell.iSubItem = column;
    cell.pszText = const_cast<wchar_t*>(text);
    return ::SendMessageW(GetHandle(), LVM_SETITEMTEXTW, WPARAM(item), LPARAM(&cell)) != FALSE;
}

// The list view tells only how much it copied, so a full buffer may have cut
// the text: the buffer then grows and the text is read again.
std::string TListViewCtrl::GetItemText(int item, int column) const
{
    std::string text(256, '\0');
    for (;;) {
        LVITEMA cell = {};
        cell.iSubItem = column;
        cell.pszText = text.data();
        cell.cchTextMax = int(text.size());
        const auto copied = std::size_t(SendMessage(LVM_GETITEMTEXTA, WPARAM(item), LPARAM(&cell)));
        // The count leaves out the terminator. In 256 bytes, 254 characters are surely complete,
        // but 255 may be a cut text, so the buffer becomes 512 and the text is read again.
        if (copied + 1 < text.size()) {
            text.resize(copied);
            return text;
        }
        text.assign(text.size() * 2, '\0');
    }
}

LPARAM TListViewCtrl::GetItemData(int item) const
{
    LVITEMA row = {};
    row.mask = LVIF_PARAM;
    row.iItem = item;
    // A failed read gives 0, which cannot be told from a stored 0.
    return SendMessage(LVM_GETITEMA, 0, LPARAM(&row)) ? row.lParam : 0;
}

bool TListViewCtrl::SetItemData(int item, LPARAM data)
{
    LVITEMA row = {};
    // Only the item data is named, so the row's text and state stay as they are.
    row.mask = LVIF_PARAM;
    row.iItem = item;
    row.lParam = data;
    return SendMessage(LVM_SETITEMA, 0, LPARAM(&row)) != FALSE;
}

int TListViewCtrl::FindItemByData(LPARAM data) const
{
    LVFINDINFOA find = {};
    find.flags = LVFI_PARAM;
    find.lParam = data;
    // Starting after -1 includes the first row. Of several rows with the same data the first is
    // found; -1 means none.
    return int(SendMessage(LVM_FINDITEMA, WPARAM(-1), LPARAM(&find)));
}

UINT TListViewCtrl::GetItemState(int item, UINT mask) const
{
    return UINT(SendMessage(LVM_GETITEMSTATE, WPARAM(item), mask));
}

// Bits outside mask keep their values: state 0 with mask LVIS_SELECTED deselects a row and leaves
// its focus alone. Item -1 applies the change to all rows.
bool TListViewCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEMA row = {};
    row.state = state;
    row.stateMask = mask;
    return SendMessage(LVM_SETITEMSTATE, WPARAM(item), LPARAM(&row)) != FALSE;
}

int TListViewCtrl::GetStateImage(int item) const
{
    // The state image number sits in bits 12 to 15, so a state of 0x2000 gives 2; 0 means no state
    // image.
    return int(GetItemState(item, LVIS_STATEIMAGEMASK) >> 12);
}

bool TListViewCtrl::SetStateImage(int item, int image)
{
    // The macro shifts the number up by 12 bits, 2 becoming 0x2000. Only four bits are available,
    // so image must lie between 0 and 15.
    return SetItemState(item, INDEXTOSTATEIMAGEMASK(UINT(image)), LVIS_STATEIMAGEMASK);
}

int TListViewCtrl::GetSelectedCount() const { return int(SendMessage(LVM_GETSELECTEDCOUNT)); }

// The search leaves out start itself: begin with -1 and pass each result back in to walk through
// the matching rows until -1 is returned.
int TListViewCtrl::GetNextItem(int start, UINT flags) const
{
    return int(SendMessage(LVM_GETNEXTITEM, WPARAM(start), MAKELPARAM(flags, 0)));
}

int TListViewCtrl::SubItemHitTest(POINT point, int& column) const
{
    LVHITTESTINFO hit = {};
    hit.pt = point;
    const int item = int(SendMessage(LVM_SUBITEMHITTEST, 0, LPARAM(&hit)));
    // Written even when no item was hit, so the caller has to test the result for -1 before using
    // column.
    column = hit.iSubItem;
    return item;
}

bool TListViewCtrl::GetSubItemRect(int item, int column, RECT& rect, int area) const
{
    rect = {};
    // The message takes its input in the rectangle that it fills: top carries the column and left
    // the LVIR_ code of the area, and success overwrites both.
    rect.top = column;
    rect.left = area;
    return SendMessage(LVM_GETSUBITEMRECT, WPARAM(item), LPARAM(&rect)) != FALSE;
}

} // namespace owl
