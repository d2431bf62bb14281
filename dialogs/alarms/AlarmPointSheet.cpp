/*
 * Builds the property sheet around one alarm point and hands the same pointer to its four pages,
 * so they edit one shared object. The sheet's own work comes at set-up, after the base has made
 * the window. It then places the window and sends the limit texts to the Value page, if that page
 * has a window yet.
 */
#include "dialogs/alarms/AlarmPointSheet.h"

#include "alarms/AlarmPoint.h"
#include "dialogs/alarms/AlarmPointControllerPage.h"
#include "dialogs/alarms/AlarmPointDiscretePage.h"
#include "dialogs/alarms/AlarmPointSetupPage.h"
#include "dialogs/alarms/AlarmPointValuePage.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/alarms/AlarmPointLevelPagesIds.h"

TAlarmPointSheet::TAlarmPointSheet(owl::TWindow* parent, TAlarmPoint* point,
                                   TAlarmPointDataBase* database)
    : TPropertySheet(parent, "Alarm Point", 0, false, SheetFlags), point(*point),
      setupPage(std::make_unique<TAlarmPointSetupPage>(this, point, database)),
      discretePage(std::make_unique<TAlarmPointDiscretePage>(this, point)),
      valuePage(std::make_unique<TAlarmPointValuePage>(this, point)),
      controllerPage(std::make_unique<TAlarmPointControllerPage>(this, point))
{}

TAlarmPointSheet::~TAlarmPointSheet() { Destroy(); }

void TAlarmPointSheet::SetupWindow()
{
    TPropertySheet::SetupWindow();
    PlaceSheetWithoutContextHelp(Handle, GetParentH());
    ShowLimitTexts();
}

void TAlarmPointSheet::ShowLimitTexts() const
{
    const HWND page = valuePage->GetHandle();
    if (page == nullptr)
        return;
    // In the order of the LimitTexts index, HiHi, Hi, Lo, LoLo: entry 2 pairs the Lo field with
    // LimitTexts[2].
    const int fields[TAlarmPoint::LimitCount] = {IDE_APV_HIHI_VALUE, IDE_APV_HI_VALUE,
                                                 IDE_APV_LO_VALUE, IDE_APV_LOLO_VALUE};
    for (int limit = 0; limit < TAlarmPoint::LimitCount; ++limit)
        SetDlgItemTextA(page, fields[limit], point.LimitTexts[std::size_t(limit)].GetText());
}
