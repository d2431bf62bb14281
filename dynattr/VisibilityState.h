#pragma once
// How a graphic shows at run time, as its Visibility/Blink attribute gives
// it.

// -1 until a state is known.
enum TVisibilityState : int {
    vsNone = -1,
    vsInvisible = 0,
    vsVisible = 1,
    vsSlowBlink = 2,
    vsMediumBlink = 3,
    vsFastBlink = 4,
};
