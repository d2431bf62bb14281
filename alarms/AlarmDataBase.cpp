#include "alarms/AlarmDataBase.h"

#include "alarms/AlarmWindow.h"

#include <algorithm>

namespace {

const owl::TStreamRegistration<TAlarmDataBase> AlarmDataBaseRegistration;

TAlarmDataBase* CurrentAlarmDataBase = nullptr;

} // namespace

TAlarmDataBase::~TAlarmDataBase()
{
    if (CurrentAlarmDataBase == this)
        CurrentAlarmDataBase = nullptr;
}

bool TAlarmDataBase::IsEqual(const Object&) const { return false; }

int TAlarmDataBase::NextWindowId() { return ++WindowIdCounter; }

void TAlarmDataBase::AddAlarmWindow(TAlarm* alarm)
{
    if (alarm == nullptr)
        return;
    alarm->SetAlarmWindowId(NextWindowId());
    AppendAlarmWindow(alarm);
}

void TAlarmDataBase::AppendAlarmWindow(TAlarm* alarm)
{
    if (alarm != nullptr && !Contains(alarm))
        Windows.push_back(alarm);
}

void TAlarmDataBase::RemoveAlarmWindow(int alarmWindowId)
{
    const auto found =
        std::find_if(Windows.begin(), Windows.end(), [alarmWindowId](const TAlarm* alarm) {
            return alarm->GetAlarmWindowId() == alarmWindowId;
        });
    if (found != Windows.end())
        Windows.erase(found);
}

void TAlarmDataBase::DropAlarmWindow(const TAlarm* alarm) { std::erase(Windows, alarm); }

bool TAlarmDataBase::Contains(const TAlarm* alarm) const
{
    return std::find(Windows.begin(), Windows.end(), alarm) != Windows.end();
}

void TAlarmDataBase::Streamer::Write(owl::opstream& os) const
{
    os.WriteWord32(static_cast<owl::uint32>(Target()->WindowIdCounter));
}

void TAlarmDataBase::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TAlarmDataBase& database = *Target();
    database.Windows.clear();
    database.WindowIdCounter = static_cast<std::int32_t>(is.ReadWord32());
}

TAlarmDataBase* GetAlarmDataBase() { return CurrentAlarmDataBase; }

void SetAlarmDataBase(TAlarmDataBase* database) { CurrentAlarmDataBase = database; }
