#pragma once
// The display monitors of the desktop as the dialogs that offer them see
// them. The system's list by default; tests put a list of their own in its
// place, so that what a dialog offers does not hang on the test display.

#include <windows.h>

#include <vector>

struct TDisplayMonitor {
    // Identifies the monitor while the configuration lasts; a test's list
    // gives values of its own.
    HMONITOR Handle;
    // In virtual-screen coordinates.
    RECT Rect;
    bool Primary;
};

// The monitors in the system's order.
std::vector<TDisplayMonitor> DisplayMonitors();
// The rectangle of the monitor with the handle as it is now; false when no
// monitor has the handle any more.
bool DisplayMonitorRect(HMONITOR handle, RECT& rect);

// What DisplayMonitors answers instead of the system's list; null gives the
// system's list back.
using TDisplayMonitorSource = std::vector<TDisplayMonitor> (*)();
void SetDisplayMonitorSource(TDisplayMonitorSource source);
