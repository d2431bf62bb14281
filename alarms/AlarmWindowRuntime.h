#pragma once
// What the alarm windows share with the run-time program around them.

#include <windows.h>

// Posted to the main window, without parameters, before every operation an
// alarm window does on the operator's behalf (acknowledge, silence, sort, a
// click in its list).
constexpr UINT WM_ALARM_USER_ACTION = WM_USER + 28;

// Whether the run-time program is ready for the operator. It sets the flag
// once its windows and data are up; until then the lists of its alarm
// windows take no input. The configurator never sets it.
bool IsRuntimeReady();
void SetRuntimeReady(bool ready);
