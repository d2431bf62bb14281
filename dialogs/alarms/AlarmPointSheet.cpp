#include "dialogs/alarms/AlarmPointSheet.h"

#include "dialogs/alarms/AlarmPointSetupPage.h"
#include "foundation/ui/MessageBox.h"

TAlarmPointSheet::TAlarmPointSheet(owl::TWindow* parent, TAlarmPoint* point,
                                   TAlarmPointDataBase* database)
    : TPropertySheet(parent, "Alarm Point", 0, false, SheetFlags),
      setupPage(std::make_unique<TAlarmPointSetupPage>(this, point, database))
{}

TAlarmPointSheet::~TAlarmPointSheet() { Destroy(); }

void TAlarmPointSheet::SetupWindow()
{
    TPropertySheet::SetupWindow();
    SetWindowLongA(Handle, GWL_EXSTYLE, GetWindowLongA(Handle, GWL_EXSTYLE) & ~WS_EX_CONTEXTHELP);
    CentreWindowByOption(Handle, GetParentH());
}
