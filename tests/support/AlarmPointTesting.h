#pragma once
// Alarm points as the tests of other folders need them: a point watching a
// given tag, and a point put into a database under the id it was made with.

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "tags/Tag.h"

namespace testing_support {

// A new point with the id that takes the tag over (null for none).
inline TAlarmPoint* NewAlarmPoint(int id, TTag* tag)
{
    auto* point = new TAlarmPoint(id);
    point->SetTag(tag);
    return point;
}

// The database takes the point over and it keeps the id it has, as a point
// read from a project file keeps the id it was stored with; the database's
// id counter moves on by one.
inline TAlarmPoint* AddWithItsId(TAlarmPointDataBase& database, TAlarmPoint* point)
{
    const int id = point->GetId();
    database.AddAlarmPoint(point);
    point->SetId(id);
    return point;
}

} // namespace testing_support
