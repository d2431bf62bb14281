#pragma once
// The owner of every modal window the program opens (a dialog run by
// Execute, a modal property sheet, a message box, a file, folder, font,
// colour or print dialog): the top-level window the user is working in. The
// system disables the owner for as long as the modal window is up and
// enables it when the modal window ends, so the owner must be the window
// that is to stay unusable meanwhile:
//  - a child window (a draw window, a control) stands for its top-level
//    ancestor: a child owner would leave the frame usable;
//  - the main frame, no window, or a modal window of this thread that
//    another modal window is up over, stands for the innermost modal window
//    this thread has up: a box owned by the frame while a modal list is up
//    would enable the frame under the list when it ends;
//  - with no modal window up, no window stands for the main frame (a box:
//    first for the window with the keyboard focus);
//  - any other top-level window stays the owner.
// Modeless windows never count as modal windows: only the runs below are
// recorded.
//
// While a run is up, every other top-level window of the thread takes no
// input either (the frame, a palette, a modeless dialog and what it opened):
// the run disables each one that is shown and enabled when it starts and
// enables exactly those again when it ends, however it ends. The owner is
// left to the system, which disables it for the modal window and enables it
// again before the modal window goes, so that it is the window activated
// then; an owner that was disabled before the run (a long run holds it) is
// disabled again once the run is over, so that no modal window gives back
// what another holds.

#include <windows.h>

#include <vector>

namespace owl {

// The program's main frame: registered when its window exists and cleared
// when it goes; null while there is none.
void SetMainFrame(HWND frame);
HWND GetMainFrame();

// What stands for no owner while no modal window is up.
enum class TNoOwner {
    MainFrame,
    // A message box: the window with the keyboard focus, else the main
    // frame.
    FocusThenMainFrame,
};

// The owner the rule above names for a modal window asked for with this
// owner (null: none).
HWND ModalOwner(HWND owner, TNoOwner none = TNoOwner::MainFrame);

// The innermost modal window this thread has up; null when none is.
HWND ActiveModalWindow();

// The shown, enabled top-level windows of this thread but one, disabled
// for as long as the object lives and then enabled again, those of them
// still there. A window disabled by someone else before it is made stays
// as it was.
class TThreadWindowsHold {
  public:
    explicit TThreadWindowsHold(HWND kept);
    ~TThreadWindowsHold();
    TThreadWindowsHold(const TThreadWindowsHold&) = delete;
    TThreadWindowsHold& operator=(const TThreadWindowsHold&) = delete;

    // Whether the window is a held one or a child of one.
    bool Holds(HWND window) const;

  private:
    std::vector<HWND> Disabled;
};

// One modal window's run on this thread, for as long as the object lives:
// made just before the call that shows the window for the (resolved)
// owner, it takes the first top-level window the thread then creates for
// that owner as the run's window, which from then on counts as a modal
// window that is up. The run ends with the object, however the call ends.
class TModalRun {
  public:
    explicit TModalRun(HWND owner);
    // A run over a window already shown that the caller serves itself (a
    // progress box with a loop of its own): its owner is held with the
    // other windows, and the run must end before the window goes, so that
    // the owner is enabled when the system looks for the next window to
    // activate.
    struct TOverShown {
        HWND Window;
    };
    explicit TModalRun(TOverShown shown);
    ~TModalRun();
    TModalRun(const TModalRun&) = delete;
    TModalRun& operator=(const TModalRun&) = delete;

    // The run's window; null until it is created.
    HWND GetWindow() const { return Window; }
    // A run over no window yet takes the window shown for it later (a long
    // run's progress box, made when the run comes to it); it is not held.
    void TakeWindow(HWND window) { Window = window; }
    // Whether the run holds the window from input (a child of a held
    // window too); the owner of a window shown for the run is the
    // system's, not the run's.
    bool Holds(HWND window) const { return Held.Holds(window); }
    // Whether the window is the run's window, a modal window of a run that
    // began after this one (a box shown over it or while it lasts), or a
    // window one of those owns (its controls, a list it drops down).
    bool Serves(HWND window) const;

  private:
    static LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam);
    void StopWatching();

    HWND Owner;
    // An owner that something else held before the run (a hold of the
    // thread's windows, a modal window over it) is held again when the run
    // ends: the system enables it as the modal window goes.
    bool OwnerWasDisabled;
    HWND Window = nullptr;
    HHOOK Hook;
    TThreadWindowsHold Held;
};

} // namespace owl
