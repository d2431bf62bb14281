#pragma once
// A long run of the interface thread: work that lets the thread's messages
// through now and then (to repaint, to keep a progress box answering) while
// it walks objects that no command may change or free meanwhile.
//
// For its life every other shown, enabled top-level window of the thread
// (the frame, its palette and toolbars, modeless dialogs, a modal dialog
// the run was started under) takes no input: the run is a modal run of the
// kit (TModalRun) over its progress box, so that a box shown meanwhile is
// owned by the progress box, or is modal over everything while the run has
// none. Letting messages through serves only sent messages, the progress
// box's own messages (its Cancel) and paints; everything else waits in the
// queue. What a message loop of the thread takes from the queue meanwhile
// for a held window (the loop of a message box shown during the run) is set
// aside and posted again, in order, when the run ends. A click the system
// finds on a disabled window is the system's to drop. At the end every
// window is given back as it was (one disabled before stays disabled) and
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
    // The run's progress box, shown before the run starts; null for a run
    // without one yet.
    explicit TLongRun(HWND box = nullptr);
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

  private:
    static LRESULT CALLBACK SetAsideHook(int code, WPARAM removal, LPARAM data);
    bool IsHeld(const MSG& message) const;
    void SetAsideQueued();
    void GiveBackFocus() const;

    HWND Box;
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
