/*
 * Builds ready-made send attributes, each on the heap and owned by the caller through the returned
 * unique_ptr. Each builder binds the tag first and then writes the fields directly, so nothing
 * here derives one field from another.
 */
#pragma once
// Send value, discrete and string attributes with every field away from its
// default, bound to a plain tag, as the send attribute tests share them.

#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynAttrSendString.h"

#include "dynattr/AttrTestBytes.h"

#include <memory>

namespace testing_support {

inline std::unique_ptr<TDynAttrSendData> FilledSendData()
{
    auto attr = std::make_unique<TDynAttrSendData>();
    BindPlainTag(*attr);
    attr->promptForData = 1;
    attr->offsetMode = 1;
    // The text and its two numeric forms are set one by one and must be kept in step by hand:
    // "0x10" is 16.
    attr->fixedText.Set("0x10");
    attr->fixedValue = 16.0F;
    attr->fixedInt64 = Big(16);
    attr->minText.Set("-5");
    attr->minValue = -5.0F;
    attr->maxText.Set("99.5");
    attr->maxValue = 99.5F;
    // The 64-bit limits differ from the float ones, so mixing up the two pairs shows. 2^40 also
    // fills only the high half (High 256, Low 0).
    attr->maxInt64 = Big(1LL << 40);
    attr->minInt64 = Big(-3);
    attr->message.Set(L"Enter level");
    return attr;
}

inline std::unique_ptr<TDynAttrSendDiscrete> FilledSendDiscrete()
{
    auto attr = std::make_unique<TDynAttrSendDiscrete>();
    BindPlainTag(*attr);
    attr->promptForData = 1;
    attr->fixedAction = TDynAttrSendDiscrete::Reverse;
    attr->message.Set(L"Pump?");
    attr->setText.Set(L"Run");
    attr->clearText.Set(L"Halt");
    return attr;
}

inline std::unique_ptr<TDynAttrSendString> FilledSendString()
{
    auto attr = std::make_unique<TDynAttrSendString>();
    BindPlainTag(*attr);
    attr->promptForData = 1;
    attr->fixedString.Set("Batch 7");
    attr->message.Set(L"Recipe name");
    attr->hideCharacters = 1;
    return attr;
}

} // namespace testing_support
