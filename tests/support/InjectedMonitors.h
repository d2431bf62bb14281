#pragma once
// The display monitors a dialog under test sees, in place of the test
// display's: one 1920 by 1080 primary monitor, or that and a secondary one
// to its right. The system's list comes back with the object.

#include "foundation/system/DisplayMonitors.h"

#include <vector>

namespace testing_support {

inline std::vector<TDisplayMonitor> OneInjectedMonitor()
{
    return {{reinterpret_cast<HMONITOR>(0x10), {0, 0, 1920, 1080}, true}};
}

inline std::vector<TDisplayMonitor> TwoInjectedMonitors()
{
    return {{reinterpret_cast<HMONITOR>(0x10), {0, 0, 1920, 1080}, true},
            {reinterpret_cast<HMONITOR>(0x20), {1920, 0, 3200, 1024}, false}};
}

class InjectedMonitors {
  public:
    explicit InjectedMonitors(TDisplayMonitorSource source) { SetDisplayMonitorSource(source); }
    ~InjectedMonitors() { SetDisplayMonitorSource(nullptr); }
    InjectedMonitors(const InjectedMonitors&) = delete;
    InjectedMonitors& operator=(const InjectedMonitors&) = delete;
};

} // namespace testing_support
