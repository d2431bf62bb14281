#pragma once
// Where an alarm point's run-time changes go besides its alarm windows
// (which the project's alarm-window database routes them to): the alarm
// log and the write of a notification value to its tag. The run-time
// program connects one sink; with none connected (the editor) these changes
// are dropped. A state's message window has its own maker
// (AlarmPointMessage.h).

#include <cstdint>

class TAlarmPoint;
class TDynAttrNotification;

// A notification value: the integer is the one to use when IsInteger is 1.
struct TNotificationValue {
    std::int32_t IntValue = 0;
    float FloatValue = 0.0F;
    std::int32_t IsInteger = 0;

    bool operator==(const TNotificationValue&) const = default;
};

// A point's request to have one of its notifications written, with the
// point's kept value (AlarmNotificationRequests.h).
struct TNotificationRequest {
    TAlarmPoint* Point = nullptr;
    const TDynAttrNotification* Notification = nullptr;
    std::int32_t IntValue = 0;
    float FloatValue = 0.0F;
    std::int32_t IsInteger = 0;
};

class TAlarmPointEvents {
  public:
    virtual ~TAlarmPointEvents() = default;
    // One line of the alarm log.
    virtual void LogAlarmEvent(TAlarmPoint& point, int state, int secondState, int intValue,
                               float floatValue, int valueIsInteger) = 0;
    // Writes the value to the notification's tag.
    virtual void WriteNotification(const TDynAttrNotification& notification,
                                   const TNotificationValue& value) = 0;
};

// The connected sink; null for none. The setter keeps ownership.
void SetAlarmPointEvents(TAlarmPointEvents* events);
TAlarmPointEvents* GetAlarmPointEvents();
