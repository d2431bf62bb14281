/*
 * Edits one application manager in place. SetupWindow fills the controls from the manager; the
 * launch fields handle the program, its directory and its start options, while the trigger and the
 * notification have dialogs of their own. CanClose checks and stores step by step, so a refusal at
 * a later step leaves the earlier values already in the manager. Dropping them after Cancel is
 * therefore up to the caller, who has to pass a manager it can discard.
 */
#include "dialogs/settings/ApplicationManagerDialog.h"

#include "dialogs/dynattr/DynAttrNotificationDialog.h"
#include "dialogs/settings/TriggerDialog.h"
#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "project/ApplicationManager.h"
#include "resources/dialogs/settings/ApplicationManagerDialogIds.h"
#include "tags/Tag.h"

#include <memory>
#include <string>

namespace {

constexpr const char* AppMgrCaption = "Application Manager Configuration";
// What the trigger text edit holds, with its terminator.
constexpr int AppMgrTriggerTextLength = 80;

// The ids are matched to the structure's members by position alone, so their order has to follow
// its declaration.
constexpr TLaunchControlIds AppMgrLaunchIds = {
    IDE_AM_COMMAND_LINE, IDB_AM_BROWSE_COMMAND, IDE_AM_WORKING_DIRECTORY,
    IDX_AM_RELATIVE,     IDE_AM_APPEND_TAG,     IDR_AM_MULTIPLE,
    IDR_AM_SINGLE,       IDR_AM_NORMAL,         IDR_AM_MINIMIZED,
    IDR_AM_MAXIMIZED};

// The first filter selected, any file name taken, and the full path
// written back.
constexpr TLaunchBrowseRules AppMgrBrowseRules = {true, false, true};

// The tests run from left to right, so a missing attribute or one without a tag answers false
// before anything is read through it. Callers rely on this and pass null freely.
bool AppMgrTagConfigured(const TDynamicAttr* attr)
{
    return attr != nullptr && attr->GetTag() != nullptr && attr->GetTag()->IsConfigured();
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TApplicationManagerDialog, TMMIDialog)
    EV_COMMAND(IDB_AM_BROWSE_COMMAND, CmBrowseCommand),
    EV_COMMAND(IDB_AM_BROWSE_DIRECTORY, CmBrowseDirectory),
    EV_COMMAND(IDB_AM_PICK_APPEND_TAG, CmPickAppendTag),
    EV_COMMAND(IDB_AM_CLEAR_APPEND_TAG, CmClearAppendTag),
    EV_COMMAND_AND_ID(IDR_AM_MULTIPLE, CmLaunchOption),
    EV_COMMAND_AND_ID(IDR_AM_SINGLE, CmLaunchOption),
    EV_COMMAND_AND_ID(IDR_AM_NORMAL, CmShowOption),
    EV_COMMAND_AND_ID(IDR_AM_MINIMIZED, CmShowOption),
    EV_COMMAND_AND_ID(IDR_AM_MAXIMIZED, CmShowOption),
    EV_COMMAND(IDX_AM_RELATIVE, CmMakeRelative),
    EV_EN_CHANGE(IDE_AM_WORKING_DIRECTORY, UpdateRelativeCheckBox),
    EV_COMMAND(IDB_AM_TRIGGER, CmTrigger),
    EV_COMMAND(IDB_AM_NOTIFICATION, CmNotification),
    EV_COMMAND(IDX_AM_NOTIFICATION_ENABLED, CmNotificationEnabled),
END_RESPONSE_TABLE;
// clang-format on

TApplicationManagerDialog::TApplicationManagerDialog(owl::TWindow* parent, const TAppMangList& list,
                                                     TApplicationManager& manager,
                                                     const daskel::TFile& projectPath, int mode)
    : TMMIDialog(parent, IDD_APPLICATION_MANAGER), List(list), Manager(manager),
      Fields(*this, manager.GetApplication(), projectPath, AppMgrLaunchIds)
{
    // Cut to 41 characters, the most StoreName reads back, so that a longer name left untouched
    // still compares equal. In add mode it stays empty and matches no name, because StoreName
    // refuses an empty one first.
    if (mode == ModifyMode)
        StartingName = std::wstring(manager.GetNameText()).substr(0, NameLength);
}

int TApplicationManagerDialog::GetHelpContextId(int) const { return HelpContext; }

void TApplicationManagerDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SetDlgItemTextW(Handle, IDE_AM_NAME, Manager.GetNameText());
    // This makes 79 characters, and it limits typing only, not the text that ShowTrigger sets.
    SendDlgItemMessageA(Handle, IDE_AM_TRIGGER, EM_LIMITTEXT, AppMgrTriggerTextLength - 1, 0);
    Fields.Fill();
    ShowTrigger();
    ShowNotificationState();
    Fields.UpdateRelativeCheckBox();
}

TDynAttrNotification* TApplicationManagerDialog::Notification() const
{
    const TDynObjInterface* objects = Manager.GetInterface();
    // The cast also gives null for an attribute of another type, so callers need a single null
    // test for all the cases.
    return objects != nullptr ? dynamic_cast<TDynAttrNotification*>(
               objects->GetOperatorAttr(TApplicationManager::NotificationKind, 0))
                              : nullptr;
}

