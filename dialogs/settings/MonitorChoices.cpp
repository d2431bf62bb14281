/*
 * Translates between a combo box entry and a stored placement by way of the entry's item data,
 * which is either a monitor handle or one of two negative codes. Filling writes that data, finding
 * compares a stored rectangle with each monitor's present one, and storing turns the chosen data
 * back into corners.
 */
#include "dialogs/settings/MonitorChoices.h"

#include "foundation/system/DisplayMonitors.h"
#include "graphics/model/MathRect.h"

#include <cstdio>
#include <utility>

namespace {

bool MonitorChoiceHasRect(const RECT& monitor, const int* corners)
{
    return monitor.left == corners[0] && monitor.top == corners[1] && monitor.right == corners[2]
        && monitor.bottom == corners[3];
}

} // namespace

void FillMonitorChoices(owl::TComboBox& list, const char* mainWindowEntry)
{
    for (const TDisplayMonitor& monitor : DisplayMonitors()) {
        char text[128];
        std::snprintf(text, sizeof text, "%s monitor (%d,%d - %d,%d)",
                      monitor.Primary ? "Primary" : "Secondary", int(monitor.Rect.left),
                      int(monitor.Rect.top), int(monitor.Rect.right), int(monitor.Rect.bottom));
        // The returned index is used because a sorting combo box may insert anywhere; a negative
        // one means the entry was not added.
        const int entry = list.AddString(text);
        if (entry >= 0)
            list.SetItemData(entry, reinterpret_cast<LPARAM>(monitor.Handle));
    }
    for (const auto& [text, data] :
         {std::pair{"Overall center of monitors", MonitorChoiceAllMonitors},
          {mainWindowEntry, MonitorChoiceMainWindow}}) {
        const int entry = list.AddString(text);
        if (entry >= 0)
            list.SetItemData(entry, data);
    }
}

int FindMonitorChoice(const owl::TComboBox& list, const TMathRect& rect)
{
    int corners[4] = {};
    rect.GetRect(corners);
    for (int entry = 0; entry < list.GetCount(); ++entry) {
        const LPARAM data = list.GetItemData(entry);
        RECT monitor = {};
        // The codes are ruled out first, as they are not handles to ask for a rectangle. A
        // placement holding a code therefore gives -1, and the caller has to pick that entry.
        if (data != MonitorChoiceMainWindow && data != MonitorChoiceAllMonitors
            && DisplayMonitorRect(reinterpret_cast<HMONITOR>(data), monitor)
            && MonitorChoiceHasRect(monitor, corners))
            return entry;
    }
    return -1;
}

void StoreMonitorChoice(LPARAM data, TMathRect& placement)
{
    if (data == MonitorChoiceMainWindow || data == MonitorChoiceAllMonitors) {
        // The main window's choice becomes the corners 0, -1, 0, -1, the overall centre 0, -2, 0,
        // -2.
        placement.SetCorners(0, int(data), 0, int(data));
        return;
    }
    RECT monitor = {};
    if (DisplayMonitorRect(reinterpret_cast<HMONITOR>(data), monitor))
        placement.SetCorners(monitor.left, monitor.top, monitor.right, monitor.bottom);
}
