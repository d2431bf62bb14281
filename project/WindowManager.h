#pragma once
// Window managers: each opens, closes or iconifies windows when a condition
// on a tag becomes true, coupling the trigger in its container (key 0) with
// one Windows attribute. The project keeps them in one list, which the
// dialogs edit as a clone and install.

#include "dynattr/DynAttrPopWindow.h"
#include "project/ManagerList.h"
#include "dynattr/NamedManager.h"
#include "resources/TypeIds.h"

#include <windows.h>

class TDrawWindowSet;

// Its action is the Windows attribute. A copy takes no runtime windows;
// equality compares every field, so a list that holds managers equals its
// clone.
class TWindowManager : public TActionManager<TWindowManager, TDynAttrPopWindow> {
  public:
    // "Example Window Manager", id 0, a trigger and an empty Windows
    // attribute.
    TWindowManager();
    explicit TWindowManager(owl::streamable_init init) : TActionManager(init) {}

    TWindowManager* Clone() const override;
    int IsA() const override { return TypeId::TWindowManager; }
    const char* NameOf() const override { return "TWindowManager"; }

    // Values of the trigger's tag; values of any other kind are ignored.
    // Int values go on as floats. A float value on which the trigger fires
    // is handed to the main window (see TWindowManagerFiring); a 64-bit value
    // on which it fires applies the Windows attribute at once.
    void OnIntValue(int value, int kind, int index, const FILETIME* time) override;
    void OnFloatValue(float value, int kind, int index, const FILETIME* time) override;
    void OnInt64Value(const TInt64Value* value, int kind, int index, const FILETIME* time) override;

    // The name line, the Windows attribute's report, then the triggers.
    void AppendReport(THugeBufferW& report) const;

    TDynAttrPopWindow& GetWindowAction() const { return GetAction(); }
    // The runtime's windows the action works on; not owned, never set by the
    // configurator itself.
    void SetRuntimeWindows(const TDrawWindowSet* windows) { RuntimeWindows = windows; }

  private:
    const TDrawWindowSet* RuntimeWindows = nullptr;
};

// The message a window manager posts to the main window when its trigger
// fires on a float value; its lParam is a new TWindowManagerFiring, which
// the receiver owns and frees.
inline constexpr UINT WindowManagerFiredMessage = WM_USER + 6;

struct TWindowManagerFiring {
    TWindowManager* Manager;
    const TDrawWindowSet* Windows;
};

class TWindowManagerList : public TManagerList<TWindowManager, TWindowManagerList> {
  public:
    static constexpr int ReplaceKind = TReplaceTagReport::WindowManager;
    static constexpr const wchar_t* ReportTitle =
        L"\r\n\tWindow Managers (Total: %d)\r\n\t===============\r\n";

    TWindowManagerList() = default;
    explicit TWindowManagerList(owl::streamable_init) {}

    int IsA() const override { return TypeId::TWindowManagerList; }
    const char* NameOf() const override { return "TWindowManagerList"; }
};

// The open project's window managers; null while there is no project.
TWindowManagerList* GetWindowManagerList();
void SetWindowManagerList(TWindowManagerList* list);