void TApplicationManagerDialog::ShowTrigger()
{
    TVantikString text(AppMgrTriggerTextLength);
    if (const TTrigger* trigger = Manager.GetTrigger())
        trigger->Describe(text);
    SetDlgItemTextA(Handle, IDE_AM_TRIGGER, text.GetText() != nullptr ? text.GetText() : "");
}

// Has to run again whenever the notification's tag may have changed, as after its dialog, because
// the tag decides whether the box is enabled.
void TApplicationManagerDialog::ShowNotificationState()
{
    const TDynAttrNotification* notification = Notification();
    const bool configured = AppMgrTagConfigured(notification);
    EnableWindow(GetDlgItem(IDX_AM_NOTIFICATION_ENABLED), configured);
    // Being configured implies that the notification is not null, which makes the call on it
    // valid. Otherwise the box is greyed and keeps the check mark it had.
    if (configured)
        CheckDlgButton(Handle, IDX_AM_NOTIFICATION_ENABLED,
                       notification->IsEnabled() != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void TApplicationManagerDialog::CmBrowseDirectory()
{
    Fields.BrowseDirectory();
    FocusControl(IDOK);
}

void TApplicationManagerDialog::CmBrowseCommand()
{
    Fields.BrowseCommand(AppMgrBrowseRules);
    FocusControl(IDOK);
}

void TApplicationManagerDialog::CmTrigger()
{
    // The text is described anew only when the edit answers true; a manager without a trigger just
    // gets the focus moved to OK.
    if (TTrigger* trigger = Manager.GetTrigger(); trigger != nullptr
        && EditTriggerCopy(this, "Application Manager Trigger Selection", *trigger))
        ShowTrigger();
    FocusControl(IDOK);
}

void TApplicationManagerDialog::CmNotification()
{
    TDynAttrNotification* notification = Notification();
    if (notification == nullptr)
        return;
    // The dialog works on a clone, so Cancel leaves the manager's notification as it was; the
    // clone is freed on either way out.
    const std::unique_ptr<TDynAttrNotification> copy(notification->Clone());
    TDynAttrNotificationDialog dialog(this, "Launch Application Trigger Notification", *copy);
    if (dialog.Execute() == IDOK) {
        // The contents are copied into the existing object instead of replacing it, so the
        // manager's container keeps the same notification.
        notification->CopyFrom(copy.get());
        ShowNotificationState();
    }
    FocusControl(IDOK);
}

void TApplicationManagerDialog::CmNotificationEnabled()
{
    TDynAttrNotification* notification = Notification();
    if (notification == nullptr)
        return;
    // Windows has already toggled an automatic check box when its click arrives, so the state read
    // here is the new one, and it takes effect without waiting for OK.
    if (IsDlgButtonChecked(Handle, IDX_AM_NOTIFICATION_ENABLED) == BST_CHECKED)
        notification->Enable();
    else
        notification->Disable();
}

// The manager itself is left out of the name search, so that a change of
// letter case alone is no clash.
bool TApplicationManagerDialog::StoreName()
{
    // Room for 41 characters and the terminator; longer text is cut when it is read.
    wchar_t name[NameLength + 1] = L"";
    GetDlgItemTextW(Handle, IDE_AM_NAME, name, NameLength + 1);
    const HWND edit = GetDlgItem(IDE_AM_NAME);
    // Empty text and spaces alone contain no other character and are refused, while " a" passes
    // and keeps its leading space.
    if (std::wstring(name).find_first_not_of(L' ') == std::wstring::npos) {
        CXBalloonMsg::Show(AppMgrCaption, "A valid name must be specified.", edit, Handle,
                           owl::TModule::Program(), TTI_ERROR);
        return false;
    }
    Manager.GetName().Assign(name, 0);
    // An unchanged name is accepted without a search, even if another manager shares it. The
    // comparison is exact, so "Pump" retyped as "pump" does go through the search, which gets this
    // manager's id.
    if (StartingName == name || List.NameTakenByAnother(name, Manager.GetId()) == 0)
        return true;
    const std::wstring text =
        L"An Application Manager has already been assigned the title:\n" + std::wstring(name);
    ShowMessageBoxW(edit, text.c_str(), L"Application Manager Configuration", MB_OK | MB_ICONERROR);
    ::SetFocus(edit);
    // Selects the whole name, so that typing replaces the refused one.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    return false;
}

bool TApplicationManagerDialog::CanClose()
{
    // The second check runs only after the first has passed, so the user gets one complaint at a
    // time.
    if (!StoreName() || !Fields.StoreCommandLine(AppMgrCaption))
        return false;
    Fields.StoreWorkingDirectory();
    // A manager without a trigger is refused here just like one whose trigger has no configured
    // tag.
    if (!AppMgrTagConfigured(Manager.GetTrigger())) {
        CXBalloonMsg::Show(AppMgrCaption, "A valid trigger must be specified.",
                           GetDlgItem(IDB_AM_TRIGGER), Handle, owl::TModule::Program(), TTI_ERROR);
        FocusControl(IDB_AM_TRIGGER);
        return false;
    }
    // Unlike the name, the options are stored only once every check has passed.
    Fields.StoreOptions();
    return true;
}
