#pragma once
// 64-bit integer arithmetic of the attributes and the run-time sweeps,
// through the 64-bit integer library (signed two's complement values).

#include "foundation/text/Int64Value.h"

// -1, 0 or 1 as a is below, equal to or above b.
int CompareInt64(const TInt64Value& a, const TInt64Value& b);
// Each wraps around on overflow; a division by zero gives 0.
TInt64Value AddInt64(const TInt64Value& a, const TInt64Value& b);
TInt64Value SubtractInt64(const TInt64Value& a, const TInt64Value& b);
TInt64Value MultiplyInt64(const TInt64Value& a, const TInt64Value& b);
TInt64Value DivideInt64(const TInt64Value& a, const TInt64Value& b);
TInt64Value AbsInt64(const TInt64Value& a);
// The value of an int, sign-extended.
TInt64Value Int64FromInt(int value);
