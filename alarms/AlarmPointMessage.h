#pragma once
// The message window an alarm point shows while it is in an alarm state.
// The point keeps one per state and owns it: it stores the message before
// opening its window, and closes and deletes it when it leaves the state.
// When the point itself goes it first detaches each message it still keeps,
// so that no message reaches the point once it is gone. The dialog lives in
// a higher layer; the program installs the maker of the messages at
// start-up, and without one a point shows none.

#include <memory>

class TAlarmPoint;

class TAlarmPointMessage {
  public:
    virtual ~TAlarmPointMessage() = default;
    // Creates the window, modeless.
    virtual void Open() = 0;
    // Closes the window (WM_CLOSE) when it has one; the object stays.
    virtual void CloseMessage() = 0;
    // The message no longer refers to its point.
    virtual void DetachPoint() = 0;
};

// Makes the message of a point's state showing the value given (the integer
// when isInteger is not 0, else the float), its window not yet created;
// null when none could be made.
using TAlarmPointMessageMaker = std::unique_ptr<TAlarmPointMessage> (*)(TAlarmPoint& point,
                                                                        int intValue,
                                                                        float floatValue,
                                                                        int isInteger, int state);

// The maker stays the caller's; null for none.
void SetAlarmPointMessageMaker(TAlarmPointMessageMaker maker);
TAlarmPointMessageMaker GetAlarmPointMessageMaker();
