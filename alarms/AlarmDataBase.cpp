/*
 * Keeps an ordered list of pointers to alarm windows and passes events of alarm points to the
 * window that carries a given id. Windows enter through AddAlarmWindow, which gives a new id, or
 * AppendAlarmWindow, which keeps the id they have. Each route looks its window up by a linear
 * search through FindById and then calls the window. First and Next share one cursor, which
 * removal adjusts and copying or reading resets. The file also holds the pointer to the published
 * database.
 */
#include "alarms/AlarmDataBase.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"

#include <algorithm>

namespace {

const owl::TStreamRegistration<TAlarmDataBase> AlarmDataBaseRegistration;

TAlarmDataBase* CurrentAlarmDataBase = nullptr;

} // namespace

TAlarmDataBase::~TAlarmDataBase()
{
    // Only the published database withdraws itself; destroying a clone leaves the project's
    // pointer as it is.
    if (CurrentAlarmDataBase == this)
        CurrentAlarmDataBase = nullptr;
}

bool TAlarmDataBase::IsEqual(const Object& other) const
{
    const auto* database = dynamic_cast<const TAlarmDataBase*>(&other);
    return database != nullptr && WindowIdCounter == database->WindowIdCounter
        && Windows == database->Windows;
}

TAlarmDataBase* TAlarmDataBase::Clone() const
{
    auto* copy = new TAlarmDataBase;
    copy->CopyFrom(this);
    return copy;
}

void TAlarmDataBase::CopyFrom(const TAlarmDataBase* source)
{
    // Copying from itself stops here too, so the cursor of a walk in progress is not reset.
    if (source == nullptr || source == this)
        return;
    WindowIdCounter = source->WindowIdCounter;
    Windows = source->Windows;
    Cursor = 0;
}

// Increments first, so a new database, whose counter is 0, hands out 1 as its first id.
int TAlarmDataBase::NextWindowId() { return ++WindowIdCounter; }

void TAlarmDataBase::AddAlarmWindow(TAlarm* alarm)
{
    if (alarm == nullptr)
        return;
    // The id is set before the window is listed, so no window enters the list through here with an
    // old id.
    alarm->SetAlarmWindowId(NextWindowId());
    AppendAlarmWindow(alarm);
}

void TAlarmDataBase::AppendAlarmWindow(TAlarm* alarm)
{
    if (alarm != nullptr && !Contains(alarm))
        Windows.push_back(alarm);
}

// The cursor keeps to the window it was on.
void TAlarmDataBase::RemoveAlarmWindow(const TAlarm* alarm)
{
    const auto found = std::find(Windows.begin(), Windows.end(), alarm);
    if (found == Windows.end())
        return;
    // Erasing an earlier window shifts the rest down by one. With A, B, C and Cursor 2 (C is
    // next), removing A puts C at index 1, and Cursor follows to 1. Removing the window under the
    // cursor leaves the index alone, so its successor comes next.
    if (static_cast<std::size_t>(found - Windows.begin()) < Cursor)
        --Cursor;
    Windows.erase(found);
}

bool TAlarmDataBase::Contains(const TAlarm* alarm) const
{
    return std::find(Windows.begin(), Windows.end(), alarm) != Windows.end();
}

void TAlarmDataBase::First() const { Cursor = 0; }

TAlarm* TAlarmDataBase::Next() const
{
    if (Cursor >= Windows.size())
        return nullptr;
    return Windows[Cursor++];
}

TAlarm* TAlarmDataBase::FindById(int windowId) const
{
    const auto found =
        std::find_if(Windows.begin(), Windows.end(), [windowId](const TAlarm* alarm) {
            return alarm->GetAlarmWindowId() == windowId;
        });
    return found != Windows.end() ? *found : nullptr;
}

void TAlarmDataBase::RouteValue(int windowId, int intValue, float floatValue, int isInteger,
                                TAlarmPoint* point) const
{
    if (GetAlarmDataBase() == nullptr)
        return;
    if (TAlarm* alarm = FindById(windowId))
        alarm->OnAlarmPointValue(intValue, floatValue, isInteger != 0, point, false);
}

void TAlarmDataBase::RouteAcknowledge(int windowId, const TAlarmPoint* point, int state) const
{
    // A null point ends the route before the lookup, because its id is needed for the call.
    if (TAlarm* alarm = point != nullptr ? FindById(windowId) : nullptr)
        alarm->OnAcknowledge(point->GetId(), state);
}

void TAlarmDataBase::RouteSilence(int windowId, const TAlarmPoint* point, bool silenced,
                                  int state) const
{
    if (TAlarm* alarm = point != nullptr ? FindById(windowId) : nullptr)
        alarm->OnSilenceChanged(point->GetId(), silenced, state);
}

TAlarmPoint* TAlarmDataBase::RouteResetPointState(int windowId, int pointId) const
{
    TAlarm* alarm = FindById(windowId);
    return alarm != nullptr ? alarm->ResetPointState(pointId) : nullptr;
}

int TAlarmDataBase::CountActiveAlarmEntries() const
{
    const TAlarmPointDataBase* points = GetAlarmPointDataBase();
    if (points == nullptr)
        return 0;
    int count = 0;
    for (const TAlarm* alarm : Windows)
        for (const auto& copy : alarm->PointCopies()) {
            // The window's copy supplies only the id; the state is read from the point in the
            // alarm-point database. A copy whose point is no longer found there is not counted.
            const TAlarmPoint* point = points->FindById(copy->GetId());
            if (point != nullptr && point->Runtime.NewState != TAlarmPointState::NormalState)
                ++count;
        }
    return count;
}

void TAlarmDataBase::Streamer::Write(owl::opstream& os) const
{
    os.WriteWord32(static_cast<owl::uint32>(Target()->WindowIdCounter));
}

void TAlarmDataBase::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TAlarmDataBase& database = *Target();
    // The stream holds no windows, so the old pointers are dropped and the cursor goes back with
    // them. The restored counter makes new ids continue after the saved ones.
    database.Windows.clear();
    database.Cursor = 0;
    database.WindowIdCounter = static_cast<std::int32_t>(is.ReadWord32());
}

TAlarmDataBase* GetAlarmDataBase() { return CurrentAlarmDataBase; }

void SetAlarmDataBase(TAlarmDataBase* database) { CurrentAlarmDataBase = database; }
