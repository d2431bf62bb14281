#pragma once
// A long run of the interface thread: work that lets the thread's messages
// through now and then (to repaint, to keep a progress box answering) while
// it walks objects that no command may change or free meanwhile.
//
// For its life the run holds every window of the thread but its progress
// box and the modal boxes shown while it lasts (with what they own): the
// frame, its palette and toolbars, modeless dialogs, a modal dialog the run
// was started under, the box of a run it was started in, enabled or not
// when it began. The run is a modal run of the kit (TModalRun) over its
// progress box, so that a box shown meanwhile is owned by the progress box,
// or, while the run has none, by the window the rules of ModalOwner name,
// which the box's end leaves held. Each shown, enabled top-level window is
// disabled, and given back as it was at the end; one disabled before stays
// disabled.
//
// Letting messages through serves only sent messages, the progress box's
// own messages (its Cancel) and paints. What a message loop of the thread
// takes from the queue meanwhile for a held window (the loop of a message
// box shown during the run) is set aside and posted again, in order, when
// the run ends; a command another thread sends to a held window (an
// automation or accessibility tool's) is answered at once and posted to it,
// so that it waits the same. The user's input, mouse and keys alike, goes
// to the run's boxes alone: what is given to a held window during the run
// is dropped, however the run ends, as a modal window drops what is given
// to the windows it disables. What the run itself waits for (a helper's
// reply posted to a held window) is named to it and reaches it. At the end
// the keyboard focus and the active window go back where they were, as
// disabling the focus window takes the focus away.
//
// Only the innermost run of the thread serves; runs nest.

#include "owl/ModalOwner.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace owl {

class TLongRun {
  public:
    // Messages of the range posted to the window, which the run takes from
    // the queue itself.
    struct TAwaited {
        HWND Window;
        UINT First;
        UINT Last;
    };

    // The run's progress box, shown before the run starts; null for a run
    // without one yet.
    explicit TLongRun(HWND box = nullptr);
    // A run without a box that waits for the messages named.
    explicit TLongRun(TAwaited awaited);
    ~TLongRun();
    TLongRun(const TLongRun&) = delete;
    TLongRun& operator=(const TLongRun&) = delete;

    // A progress box shown after the run started (the box is made when the
    // run comes to it): the innermost run of the thread serves it from now
    // on. Nothing without a run.
    static void ShowsBox(HWND box);
    // One round of what the innermost run of the thread serves; nothing
    // without a run, so that work deep in a model may pause anywhere and
    // only a command that holds the program lets anything through.
    static void LetMessagesThrough();
    // A command handed to the window: when another thread sent it while the
    // innermost run holds the window, it is posted to the window to run
    // after the run, and true says it was; false leaves it to the window.
    static bool DefersSentCommand(HWND window, WPARAM wParam, LPARAM lParam);

  private:
    TLongRun(HWND box, TAwaited awaited);
    static LRESULT CALLBACK SetAsideHook(int code, WPARAM removal, LPARAM data);
    bool HoldsWindow(HWND window) const;
    bool IsHeld(const MSG& message) const;
    static void DropInput();
    void SetAsideQueued();
    void GiveBackFocus() const;

    HWND Box;
    TAwaited Awaited;
    HWND Focus;
    HWND Active;
    std::optional<TModalRun> Run;
    std::vector<MSG> SetAside;
    HHOOK Hook = nullptr;
    TLongRun* Outer;
};

// Serves only the messages other threads (or the system) send to this
// thread's windows, and takes nothing from the queue: for a wait that
// must answer another thread's calls but take no input.
void ServeSentMessages();

} // namespace owl
