#include "tags/TimerTag.h"

bool TTimerTag::IsEqual(const Object& other) const
{
    const auto* tag = dynamic_cast<const TTimerTag*>(&other);
    return tag != nullptr && tag->Period == Period;
}
