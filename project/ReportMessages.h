#pragma once
// The window messages served while the dynamic-attribute report or the
// project export runs. Both walk the project's windows and graphics, which
// no command may change meanwhile, so for the run the interface thread's
// windows take no input and what is posted to them waits until the run
// ends; only the run's progress box (its Cancel) and paints are served.

#include "owl/ModalOwner.h"

#include <windows.h>

#include <functional>
#include <vector>

// For its life the box is up as a modal window of the kit (owl::TModalRun
// over the shown box): every other shown, enabled top-level window of the
// calling thread is disabled, and what a message loop of the thread takes
// from the queue for those windows or their children (the loop of a
// message box shown meanwhile) is set aside. At the end the windows are
// enabled again and what was set aside is posted again, in the order in
// which it was posted.
class TReportInputHold {
  public:
    explicit TReportInputHold(HWND box);
    ~TReportInputHold();
    TReportInputHold(const TReportInputHold&) = delete;
    TReportInputHold& operator=(const TReportInputHold&) = delete;

    // One round of what the run serves: sent messages (a worker's calls,
    // the box's status), the box's own messages and paints. Everything else
    // stays in the queue.
    void Serve() const;

  private:
    static LRESULT CALLBACK SetAsideHook(int code, WPARAM removal, LPARAM data);
    bool IsHeld(const MSG& message) const;
    void SetAsideQueued();

    HWND Box;
    owl::TModalRun Run;
    std::vector<MSG> SetAside;
    HHOOK Hook = nullptr;
    TReportInputHold* Outer;
};

// The report's pause: serves the window messages waiting in the calling
// thread's queue, or under a hold of the thread only what the hold serves.
void DrainPendingMessages();
// The same when 50 ms of work have passed since the thread last drained
// its queue, else nothing: the pause after each graphic and attribute,
// which keeps the progress box answering without a round of the queue for
// each of them.
void DrainPendingMessagesWhenDue();

// The millisecond tick count that paces the drains; tests give their own,
// an empty function gives back the system's.
void SetReportTickSource(std::function<ULONGLONG()> source);
