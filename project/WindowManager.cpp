#include "project/WindowManager.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"

TWindowManager::TWindowManager() : WindowAction(std::make_unique<TDynAttrPopWindow>())
{
    GetOrCreateInterface().SetOtherObject(new TTrigger(TriggerKey));
}

TWindowManager::~TWindowManager() = default;

TWindowManager* TWindowManager::Clone() const
{
    auto* copy = new TWindowManager;
    copy->CopyBaseFrom(this);
    copy->WindowAction->AssignFrom(WindowAction.get());
    return copy;
}

bool TWindowManager::IsEqual(const Object& other) const
{
    const auto* manager = dynamic_cast<const TWindowManager*>(&other);
    return manager != nullptr && TDynamicObject::IsEqual(other)
        && WindowAction->IsEqual(*manager->WindowAction);
}

void TWindowManager::OnIntValue(int value, int kind, int, const FILETIME* time)
{
    OnFloatValue(static_cast<float>(value), kind, -1, time);
}

void TWindowManager::OnFloatValue(float value, int kind, int, const FILETIME*)
{
    if (kind != TriggerKey || Interface == nullptr)
        return;
    if (auto* trigger = dynamic_cast<TTrigger*>(Interface->GetOtherObject(TriggerKey)))
        ApplyWhen(trigger->Evaluate(value));
}

void TWindowManager::OnInt64Value(const TInt64Value* value, int kind, int, const FILETIME*)
{
    if (kind != TriggerKey || Interface == nullptr || value == nullptr)
        return;
    if (auto* trigger = dynamic_cast<TTrigger*>(Interface->GetOtherObject(TriggerKey)))
        ApplyWhen(trigger->EvaluateInt64(*value));
}

void TWindowManager::ApplyWhen(int fired) const
{
    if (fired == 1)
        WindowAction->Apply(RuntimeWindows, 0);
}
