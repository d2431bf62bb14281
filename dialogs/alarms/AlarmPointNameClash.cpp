/*
 * Settles name collisions for an alarm point being imported, by lookups in two databases.
 */
#include "dialogs/alarms/AlarmPointNameClash.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"

#include <string>

void RenameImportedAlarmPoint(TAlarmPoint& point, const TAlarmPointDataBase* installed,
                              const TAlarmPointDataBase& edited)
{
    std::wstring name = point.GetWideName();
    if ((installed == nullptr || installed->FindByName(name.c_str()) == nullptr)
        && edited.FindByName(name.c_str()) == nullptr)
        return;
    // With "Pump" and "Pump - copy" both in the edited database, the result is "Pump - copy -
    // copy".
    do
        name += L" - copy";
    while (edited.FindByName(name.c_str()) != nullptr);
    point.SetWideName(name.c_str());
}
