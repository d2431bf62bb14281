#include "trends/XYValue.h"

std::unique_ptr<TXYValue> TXYValue::Clone() const
{
    auto copy = std::make_unique<TXYValue>();
    if (Tag)
        copy->Tag.reset(Tag->Clone());
    return copy;
}
