#pragma once
// TListViewCtrl: a list view ("SysListView32"), usually in report view: rows
// of texts in columns, each row with a pointer-sized item data and, with
// LVS_EX_CHECKBOXES, a check box. Rows and columns count from 0; the row's
// own text is column 0. Every "no such row" answer is -1.

#include "owl/Control.h"

#include <commctrl.h>

namespace owl {

class TListViewCtrl : public TControl {
  public:
    TListViewCtrl(TWindow* parent, int resourceId, TModule* module = nullptr);
    // Created with WS_CHILD | WS_VISIBLE and the given styles.
    TListViewCtrl(TWindow* parent, int id, int x, int y, int w, int h,
                  DWORD style = WS_BORDER | WS_TABSTOP | LVS_REPORT, TModule* module = nullptr);

    // Sets the extended styles (LVS_EX_...) under mask, all of them for mask
    // 0; returns the previous ones.
    DWORD SetExtendedStyle(DWORD mask, DWORD styles);
    DWORD GetExtendedStyle() const;
    HIMAGELIST SetImageList(HIMAGELIST images, int which);

    // The index of the new column; -1 on failure.
    int InsertColumn(int index, const char* text, int width, int format = LVCFMT_LEFT);

    int GetItemCount() const;
    // The index of the new row, which a sorted list view places by its text;
    // -1 on failure.
    int InsertItem(int index, const char* text, LPARAM data = 0);
    // The same for wide text, which the list view keeps as it is.
    int InsertItem(int index, const wchar_t* text, LPARAM data = 0);
    bool DeleteItem(int item);
    bool DeleteAllItems();
    bool SetItemText(int item, int column, const char* text);
    bool SetItemText(int item, int column, const wchar_t* text);
    // Empty for a bad row or column.
    std::string GetItemText(int item, int column) const;
    // 0 for a bad row.
    LPARAM GetItemData(int item) const;
    bool SetItemData(int item, LPARAM data);
    // The first row whose item data is data; -1 when none.
    int FindItemByData(LPARAM data) const;

    // The row's LVIS_ state bits under mask.
    UINT GetItemState(int item, UINT mask) const;
    // Sets the state bits under mask of the row, of every row for -1.
    bool SetItemState(int item, UINT state, UINT mask);
    // The row's state image: with check boxes 1 is unchecked and 2 checked;
    // 0 is none.
    int GetStateImage(int item) const;
    bool SetStateImage(int item, int image);
    bool IsChecked(int item) const { return GetStateImage(item) == 2; }
    bool SetCheck(int item, bool checked) { return SetStateImage(item, checked ? 2 : 1); }

    int GetSelectedCount() const;
    // The first row after start (-1: from the first row) that has all of the
    // LVNI_ flags; -1 when none.
    int GetNextItem(int start, UINT flags) const;
    int GetNextSelected(int start = -1) const { return GetNextItem(start, LVNI_SELECTED); }

    // The row under a point of the client area and, in column, its column;
    // -1 when the point is on no row.
    int SubItemHitTest(POINT point, int& column) const;
    // The rectangle of one cell (LVIR_BOUNDS or LVIR_LABEL); column 0 with
    // LVIR_BOUNDS is the whole row.
    bool GetSubItemRect(int item, int column, RECT& rect, int area = LVIR_BOUNDS) const;

  protected:
    const char* GetClassName() const override { return WC_LISTVIEWA; }
};

} // namespace owl
