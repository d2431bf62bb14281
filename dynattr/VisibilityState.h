#pragma once
// How a graphic shows at run time, as its Visibility/Blink attribute gives
// it (string ids 5800 + state).

#include "dynattr/EnumerationMember.h"

inline constexpr int vsNone = -1;
inline constexpr int vsInvisible = 0;
inline constexpr int vsVisible = 1;
inline constexpr int vsSlowBlink = 2;
inline constexpr int vsMediumBlink = 3;
inline constexpr int vsFastBlink = 4;

class TVisibilityState : public TEnumerationMember<VisibilityStates> {
  public:
    // A state from its constant; a number outside 0..4 gives none. Implicit,
    // so that states are written as their constants.
    constexpr TVisibilityState(int state = vsNone) : TEnumerationMember(state) {}

    bool operator==(const TVisibilityState& other) const { return Get() == other.Get(); }
};
