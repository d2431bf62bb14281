#pragma once
// A window manager: opens, closes or iconifies windows when a condition on
// a tag becomes true. It couples the trigger in its attribute container
// (key 0) with one Windows attribute, which it applies to the window set it
// was given whenever a value makes the trigger fire.

#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/DynamicObject.h"
#include "resources/TypeIds.h"

#include <memory>

class TDrawWindowSet;

class TWindowManager : public TDynamicObject {
  public:
    // The key of the manager's trigger among its container's other objects.
    static constexpr int TriggerKey = 0;

    // A container holding a new trigger of kind 0, and a Windows attribute
    // with no entries.
    TWindowManager();
    ~TWindowManager() override;

    TWindowManager* Clone() const override;
    int IsA() const override { return TypeId::TWindowManager; }
    const char* NameOf() const override { return "TWindowManager"; }
    // Equal containers and equal Windows attributes.
    bool IsEqual(const Object& other) const override;

    // Values of the trigger's tag (kind 0; other kinds are not the
    // trigger's): the Windows attribute is applied, with the value 0, each
    // time the trigger fires.
    void OnIntValue(int value, int kind, int index, const FILETIME* time) override;
    void OnFloatValue(float value, int kind, int index, const FILETIME* time) override;
    void OnInt64Value(const TInt64Value* value, int kind, int index, const FILETIME* time) override;

    TDynAttrPopWindow& GetWindowAction() const { return *WindowAction; }
    // The windows the action works on; not owned. None until set.
    void SetRuntimeWindows(const TDrawWindowSet* windows) { RuntimeWindows = windows; }

  private:
    void ApplyWhen(int fired) const;

    std::unique_ptr<TDynAttrPopWindow> WindowAction;
    const TDrawWindowSet* RuntimeWindows = nullptr;
};
