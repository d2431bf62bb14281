#pragma once
// When the control engines next take the computer's clock: a day count and a
// time of day on from a starting time, by the calendar. The Control Engine
// page and the clock synchronisation dialog count from the local time now;
// the runtime options move their stored date on when they write it.

#include <windows.h>

#include <cstdint>

// Where "now" comes from; tests set a clock of their own. Null restores the
// system's local time.
using TSynchClock = void (*)(SYSTEMTIME* now);
void SetSynchClock(TSynchClock clock);

// from at hour:minute, days later. Month lengths follow the calendar (a leap
// year's February has 29 days) and the day of the week is that of the date
// reached; seconds and milliseconds stay from's. A month outside 1 to 12
// counts as January.
SYSTEMTIME SynchTimeAfter(const SYSTEMTIME& from, std::uint32_t days, std::uint32_t hour,
                          std::uint32_t minute);

// The local time now at hour:minute, days later.
SYSTEMTIME ComputeNextSynchTime(std::uint32_t days, std::uint32_t hour, std::uint32_t minute);
