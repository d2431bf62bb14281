#pragma once
// TAlarmSetupSheet: the modal "Alarming Setup" sheet in which the engineer
// edits the project-wide alarming options on the caller's copy. Its pages,
// in tab order, write straight into that copy when OK is pressed; a page
// never shown is never asked and leaves its fields as they were. The caller
// takes the copy over after IDOK and deletes it in every case. A few
// actions of the pages change the project's alarm points at once, which
// Cancel does not take back.

#include "owl/PropertySheet.h"

#include <memory>
#include <vector>

class TAlarmingSetup;

class TAlarmSetupSheet : public owl::TPropertySheet {
  public:
    // A "Help" button and no "Apply" button.
    static constexpr DWORD SheetFlags = PSH_HASHELP | PSH_NOAPPLYNOW;

    // The setup stays the caller's.
    TAlarmSetupSheet(owl::TWindow* parent, TAlarmingSetup* setup);
    // The window goes while the pages are whole.
    ~TAlarmSetupSheet() override;

  protected:
    // The kit's set-up, then without the caption's help button, placed by
    // the popup-position option over the parent.
    void SetupWindow() override;

  private:
    // In tab order; each joins the sheet as it is made.
    std::vector<std::unique_ptr<owl::TPropertyPage>> Pages;
};
