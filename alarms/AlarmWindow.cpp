#include "alarms/AlarmWindow.h"

#include <algorithm>

TAlarm::TAlarm(int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{}

TAlarm::~TAlarm() { AlarmWindowDataBase().Remove(this); }

TGraphic* TAlarm::Clone() const
{
    auto* copy = new TAlarm(0, 0, 0, 0, 1);
    copy->Assign(this);
    return copy;
}

void TAlarm::AttachToWindow(owl::TWindow* window)
{
    Window = window;
    AlarmWindowDataBase().Add(this);
}

void TAlarmDataBase::Add(TAlarm* alarm)
{
    if (alarm != nullptr && !Contains(alarm))
        Windows.push_back(alarm);
}

void TAlarmDataBase::Remove(const TAlarm* alarm)
{
    std::erase(Windows, alarm);
}

bool TAlarmDataBase::Contains(const TAlarm* alarm) const
{
    return std::find(Windows.begin(), Windows.end(), alarm) != Windows.end();
}

TAlarmDataBase& AlarmWindowDataBase()
{
    static TAlarmDataBase database;
    return database;
}
