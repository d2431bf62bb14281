#pragma once
// Whether an alarm point brought from another project names only control
// engines this project has.

class TAlarmPoint;

// The engine of the value tag, of the tag of each enabled ack, alarm and
// clear notification, and of each limit tag must be in the project's engine
// list (none: no engine is). Only configured control-engine tags name an
// engine: a point whose value tag is unset (a control-engine status point)
// is not taken for one naming a missing engine. The enable condition's tag
// is not asked.
bool AlarmPointEnginesExist(const TAlarmPoint& point);
