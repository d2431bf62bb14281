/*
 * Edits a manager's name, start trigger and completion notification through the controls of a
 * recipe dialog. The trigger and the notification are looked up in the manager at each use and may
 * be absent, which the methods here test for. Their edits reach the manager when the sub-dialog
 * ends with OK, while the name waits for StoreName. StoreName and CheckTrigger return false after
 * a refusal has been shown, and the dialog must then stay open.
 */
#include "dialogs/recipes/RecipeManagerFields.h"

#include "dialogs/dynattr/DynAttrNotificationDialog.h"
#include "dialogs/recipes/RecipeFileFields.h"
#include "dialogs/settings/TriggerDialog.h"
#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "recipes/RecipeManagerList.h"
#include "tags/Tag.h"
#include "ui/MMIDialog.h"

#include <windows.h>

#include <memory>
#include <string>

// Only the ids are copied; the dialog, the manager and the list must outlive this object.
TRecipeManagerFields::TRecipeManagerFields(TMMIDialog& dialog, TRecipeManager& manager,
                                           const TRecipeManagerList& list,
                                           const TRecipeManagerIds& ids)
    : Dialog(dialog), Manager(manager), List(list), Ids(ids)
{}

TTrigger* TRecipeManagerFields::Trigger() const { return Manager.GetTrigger(); }

// Null when the manager has no interface, when it holds no attribute of this kind, or when that
// attribute is of another class, since dynamic_cast gives null for the last two.
TDynAttrNotification* TRecipeManagerFields::Notification() const
{
    const TDynObjInterface* objects = Manager.GetInterface();
    return objects != nullptr ? dynamic_cast<TDynAttrNotification*>(
               objects->GetOperatorAttr(TRecipeManager::NotificationKind, 0))
                              : nullptr;
}

void TRecipeManagerFields::Fill()
{
    SendDlgItemMessageA(Dialog.GetHandle(), Ids.Name, EM_LIMITTEXT, NameEditLength, 0);
    // One less than the buffer size, as the limit does not count the NUL: 79 characters.
    SendDlgItemMessageA(Dialog.GetHandle(), Ids.Trigger, EM_LIMITTEXT, TriggerTextSize - 1, 0);
    SetDlgItemTextW(Dialog.GetHandle(), Ids.Name, Manager.GetNameText());
    ShowTrigger();
    UpdateNotificationCheck();
}

// Static, because attribute mode has no manager to build an object with.
void TRecipeManagerFields::Hide(TMMIDialog& dialog, const TRecipeManagerIds& ids)
{
    for (const int id : {ids.TriggerButton, ids.TriggerLabel, ids.Trigger, ids.Notification,
                         ids.NotificationEnabled, ids.NameLabel, ids.Name})
        ShowWindow(dialog.GetDlgItem(id), SW_HIDE);
}

// Without a trigger the text stays as constructed, and a null text is shown as an empty one.
void TRecipeManagerFields::ShowTrigger()
{
    TVantikString text(TriggerTextSize);
    if (const TTrigger* trigger = Trigger())
        trigger->Describe(text);
    SetDlgItemTextA(Dialog.GetHandle(), Ids.Trigger,
                    text.GetText() != nullptr ? text.GetText() : "");
}

void TRecipeManagerFields::UpdateNotificationCheck()
{
    const TDynAttrNotification* notification = Notification();
    // The tests run in this order so that the tag is asked only when the notification and the tag
    // exist.
    const bool bound = notification != nullptr && notification->GetTag() != nullptr
        && notification->GetTag()->IsConfigured();
    EnableWindow(Dialog.GetDlgItem(Ids.NotificationEnabled), bound ? TRUE : FALSE);
    if (bound)
        CheckDlgButton(Dialog.GetHandle(), Ids.NotificationEnabled,
                       notification->IsEnabled() != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Without a trigger no dialog opens and the result is false. The focus goes to OK in either case.
bool TRecipeManagerFields::EditTrigger(const char* caption)
{
    TTrigger* trigger = Trigger();
    const bool ok = trigger != nullptr && EditTriggerCopy(&Dialog, caption, *trigger);
    if (ok)
        ShowTrigger();
    Dialog.FocusControl(IDOK);
    return ok;
}

bool TRecipeManagerFields::EditNotification(const char* caption)
{
    TDynAttrNotification* notification = Notification();
    bool ok = false;
    if (notification != nullptr) {
        // Clone hands over a new object, which is freed here whatever the outcome; after Cancel
        // the manager's notification is unchanged.
        const std::unique_ptr<TDynAttrNotification> copy(notification->Clone());
        ok = TDynAttrNotificationDialog(&Dialog, caption, *copy).Execute() == IDOK;
        if (ok) {
            // Copying into the existing object leaves it in its place in the manager. The box is
            // refreshed afterwards, because the edit may have bound or unbound the tag.
            notification->CopyFrom(copy.get());
            UpdateNotificationCheck();
        }
    }
    Dialog.FocusControl(IDOK);
    return ok;
}

// The box's state is taken as it stands after the click and goes to the notification at once, not
// at OK.
void TRecipeManagerFields::NotificationEnabledClicked()
{
    TDynAttrNotification* notification = Notification();
    if (notification == nullptr)
        return;
    if (IsDlgButtonChecked(Dialog.GetHandle(), Ids.NotificationEnabled) == BST_CHECKED)
        notification->Enable();
    else
        notification->Disable();
}

// Names are compared within one kind, so a download and an upload may share one; among uploads
// "Mix" and "MIX" clash. Slots can be empty, hence the null test.
bool TRecipeManagerFields::NameTakenByAnother(const wchar_t* name) const
{
    const bool upload = Manager.GetKind() == TRecipeManager::Upload;
    for (int slot = 0; slot < TRecipeManagerList::SlotCount; ++slot) {
        const TRecipeManager* other = upload ? List.UploadAt(slot) : List.DownloadAt(slot);
        if (other != nullptr && other->GetId() != Manager.GetId()
            && _wcsicmp(other->GetNameText(), name) == 0)
            return true;
    }
    return false;
}

// The edited manager is left out of the name search by its id, so that a
// change of letter case alone is no clash.
bool TRecipeManagerFields::StoreName(const char* caption)
{
    wchar_t name[NameLength + 1] = L"";
    // The size counts the NUL, so of 41 typed characters the first 39 are kept.
    GetDlgItemTextW(Dialog.GetHandle(), Ids.Name, name, NameLength + 1);
    // Assigned before the checks, since blankness is asked of the manager's own name.
    Manager.GetName().Assign(name, 0);
    if (Manager.GetName().IsBlank()) {
        ShowRecipeRefusal(Dialog, caption, "A name must be specified.", Ids.Name, Ids.Name);
        return false;
    }
    if (NameTakenByAnother(name)) {
        ShowRecipeRefusal(Dialog, caption,
                          "The name specified is already used.  Names must be unique.", Ids.Name,
                          Ids.Name);
        return false;
    }
    return true;
}

// Changes nothing. A missing trigger is refused like a disabled one.
bool TRecipeManagerFields::CheckTrigger(const char* caption) const
{
    const TTrigger* trigger = Trigger();
    if (trigger != nullptr && trigger->IsEnabled() != 0)
        return true;
    // Balloon and focus both go to the button, because that is where the trigger is configured.
    ShowRecipeRefusal(Dialog, caption,
                      "A Start Trigger must be configured and enabled when a Recipe Manager is "
                      "being configured",
                      Ids.TriggerButton, Ids.TriggerButton);
    return false;
}
