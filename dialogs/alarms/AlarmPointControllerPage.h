#pragma once
// The alarm-point sheet's "Control Engines" page: the control engine a
// Controller Status point watches, chosen from the project's engines, and
// the priorities of the point's Last Known Value and Comm Failure states.
// The page edits the sheet's point in place; for other point types it is
// disabled and stores nothing.

#include "dialogs/alarms/AlarmPointPage.h"
#include "owl/Edit.h"
#include "owl/ListBox.h"

class TAlarmPointControllerPage : public TAlarmPointPage {
  public:
    TAlarmPointControllerPage(owl::TPropertySheet* sheet, TAlarmPoint* point);

    // For a Controller Status point: stores the chosen engine by name and
    // id and both priorities, then makes HiHi and Hi integer limits 0,
    // enables Normal and rebuilds the point's tag addresses. A refusal shows
    // this page and keeps the sheet open.
    bool CanClose() override;

  protected:
    void SetupWindow() override;
    // Enables the page for a Controller Status point only.
    int SetActive() override;

  private:
    owl::TListBox Engines;
    owl::TEdit LastKnownPriority;
    owl::TEdit CommFailurePriority;
};
