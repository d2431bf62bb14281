#pragma once
// TAlarmHotKeyDialog: the three hot keys of an alarm window (Acknowledge,
// Ack All, Select List), each a key chosen from a fixed table with optional
// Ctrl and Shift, edited in place on OK. A stored key the table does not
// hold shows no selection and, unless the user picks one, is kept.

#include "alarms/AlarmWindow.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "ui/MMIDialog.h"

class TAlarmHotKeyDialog : public TMMIDialog {
  public:
    static constexpr int HelpContext = 16004;

    // alarm: not owned; its hot keys are edited on OK.
    TAlarmHotKeyDialog(owl::TWindow* parent, TAlarm* alarm);

    // Stores every row; it always closes.
    bool CanClose() override;
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TAlarmHotKeyDialog"; }

  protected:
    void SetupWindow() override;

  private:
    // One hot key's controls and the alarm-window field they edit.
    class TKeyRow {
      public:
        TKeyRow(owl::TWindow* dialog, TAlarm::THotKey TAlarm::*key, int ctrlId, int shiftId,
                int listId);

        void Show(const TAlarm& alarm);
        void Store(TAlarm& alarm) const;

      private:
        TAlarm::THotKey TAlarm::*Key;
        owl::TCheckBox Ctrl;
        owl::TCheckBox Shift;
        owl::TComboBox Keys;
    };

    TAlarm* Alarm;
    TKeyRow Acknowledge;
    TKeyRow AckAll;
    TKeyRow SelectList;
};
