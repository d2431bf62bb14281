#pragma once
// TWindowPickList: the list box of the dialogs that pick draw windows. A
// line shows a window's name and carries its id as item data; the list box
// sorts the lines. The chosen windows are found again by id when the
// dialog closes, so that a line stands for its window even after the list
// sorted it.

#include "owl/ListBox.h"

#include <functional>

class TDrawings;
class TMMIDrawWindow;

class TWindowPickList : public owl::TListBox {
  public:
    using TListed = std::function<bool(const TMMIDrawWindow&)>;

    TWindowPickList(owl::TWindow* parent, int resourceId);

    // One line for every window of the set that the test lets through (all
    // without a test), in the set's order.
    void Fill(const TDrawings& windows, const TListed& listed = {});
    // Selects, or deselects, every line.
    void SelectAll(bool select);
    // Every selected line is deselected and every other selected.
    void Inverse();
    // The windows of the selected lines, top to bottom, each looked up by
    // its id among the windows (TDrawings::FindById), appended to the
    // result; a line whose window is gone adds nothing.
    void AppendChosen(const TDrawings& windows, TDrawings& result) const;
};
