#include "dialogs/settings/WindowManagerConfigDialog.h"

#include "dialogs/dynattr/DynAttrPopWindowDialog.h"
#include "dialogs/settings/TriggerDialog.h"
#include "dynattr/Trigger.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "project/WindowManager.h"
#include "resources/dialogs/settings/ManagerListDialogsIds.h"
#include "tags/Tag.h"

#include <memory>

namespace {

constexpr const char* WindowManagerTitle = "Window Manager Configuration";
// The name edit takes 40 characters and its terminator, the trigger's text
// 79.
constexpr int WindowManagerNameLimit = 40;
constexpr int WindowManagerTriggerLimit = 79;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TWindowManagerConfigDialog, TMMIDialog)
    EV_COMMAND(IDB_WINDOW_MANAGER_TRIGGER, CmTrigger),
    EV_COMMAND(IDB_WINDOW_MANAGER_POP_WINDOW, CmPopWindow),
END_RESPONSE_TABLE;
// clang-format on

TWindowManagerConfigDialog::TWindowManagerConfigDialog(owl::TWindow* parent,
                                                       const TWindowManagerList& list,
                                                       TWindowManager& manager,
                                                       const TDrawings& windows, int mode)
    : TMMIDialog(parent, IDD_WINDOW_MANAGER_CONFIG), List(list), Manager(manager), Windows(windows),
      InitialName(mode == ModifyMode ? manager.GetNameText() : L"")
{}

void TWindowManagerConfigDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SendDlgItemMessageA(Handle, IDE_WINDOW_MANAGER_NAME, EM_LIMITTEXT, WindowManagerNameLimit, 0);
    SendDlgItemMessageA(Handle, IDE_WINDOW_MANAGER_TRIGGER, EM_LIMITTEXT, WindowManagerTriggerLimit,
                        0);
    ShowManager();
}

void TWindowManagerConfigDialog::ShowManager()
{
    SetDlgItemTextW(Handle, IDE_WINDOW_MANAGER_NAME, Manager.GetNameText());
    ShowTrigger();
}

void TWindowManagerConfigDialog::ShowTrigger()
{
    TVantikString text(0);
    if (const TTrigger* trigger = Manager.GetTrigger())
        trigger->Describe(text);
    SetDlgItemTextA(Handle, IDE_WINDOW_MANAGER_TRIGGER,
                    text.GetText() != nullptr ? text.GetText() : "");
}

// The list still holds the manager under its stored name, so the manager
// itself is left out of the name test: a change of letter case alone is
// its own name, not a clash.
bool TWindowManagerConfigDialog::CanClose()
{
    wchar_t name[WindowManagerNameLimit + 1] = {};
    GetDlgItemTextW(Handle, IDE_WINDOW_MANAGER_NAME, name, WindowManagerNameLimit + 1);
    Manager.GetName().Assign(name, 0);
    const HWND nameEdit = GetDlgItem(IDE_WINDOW_MANAGER_NAME);
    if (name[0] == L'\0') {
        CXBalloonMsg::Show(WindowManagerTitle, "A valid name must be specified.", nameEdit, Handle,
                           owl::TModule::Program(), TTI_ERROR);
        return false;
    }
    if (InitialName != name && List.NameTakenByAnother(name, Manager.GetId())) {
        ShowMessageBoxW(nameEdit, L"A Window Manager with that name already exists.",
                        L"Window Manager Configuration", MB_OK | MB_ICONSTOP);
        FocusControl(IDE_WINDOW_MANAGER_NAME);
        SendMessageW(nameEdit, EM_SETSEL, 0, -1);
        return false;
    }
    const TTrigger* trigger = Manager.GetTrigger();
    if (trigger == nullptr || trigger->GetTag() == nullptr || !trigger->GetTag()->IsConfigured()) {
        CXBalloonMsg::Show(WindowManagerTitle, "A valid trigger must be specified.",
                           GetDlgItem(IDB_WINDOW_MANAGER_TRIGGER), Handle, owl::TModule::Program(),
                           TTI_ERROR);
        FocusControl(IDB_WINDOW_MANAGER_TRIGGER);
        return false;
    }
    return true;
}

// A window manager's trigger keeps its enabled flag as it was. The text
// shows the manager's trigger afterwards: after a Cancel that is the trigger
// as it was, never the dialog's discarded edits.
void TWindowManagerConfigDialog::CmTrigger()
{
    if (TTrigger* trigger = Manager.GetTrigger())
        EditTriggerCopy(this, "Window Manager Start Trigger Configuration", *trigger, false);
    ShowTrigger();
    FocusControl(IDOK);
}

void TWindowManagerConfigDialog::CmPopWindow()
{
    TDynAttrPopWindow& action = Manager.GetWindowAction();
    const std::unique_ptr<TDynAttrPopWindow> clone(action.Clone());
    if (TDynAttrPopWindowDialog(this, *clone, Windows, false).Execute() == IDOK)
        action.AssignFrom(clone.get());
    FocusControl(IDOK);
}
