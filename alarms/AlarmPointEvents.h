#pragma once
// Where an alarm point's run-time changes go: the alarm log, the routes of
// the alarm windows that list the point, the message dialog of a state, the
// write of a notification value to its tag and the notification requests
// that travel to the user-interface thread. The run-time program connects
// one sink; with none connected (the editor) every change is dropped.

#include <cstdint>
#include <memory>

class TAlarmPoint;
class TDynAttrNotification;

namespace owl {
class TWindow;
}

// A notification value: the integer is the one to use when IsInteger is 1.
struct TNotificationValue {
    std::int32_t IntValue = 0;
    float FloatValue = 0.0F;
    std::int32_t IsInteger = 0;

    bool operator==(const TNotificationValue&) const = default;
};

// A point's request to have one of its notifications written, with the
// point's kept value.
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
    // The alarm window of the id takes the point's value, acknowledgement
    // or silence.
    virtual void RouteValue(int windowId, int intValue, float floatValue, int isInteger,
                            TAlarmPoint& point) = 0;
    virtual void RouteAcknowledge(int windowId, TAlarmPoint& point, int state) = 0;
    virtual void RouteSilence(int windowId, TAlarmPoint& point, bool silenced, int state) = 0;
    // The message dialog of the point's state, created and shown; null when
    // none could be made.
    virtual std::unique_ptr<owl::TWindow> OpenMessageDialog(TAlarmPoint& point, int state) = 0;
    // Writes the value to the notification's tag.
    virtual void WriteNotification(const TDynAttrNotification& notification,
                                   const TNotificationValue& value) = 0;
    // Hands the request to the user-interface thread, which passes it to
    // TAlarmPoint::SendNotification.
    virtual void PostNotificationRequest(std::unique_ptr<TNotificationRequest> request) = 0;
};

// The connected sink; null for none. The setter keeps ownership.
void SetAlarmPointEvents(TAlarmPointEvents* events);
TAlarmPointEvents* GetAlarmPointEvents();
