/*
 * Holds the one host pointer that alarm windows reach; it is borrowed, and null selects the
 * built-in default.
 */
#include "alarms/AlarmWindowHost.h"

namespace {

TAlarmWindowHost DefaultAlarmWindowHost;
TAlarmWindowHost* InstalledAlarmWindowHost = nullptr;

} // namespace

TAlarmWindowHost& GetAlarmWindowHost()
{
    return InstalledAlarmWindowHost != nullptr ? *InstalledAlarmWindowHost : DefaultAlarmWindowHost;
}

void SetAlarmWindowHost(TAlarmWindowHost* host) { InstalledAlarmWindowHost = host; }
