/*
 * Edits the tag and the kind of write a notification makes, adding two groups of radios to the tag
 * part of TOperatorAttrDialog. Whether DiscreteRadio or CurrentValueRadio is checked decides which
 * group is enabled, which tag types are allowed and how the shared write-mode flags stand. Those
 * flags are saved before the base set-up and restored when the window is destroyed. Each time the
 * tag is shown, the handler of the chosen group runs again, and CanClose turns the radios and the
 * value field back into the notification.
 */
#include "dialogs/dynattr/DynAttrNotificationDialog.h"

#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/DynAttrNotification.h"
#include "dynattr/LinearAttr.h"
#include "foundation/text/Value.h"
#include "resources/dialogs/dynattr/DynAttrNotificationDialogIds.h"
#include "ui/EditReaders.h"

#include <algorithm>
#include <cfloat>
#include <iterator>

namespace {

// The value's text, its terminator included.
constexpr int NotificationValueSize = int(ValueTextSize);

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrNotificationDialog, TOperatorAttrDialog)
    EV_BN_CLICKED(IDR_NOTIFICATION_DISCRETE, CmDiscrete),
    EV_BN_CLICKED(IDR_NOTIFICATION_CURRENT_VALUE, CmCurrentValue),
    EV_WM_DESTROY,
END_RESPONSE_TABLE;
// clang-format on

TDynAttrNotificationDialog::TDynAttrNotificationDialog(owl::TWindow* parent, const char* caption,
                                                       TDynAttrNotification& notification)
    : TOperatorAttrDialog(parent, IDD_NOTIFICATION, notification, 1, 0, 0),
      Notification(notification), Caption(caption != nullptr ? caption : ""),
      DiscreteRadio(this, IDR_NOTIFICATION_DISCRETE),
      CurrentValueRadio(this, IDR_NOTIFICATION_CURRENT_VALUE), SetRadio(this, IDR_NOTIFICATION_SET),
      ClearRadio(this, IDR_NOTIFICATION_CLEAR), ToggleRadio(this, IDR_NOTIFICATION_TOGGLE),
      ValueSetRadio(this, IDR_NOTIFICATION_VALUE_SET), OffsetRadio(this, IDR_NOTIFICATION_OFFSET),
      ValueEdit(this, IDE_NOTIFICATION_VALUE, NotificationValueSize)
{
    // Only a starting set: CmDiscrete and CmCurrentValue replace it with the types of the group
    // chosen.
    AllowTypes({vtDiscrete, vtDiscreteNoToggle});
}

int TDynAttrNotificationDialog::GetHelpContextId(int) const { return HelpContext; }

// The modes are taken before the tag part shows the tag, which already
// sets them; a set-up run again keeps those the opener had.
void TDynAttrNotificationDialog::SetupWindow()
{
    if (!OpenerModes)
        OpenerModes.emplace();
    TOperatorAttrDialog::SetupWindow();
    SetCaption(Caption.c_str());
    // Setting a value is the fallback, taken for naSet and for any action the switch does not
    // list. For naToggle, by contrast, the toggle radio and the discrete group's radio end up
    // checked.
    owl::TRadioButton* write = &ValueSetRadio;
    bool discrete = false;
    switch (Notification.notificationAction) {
        case TDynAttrNotification::naOffset:
            write = &OffsetRadio;
            break;
        case TDynAttrNotification::naClear:
            write = &ClearRadio;
            discrete = true;
            break;
        case TDynAttrNotification::naToggle:
            write = &ToggleRadio;
            discrete = true;
            break;
        case TDynAttrNotification::naDiscreteSet:
            write = &SetRadio;
            discrete = true;
            break;
        default:
            break;
    }
    // The radios must be checked before the ShowTag call below, because ShowTag reads them to
    // choose the group whose types and modes apply.
    write->Check();
    (discrete ? DiscreteRadio : CurrentValueRadio).Check();
    EnableGroups(discrete);
    ValueEdit.SetText(Notification.valueText);
    ShowTag();
}

