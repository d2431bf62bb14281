#pragma once
// Window managers: each opens, closes or iconifies windows when a condition
// on a tag becomes true, coupling the trigger in its container (key 0) with
// one Windows attribute. The project keeps them in one list, which the
// dialogs edit as a clone and install.

#include "project/ManagerList.h"
#include "project/NamedManager.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <memory>

class TDrawWindowSet;
class TDynAttrPopWindow;

class TWindowManager : public TNamedManager {
  public:
    // The dynamic-object part, the name as a wide string, the id (32 bits)
    // and the Windows attribute, each of the two as an object pointer.
    class Streamer : public owl::TStreamerFor<TWindowManager> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // "Example Window Manager", id 0, a trigger and an empty Windows
    // attribute.
    TWindowManager();
    explicit TWindowManager(owl::streamable_init);
    ~TWindowManager() override;

    TWindowManager* Clone() const override;
    // The dynamic-object part, name, id and a copy of the Windows attribute;
    // the runtime's windows are not copied. A null source changes nothing.
    void CopyFrom(const TWindowManager* source);
    int IsA() const override { return TypeId::TWindowManager; }
    const char* NameOf() const override { return "TWindowManager"; }
    // Equal dynamic-object parts, names, ids and Windows attributes, so a
    // list that holds managers equals its clone.
    bool IsEqual(const Object& other) const override;

    // Values of the trigger's tag; values of any other kind are ignored.
    // Int values go on as floats. A float value on which the trigger fires
    // is handed to the main window (see TWindowManagerFiring); a 64-bit value
    // on which it fires applies the Windows attribute at once.
    void OnIntValue(int value, int kind, int index, const FILETIME* time) override;
    void OnFloatValue(float value, int kind, int index, const FILETIME* time) override;
    void OnInt64Value(const TInt64Value* value, int kind, int index, const FILETIME* time) override;

    // The name line, the Windows attribute's report, then the triggers.
    void AppendReport(THugeBufferW& report) const;

    TDynAttrPopWindow& GetWindowAction() const { return *WindowAction; }
    // The runtime's windows the action works on; not owned, never set by the
    // configurator itself.
    void SetRuntimeWindows(const TDrawWindowSet* windows) { RuntimeWindows = windows; }

  private:
    std::unique_ptr<TDynAttrPopWindow> WindowAction;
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
