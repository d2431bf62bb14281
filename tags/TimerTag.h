#pragma once
// The tag of the timer manager's notifications. A subscription keyed by a
// timer tag fires once every period notifications: the key's countdown runs
// down from the period.

#include "resources/TypeIds.h"
#include "tags/Tag.h"

class TTimerTag : public TTag {
  public:
    explicit TTimerTag(int period = 0) : Period(period), Countdown(period) {}

    TTag* Clone() const override { return new TTimerTag(Period); }
    int IsA() const override { return TypeId::TTimerTag; }
    const char* NameOf() const override { return "TTimerTag"; }
    // Another timer tag with the same period.
    bool IsEqual(const Object& other) const override;

    int Period;
    int Countdown;
};
