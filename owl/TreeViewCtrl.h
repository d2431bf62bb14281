#pragma once
// TTreeViewCtrl: a tree view ("SysTreeView32"): items with a text, an image
// and a pointer-sized item data, under a parent item or at the top level.
// Every "no such item" answer is null.

#include "owl/Control.h"

#include <commctrl.h>

namespace owl {

class TTreeViewCtrl : public TControl {
  public:
    TTreeViewCtrl(TWindow* parent, int resourceId, TModule* module = nullptr);
    // Created with WS_CHILD | WS_VISIBLE and the given styles.
    TTreeViewCtrl(TWindow* parent, int id, int x, int y, int w, int h,
                  DWORD style = WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES
                      | TVS_LINESATROOT,
                  TModule* module = nullptr);

    HIMAGELIST SetImageList(HIMAGELIST images, int which = TVSIL_NORMAL);

    // A new item under parent (TVI_ROOT: the top level), after insertAfter
    // (an item, TVI_FIRST, TVI_LAST or TVI_SORT), showing image whether
    // selected or not. hasChildren shows its plus button before any child
    // exists. Null on failure.
    HTREEITEM InsertItem(HTREEITEM parent, HTREEITEM insertAfter, const char* text, int image,
                         LPARAM data = 0, bool hasChildren = false);
    bool DeleteItem(HTREEITEM item);
    bool DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    int GetCount() const;

    // Empty for a bad item.
    std::string GetItemText(HTREEITEM item) const;
    // 0 for a bad item.
    LPARAM GetItemData(HTREEITEM item) const;
    bool SetItemData(HTREEITEM item, LPARAM data);
    // Whether the item shows a plus button, with or without children.
    bool SetHasChildren(HTREEITEM item, bool hasChildren);
    // TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE.
    bool Expand(HTREEITEM item, UINT action = TVE_EXPAND);

    HTREEITEM GetSelection() const { return GetNextItem(nullptr, TVGN_CARET); }
    bool SelectItem(HTREEITEM item);
    HTREEITEM GetRoot() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetChild(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSibling(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }

  protected:
    const char* GetClassName() const override { return WC_TREEVIEWA; }

  private:
    HTREEITEM GetNextItem(HTREEITEM item, UINT relation) const;
};

} // namespace owl
