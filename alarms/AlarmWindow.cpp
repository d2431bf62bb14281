#include "alarms/AlarmWindow.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "controls/ControlPlacement.h"

namespace {

// Calls fn(point) for every listed point that the project's alarm-point
// database holds.
template <typename Fn> void ForEachListedPoint(const std::vector<int>& pointIds, Fn fn)
{
    const TAlarmPointDataBase* database = GetAlarmPointDataBase();
    if (database == nullptr)
        return;
    for (int pointId : pointIds) {
        if (TAlarmPoint* point = database->FindById(pointId))
            fn(*point);
    }
}

} // namespace

TAlarm::TAlarm(int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{}

TAlarm::~TAlarm()
{
    DestroyControls();
    if (TAlarmDataBase* database = GetAlarmDataBase())
        database->DropAlarmWindow(this);
}

TGraphic* TAlarm::Clone() const
{
    auto* copy = new TAlarm(0, 0, 0, 0, 1);
    copy->Assign(this);
    return copy;
}

void TAlarm::Assign(const TAlarm* other)
{
    if (other == nullptr)
        return;
    TRectangle::Assign(other);
    AlarmWindowId = other->AlarmWindowId;
    View = other->View;
    PointIds = other->PointIds;
}

void TAlarm::AttachToWindow(owl::TWindow* window)
{
    DestroyControls();
    Window = window;
    if (TAlarmDataBase* database = GetAlarmDataBase()) {
        if (AlarmWindowId < 0)
            AlarmWindowId = database->NextWindowId();
        database->AppendAlarmWindow(this);
    }
    CreateControls();
}

void TAlarm::LinkAlarmPoints() const
{
    if (AlarmWindowId < 0)
        return;
    ForEachListedPoint(PointIds, [this](TAlarmPoint& point) { point.AddAlarmWindowId(AlarmWindowId); });
}

void TAlarm::UnlinkAlarmPoints() const
{
    if (AlarmWindowId < 0)
        return;
    ForEachListedPoint(PointIds,
                       [this](TAlarmPoint& point) { point.RemoveAlarmWindowId(AlarmWindowId); });
}

void TAlarm::CreateControls()
{
    if (ListView == nullptr)
        ListView = CreateHostedListView(ControlPlace(*this, Window));
}

void TAlarm::DestroyControls() { DestroyControlWindow(ListView); }
