#pragma once
// What a played graphic needs of the window it shows in: the count of
// graphics changed since the window last repainted, the dirty rectangle
// that the changes cover, the flag that the window holds graphics that send
// operator input, the coordinate space in which labels measure their text,
// and a repaint of the whole client area. The run-time draw window fills
// it; the graphics only grow the count and the rectangle, and the window's
// repaint consumes and resets them.

#include "graphics/model/MathRect.h"

#include <windows.h>

class TGraphSpace;

class TRuntimeWindow {
  public:
    TRuntimeWindow() = default;
    TRuntimeWindow(const TRuntimeWindow&) = delete;
    TRuntimeWindow& operator=(const TRuntimeWindow&) = delete;
    virtual ~TRuntimeWindow() = default;

    // The space of the window's port; null while it has none.
    virtual const TGraphSpace* GetGraphSpace() const = 0;
    virtual void InvalidateAll() = 0;
    // The window that receives the played graphics' messages (a trend's
    // request to advance); null while there is none.
    virtual HWND GetWindowHandle() const { return nullptr; }

    void SetOperatorInputFlag(int flag) { OperatorInput = flag; }
    int GetOperatorInputFlag() const { return OperatorInput; }

    int ChangedCount = 0;
    TMathRect DirtyRect;

  private:
    int OperatorInput = 0;
};
