#pragma once
// A message-only window that stands in for the program's main frame while
// it lives, so that a test can take what the alarm model posts to the
// frame off its queue.

#include "foundation/system/MainFrame.h"

#include <windows.h>

#include <vector>

class TMainFrameQueue {
  public:
    TMainFrameQueue()
        : Window(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr))
    {
        SetMainFrameHandle(Window);
    }
    ~TMainFrameQueue()
    {
        SetMainFrameHandle(nullptr);
        DestroyWindow(Window);
    }
    TMainFrameQueue(const TMainFrameQueue&) = delete;
    TMainFrameQueue& operator=(const TMainFrameQueue&) = delete;

    // The messages of this kind posted to the frame, taken off its queue in
    // the order they were posted.
    std::vector<MSG> Take(UINT message)
    {
        std::vector<MSG> taken;
        MSG msg;
        while (PeekMessageW(&msg, Window, message, message, PM_REMOVE))
            taken.push_back(msg);
        return taken;
    }

    HWND GetHandle() const { return Window; }

  private:
    HWND Window;
};
