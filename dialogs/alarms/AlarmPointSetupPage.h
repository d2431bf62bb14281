#pragma once
// TAlarmPointSetupPage: the first page ("Setup") of the alarm-point sheet.
// It edits the point's name and tag, the kind of alarm it raises (Discrete,
// Current Value or Controller Status), the deadband, the alarm, acknowledge
// and alarm-clear notifications, the enable condition, the dialog and
// warning-state options and the point's own sound. The page writes straight
// into the point it is given (the sheet's caller hands it a copy); its close
// test checks and stores the fields in a fixed order, and names are compared
// with the alarm-point database the caller edits.
//
// The tag entry (the tag line, the quick entry through the engine, item and
// field combos, and the "?" picker) has its own source file,
// AlarmPointTagEntry.cpp.

#include "dialogs/alarms/AlarmPointPage.h"
#include "dialogs/alarms/AlarmPointTagEntry.h"
#include "foundation/text/IndexBitSet.h"
#include "owl/Button.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "owl/Static.h"
#include "ui/CompletionComboBox.h"

#include <string>

class TAlarmPointDataBase;
class TDynAttrNotification;

class TAlarmPointSetupPage : public TAlarmPointPage {
  public:
    // The value-type codes a tag may have: 0..17.
    static constexpr int ValueTypeCount = 18;

    // The point and the database stay the caller's.
    TAlarmPointSetupPage(owl::TPropertySheet* sheet, TAlarmPoint* point,
                         TAlarmPointDataBase* database);

    //--- Tag entry (AlarmPointTagEntry.cpp)
    // The set-up of the tag entry: the engine list, the item list of the
    // tag's engine (of the lowest engine for a tag not configured), and the
    // tag shown.
    void SetupTagEntry();
    // Shows the point's tag in the tag line, resets allowedTypes for the
    // point's type and selects the tag's engine, item and field in the
    // combos.
    void ShowTag();
    // Every engine of the project, by name, with its id as item data.
    void FillEngineList();
    // The items of the engine whose value types allowedTypes holds, directly
    // or through one of their fields.
    void FillItemList(int engineId);
    // The fields of the selected item, and the tag's field, index, range or
    // bit.
    void FillFieldList();
    // The quick entry's texts into the point's tag, back in text mode.
    void CommitTagEntry();
    // A click in the tag line: between the tag line and the quick entry.
    void ToggleTagMode();
    // The "?" button: the tag picker on a copy of the point's tag.
    void CmPickTag();
    // The quick entry's notifications.
    void EvEngineSelEndOk();
    void EvItemKillFocus();
    void EvItemEditChange();
    void EvFieldSetFocus();
    void EvPickerSetFocus();
    //--- end of the tag entry

    // Checks and stores the fields in order (tag, name, notifications,
    // deadband, flags, sound); the first refusal keeps the sheet open. The
    // fields stored before a refusal stay stored.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // The always-enabled flag from the Enable radios; the controls a
    // controller-status point does not use disabled, for the others
    // enabled.
    void ApplyEnableRules();
    void CmAlwaysEnabled();
    void CmCondition();
    void CmDiscrete();
    void CmCurrentValue();
    void CmControllerStatus();
    // The notification dialog on a copy of one of the point's
    // notifications; OK takes the copy.
    void EditNotification(TDynAttrNotification& notification, owl::TCheckBox& enabledBox,
                          const char* caption);
    void CmAlarm();
    void CmAcknowledge();
    void CmAlarmClear();
    // The trigger dialog on the enable condition.
    void CmModifyCondition();
    void CmBrowseSound();
    void CmClearSound();
    void CmRelativePath();
    // An enabled box for a notification with a configured tag, checked by
    // the enabled bit; a disabled box otherwise.
    static void ShowNotification(const TDynAttrNotification& notification, owl::TCheckBox& box);
    // The project folder, without a trailing backslash; empty without a
    // project.
    static std::string ProjectFolder();

    TAlarmPointDataBase* Database;

    // The tag entry's members.
    // Value types (0..17) a tag of this point may have.
    TIndexBitSet allowedTypes{ValueTypeCount, 0};
    TCompletionComboBox engineCombo;
    TCompletionComboBox itemCombo;
    TCompletionComboBox fieldCombo;
    owl::TStatic nameLabel;
    owl::TStatic engineLabel;
    owl::TStatic itemLabel;
    owl::TStatic fieldLabel;
    // The item type the field list was last filled for; 0 before the first.
    int lastItemType = 0;
    TAPTagEdit tagEdit;
    owl::TEdit nameEdit;
    owl::TButton pickerButton;

    // The point's options.
    owl::TEdit deadbandEdit;
    owl::TRadioButton discreteRadio;
    owl::TRadioButton currentValueRadio;
    owl::TRadioButton controllerRadio;
    owl::TButton alarmButton;
    owl::TCheckBox alarmEnabled;
    owl::TButton acknowledgeButton;
    owl::TCheckBox acknowledgeEnabled;
    owl::TButton alarmClearButton;
    owl::TCheckBox alarmClearEnabled;
    owl::TCheckBox showDialogBox;
    owl::TCheckBox warningStateBox;
    owl::TRadioButton alwaysEnabledRadio;
    owl::TRadioButton conditionRadio;
    owl::TEdit conditionEdit;
    owl::TButton modifyButton;
    owl::TEdit soundFileEdit;
    owl::TButton browseButton;
    owl::TButton clearButton;
    owl::TCheckBox playSoundBox;
    owl::TCheckBox relativePathBox;

    DECLARE_RESPONSE_TABLE(TAlarmPointSetupPage);
};
