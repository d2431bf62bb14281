#pragma once
// The list of places where dialogs are centred, as the configurator's and
// the runtime's options offer it: one entry per display monitor, then
// "Overall center of monitors" and the entry of the program's main window.
// A placement is kept as a rectangle: a monitor's own rectangle, or a code
// in both top and bottom for the two other choices.

#include "owl/ComboBox.h"

#include <windows.h>

class TMathRect;

// The entries' item data for the two choices that are not a monitor.
constexpr LPARAM MonitorChoiceMainWindow = -1;
constexpr LPARAM MonitorChoiceAllMonitors = -2;

// Every monitor as "Primary monitor (l,t - r,b)" or "Secondary ...", its
// handle as the item data, then the two other choices, the main window's
// entry named as given.
void FillMonitorChoices(owl::TComboBox& list, const char* mainWindowEntry);
// The index of the first monitor entry whose monitor has the rectangle
// now; -1 when none has.
int FindMonitorChoice(const owl::TComboBox& list, const TMathRect& rect);
// The entry of the item data into the placement: the choice's code in top
// and bottom, or the monitor's rectangle as the system reports it now. A
// monitor removed since the list was filled leaves the placement.
void StoreMonitorChoice(LPARAM data, TMathRect& placement);
