/*
 * Narrows the shared single-object file routines to alarm points: writing passes straight through,
 * and reading translates the shared outcome into this module's own, so callers need not know the
 * general enum.
 */
#include "dialogs/alarms/AlarmPointFile.h"

#include "alarms/AlarmPoint.h"
#include "project/SingleObjectFile.h"

bool WriteAlarmPointFile(const TAlarmPoint& point, const char* path)
{
    return WriteSingleObjectFile(point, path);
}

TAlarmPointFileRead ReadAlarmPointFile(const char* path, std::unique_ptr<TAlarmPoint>& point)
{
    switch (ReadSingleObjectFile(path, point)) {
        case TSingleObjectRead::NotOpened:
            return TAlarmPointFileRead::NotOpened;
        case TSingleObjectRead::NoObject:
            return TAlarmPointFileRead::NoPoint;
        case TSingleObjectRead::Read:
            break;
    }
    return TAlarmPointFileRead::Read;
}
