#pragma once
// TIdListBox: the sorted list box of the list dialogs whose entries carry
// ids (managers, sounds): a line shows an entry's name and holds its id as
// item data, so a line finds its entry wherever the sort puts it.

#include "owl/ListBox.h"

#include <string>

class TIdListBox : public owl::TListBox {
  public:
    using TListBox::TListBox;

    // The entry's line, placed by the sort; its index, negative on failure.
    int AddLine(const wchar_t* name, int id);
    int IdOfLine(int line) const { return int(GetItemData(line)); }
    // The line's wide text; empty for a bad index.
    std::wstring LineText(int line) const;
    // Selects the first line holding the id; false, the selection as it
    // was, when none holds it.
    bool SelectId(int id);
    // Deletes the line and selects the one before it (the new first line
    // when the first went); the selected line, -1 when none is left.
    int DeleteLineSelectingPrevious(int line);
};
