#pragma once
// TAlarmSetupOptionsPage: the "Options" page of the "Alarming Setup" sheet:
// the run-time switches of alarming, what users may adjust, the priority
// colours and the warning states. Two of its actions change the project's
// alarm points at once, which Cancel does not take back: the message-box
// box sets every point's own "Display Alarm Dialog" flag as it is clicked,
// and the warning-state choice writes each point's "Show Warning State".

#include "dialogs/alarms/AlarmSetupPage.h"
#include "owl/CheckBox.h"
#include "ui/LinkTextButton.h"

#include <cstdint>
#include <memory>
#include <vector>

class TAlarmSetupOptionsPage : public TAlarmSetupPage {
  public:
    TAlarmSetupOptionsPage(owl::TPropertySheet* sheet, TAlarmingSetup* setup);
    ~TAlarmSetupOptionsPage() override;

    // Stores the boxes; with alarming left without a way on (neither at
    // start-up nor from its menu item) asks whether to go on, and No keeps
    // the sheet open on this page.
    bool CanClose() override;

  protected:
    void SetupWindow() override;
    // Every alarm point of the project takes the box's new state as its
    // "Display Alarm Dialog" flag, at once.
    virtual void NewPointMessageBoxClicked();

  private:
    // One box per 0/1 field of the setup.
    struct TFlagBox;

    void ShowWarningStateClicked();
    // The points' own "Show Warning State" flags, written at the choice's
    // OK; then the focus goes to the sheet's OK button.
    void ChooseWarningStates();
    void SetPriorityColors();
    owl::TCheckBox& Box(int id);

    std::vector<std::unique_ptr<TFlagBox>> Flags;
    TLinkTextButton Choose;
    TLinkTextButton PriorityColors;

    DECLARE_RESPONSE_TABLE(TAlarmSetupOptionsPage);
};
