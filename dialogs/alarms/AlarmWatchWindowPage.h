#pragma once
// TAlarmWatchWindowPage: the "Alert Window" page of the "Alarming Setup"
// sheet: whether the run-time program shows the alert window of alarm
// points, and what the window does while it holds none. The choice is
// stored as the id of its radio button (152 to 154); any other value, as a
// file may hold, checks no button and is kept.

#include "dialogs/alarms/AlarmSetupPage.h"
#include "owl/CheckBox.h"

#include <array>

class TAlarmWatchWindowPage : public TAlarmSetupPage {
  public:
    TAlarmWatchWindowPage(owl::TPropertySheet* sheet, TAlarmingSetup* setup);

    // Stores the box and the first checked radio button; always accepts.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // The group and the radio buttons follow the box.
    void EnableChoices();

    owl::TCheckBox Enabled;
    std::array<owl::TRadioButton, 3> WhenEmpty;

    DECLARE_RESPONSE_TABLE(TAlarmWatchWindowPage);
};
