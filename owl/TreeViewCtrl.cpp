/*
 * Turns calls on a tree view into its window messages, filling an item record where one is needed.
 * The control keeps the items, and callers refer to them by the handles that InsertItem returns.
 * In each item record the mask names the fields that count, so a setter changes one property and
 * leaves the others alone.
 */
#include "owl/TreeViewCtrl.h"

#include "owl/CommonControls.h"

namespace owl {

TTreeViewCtrl::TTreeViewCtrl(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module)
{
    // The window class has to be registered before the control's window can be created.
    InitCommonControlClasses(ICC_TREEVIEW_CLASSES);
}

TTreeViewCtrl::TTreeViewCtrl(TWindow* parent, int id, int x, int y, int w, int h, DWORD style,
                             TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module)
{
    InitCommonControlClasses(ICC_TREEVIEW_CLASSES);
    // Added to the style the base constructor set, not put in its place.
    Attr().Style |= style;
}

HIMAGELIST TTreeViewCtrl::SetImageList(HIMAGELIST images, int which)
{
    // The answer is the image list that was set before, or null.
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(TVM_SETIMAGELIST, WPARAM(which), LPARAM(images)));
}

HTREEITEM TTreeViewCtrl::InsertItem(HTREEITEM parent, HTREEITEM insertAfter, const char* text,
                                    int image, LPARAM data, bool hasChildren)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = insertAfter;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = const_cast<char*>(text);
    insert.item.iImage = image;
    // Without its own selected image, an item would switch to image 0 when selected.
    insert.item.iSelectedImage = image;
    insert.item.lParam = data;
    insert.item.cChildren = hasChildren ? 1 : 0;
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, LPARAM(&insert)));
}

bool TTreeViewCtrl::DeleteItem(HTREEITEM item)
{
    return SendMessage(TVM_DELETEITEM, 0, LPARAM(item)) != FALSE;
}

int TTreeViewCtrl::GetCount() const { return int(SendMessage(TVM_GETCOUNT)); }

// The tree view cannot tell a text's length, and copies what fits: a text
// that fills the buffer is read again with a larger one.
std::string TTreeViewCtrl::GetItemText(HTREEITEM item) const
{
    std::string text(256, '\0');
    // With 256 bytes, a text of 254 characters is accepted, since 255 is below 256. One of 255 or
    // more fills the buffer, cannot be told from a cut one, and is read again with 512.
    for (;;) {
        TVITEMA read = {};
        read.mask = TVIF_TEXT;
        read.hItem = item;
        read.pszText = text.data();
        read.cchTextMax = int(text.size());
        if (!SendMessage(TVM_GETITEMA, 0, LPARAM(&read)))
            return {};
        // The control may redirect pszText instead of filling the buffer, so the buffer's content
        // counts only while the pointer is unchanged.
        if (read.pszText != text.data()) // pointed at the control's own copy
            return read.pszText != nullptr ? read.pszText : "";
        const std::size_t length = std::char_traits<char>::length(text.data());
        if (length + 1 < text.size()) {
            text.resize(length);
            return text;
        }
        text.assign(text.size() * 2, '\0');
    }
}

LPARAM TTreeViewCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMA read = {};
    read.mask = TVIF_PARAM;
    read.hItem = item;
    // A stored 0 and a failed query give the same answer.
    return SendMessage(TVM_GETITEMA, 0, LPARAM(&read)) ? read.lParam : 0;
}

bool TTreeViewCtrl::SetItemData(HTREEITEM item, LPARAM data)
{
    TVITEMA write = {};
    write.mask = TVIF_PARAM;
    write.hItem = item;
    write.lParam = data;
    return SendMessage(TVM_SETITEMA, 0, LPARAM(&write)) != FALSE;
}

bool TTreeViewCtrl::SetHasChildren(HTREEITEM item, bool hasChildren)
{
    TVITEMA write = {};
    write.mask = TVIF_CHILDREN;
    write.hItem = item;
    write.cChildren = hasChildren ? 1 : 0;
    return SendMessage(TVM_SETITEMA, 0, LPARAM(&write)) != FALSE;
}

bool TTreeViewCtrl::Expand(HTREEITEM item, UINT action)
{
    return SendMessage(TVM_EXPAND, action, LPARAM(item)) != FALSE;
}

bool TTreeViewCtrl::SelectItem(HTREEITEM item)
{
    // TVGN_CARET moves the selection itself, rather than the drop highlight or the first visible
    // item.
    return SendMessage(TVM_SELECTITEM, TVGN_CARET, LPARAM(item)) != FALSE;
}

HTREEITEM TTreeViewCtrl::GetNextItem(HTREEITEM item, UINT relation) const
{
    // For the root and the selection the control ignores the item, so those callers pass null.
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, relation, LPARAM(item)));
}

} // namespace owl
