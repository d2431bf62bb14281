#pragma once
// TListControl: what list boxes and combo boxes share, a list of texts each
// with a pointer-sized item data, and a selection. The two controls differ
// only in their message codes; both answer -1 (LB_ERR, CB_ERR) for "no such
// entry" and -2 (LB_ERRSPACE, CB_ERRSPACE) when out of memory, and the
// operations below pass those answers on where they say so.

#include "owl/Control.h"

namespace owl {

class TListControl : public TControl {
  public:
    // The index of the new entry, at the end or, in a sorted list, in its
    // place; negative on failure.
    int AddString(const char* text);
    // The same for wide text, which the control keeps as it is.
    int AddString(const wchar_t* text);
    // The index of the new entry, inserted before index, or at the end for
    // -1 (also in a sorted list); negative on failure.
    int InsertString(const char* text, int index);
    // The number of entries left; negative for a bad index.
    int DeleteString(int index);
    void ClearList();
    int GetCount() const;
    // The first entry after startIndex whose text begins with prefix, not
    // minding case; the search wraps round to the top, and startIndex -1
    // searches the whole list from its top. -1 when none matches.
    int FindString(const char* prefix, int startIndex = -1) const;
    // As FindString for the whole text.
    int FindStringExact(const char* text, int startIndex = -1) const;
    // The entry's text; empty for a bad index, which GetStringLen tells
    // apart (-1).
    std::string GetString(int index) const;
    int GetStringLen(int index) const;
    // The entry's item data; -1 for a bad index, indistinguishable from a
    // stored -1.
    LPARAM GetItemData(int index) const;
    bool SetItemData(int index, LPARAM data);
    // The selected entry; -1 when none.
    virtual int GetSelIndex() const;
    // Selects the entry, -1 clearing the selection; false for a bad index.
    // (The system answers "error" for -1 even though it cleared.)
    virtual bool SetSelIndex(int index);
    // Selects the first entry that FindString finds and returns its index;
    // -1, with the selection unchanged, when none matches.
    int SetSelString(const char* prefix, int startIndex = -1);

  protected:
    struct TMessages {
        UINT AddString;
        UINT InsertString;
        UINT DeleteString;
        UINT ResetContent;
        UINT GetCount;
        UINT FindString;
        UINT FindStringExact;
        UINT GetText;
        UINT GetTextLen;
        UINT GetItemData;
        UINT SetItemData;
        UINT GetCurSel;
        UINT SetCurSel;
        UINT SelectString;
    };

    TListControl(TWindow* parent, int resourceId, const TMessages& messages, TModule* module);
    TListControl(TWindow* parent, int id, int x, int y, int w, int h, const TMessages& messages,
                 TModule* module);

  private:
    const TMessages& Messages;
};

// Keeps a list (a list box, a combo box or a list view) from redrawing
// while many entries are added to it or taken from it, and repaints it once
// after: it would otherwise update its scroll bar, and a list view repaint
// itself, for every entry.
class TListFill {
  public:
    explicit TListFill(TWindow& list);
    ~TListFill();
    TListFill(const TListFill&) = delete;
    TListFill& operator=(const TListFill&) = delete;

  private:
    TWindow& List;
};

} // namespace owl
