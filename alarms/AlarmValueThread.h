#pragma once
// The alarm value thread: tag values for alarm points are queued by the
// threads that deliver them and handled here at a fixed pace, one record a
// 50 ms pass, strictly in the order they came. For each record the thread
// notes which limit tag reported, hands the point's value to the main window
// (WM_USER+71) and asks the user-interface thread to repaint the point's
// alarm windows: the thread itself touches no window and no window list.

#include "owl/Thread.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class TAlarmPoint;
class TTag;

// Posted to the main window: wParam 0 with an AlarmPointValueMessage* in
// lParam, handed off (UiHandOff) so that the receiver owns it and
// ReceiveAlarmPointValueMessage frees it; wParam 1 with a point id in lParam
// asks for a repaint of that point's alarm windows; wParam 2 with a
// handed-off AlarmDiscreteValue* in lParam asks for the commit of a discrete
// point's value.
constexpr UINT WM_ALARM_POINT_NOTIFY_VALUE = WM_USER + 71;
constexpr WPARAM AlarmPointValueRecord = 0;
constexpr WPARAM AlarmPointRepaintRequest = 1;
constexpr WPARAM AlarmPointDiscreteCommit = 2;

// A discrete point's value on its way to the user-interface thread.
struct AlarmDiscreteValue {
    std::int32_t PointId = 0;
    std::int64_t Value = 0;
};

// One tag value for one alarm point, copied into the queue.
struct AlarmValueUpdate {
    // The tag whose value changed; null when the value holder has none.
    TTag* Source = nullptr;
    // The reporting holder's slot (0 LoLo, 1 Lo, 2 Hi, 3 HiHi for a limit
    // tag); -1 for an unbound holder.
    std::int32_t SlotIndex = -1;
    float FloatValue = 0.0F;
    std::int32_t IntValue = 0;
    std::uint8_t IsInt = 0;
    // Never null in a queued record.
    TAlarmPoint* Point = nullptr;
};

// A point's value for the main window; allocated by the value thread, owned
// and freed by the receiver.
struct AlarmPointValueMessage {
    std::int32_t IntValue = 0;
    float FloatValue = 0.0F;
    std::int32_t PointId = 0;
    // 0 when the point's value type is Float, else 1.
    std::uint8_t IsInt = 1;
    std::uint8_t Reserved = 0;
    // 1 when the update named no source tag.
    std::uint8_t NoSource = 0;
};

// Where the value thread's results and the discrete values go. The
// program's outlet posts to the main frame and serves the calls sent to the
// value thread; tests record.
class TAlarmValueOutlet {
  public:
    virtual ~TAlarmValueOutlet() = default;
    // Takes the record over; a record that cannot be delivered is freed.
    virtual void PostValue(std::unique_ptr<AlarmPointValueMessage> message) = 0;
    // Asks the user-interface thread to repaint the alarm windows that show
    // the point with this id.
    virtual void RequestRepaint(int pointId) = 0;
    // Asks the user-interface thread to commit a discrete point's value
    // (TAlarmPointDataBase::CommitDiscreteValue); values of one thread are
    // committed in the order they came.
    virtual void PostDiscreteValue(const AlarmDiscreteValue& value) = 0;
    // Whether the alarming setup's option message box for alarms is on.
    virtual bool MessageBoxOptionOn() const = 0;
    // Serves the calls sent to the calling thread (the value thread).
    virtual void ServeSentMessages() = 0;
};

// The program's outlet: WM_ALARM_POINT_NOTIFY_VALUE to the main frame, a
// record that cannot be posted freed at once; the option from the project's
// alarming setup; the serving of the calls sent to the value thread.
TAlarmValueOutlet& ProgramAlarmValueOutlet();

// The main window's handling of WM_ALARM_POINT_NOTIFY_VALUE: a value record
// it was handed is taken over and freed; a repaint request repaints the
// alarm windows of the project's point with the id (TAlarmPoint::
// UpdateAlarmWindows); a discrete value handed to it is committed by the
// project's alarm-point database and freed.
void ReceiveAlarmPointValueMessage(WPARAM wParam, LPARAM lParam);

class TAlarmPDBDataDequeThread : public owl::TThread {
  public:
    // The wait after stopping, before the done event is signalled.
    static constexpr DWORD StopPauseMs = 500;
    static constexpr DWORD PassMs = 50;
    // Every this many passes the waiting messages are handled, while the
    // message-box option is on.
    static constexpr int PumpEveryPasses = 10;

    explicit TAlarmPDBDataDequeThread(TAlarmValueOutlet& outlet);
    // Records still queued are dropped. The owner stops the thread and waits
    // for its done event first.
    ~TAlarmPDBDataDequeThread() override;

    // Queues the record; dropped once the thread is stopped.
    void Enqueue(const AlarmValueUpdate& update);
    // Asks the loop to end; it notices within a pass, pauses StopPauseMs and
    // then signals the done event.
    void RequestStop() { Stop = true; }
    bool IsStopped() const { return Stop; }
    // Auto-reset, signalled once Run has ended.
    HANDLE AlarmThreadDoneEvent() const { return DoneEvent; }
    // The passes made by every value thread of the process.
    static int PassCount();

    // Notes the limit tag the update came from and hands the point's value
    // to the outlet, unless it came from a limit tag of a level that is
    // disabled, has no tag or an unconfigured one.
    void ProcessUpdate(TAlarmPoint& point, const AlarmValueUpdate& update);

  protected:
    int Run() override;

  private:
    bool Stopping() const { return Stop || ShouldTerminate(); }

    TAlarmValueOutlet& Outlet;
    std::atomic<bool> Stop = false;
    // Guards only the queue; never held while a point is processed.
    std::mutex AlarmQueueLock;
    // New records go in at the front; the oldest is taken at the back.
    std::deque<AlarmValueUpdate> Queue;
    HANDLE DoneEvent;
};
