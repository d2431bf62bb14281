#include "alarms/AlarmPointDataBase.h"

#include "alarms/StoredCount.h"
#include "owl/OwnedPointer.h"
#include "owl/Thread.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace {

const owl::TStreamRegistration<TAlarmPointDataBase> AlarmPointDataBaseRegistration;

TAlarmPointDataBase* CurrentPointDataBase = nullptr;

} // namespace

TAlarmPointDataBase* GetAlarmPointDataBase() { return CurrentPointDataBase; }

void SetAlarmPointDataBase(TAlarmPointDataBase* database)
{
    CurrentPointDataBase = database;
    SetTagValueSink(database);
    SetAlarmPointDirectory(database);
}

// Waits for queued values and hands them to their points until the database
// ends.
class TAlarmPointDataBase::TValueThread : public owl::TThread {
  public:
    explicit TValueThread(TAlarmPointDataBase& database) : Database(database) {}
    ~TValueThread() override { WaitForExit(); }

    bool HasBegun() const { return Begun; }

  protected:
    int Run() override
    {
        Begun = true;
        while (Database.DeliverQueuedValues())
            WaitForSingleObject(Database.QueueEvent, INFINITE);
        return 0;
    }

  private:
    TAlarmPointDataBase& Database;
    std::atomic<bool> Begun = false;
};

TAlarmPointDataBase::TAlarmPointDataBase()
    : QueueEvent(CreateEventA(nullptr, FALSE, FALSE, nullptr))
{}

TAlarmPointDataBase::TAlarmPointDataBase(owl::streamable_init) : TAlarmPointDataBase() {}

TAlarmPointDataBase::~TAlarmPointDataBase()
{
    if (CurrentPointDataBase == this)
        SetAlarmPointDataBase(nullptr);
    {
        std::lock_guard lock(QueueLock);
        Ending = true;
    }
    SetEvent(QueueEvent);
    ValueThread.reset();
    CloseHandle(QueueEvent);
}

bool TAlarmPointDataBase::IsEqual(const Object&) const { return true; }

TAlarmPointDataBase* TAlarmPointDataBase::Clone() const
{
    auto copy = std::make_unique<TAlarmPointDataBase>();
    std::lock_guard lock(QueueLock);
    copy->IdCounter = IdCounter;
    std::memcpy(copy->LastText, LastText, LastTextSize);
    copy->Points.reserve(Points.size());
    for (const auto& point : Points)
        copy->Points.emplace_back(point->Clone());
    return copy.release();
}

int TAlarmPointDataBase::NextId() { return ++IdCounter; }

void TAlarmPointDataBase::Add(TAlarmPoint* point)
{
    std::lock_guard lock(QueueLock);
    Points.emplace_back(point);
}

TAlarmPoint* TAlarmPointDataBase::FindById(int id) const
{
    std::lock_guard lock(QueueLock);
    auto found = std::find_if(Points.begin(), Points.end(),
                              [id](const auto& point) { return point->GetId() == id; });
    return found != Points.end() ? found->get() : nullptr;
}

void TAlarmPointDataBase::ForEach(void (*fn)(TAlarmPoint* point, void* user), void* user) const
{
    // The list is copied so that fn may look points up (FindById locks too).
    std::vector<TAlarmPoint*> points;
    {
        std::lock_guard lock(QueueLock);
        points.reserve(Points.size());
        for (const auto& point : Points)
            points.push_back(point.get());
    }
    for (TAlarmPoint* point : points)
        fn(point, user);
}

int TAlarmPointDataBase::RenameTagsInAll(const TReplaceTagRequest& request)
{
    std::pair<const TReplaceTagRequest*, int> walk{&request, 0};
    ForEach(
        [](TAlarmPoint* point, void* user) {
            auto& [replace, changed] = *static_cast<decltype(walk)*>(user);
            changed += point->RenameTags(*replace);
        },
        &walk);
    return walk.second;
}

// No alarm point of this program depends on an engine's status.
void TAlarmPointDataBase::OnControlEngineStatus(TController*, const char*) const {}

void TAlarmPointDataBase::QueueTagValue(TTag* owner, int slot, float floatValue, int intValue,
                                        int isInteger, int pointId)
{
    if (FindById(pointId) == nullptr)
        return;
    std::call_once(ValueThreadStarted, [this] { StartValueThread(); });
    {
        std::lock_guard lock(QueueLock);
        Queue.push_back({owner, slot, floatValue, intValue, isInteger, pointId});
    }
    SetEvent(QueueEvent);
}

void TAlarmPointDataBase::StartValueThread()
{
    ValueThread = std::make_unique<TValueThread>(*this);
    if (ValueThread->Start() == nullptr)
        return;
    while (!ValueThread->HasBegun())
        Sleep(1);
}

bool TAlarmPointDataBase::DeliverQueuedValues()
{
    std::deque<TQueuedValue> values;
    {
        std::lock_guard lock(QueueLock);
        if (Ending)
            return false;
        values.swap(Queue);
    }
    for (const TQueuedValue& value : values) {
        if (TAlarmPoint* point = FindById(value.PointId))
            point->ReceiveValue(value.FloatValue, value.IntValue, value.IsInteger);
    }
    return true;
}

void TAlarmPointDataBase::StoreLastText(const char* text)
{
    std::lock_guard lock(QueueLock);
    std::strncpy(LastText, text, LastTextSize - 1);
    LastText[LastTextSize - 1] = '\0';
}

void TAlarmPointDataBase::Streamer::Write(owl::opstream& os) const
{
    const TAlarmPointDataBase& database = *Target();
    std::lock_guard lock(database.QueueLock);
    os.WriteWord32(static_cast<owl::uint32>(database.IdCounter));
    os.WriteWord32(static_cast<owl::uint32>(database.Points.size()));
    for (const auto& point : database.Points)
        os << static_cast<const TAlarmPoint*>(point.get());
}

// The points read replace the database's. A null point, or a record of
// another class, fails the stream: a database never stores one.
void TAlarmPointDataBase::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TAlarmPointDataBase& database = *Target();
    std::vector<std::unique_ptr<TAlarmPoint>> points;
    const auto idCounter = static_cast<std::int32_t>(is.ReadWord32());
    const int count = ReadStoredCount(is, 1);
    for (int i = 0; i < count && is.Good(); ++i) {
        std::unique_ptr<TAlarmPoint> point = owl::ReadOwnedPointer<TAlarmPoint>(is);
        if (point == nullptr)
            is.SetState(owl::pstream::failbit);
        else
            points.push_back(std::move(point));
    }
    if (!is.Good())
        return;
    std::lock_guard lock(database.QueueLock);
    database.IdCounter = idCounter;
    database.Points = std::move(points);
}

void TAlarmPointDataBase::EvaluatePoint(int, float, int, int, int) const {}

std::mutex& TAlarmPointDataBase::EvaluationLock()
{
    static std::mutex lock;
    return lock;
}
