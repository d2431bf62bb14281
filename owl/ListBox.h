#pragma once
// TListBox: a list box, with single or multiple selection.

#include "owl/ListControl.h"

#include <vector>

namespace owl {

class TListBox : public TListControl {
  public:
    TListBox(TWindow* parent, int resourceId, TModule* module = nullptr);
    // Created with WS_CHILD | WS_VISIBLE and the given styles.
    TListBox(TWindow* parent, int id, int x, int y, int w, int h,
             DWORD style = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY,
             TModule* module = nullptr);

    // For a multiple-selection list the system answers the entry with the
    // focus rectangle (0 when none is selected); here it is the first
    // selected entry, -1 when none.
    int GetSelIndex() const override;
    // In a multiple-selection list, selects this entry alone.
    bool SetSelIndex(int index) override;
    // The number of selected entries, also for a single-selection list (for
    // which the system answers an error).
    int GetSelCount() const;
    // The selected entries in list order.
    std::vector<int> GetSelIndexes() const;
    bool GetSel(int index) const;
    // Selects or deselects one entry, or with index -1 every entry, of a
    // multiple-selection list; false for a bad index or a single-selection list.
    bool SetSel(int index, bool select);

  protected:
    const char* GetClassName() const override { return "LISTBOX"; }

  private:
    static const TMessages ListBoxMessages;

    bool IsMultipleSelection() const;
};

} // namespace owl
