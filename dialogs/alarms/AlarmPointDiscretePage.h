#pragma once
// The alarm-point sheet's "Discrete" page: whether a Discrete point is in
// alarm when its tag is true (on) or false (off), the priority and comment
// of the In Alarm state, those of the Normal state with the box that says
// whether the return to Normal is reported, and "More..." for the In Alarm
// state's persistence. The page edits the sheet's point in place; for other
// point types its controls are disabled and it stores only the comments and
// the Normal box.

#include "dialogs/alarms/AlarmPointPage.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"

class TAlarmPointDiscretePage : public TAlarmPointPage {
  public:
    TAlarmPointDiscretePage(owl::TPropertySheet* sheet, TAlarmPoint* point);

    // Stores the comments and the Normal box, then for a Discrete point the
    // alarm-when choice and both priorities; a refusal shows this page and
    // keeps the sheet open.
    bool CanClose() override;

  protected:
    void SetupWindow() override;
    // Enables the page for a Discrete point only.
    int SetActive() override;

  private:
    // The Normal priority and comment follow the Normal box.
    void ApplyNormalRule();
    // "More...": the persistence dialog for the In Alarm state.
    void CmMore();

    owl::TRadioButton AlarmWhenTrue;
    owl::TRadioButton AlarmWhenFalse;
    owl::TEdit AlarmPriority;
    owl::TCheckBox NormalReported;
    owl::TEdit NormalPriority;

    DECLARE_RESPONSE_TABLE(TAlarmPointDiscretePage);
};
