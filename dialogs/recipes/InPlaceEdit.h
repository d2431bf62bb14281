#pragma once
// TInPlaceEdit: the edit control a recipe table dialog lays over a list
// view's cell while the user edits it. When the edit ends (the editor loses
// the focus, or Return confirms it) it hides itself and tells its owner as
// the list view would after a label edit: WM_NOTIFY with LVN_ENDLABELEDIT
// from the list, naming the row and column and carrying the whole text. An
// abandoned edit (Escape) only hides the editor.

#include "owl/Edit.h"

#include <windows.h>

#include <string>

class TInPlaceEdit : public owl::TEdit {
  public:
    // A control of the owner's template; listId is the list it edits.
    TInPlaceEdit(owl::TWindow* owner, int resourceId, int listId);

    // Lays the editor over the rectangle (in the owner's client area) of
    // the list's cell, with the text all selected, and gives it the focus.
    void Start(int row, int column, const RECT& place, const std::string& text);
    // Whether an edit is in progress.
    bool IsEditing() const { return Editing; }
    // Ends the edit in progress: hidden, and unless it was abandoned the
    // owner told. Nothing without an edit in progress.
    void CommitCellEdit();
    // Return: the edit is taken.
    void Confirm();
    // Escape: the edit is abandoned.
    void Abandon();

  private:
    owl::TWindow* Owner;
    int ListId;
    int Row = -1;
    int Column = -1;
    bool Cancelled = false;
    bool Editing = false;
};
