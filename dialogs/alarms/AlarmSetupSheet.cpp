/*
 * Builds the sheet by handing its five pages one and the same setup pointer, so that what one page
 * writes is what the others see.
 */
#include "dialogs/alarms/AlarmSetupSheet.h"

#include "dialogs/alarms/AlarmEMailPage.h"
#include "dialogs/alarms/AlarmSetupLoggingPage.h"
#include "dialogs/alarms/AlarmSetupOptionsPage.h"
#include "dialogs/alarms/AlarmSetupSoundPage.h"
#include "dialogs/alarms/AlarmWatchWindowPage.h"
#include "foundation/ui/MessageBox.h"

TAlarmSetupSheet::TAlarmSetupSheet(owl::TWindow* parent, TAlarmingSetup* setup)
    : TPropertySheet(parent, "Alarming Setup", 0, false, SheetFlags)
{
    Pages.push_back(std::make_unique<TAlarmSetupOptionsPage>(this, setup));
    Pages.push_back(std::make_unique<TAlarmEMailPage>(this, setup));
    Pages.push_back(std::make_unique<TAlarmWatchWindowPage>(this, setup));
    Pages.push_back(std::make_unique<TAlarmSetupLoggingPage>(this, setup));
    Pages.push_back(std::make_unique<TAlarmSetupSoundPage>(this, setup));
}

// Members are destroyed after this body has run, so without the call the page objects would go
// while the window still stood.
TAlarmSetupSheet::~TAlarmSetupSheet() { Destroy(); }

void TAlarmSetupSheet::SetupWindow()
{
    TPropertySheet::SetupWindow();
    // This needs the window's handle, so it follows the base class's set-up.
    PlaceSheetWithoutContextHelp(Handle, GetParentH());
}
