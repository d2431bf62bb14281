#pragma once
// A time stamp with the given fields, for tests that need a known stamp.

#include "foundation/text/TimeDate.h"

namespace testing_support {

inline TTimeDate MakeStamp(int month, int day, int year, int hour, int minute, int second,
                           int hundredths)
{
    TTimeDate t;
    t.GetDate() = {static_cast<unsigned char>(month), static_cast<unsigned char>(day), year};
    t.GetTime() = {static_cast<unsigned char>(hour), static_cast<unsigned char>(minute),
                   static_cast<unsigned char>(second), static_cast<unsigned char>(hundredths)};
    return t;
}

} // namespace testing_support
