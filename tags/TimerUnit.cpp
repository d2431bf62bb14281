#include "tags/TimerUnit.h"

#include "foundation/text/StringResource.h"

#include <cstring>

namespace {

struct TUnitScale {
    std::uint32_t Milliseconds;
    std::uint32_t LargestCount;
};

// Milliseconds per unit and the largest count, 49 days' worth (Months: one
// 28-day month), by unit.
constexpr TUnitScale Scales[] = {
    {1, 4233600000u},          // Milliseconds
    {1000, 4233600},           // Seconds
    {60000, 70560},            // Minutes
    {3600000, 1176},           // Hours
    {86400000, 49},            // Days
    {604800000, 7},            // Weeks
    {2419200000u, 1},          // Months
};

constexpr std::uint32_t Saturated = 0xFFFFFFFFu;

bool IsScaled(int unit) { return unit >= TimerUnit::Milliseconds && unit <= TimerUnit::Months; }

} // namespace

void TimerUnit::Set(int unit) { Unit = TimerUnits.Contains(unit) ? unit : Invalid; }

bool TimerUnit::SetChecked(int unit) { return SetTimerUnit(Unit, unit) != 0; }

bool TimerUnit::SetByName(const char* text)
{
    if (text == nullptr)
        return false;
    TStringResource name;
    for (int unit = First(); unit <= Last(); ++unit) {
        if (std::strcmp(name.GetString(NameId(unit)), text) == 0) {
            Unit = unit;
            return true;
        }
    }
    return false;
}

// The short units wrap as the 32-bit products they are; the long ones
// saturate beyond their largest count instead.
std::uint32_t TimerUnit::ToMilliseconds(std::uint32_t count) const
{
    if (!IsScaled(Unit))
        return 0;
    const TUnitScale& scale = Scales[Unit];
    if (Unit >= Days && count > scale.LargestCount)
        return Saturated;
    return count * scale.Milliseconds;
}

bool TimerUnit::IsWithinLimit(std::uint32_t count) const
{
    if (!IsScaled(Unit) || Unit == Months)
        return true;
    return count <= Scales[Unit].LargestCount;
}
