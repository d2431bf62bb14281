/*
 * Lists the desktop's monitors, from the system or from a function set in its place, and finds one
 * by its handle.
 */
#include "foundation/system/DisplayMonitors.h"

namespace {

TDisplayMonitorSource MonitorSource = nullptr;

BOOL CALLBACK AddDisplayMonitor(HMONITOR handle, HDC, LPRECT, LPARAM data)
{
    MONITORINFO info = {};
    // GetMonitorInfoA fails unless the size is set first.
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(handle, &info))
        reinterpret_cast<std::vector<TDisplayMonitor>*>(data)->push_back(
            {handle, info.rcMonitor, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    // Goes on to the next monitor even when this one could not be queried and was left out.
    return TRUE;
}

} // namespace

std::vector<TDisplayMonitor> DisplayMonitors()
{
    if (MonitorSource != nullptr)
        return MonitorSource();
    std::vector<TDisplayMonitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddDisplayMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

bool DisplayMonitorRect(HMONITOR handle, RECT& rect)
{
    // Listed anew for each call; rect stays untouched when no handle matches.
    for (const TDisplayMonitor& monitor : DisplayMonitors())
        if (monitor.Handle == handle) {
            rect = monitor.Rect;
            return true;
        }
    return false;
}

void SetDisplayMonitorSource(TDisplayMonitorSource source) { MonitorSource = source; }
