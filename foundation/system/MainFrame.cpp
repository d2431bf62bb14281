#include "foundation/system/MainFrame.h"

namespace {

HWND Frame = nullptr;

} // namespace

HWND MainFrameHandle() { return Frame; }

void SetMainFrameHandle(HWND frame) { Frame = frame; }
