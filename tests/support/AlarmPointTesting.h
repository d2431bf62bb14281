#pragma once
// Alarm points as the tests of other folders need them: a point watching a
// given tag.

#include "alarms/AlarmPoint.h"
#include "tags/Tag.h"

namespace testing_support {

// A new point with the id that takes the tag over (null for none).
inline TAlarmPoint* NewAlarmPoint(int id, TTag* tag)
{
    auto* point = new TAlarmPoint(id);
    point->SetTag(tag);
    return point;
}

} // namespace testing_support
