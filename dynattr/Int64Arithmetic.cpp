#include "dynattr/Int64Arithmetic.h"

#include "platform/VtkODInt64/VtkODInt64.h"

namespace {

using TBinary = int (*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t*, uint32_t*);

TInt64Value Apply(TBinary operation, const TInt64Value& a, const TInt64Value& b)
{
    uint32_t low = 0;
    uint32_t high = 0;
    operation(a.Low, a.High, b.Low, b.High, &low, &high);
    return TInt64Value(high, low);
}

} // namespace

int CompareInt64(const TInt64Value& a, const TInt64Value& b)
{
    return VtkInt64Compare(a.Low, a.High, b.Low, b.High);
}

TInt64Value AddInt64(const TInt64Value& a, const TInt64Value& b)
{
    return Apply(VtkInt64Add, a, b);
}

TInt64Value SubtractInt64(const TInt64Value& a, const TInt64Value& b)
{
    return Apply(VtkInt64Subtract, a, b);
}

TInt64Value MultiplyInt64(const TInt64Value& a, const TInt64Value& b)
{
    return Apply(VtkInt64Multiply, a, b);
}

TInt64Value DivideInt64(const TInt64Value& a, const TInt64Value& b)
{
    return Apply(VtkInt64Divide, a, b);
}

TInt64Value AbsInt64(const TInt64Value& a)
{
    uint32_t low = 0;
    uint32_t high = 0;
    VtkInt64Abs(a.Low, a.High, &low, &high);
    return TInt64Value(high, low);
}

TInt64Value Int64FromInt(int value)
{
    return TInt64Value(value < 0 ? 0xFFFFFFFFu : 0u, static_cast<std::uint32_t>(value));
}
