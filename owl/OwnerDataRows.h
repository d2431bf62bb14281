#pragma once
// The answers of a list view that keeps no rows of its own (LVS_OWNERDATA):
// it asks its parent for each cell it shows or is asked for, and for the row
// that typed letters find. The rows stay with the object that shows them,
// which hands TOwnerDataRows how many there are and each cell's text. A
// dialog passes the list's two notifications to it from its own response
// table; TOwnerDataListWindow takes them for a list view that no control
// object of the kit stands for.

#include "owl/Window.h"

#include <commctrl.h>

#include <functional>

namespace owl {

class TOwnerDataRows {
  public:
    using TRowCount = std::function<int()>;
    // A cell's text; empty (never null) for a cell of no row or no column.
    // It stays valid until the next question.
    using TCellText = std::function<const wchar_t*(int row, int column)>;

    TOwnerDataRows(TRowCount rowCount, TCellText cellText);

    // LVN_GETDISPINFOW: the cell's text, cut to the list's buffer; the rows
    // have no images and no indent.
    LRESULT GetDispInfo(NMHDR& header) const;
    // LVN_ODFINDITEMW: the first row from the start (wrapping round when
    // asked) whose first column's text is the sought text, or begins with
    // it; -1 when none. Letters of either case match.
    LRESULT FindItem(NMHDR& header) const;

  private:
    TRowCount RowCount;
    TCellText CellText;
};

// The kit's object of a list view that a graphic places in its draw window.
// The draw window, a window of the kit, hands it the questions it leaves
// unanswered. The object does not own the list view, which must outlive it.
class TOwnerDataListWindow : public TWindow {
  public:
    TOwnerDataListWindow(HWND listView, TOwnerDataRows rows);
    ~TOwnerDataListWindow() override;

  private:
    LRESULT LvnGetDispInfo(NMHDR& header) { return Rows.GetDispInfo(header); }
    LRESULT LvnFindItem(NMHDR& header) { return Rows.FindItem(header); }

    TOwnerDataRows Rows;

    DECLARE_RESPONSE_TABLE(TOwnerDataListWindow);
};

} // namespace owl
