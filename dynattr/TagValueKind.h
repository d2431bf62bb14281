#pragma once
// How an attribute reads its tag's value (string ids 5700 + kind). Colour
// attributes take Discrete as discrete mode and every other kind as value
// ranges.

#include "dynattr/EnumerationMember.h"

class TTagValueKind : public TEnumerationMember<TagValueKinds> {
  public:
    static constexpr int Discrete = 0;
    static constexpr int CurrentValue = 1;
    static constexpr int CurrentAlarm = 2;
    static constexpr int LatchedAlarm = 3;
    static constexpr int String = 4;
    static constexpr int Controller = 5;

    // None.
    constexpr TTagValueKind() = default;
};
