#pragma once
// Driving real dialogs and controls in tests: buttons pressed by command or
// clicked, keys typed as the keyboard sends them, posted messages
// dispatched, the windows of one thread found without looking at other
// programs' windows, and modal windows driven from their own message loop.

#include "owl/Window.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// What a click on a push button sends its dialog: WM_COMMAND with
// BN_CLICKED from the button. The button itself is not involved.
void Press(HWND dialog, int id);
void Press(owl::TWindow& dialog, int id);

// A real click on a button (BM_CLICK): the button changes its own state and
// notifies its parent.
void Click(HWND button);

// Each character of text as a typed character (WM_CHAR alone).
void Type(HWND control, const std::string& text);

// A key as the keyboard sends it: the key down, then its character.
void PressKey(HWND control, UINT key, char character);

std::string TextOf(HWND window);
std::wstring WideTextOf(HWND window);
// A dialog's control by id, its text, a new text for it, and whether the
// button is checked.
HWND ItemOf(const owl::TWindow& dialog, int id);
std::string ItemText(const owl::TWindow& dialog, int id);
void SetItemText(const owl::TWindow& dialog, int id, const std::string& text);
bool IsItemChecked(const owl::TWindow& dialog, int id);
// Whether the window has the visible style (its parent may still be hidden).
bool IsShown(HWND window);
// Whether upper stands before lower in the z-order of the top-level
// windows.
bool StandsAbove(HWND upper, HWND lower);

// The text of a property sheet's tab.
std::string SheetTabText(HWND sheet, int index);
// The texts of the entries of a list box, or of a combo box's list, in order.
std::vector<std::string> ListEntries(HWND listBox);
std::vector<std::string> ComboEntries(HWND comboBox);
// The text of a combo box's selected entry (empty when none is selected).
std::string ComboSelection(HWND combo);
// Selects the entry with the text in a dialog's list box, or combo box, as a
// click would, and tells the dialog; a missing entry fails the case.
void Choose(HWND dialog, int id, const char* text, bool combo = false);

// The texts of an item's children in a tree view, in order (TVI_ROOT: the
// top level), and the child with a text (null when there is none).
std::vector<std::string> TreeChildren(HWND tree, HTREEITEM parent);
HTREEITEM TreeChild(HWND tree, HTREEITEM parent, const std::string& text);
// Selects a tree item and expands it as the right arrow key does, with the
// notifications the user's expansion sends its parent.
void ExpandTreeItem(HWND tree, HTREEITEM item);

// A point on a list view row's check box, as the list's hit test finds it,
// with the row scrolled into view; false when the row shows none.
bool ListCheckBoxPoint(HWND list, int row, POINT& at);
// A left press and release there, as the mouse sends them.
bool ClickListCheckBox(HWND list, int row);
// Space on a list view row, which gets the focus first.
void PressListSpace(HWND list, int row);

// Dispatches what has been posted to the thread's windows.
void Pump();

// The top-level windows of a thread.
std::vector<HWND> ThreadWindows(DWORD threadId);

// The top-level window of the thread with this caption, null when there is
// none. Tests run side by side on one display, so a dialog is looked for
// among the windows of the thread that opened it, never by caption alone.
// Captions are ASCII.
HWND FindThreadWindow(DWORD threadId, const char* caption);

// The shown top-level window of the thread that holds a control with the
// id, null when there is none: a box without a caption is found by what it
// holds.
HWND FindThreadWindowWithControl(DWORD threadId, int controlId);

// Drives a modal window from the thread that runs it, while the object
// lives: a thread timer, served by whatever message loop the thread is in,
// looks for the thread's shown top-level window with the caption and runs
// the action on it once the window is ready (shown, and passing the check
// when there is one). Being shown, the window has been placed and laid out.
// Nothing waits a fixed time, as a loaded machine may take seconds to show
// a window; one that shows but never gets ready is cancelled after twenty
// seconds, so that the test fails instead of hanging.
class WhenShown {
  public:
    using Action = std::function<void(HWND)>;
    using Check = std::function<bool(HWND)>;

    WhenShown(std::string caption, Action action, Check ready = {});
    // The window the finder returns instead of one found by caption; the
    // description names it in a failure.
    using Find = std::function<HWND()>;
    WhenShown(std::string description, Find find, Action action);
    ~WhenShown();
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

    // True once the action has run.
    bool Done() const { return Ran; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD);
    void Look();
    void Stop();

    std::string Caption;
    Find Finder;
    Action Act;
    Check Ready;
    DWORD ShownAt = 0;
    bool Shown = false;
    bool Ran = false;
    UINT_PTR Timer;

    static inline std::map<UINT_PTR, WhenShown*> Running;
};

} // namespace testing_support
