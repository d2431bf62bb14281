#pragma once
// An alarm point's requests to have a notification written travel to the
// user-interface thread as WM_USER+7 messages to the main frame, so that
// the tag write happens there.

#include "alarms/AlarmPointEvents.h"

#include <windows.h>

#include <memory>

constexpr UINT WM_ALARM_NOTIFICATION_REQUEST = WM_USER + 7;

// Posts the request, handed off (UiHandOff), to the main frame; a request
// that cannot be posted is freed at once.
void PostNotificationRequest(std::unique_ptr<TNotificationRequest> request);

// The main frame's handling of WM_ALARM_NOTIFICATION_REQUEST: a request
// handed to it goes to the project's alarm-point database's receiver and is
// freed, whatever the receiver did; anything else is ignored.
void ReceiveNotificationRequestMessage(LPARAM lParam);
