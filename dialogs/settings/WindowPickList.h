#pragma once
// TWindowPickList: the list box of the dialogs that pick draw windows. A
// line shows a window's name and carries its id as item data; the list box
// sorts the lines. The chosen windows are found again by id when the
// dialog closes, so that a line stands for its window even after the list
// sorted it.
//
// The list box is driven by its handle, not bound as a kit control: a list
// of a thousand windows takes thousands of messages, and a subclassed
// control pays for each one.

#include <windows.h>

#include <functional>

class TDrawings;
class TMMIDrawWindow;

class TWindowPickList {
  public:
    using TListed = std::function<bool(const TMMIDrawWindow&)>;

    // The dialog's list box, once the dialog has made it.
    void Attach(HWND list) { Handle = list; }
    HWND GetHandle() const { return Handle; }

    // One line for every window of the set that the test lets through (all
    // without a test), in the set's order.
    void Fill(const TDrawings& windows, const TListed& listed = {});
    int GetCount() const;
    int GetSelCount() const;
    // Selects the line, or with -1 every line, or deselects it.
    void SetSel(int line, bool select);
    void SelectAll(bool select) { SetSel(-1, select); }
    // Every selected line is deselected and every other selected.
    void Inverse();
    // The windows of the selected lines, top to bottom, each looked up by
    // its id among the windows (TDrawings::FindById), appended to the
    // result; a line whose window is gone adds nothing.
    void AppendChosen(const TDrawings& windows, TDrawings& result) const;

  private:
    HWND Handle = nullptr;
};
