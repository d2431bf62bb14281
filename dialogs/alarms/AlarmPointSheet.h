#pragma once
// TAlarmPointSheet: the modal "Alarm Point" sheet in which the engineer
// edits one alarm point on the pages Setup, Discrete, Value and Control
// Engines. It never copies the point: every page writes straight into the
// point it is given, so a cancelled sheet leaves behind only a changed
// object that its caller throws away (the alarm-point list hands it a new
// point or a clone). Each page checks and stores its own fields at OK;
// pages are made when first shown, and a page never shown is never asked.

#include "owl/PropertySheet.h"

#include <memory>

class TAlarmPoint;
class TAlarmPointDataBase;
class TAlarmPointSetupPage;

class TAlarmPointSheet : public owl::TPropertySheet {
  public:
    static constexpr DWORD SheetFlags = PSH_NOAPPLYNOW | PSH_HASHELP;

    // The point and the database the Setup page compares names with stay
    // the caller's.
    TAlarmPointSheet(owl::TWindow* parent, TAlarmPoint* point, TAlarmPointDataBase* database);
    // The window goes while the pages are whole.
    ~TAlarmPointSheet() override;

  protected:
    // The kit's set-up, then without the caption's help button, placed by
    // the popup-position option over the window it was opened from.
    void SetupWindow() override;

  private:
    std::unique_ptr<TAlarmPointSetupPage> setupPage;
};
