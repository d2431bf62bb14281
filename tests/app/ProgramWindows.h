#pragma once
// The running program's windows as the end-to-end tests see them from
// their own process: waiting for what the program comes to show, reading
// its dialogs' controls, lists and pages, and working them with the mouse
// as a user does (the clicks are real input: only a suite that runs alone
// may use them).

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Whether the condition comes true within the limit, asked every 20 ms.
bool ComesTrue(const std::function<bool()>& condition, DWORD limitMs = 20000);
// Whether the window is gone within ten seconds; when it is, its thread
// has also finished what it was doing as the window went.
bool Closes(HWND window);
// Whether the window's thread has come back for its messages within twenty
// seconds: what it was handling before is done.
bool Handled(HWND window);
// The command sent to the window; whether it was carried out within twenty
// seconds.
bool SendCommand(HWND window, int command);
// The window that has the keyboard focus in the window's thread.
HWND FocusOf(HWND window);

// The text of a control of the dialog (asked with WM_GETTEXT, which
// carries the text across), and the text of a message box.
std::string ControlText(HWND dialog, int id);
std::wstring BoxText(HWND box);
// The window's child windows of the class, in z-order.
std::vector<HWND> ChildWindowsOfClass(HWND window, const char* className);
// The visible child dialog of the dialog: the page it shows; null for none.
HWND ShownPage(HWND dialog);
// An entry of a list box of wide names, read as such across the processes.
std::string ListEntryText(HWND list, int entry);
// What the dialog's controls show, one line each: a check box or radio
// button its check mark and caption, a list box of wide names its entries
// top to bottom with '|' between them, any other control its text.
std::vector<std::string> ShownFields(HWND dialog, const std::vector<int>& ids);
// Fields of a dialog that a test sets, and what they showed before it set
// them and after, to compare with what the program shows there again.
struct DialogFields {
    std::vector<int> Ids;
    std::vector<std::string> Before;
    std::vector<std::string> After;
};
// The entry of the dialog's list box selected, and the list's change of
// selection told to the dialog as a click on the entry tells it.
void SelectListEntry(HWND dialog, int listId, int entry);
// The selected row of a list view; -1 for none.
int SelectedRow(HWND list);
// The state image of the list view's selected row (1 an empty box, 2 a
// ticked box, 3 blocked); -1 when no row is selected.
int SelectedRowStateImage(HWND list);
// The height of a row of the report list: what the list takes for two rows
// and for one differ by it (asked without a pointer, which a message to
// another process could not carry).
int RowHeight(HWND list);

// The screen point of a point of the window's client area.
POINT OnScreen(HWND window, POINT client);
// Whether upper stands before lower in the z-order of the top-level
// windows within ten seconds. An activation the program has not finished
// may have lower on top a moment.
bool ComesAbove(HWND upper, HWND lower);
// Whether a click at the point of the window's client area reaches the
// window: nothing stands over it there.
bool Exposed(HWND window, POINT client);
// Whether the screen comes to show the colour at the point of the window's
// client area within ten seconds.
bool ComesToShow(HWND window, POINT client, COLORREF colour);
// How many pixels of the area of the window's client area the screen shows
// in the colour, all read at one moment.
int PixelsShown(HWND window, RECT client, COLORREF colour);
// Whether the screen comes to show text drawn in the control within the
// limit: dark strokes on a light ground.
bool TextComesToShow(HWND control, DWORD limitMs);

// A click in the middle of the dialog's control.
void ClickControl(HWND dialog, int id);
// A click on the dialog's button; whether the dialog closed.
bool ClickToClose(HWND dialog, int button);
// A click on the dialog's check box or radio button; whether it comes to
// the state (BST_CHECKED or BST_UNCHECKED).
bool ClickToState(HWND dialog, int button, UINT state = BST_CHECKED);
// A click on the row of the report list, below its header.
void ClickReportRow(HWND list, int row);
// A click in the middle of the row's cell of the column.
void ClickReportCell(HWND list, int row, int column);
// Chooses the text in the dialog's drop-down list as a choice from the
// list does: the list tells the change of its selection, then the end of
// the choice.
void ChooseInCombo(HWND dialog, int id, const char* text);
// A click at the point of a draw window chooses the graphic there: whether
// the graphic's handle at the other point comes to show, in black.
bool ChooseWithAClick(HWND window, POINT at, POINT handle);
// A drag in the window from one client point over the middle to the
// other, posted as the mouse sends it.
void PostDrag(HWND window, POINT from, POINT to);
