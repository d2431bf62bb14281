#pragma once
// What an alarm window needs at run time from the layers above it: the
// project's priority filter, the alarm log that the project's alarm logger
// writes, and the owner draw window's alarm notifications. The project
// side installs its host; without one there is no filter, no log and
// nobody to notify.

#include <string>

class TAlarm;

// The alarm log a History view reads back.
struct TAlarmLogSource {
    std::string Path;
    char Delimiter = ',';
};

class TAlarmWindowHost {
  public:
    virtual ~TAlarmWindowHost() = default;

    // The minimum priority of the rows that alarm windows show.
    virtual int PriorityFilter() const { return 0; }
    // The current alarm log file and its field delimiter; false while the
    // project logs no alarms.
    virtual bool CurrentAlarmLog(TAlarmLogSource& source) const
    {
        (void)source;
        return false;
    }
    // The window added a row for a new alarm; an alarm was cleared or
    // acknowledged in it.
    virtual void OnAlarmShown(TAlarm& alarm) { (void)alarm; }
    virtual void OnAlarmCleared(TAlarm& alarm) { (void)alarm; }
};

// The installed host, or the default one.
TAlarmWindowHost& GetAlarmWindowHost();
// The host stays the caller's; null installs the default again.
void SetAlarmWindowHost(TAlarmWindowHost* host);
