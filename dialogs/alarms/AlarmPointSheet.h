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
class TAlarmPointControllerPage;
class TAlarmPointDataBase;
class TAlarmPointDiscretePage;
class TAlarmPointSetupPage;
class TAlarmPointValuePage;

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
    // the popup-position option over the window it was opened from, and the
    // point's limit texts shown on the Value page.
    void SetupWindow() override;

  private:
    // The four limit texts (HiHi, Hi, Lo, LoLo) into the Value page's limit
    // fields, once that page has been made: a page is made when it is first
    // shown.
    void ShowLimitTexts() const;

    TAlarmPoint& point;
    // In tab order; each joins the sheet as it is made.
    std::unique_ptr<TAlarmPointSetupPage> setupPage;
    std::unique_ptr<TAlarmPointDiscretePage> discretePage;
    std::unique_ptr<TAlarmPointValuePage> valuePage;
    std::unique_ptr<TAlarmPointControllerPage> controllerPage;
};
