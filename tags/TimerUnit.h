#pragma once
// A timer unit: Milliseconds .. Months, or None. Refresh groups, logging and
// the settings dialogs turn a count of a unit into milliseconds and check
// that a count stays within about 49 days, the reach of a 32-bit
// millisecond count. The unit names are the program's timer-unit
// enumeration (foundation/text/Enumerations.h).

#include "foundation/text/Enumerations.h"

#include <cstdint>

class TimerUnit {
  public:
    enum : int {
        Milliseconds = 0,
        Seconds = 1,
        Minutes = 2,
        Hours = 3,
        Days = 4,
        Weeks = 5,
        Months = 6,
        None = 7,
        // Held after Set with a code outside the enumeration.
        Invalid = -1,
    };

    // Through Set: a code outside the enumeration holds Invalid.
    explicit TimerUnit(int unit = None) { Set(unit); }

    int Get() const { return Unit; }
    // Stores the unit, or Invalid outside First() .. Last().
    void Set(int unit);
    // Stores a unit of the enumeration; refuses anything else and keeps the
    // unit held.
    bool SetChecked(int unit);
    // The unit whose name equals text (case-sensitive); false and the unit
    // kept when none does.
    bool SetByName(const char* text);

    // count units in milliseconds. Days, Weeks and Months beyond the largest
    // count give 0xFFFFFFFF; the shorter units wrap as 32-bit products;
    // None and Invalid give 0.
    std::uint32_t ToMilliseconds(std::uint32_t count) const;
    // count is at most the largest count of the unit held (49 days' worth);
    // Months, None and Invalid have no limit.
    bool IsWithinLimit(std::uint32_t count) const;

    static int NameId(int unit) { return TimerUnitNameId(unit); }
    static int First() { return FirstTimerUnit(); }
    static int Last() { return LastTimerUnit(); }
    static int Count() { return TimerUnitCount(); }
    static void ForEach(TEnumerationCallback callback, void* user)
    {
        ForEachTimerUnit(callback, user);
    }

  private:
    int Unit = None;
};
