#pragma once
// The Value page's checks of a point's levels that need no window: whether
// a Current Value point has a limit level left to alarm on, the integer
// limit a float limit gives, and the tests of the limits once they are read
// into the point (distinct, and apart by more than the deadband).

#include <cstdint>

class TAlarmPoint;

// A Current Value point with none of HiHi, Hi, Lo and LoLo enabled (Normal
// does not count). A Discrete or Controller Status point never alarms on
// these levels, whose controls its Value page keeps disabled: it passes.
bool LacksEnabledLimitLevel(const TAlarmPoint& point);

// The float truncated toward zero; beyond the int range the nearest end of
// it, where a conversion would be undefined.
std::int32_t IntLimitOfFloat(float limit);

enum class TStoredLimitsVerdict {
    Accepted,
    // Two enabled constant limits are equal.
    LevelsEqual,
    // Two neighbouring enabled constant limits lie no farther apart than
    // the deadband: the user is asked.
    WithinDeadband,
};

// Tests the limits of a Current Value point as its tag's value type reads
// them: the integer limits on an Integer tag, the float limits on a Float
// tag; points on other value types, and other points, are accepted. The
// absent mark of the alarm-point database never counts as a limit.
TStoredLimitsVerdict CheckStoredLimits(const TAlarmPoint& point);
