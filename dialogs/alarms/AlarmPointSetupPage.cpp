#include "dialogs/alarms/AlarmPointSetupPage.h"

#include "resources/dialogs/alarms/AlarmPointSetupPageIds.h"

namespace {

// The longest texts of the deadband, and of the condition and sound lines.
constexpr int DeadbandChars = 20;
constexpr int LineChars = 255;

} // namespace

TAlarmPointSetupPage::TAlarmPointSetupPage(owl::TPropertySheet* sheet, TAlarmPoint* point,
                                           TAlarmPointDataBase* database)
    : TPropertyPage(sheet, IDD_ALARM_POINT_SETUP, "Setup"), Point(*point), Database(database),
      engineCombo(this, IDC_APS_ENGINE), itemCombo(this, IDC_APS_ITEM),
      fieldCombo(this, IDC_APS_FIELD), nameLabel(this, IDT_APS_NAME),
      engineLabel(this, IDT_APS_ENGINE), itemLabel(this, IDT_APS_ITEM),
      fieldLabel(this, IDT_APS_FIELD), tagEdit(this, IDE_APS_TAG), nameEdit(this, IDE_APS_NAME),
      pickerButton(this, IDB_APS_PICK_TAG), deadbandEdit(this, IDE_APS_DEADBAND, DeadbandChars + 1),
      discreteRadio(this, IDR_APS_DISCRETE), currentValueRadio(this, IDR_APS_CURRENT_VALUE),
      controllerRadio(this, IDR_APS_CONTROLLER_STATUS), alarmButton(this, IDB_APS_ALARM),
      alarmEnabled(this, IDX_APS_ALARM_ENABLED), acknowledgeButton(this, IDB_APS_ACKNOWLEDGE),
      acknowledgeEnabled(this, IDX_APS_ACKNOWLEDGE_ENABLED),
      alarmClearButton(this, IDB_APS_ALARM_CLEAR),
      alarmClearEnabled(this, IDX_APS_ALARM_CLEAR_ENABLED),
      showDialogBox(this, IDX_APS_SHOW_DIALOG), warningStateBox(this, IDX_APS_WARNING_STATE),
      alwaysEnabledRadio(this, IDR_APS_ALWAYS_ENABLED), conditionRadio(this, IDR_APS_CONDITION),
      conditionEdit(this, IDE_APS_CONDITION, LineChars + 1),
      modifyButton(this, IDB_APS_MODIFY_CONDITION),
      soundFileEdit(this, IDE_APS_SOUND_FILE, LineChars + 1),
      browseButton(this, IDB_APS_BROWSE_SOUND), clearButton(this, IDB_APS_CLEAR_SOUND),
      playSoundBox(this, IDX_APS_PLAY_SOUND), relativePathBox(this, IDX_APS_RELATIVE_PATH)
{
    SetFlags(PSP_HASHELP);
}
