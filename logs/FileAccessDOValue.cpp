/*
 * Turns incoming values into rollover requests for a log. The log's value holder stores every
 * integer or float it receives, then passes it to TestTrigger, which ignores kinds other than the
 * trigger's. Only a non-zero Evaluate result calls RequestRollover, and the log acts on that flag
 * at its next line.
 */
#include "logs/FileAccessDOValue.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "logs/FileAccess.h"

TFileAccessDO_Value::TFileAccessDO_Value(TFileAccess* writer) : Writer(writer)
{
    Interface = std::make_unique<TDynObjInterface>();
}

TFileAccessDO_Value& TFileAccessDO_Value::operator=(const TFileAccessDO_Value& source)
{
    TDO_Value::operator=(source);
    return *this;
}

bool TFileAccessDO_Value::operator==(const TFileAccessDO_Value& other) const
{
    return HasSameInterface(other);
}

TTrigger* TFileAccessDO_Value::GetTrigger() const
{
    // Null covers three cases: no interface object, nothing under the key, or an object there that
    // is not a trigger.
    return Interface != nullptr
        ? dynamic_cast<TTrigger*>(Interface->GetOtherObject(TFileAccess::TriggerKey))
        : nullptr;
}

void TFileAccessDO_Value::ReplaceInterface(std::unique_ptr<TDynObjInterface> replacement)
{
    Interface = std::move(replacement);
}

void TFileAccessDO_Value::OnIntValue(int value, int kind, int, const FILETIME*)
{
    HoldInteger(value);
    // Integers are tested as floats, so both kinds of value share one comparison.
    TestTrigger(static_cast<float>(value), kind);
}

void TFileAccessDO_Value::OnFloatValue(float value, int kind, int, const FILETIME*)
{
    HoldFloat(value);
    TestTrigger(value, kind);
}

void TFileAccessDO_Value::TestTrigger(float value, int kind)
{
    if (kind != TFileAccess::TriggerKey)
        return;
    TTrigger* trigger = GetTrigger();
    if (trigger != nullptr && trigger->Evaluate(value) != 0 && Writer != nullptr)
        Writer->RequestRollover();
}