// Destruction is the one point that OK, Cancel and closing the window share. Resetting the saved
// modes keeps them from being restored twice and lets a later set-up save them anew.
void TDynAttrNotificationDialog::EvDestroy()
{
    if (OpenerModes) {
        OpenerModes->Restore();
        OpenerModes.reset();
    }
}

void TDynAttrNotificationDialog::EnableGroups(bool discrete)
{
    for (owl::TRadioButton* radio : {&SetRadio, &ClearRadio, &ToggleRadio})
        EnableWindow(radio->GetHandle(), discrete);
    // The casts give the list a single pointer type, since radios and an edit field are mixed in
    // it.
    for (owl::TWindow* control :
         {static_cast<owl::TWindow*>(&ValueSetRadio), static_cast<owl::TWindow*>(&OffsetRadio),
          static_cast<owl::TWindow*>(&ValueEdit)})
        EnableWindow(control->GetHandle(), !discrete);
    // These are the discrete modes whichever group is being enabled; CmCurrentValue therefore sets
    // its own after this call.
    DiscreteWriteMode = true;
    ReadClearMode = false;
    WriteMode = true;
}

void TDynAttrNotificationDialog::ShowTag()
{
    TOperatorAttrDialog::ShowTag();
    if (CurrentValueRadio.IsChecked())
        CmCurrentValue();
    else
        CmDiscrete();
}

// Runs on a click and also from ShowTag, so it checks the radio first. While its radio is off it
// only switches the enabled group and leaves the allowed types alone.
void TDynAttrNotificationDialog::CmDiscrete()
{
    if (!DiscreteRadio.IsChecked()) {
        EnableGroups(false);
        return;
    }
    EnableGroups(true);
    SetAllowedTypes({vtDiscrete, vtDiscreteNoToggle, vtInteger, vtIntegerTable});
    CurrentValueRadio.Uncheck();
    EndSetup(TTagValueKind::Discrete);
}

void TDynAttrNotificationDialog::CmCurrentValue()
{
    if (!CurrentValueRadio.IsChecked()) {
        EnableGroups(true);
        return;
    }
    EnableGroups(false);
    SetAllowedTypes({vtInteger, vtFloat, vtIntegerTable, vtFloatTable});
    // Has to follow EnableGroups, which has just set DiscreteWriteMode to true.
    DiscreteWriteMode = false;
    ReadClearMode = false;
    WriteMode = true;
    EndSetup(TTagValueKind::CurrentValue);
}

// The modes stay the dialog's after a refused OK; leaving the dialog gives
// them back.
bool TDynAttrNotificationDialog::CanClose()
{
    // The base's verdict is kept rather than returned at once, so that the value field is checked
    // as well.
    bool accepted = TOperatorAttrDialog::CanClose();
    if (CurrentValueRadio.IsChecked()) {
        Notification.notificationAction = ValueSetRadio.IsChecked()
            ? TDynAttrNotification::naSet
            : TDynAttrNotification::naOffset;
        // The text is read into a local buffer and copied only on success, so a refused value
        // leaves the notification's text and number matching each other.
        float value = 0.0F;
        char text[NotificationValueSize] = "";
        if (ReadField(
                GetHandle(), ValueEdit, value,
                TFieldRead<float>(NotificationValueSize, "Value Field").Required().TextTo(text))
            != 0) {
            std::copy(std::begin(text), std::end(text), std::begin(Notification.valueText));
            Notification.notificationValue = value;
        } else {
            accepted = false;
        }
    } else {
        // Toggle is what remains when neither Set nor Clear is checked.
        Notification.notificationAction = SetRadio.IsChecked() ? TDynAttrNotification::naDiscreteSet
            : ClearRadio.IsChecked()                           ? TDynAttrNotification::naClear
                                                               : TDynAttrNotification::naToggle;
    }
    return accepted;
}
