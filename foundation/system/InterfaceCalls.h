#pragma once
// Work that a worker thread has done on the thread that made this object
// (the user-interface thread), for objects that only that thread may
// change: a draw window's contents, which attach child windows as they
// load. The worker's call returns once the work has run; it runs while the
// interface thread serves sent messages (any PeekMessage or GetMessage).

#include <windows.h>

#include <functional>

class TInterfaceCalls {
  public:
    // A message-only window of the calling thread receives the calls.
    TInterfaceCalls();
    ~TInterfaceCalls();
    TInterfaceCalls(const TInterfaceCalls&) = delete;
    TInterfaceCalls& operator=(const TInterfaceCalls&) = delete;

    // Runs the work on the interface thread and returns after it; on that
    // thread itself, at once.
    void Run(const std::function<void()>& work) const;

  private:
    static LRESULT CALLBACK CallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND Window = nullptr;
    DWORD ThreadId = 0;
};
