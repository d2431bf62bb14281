#pragma once
// What the repaint benches share: a 1920 x 1080 32-bit memory canvas with a
// drawing port attached to it as to a window without a screen window, the
// timing of one repaint, and the median of the times taken.

#include "bench/BenchTiming.h"
#include "graphics/port/Port.h"
#include "support/CanvasWindow.h"
#include "support/MemoryCanvas.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

constexpr int CanvasWidth = 1920;
constexpr int CanvasHeight = 1080;

using Clock = std::chrono::steady_clock;

class RepaintCanvas {
  public:
    RepaintCanvas() : Canvas(CanvasWidth, CanvasHeight), Output(Canvas.Context())
    {
        Output.ClientWidth = CanvasWidth;
        Output.ClientHeight = CanvasHeight;
        Attached = Port.AttachWindow(&Output) == 1;
        if (!Attached)
            std::fprintf(stderr, "the port could not attach to the canvas\n");
    }
    RepaintCanvas(const RepaintCanvas&) = delete;
    RepaintCanvas& operator=(const RepaintCanvas&) = delete;

    bool IsAttached() const { return Attached; }
    HDC Context() const { return Canvas.Context(); }
    TPort* GetPort() { return &Port; }

    // One timed repaint: the canvas cleared, drawn and flushed.
    double TimeRepaint(const std::function<void()>& draw) const
    {
        const auto start = Clock::now();
        Canvas.Fill(RGB(255, 255, 255));
        draw();
        GdiFlush();
        return Milliseconds(start);
    }

  private:
    // The port goes first, giving the canvas's device context back.
    testing_support::MemoryCanvas Canvas;
    testing_support::CanvasWindow Output;
    TPort Port;
    bool Attached = false;
};

} // namespace bench
