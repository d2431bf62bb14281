#pragma once
// TMsgThread: a thread that runs a message loop. Started as a worker, its
// loop runs on the new thread; the application runs its loop on the thread
// that calls it. Each message is first offered to the windows it concerns
// (ProcessAppMsg), then translated and dispatched; a message for no window
// (a thread message) goes to this object's response table.

#include "owl/EventHandler.h"
#include "owl/Thread.h"

#include <atomic>

namespace owl {

class TMsgThread : public TThread, public TEventHandler {
  public:
    ~TMsgThread() override;

    // Runs the loop on the calling thread until WM_QUIT; the quit's code.
    virtual int MessageLoop();
    bool QuitReceived() const { return Quit; }
    int GetExitCode() const { return ExitCode; }

    // Posts a message to the thread's queue once it has one; false when the
    // thread is not running.
    bool PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // Asks the loop of a started thread to end with WM_QUIT (code 0).
    void Terminate() override;

  protected:
    TMsgThread() = default;

    // Offers the message to the window it is for and then to that window's
    // parents (owners for top-level windows), through their PreProcessMsg;
    // true when one of them handled it.
    virtual bool ProcessAppMsg(MSG& message);
    // The loop of a started thread.
    int Run() override;

  private:
    // One message through ProcessAppMsg, translation and dispatch.
    void ProcessMsg(MSG& message);
    void RecordQuit(const MSG& message);

    std::atomic<bool> Quit = false;
    std::atomic<int> ExitCode = 0;
};

} // namespace owl
