#include "alarms/AlarmWindow.h"

#include "alarms/AlarmDataBase.h"

TAlarm::TAlarm(int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{}

TAlarm::~TAlarm()
{
    if (TAlarmDataBase* database = GetAlarmDataBase())
        database->Remove(this);
}

TGraphic* TAlarm::Clone() const
{
    auto* copy = new TAlarm(0, 0, 0, 0, 1);
    copy->Assign(this);
    return copy;
}

void TAlarm::AttachToWindow(owl::TWindow* window)
{
    Window = window;
    if (TAlarmDataBase* database = GetAlarmDataBase())
        database->Add(this);
}
