#pragma once
// A frame for a dialog to run over that records the commands it receives,
// in order, and then handles them as any frame does.

#include "owl/FrameWindow.h"

#include <windows.h>

#include <vector>

namespace testing_support {

class CommandRecordingFrame : public owl::TFrameWindow {
  public:
    explicit CommandRecordingFrame(const char* caption) : owl::TFrameWindow(nullptr, caption) {}
    std::vector<UINT> Commands;

  protected:
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override
    {
        Commands.push_back(id);
        return owl::TFrameWindow::EvCommand(id, control, notifyCode);
    }
};

} // namespace testing_support
