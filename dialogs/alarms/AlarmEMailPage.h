#pragma once
// TAlarmEMailPage: the "Email" page of the alarming setup sheet: whether
// alarm e-mail is sent, for all alarm points, the chosen ones or those of
// at least a priority, with which details, and from it the mail service,
// the point choice and the recipients. The mode and details reach the
// setup at OK; the dialogs it opens write the setup when they end with OK.

#include "dialogs/alarms/AlarmSetupPage.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/LinkTextButton.h"

class TAlarmEMailPage : public TAlarmSetupPage {
  public:
    // The sheet and the setup stay the caller's.
    TAlarmEMailPage(owl::TPropertySheet* sheet, TAlarmingSetup* setup);

  protected:
    void SetupWindow() override;
    bool CanClose() override;

  private:
    // Every control but the enabling box follows the box; while it is
    // checked the mode rules then apply.
    void EnableEmailClicked();
    // The rule of each checked mode, in the order all, chosen, priority.
    void ApplyModeRules();
    void ModeAllClicked();
    void ModeChosenClicked();
    void ModePriorityClicked();
    void ChoosePoints();
    void EditRecipients();
    void ConfigureEmail();
    void EnableItem(int id, bool enabled);

    owl::TCheckBox EmailEnabled;
    owl::TRadioButton AllPoints;
    owl::TRadioButton ChosenPoints;
    owl::TRadioButton PriorityPoints;
    owl::TEdit Threshold;
    TLinkTextButton Choose;
    owl::TCheckBox IncludeState;
    owl::TCheckBox IncludeValue;
    owl::TCheckBox IncludeComment;
    owl::TCheckBox IncludePriority;
    owl::TCheckBox IncludeWarningState;
    TLinkTextButton SendTo;

    DECLARE_RESPONSE_TABLE(TAlarmEMailPage);
};
