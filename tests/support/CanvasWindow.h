#pragma once
// A window output of the drawing port whose device context is a memory
// canvas's (or none, for a window that yields no device context), so tests
// attach ports to it and probe the pixels drawn. It has no window handle
// unless given one of the test's own, for invalidation and painting.

#include "graphics/model/MathRect.h"
#include "graphics/port/PortOutputs.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

namespace testing_support {

class CanvasWindow : public TPortWindow {
  public:
    explicit CanvasWindow(HDC dc, HWND handle = nullptr) : Dc(dc), Handle(handle) {}

    HWND GetHandle() const override { return Handle; }
    HDC GetWindowDC() override
    {
        ++Taken;
        return Dc;
    }
    void ReleaseWindowDC(HDC dc) override
    {
        EXPECT_EQ(dc, Dc);
        ++Released;
    }
    void GetClientMathRect(TMathRect* out) override
    {
        out->SetCorners(0, 0, ClientWidth, ClientHeight);
    }
    void SetPort(TPort*) override {}
    void Paint(TPort* port, TMathRect*) override
    {
        if (OnPaint)
            OnPaint(port);
    }
    owl::TScroller* GetScroller() const override { return nullptr; }

    int ClientWidth = 50;
    int ClientHeight = 50;
    // What the window paints through the port in a repaint.
    std::function<void(TPort*)> OnPaint;
    int Taken = 0;
    int Released = 0;

  private:
    HDC Dc;
    HWND Handle;
};

} // namespace testing_support
