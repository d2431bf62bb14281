#include "alarms/AlarmValueThread.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/UiHandOff.h"
#include "owl/LongRun.h"
#include "tags/Quelan200Tag.h"

#include <array>
#include <functional>

namespace {

std::atomic<int> AlarmPassCounter = 0;

// The levels a limit tag reports through, in the order they are matched
// (a later match wins), each with its limit, its level's enable flag and
// its bit in the point's reported-limit mask.
struct TLimitLevel {
    int SlotLevel;
    TAlarmPoint::TLimit Limit;
    TAlarmPoint::TLevel Level;
};
constexpr std::array<TLimitLevel, TAlarmPoint::LimitCount> LimitLevels = {{
    {3, TAlarmPoint::HiHiLimit, TAlarmPoint::HiHiLevel},
    {2, TAlarmPoint::HiLimit, TAlarmPoint::HiLevel},
    {1, TAlarmPoint::LoLimit, TAlarmPoint::LoLevel},
    {0, TAlarmPoint::LoLoLimit, TAlarmPoint::LoLoLevel},
}};

// Whether two tags name one item: object, element and bit.
bool SameItem(const TQuelan200Tag& a, const TQuelan200Tag& b)
{
    return a.objectId == b.objectId && a.elementIndex == b.elementIndex && a.bitIndex == b.bitIndex;
}

std::unique_ptr<AlarmPointValueMessage> ValueMessageOf(const TAlarmPoint& point, bool noSource)
{
    auto message = std::make_unique<AlarmPointValueMessage>();
    message->IntValue = point.Runtime.NotifyInt;
    message->FloatValue = point.Runtime.NotifyFloat;
    message->PointId = point.GetId();
    message->IsInt = point.Runtime.TagValueType == 2 ? 0 : 1;
    message->NoSource = noSource ? 1 : 0;
    return message;
}

// Commits a discrete value on the user-interface thread.
void CommitDiscreteValue(const AlarmDiscreteValue& value)
{
    if (TAlarmPointDataBase* points = GetAlarmPointDataBase())
        points->CommitDiscreteValue(value.PointId, value.Value);
}

class TProgramOutlet : public TAlarmValueOutlet {
  public:
    void PostValue(std::unique_ptr<AlarmPointValueMessage> message) override
    {
        std::shared_ptr<AlarmPointValueMessage> record(std::move(message));
        PostHandedOff(AlarmPointValueRecord, record.get(), [record] {});
    }
    void RequestRepaint(int pointId) override
    {
        PostToMainWindow(AlarmPointRepaintRequest, pointId);
    }
    void PostDiscreteValue(const AlarmDiscreteValue& value) override
    {
        auto record = std::make_shared<AlarmDiscreteValue>(value);
        PostHandedOff(AlarmPointDiscreteCommit, record.get(),
                      [record] { CommitDiscreteValue(*record); });
    }
    bool MessageBoxOptionOn() const override
    {
        const TAlarmingSetup* setup = GetProjectAlarmingSetup();
        return setup != nullptr && setup->Options.MessageBoxForAlarms != 0;
    }
    // Called on the value thread, which owns no window: what it is owed
    // are the calls other threads send it; the interface thread's queue is
    // never touched.
    void ServeSentMessages() override { owl::ServeSentMessages(); }

  private:
    // The hand-off owns the record (through the work) until the main window
    // takes it; a record that could not be posted is freed at once.
    static void PostHandedOff(WPARAM kind, const void* record, std::function<void()> work)
    {
        PostHandOff(MainFrameHandle(), WM_ALARM_POINT_NOTIFY_VALUE, kind,
                    reinterpret_cast<LPARAM>(record), std::move(work));
    }
    static void PostToMainWindow(WPARAM kind, LPARAM value)
    {
        if (HWND frame = MainFrameHandle())
            PostMessageW(frame, WM_ALARM_POINT_NOTIFY_VALUE, kind, value);
    }
};

} // namespace

TAlarmValueOutlet& ProgramAlarmValueOutlet()
{
    static TProgramOutlet outlet;
    return outlet;
}

void ReceiveAlarmPointValueMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam == AlarmPointRepaintRequest) {
        TAlarmPointDataBase* points = GetAlarmPointDataBase();
        if (TAlarmPoint* point = points != nullptr ? points->FindById(int(lParam)) : nullptr)
            point->UpdateAlarmWindows();
        return;
    }
    // The record goes with the hand-off's work, which runs and ends here.
    RunHandOff(WM_ALARM_POINT_NOTIFY_VALUE, lParam);
}

TAlarmPDBDataDequeThread::TAlarmPDBDataDequeThread(TAlarmValueOutlet& outlet)
    : Outlet(outlet), DoneEvent(CreateEventW(nullptr, FALSE, FALSE, nullptr))
{}

TAlarmPDBDataDequeThread::~TAlarmPDBDataDequeThread()
{
    Stop = true;
    WaitForExit();
    if (DoneEvent != nullptr)
        CloseHandle(DoneEvent);
}

int TAlarmPDBDataDequeThread::PassCount() { return AlarmPassCounter; }

void TAlarmPDBDataDequeThread::Enqueue(const AlarmValueUpdate& update)
{
    if (Stop)
        return;
    std::lock_guard lock(AlarmQueueLock);
    Queue.push_front(update);
}

int TAlarmPDBDataDequeThread::Run()
{
    while (!Stopping()) {
        bool taken = false;
        AlarmValueUpdate update;
        {
            std::lock_guard lock(AlarmQueueLock);
            if (!Queue.empty()) {
                update = Queue.back();
                Queue.pop_back();
                taken = true;
            }
        }
        if (taken) {
            if (Stopping())
                break;
            ProcessUpdate(*update.Point, update);
            if (Stopping())
                break;
            Outlet.RequestRepaint(update.Point->GetId());
            if (Stopping())
                break;
        }
        Sleep(PassMs);
        const int pass = ++AlarmPassCounter;
        if (pass % PumpEveryPasses == 0 && Outlet.MessageBoxOptionOn())
            Outlet.ServeSentMessages();
    }
    Sleep(StopPauseMs);
    SetEvent(DoneEvent);
    return 0;
}

void TAlarmPDBDataDequeThread::ProcessUpdate(TAlarmPoint& point, const AlarmValueUpdate& update)
{
    if (update.Source == nullptr) {
        Outlet.PostValue(ValueMessageOf(point, true));
        return;
    }
    int level = update.SlotIndex;
    const auto* source = dynamic_cast<const TQuelan200Tag*>(update.Source);
    for (const TLimitLevel& limit : LimitLevels) {
        if (source == nullptr || point.Settings.UseLimitTag[std::size_t(limit.Limit)] == 0)
            continue;
        if (SameItem(point.GetLimitTag(limit.Limit), *source)) {
            // The mask is shared with the evaluation on other threads; the
            // point sets its bits atomically.
            point.MarkLimitTagReported(limit.SlotLevel);
            level = limit.SlotLevel;
        }
    }
    if (level >= 0 && level < TAlarmPoint::LimitCount) {
        const TLimitLevel& limit = LimitLevels[std::size_t(3 - level)];
        if (point.Settings.LevelEnabled[std::size_t(limit.Level)] == 0
            || point.Settings.UseLimitTag[std::size_t(limit.Limit)] == 0
            || !point.GetLimitTag(limit.Limit).IsConfigured())
            return;
    }
    Outlet.PostValue(ValueMessageOf(point, false));
}
