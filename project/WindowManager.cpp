/*
 * Turns values of a trigger's tag into actions on windows. Integer values become floats and take
 * the float path, which posts a heap record to the main window when the trigger answers 1; 64-bit
 * values apply the action within the call. Both paths hand on RuntimeWindows, so it has to be set
 * before values arrive for the action to have windows to work on.
 */
#include "project/WindowManager.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/ListAttributeReport.h"
#include "dynattr/Trigger.h"
#include "foundation/system/MainFrame.h"

namespace {

const owl::TStreamRegistration<TWindowManager> WindowManagerRegistration;
const owl::TStreamRegistration<TWindowManagerList> ListRegistration;

// Not owned: installing another list does not free the earlier one.
TWindowManagerList* CurrentList = nullptr;

} // namespace

TWindowManagerList* GetWindowManagerList() { return CurrentList; }

void SetWindowManagerList(TWindowManagerList* list) { CurrentList = list; }

TWindowManager::TWindowManager() : TActionManager(L"Example Window Manager") {}

TWindowManager* TWindowManager::Clone() const { return NewCopy(); }

void TWindowManager::OnIntValue(int value, int kind, int, const FILETIME*)
{
    OnFloatValue(static_cast<float>(value), kind, -1, nullptr);
}

// Nothing is posted while there is no main window to own the record.
void TWindowManager::OnFloatValue(float value, int kind, int, const FILETIME*)
{
    if (kind != TriggerKey)
        return;
    TTrigger* trigger = GetTrigger();
    if (trigger == nullptr || trigger->Evaluate(value) != 1)
        return;
    const HWND mainFrame = MainFrameHandle();
    if (mainFrame == nullptr)
        return;
    auto firing = std::make_unique<TWindowManagerFiring>(TWindowManagerFiring{this, RuntimeWindows});
    // Ownership passes to the receiver only when the post succeeds; after a failed post the
    // unique_ptr still frees the record.
    if (PostMessageW(mainFrame, WindowManagerFiredMessage, 0,
                     reinterpret_cast<LPARAM>(firing.get())))
        firing.release();
}

void TWindowManager::OnInt64Value(const TInt64Value* value, int kind, int, const FILETIME*)
{
    if (kind != TriggerKey || value == nullptr)
        return;
    TTrigger* trigger = GetTrigger();
    if (trigger != nullptr && trigger->EvaluateInt64(*value) == 1)
        GetAction().Apply(RuntimeWindows, 0);
}

void TWindowManager::AppendReport(THugeBufferW& report) const
{
    AppendNameLine(report);
    GetAction().AppendReport(report);
    // Without an interface the report ends after the action, with no Triggers heading.
    if (Interface) {
        report.Append(L"\r\nTriggers\r\n--------\r\n");
        Interface->ForEachOtherObject(&DescribeListAttribute, &report);
    }
}
