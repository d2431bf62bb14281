#pragma once
// An alarm window with every stored field away from its default, as the
// alarm-window tests copy, compare, store and report it.

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmWindow.h"

#include "support/HostedControls.h"

#include <memory>

// An alarm window on (10, 20, 210, 120) with object id 9 and window id 7
// that lists points 4 and 2 in the Detailed view, with colours (1, 2, 3)
// up to (16, 17, 18), the Date column hidden and a 300-pixel Comment
// column, 500 lines, three hot keys, an italic bold Arial of height -13
// that the header uses, and the descending sort lock.
inline std::unique_ptr<TAlarm> SampleAlarmWindow()
{
    auto alarm = std::make_unique<TAlarm>(nullptr, 10, 20, 210, 120, 1);
    alarm->SetObjectId(9);
    alarm->SetAlarmWindowId(7);
    for (const int pointId : {4, 2}) {
        const TAlarmPoint point(pointId);
        alarm->AddAlarmPoint(&point);
    }
    alarm->SetView(TAlarm::DetailedView);
    alarm->AlarmColor.SetRGB(1, 2, 3);
    alarm->AckColor.SetRGB(4, 5, 6);
    alarm->NormalColor.SetRGB(7, 8, 9);
    alarm->BackgroundColor.SetRGB(10, 11, 12);
    alarm->SilencedColor.SetRGB(13, 14, 15);
    alarm->WarningColor.SetRGB(16, 17, 18);
    alarm->GetColumnFormat().SetShown(TAlarmColumnFormat::Date, 0);
    alarm->GetColumnFormat().SetWidth(TAlarmColumnFormat::Comment, 10300);
    alarm->SetMaxLines(500);
    alarm->AckKey = {65, TAlarm::CtrlModifier};
    alarm->AckAllKey = {112, TAlarm::ShiftModifier};
    alarm->SelectListKey = {37, TAlarm::CtrlModifier | TAlarm::ShiftModifier};
    alarm->SetFont(testing_support::ItalicArial(-13, 700, ANSI_CHARSET));
    alarm->SetUseFontForHeader(1);
    alarm->SetSortLock(TAlarm::LockDescending);
    return alarm;
}
