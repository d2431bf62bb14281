#pragma once
// The project's alarm-point database: the one ordered list of the project's
// alarm points, which it owns. It hands out the point ids from a counter
// that never goes back, so that an id is never used twice in a project;
// finds points by id and by name; clones and compares itself for the
// project's change detection; and tells whether any point uses one value
// for two of its alarm levels. While a project runs it takes tag values for
// its points from any thread and hands each to its point on the database's
// own value thread. The project stores the database with its points and its
// id counter.

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointEvents.h"
#include "alarms/AlarmValueThread.h"
#include "dynattr/AlarmPointState.h"
#include "dynattr/DOValue.h"
#include "dynattr/DynamicObject.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TController;
class TTag;
struct TReplaceTagRequest;

class TAlarmPointDataBase : public TDynamicObject,
                            public TTagValueSink,
                            public TAlarmPointDirectory {
  public:
    // The int32 id counter, the int32 count of points, then a pointer to
    // each point in list order; no dynamic-object part. Reading names a
    // point stored without a name and drops line breaks that lead its name.
    class Streamer : public owl::TStreamerFor<TAlarmPointDataBase> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Room of the last string value, terminator included.
    static constexpr std::size_t LastStringValueSize = 259;
    // The longest name reading gives a point stored without one.
    static constexpr int GeneratedNameLimit = 511;
    // The limit of a level that takes part in no comparison of
    // LimitsAreDistinct: disabled, taken from a limit tag, or this value.
    static constexpr std::int32_t AbsentIntLimit = INT32_MIN;
    static constexpr float AbsentFloatLimit = -2147483648.0F;

    // No points; no id handed out yet; the cursor at the start.
    TAlarmPointDataBase();
    explicit TAlarmPointDataBase(owl::streamable_init);
    // Stops the value thread, waits for it (at most ValueThreadStopWaitMs)
    // and deletes it, dropping the values still queued; only then deletes
    // the points, which the thread may still have been handling. The
    // program's database is then none.
    ~TAlarmPointDataBase() override;
    TAlarmPointDataBase(const TAlarmPointDataBase&) = delete;
    TAlarmPointDataBase& operator=(const TAlarmPointDataBase&) = delete;

    int IsA() const override { return TypeId::TAlarmPointDataBase; }
    const char* NameOf() const override { return "TAlarmPointDataBase"; }
    // Another database compares as below; any other object is unequal.
    bool IsEqual(const Object& other) const override;
    // Equal id counters, and as many points, each equal to the other's at
    // its position: the file keeps the points in list order, and every walk
    // of them follows it. Neither cursor moves.
    bool IsEqual(const TAlarmPointDataBase& other) const;
    // A new database that copies this one (CopyFrom).
    TAlarmPointDataBase* Clone() const override;
    // The source's id counter, last string value and a clone of each of its
    // points in its order take the place of this database's own, which are
    // deleted. Null changes nothing. The cursor goes to the start.
    void CopyFrom(const TAlarmPointDataBase* source);

    // Before this database takes the place of the installed one. The
    // graphics link and unlink the installed points only, so what they own
    // of a point is the installed point's: each point of this database
    // takes the alarm window ids and the linked graphics of the installed
    // point of its id (TAlarmPoint::TakeGraphicLinks); a point the installed
    // database lacks keeps its own ids and lists no graphic. Each installed
    // point whose id this database lacks leaves the screens
    // (TAlarmPoint::LeaveGraphics), whenever its graphics were bound to it.
    void TakeOverFrom(TAlarmPointDataBase& installed);

    // The id counter + 1, which becomes the counter: removing a point never
    // frees its id for another.
    int NextId();
    // Takes the point over, gives it the next id and appends it. Null, or a
    // point the database holds already, changes nothing.
    void AddAlarmPoint(TAlarmPoint* point);
    // Takes the point out of the list without deleting it: the caller owns
    // it again. A point the database does not hold changes nothing.
    void RemoveAlarmPoint(TAlarmPoint* point);
    int GetCount() const;

    // The shared cursor: First puts it on the first point, Next answers the
    // point under it and moves on (null at the end). The lookups leave it
    // after the point found (at the end when none is), ForEach at the end.
    void First() const;
    TAlarmPoint* Next() const;
    // The first point with this id, or null.
    TAlarmPoint* FindById(int id) const;
    // The first point whose name is exactly the text (case counts); null
    // for none or a null text.
    TAlarmPoint* FindByName(const wchar_t* name) const;
    const TAlarmPointState* FindAlarmPointState(int id) const override;
    // Calls fn(point, user) for every point in list order. fn may look
    // points up; points added meanwhile are not visited.
    void ForEach(void (*fn)(TAlarmPoint* point, void* user), void* user) const;

    // Applies a Replace Tags request to every point in list order
    // (TAlarmPoint::RenameTags); the number of tags changed.
    int RenameTagsInAll(const TReplaceTagRequest& request);

    // False when a Current Value point has two of its HiHi, Hi, Lo and LoLo
    // levels at one value: the levels that are enabled and compare with a
    // constant limit, the integer limits for a point on an integer tag and
    // the float limits on a float tag (points on tags of any other value
    // type pass). A limit of AbsentIntLimit or AbsentFloatLimit never
    // clashes.
    bool LimitsAreDistinct() const;
    // The same test on one point, as the Value page asks it of the point it
    // edits before the point joins a database.
    static bool PointLimitsAreDistinct(const TAlarmPoint& point);
    // Every point's "Display Dialog When Alarmed." takes the value.
    void SetNewAlarmMessageBoxForAll(bool show);

    // Hooks of the run-time program, which the configurator has no use for.
    // A control engine's communication status changed (the text names the
    // new status, empty when good); no point of this program reacts to it.
    void OnControlEngineStatus(TController* engine, const char* statusText) const;
    // The run-time evaluation of a point's value (integer and float value,
    // point id, whether the integer value is the one to use, and what
    // delivered it), called under AlarmRunTimeLock. The configurator
    // evaluates no alarm conditions: nothing happens.
    void RunTimeValueHook(int intValue, float floatValue, int pointId, int isInteger,
                          int kind) const;
    // Never held together with a value thread's queue lock.
    static std::mutex& AlarmRunTimeLock();
    // A value for the point whose id is the kind: the run-time hook, under
    // AlarmRunTimeLock.
    void OnIntValue(int value, int pointId, int transaction, const FILETIME* timeStamp) override;
    void OnFloatValue(float value, int pointId, int transaction,
                      const FILETIME* timeStamp) override;
    // A discrete point's value, on the thread that delivers it: while the
    // alarming setup has alarms enabled and the database holds the point,
    // the value goes to the user-interface thread through the outlet, which
    // commits it there (CommitDiscreteValue): a commit opens message dialogs
    // and fills alarm windows.
    void OnInt64Value(const TInt64Value* value, int pointId, int transaction,
                      const FILETIME* timeStamp) override;
    // On the user-interface thread: a held point whose enable condition is
    // met takes the state the value gives as its new state; a change notes
    // the In Alarm value, stops or starts the alarm sound (a state of at
    // least the project's priority filter) and colours the linked graphics;
    // then the point reports the value to its windows.
    void CommitDiscreteValue(int pointId, std::int64_t value);
    // The alarm window's silence of a point's row: for an alarm state (1,
    // 2, 4, 5, 7) the state counts as recorded while un-silenced, and
    // silencing clears its acknowledgement; then the point silences or
    // un-silences itself with its current state. Nothing for an unknown id.
    void SetPointSilenced(int pointId, bool silence, int state);
    // The user-interface thread's handling of a point's notification
    // request: while the OPC client scans, the point writes the notification
    // (TAlarmPoint::SendNotification). A request of a point this database
    // no longer holds is dropped. The caller frees the request.
    void ReceiveNotificationRequest(const TNotificationRequest& request) const;
    // The period of the project's refresh group (0 to 13) in seconds; 0 for
    // a group that is missing or has an unknown unit.
    static double RefreshGroupPeriodSeconds(int index);
    // Whether the point's alarms depend on its enable condition.
    static bool PointHasEnableCondition(const TAlarmPoint& point);
    // A thread timer's procedure (SetTimer without a window): the project's
    // alarming setup enables alarms, and the timer is killed.
    static void CALLBACK AlarmStartDelayTimerProc(HWND window, UINT message, UINT_PTR timerId,
                                                  DWORD time);
    // An alarm window acknowledged the point's state: nothing happens.
    void OnPointAcknowledgedInWindow(int pointId, int state) const;
    // Whether a point's new state is held back: never here.
    bool IsPointSuppressed(const TAlarmPoint* point) const;
    // An alarm window silenced or un-silenced the point: nothing happens.
    void OnPointSilenced(TAlarmPoint* point) const;

    // Queues the value for the point with this id on the value thread; a
    // value for an unknown id is dropped. The first value starts the thread
    // and waits until it runs, so that no value is lost while it starts.
    void QueueTagValue(TTag* owner, int slot, float floatValue, int intValue, int isInteger,
                       int pointId) override;

    // Keeps the text as the last string value, cut to 258 characters.
    void StoreLastText(const char* text) override;
    const char* GetLastStringValue() const { return LastStringValue; }

    // The bound of the destructor's wait for the value thread's end.
    static constexpr DWORD ValueThreadStopWaitMs = 2000;
    // Where the value thread and the discrete values go (the program's
    // outlet unless set); the value thread takes the one set when it starts.
    void SetValueOutlet(TAlarmValueOutlet& outlet) { Outlet = &outlet; }
    // Null until the first value is queued.
    TAlarmPDBDataDequeThread* GetValueThread() const { return ValueThread.get(); }

  private:
    // The position of the first point with the id, or the count; the caller
    // holds Lock.
    std::size_t PositionOfId(int id) const;
    // Indexes the list's positions by id, the first of each id; the caller
    // holds Lock.
    void IndexPositions() const;
    // The points become the list, indexed, with the cursor at the start;
    // the caller holds Lock and has taken the old list away.
    void ListPoints(std::vector<std::unique_ptr<TAlarmPoint>> points);
    // The point at the position (null at the count), the cursor put after
    // it; the caller holds Lock.
    TAlarmPoint* FoundAt(std::size_t position) const;
    // The point with the id, the cursor left alone, for the threads that
    // deliver values.
    TAlarmPoint* PointForValue(int id) const;
    // Whether the list holds the point; the point is not touched.
    bool Holds(const TAlarmPoint* point) const;
    void StartValueThread();

    // The list, the cursor and the last string value: the threads that
    // deliver values use them too.
    mutable std::mutex Lock;
    std::vector<std::unique_ptr<TAlarmPoint>> Points;
    // The lookups' index of the list: the values of 10,000 points are
    // looked up as fast as they are delivered.
    mutable std::unordered_map<int, std::size_t> PositionById;
    // The points the list holds, so that adding 10,000 points one by one
    // does not search the list for each.
    std::unordered_set<const TAlarmPoint*> HeldPoints;
    mutable std::size_t Cursor = 0;
    std::int32_t IdCounter = 0;
    TAlarmValueOutlet* Outlet = &ProgramAlarmValueOutlet();
    std::once_flag ValueThreadStarted;
    std::unique_ptr<TAlarmPDBDataDequeThread> ValueThread;
    char LastStringValue[LastStringValueSize] = {};
};

// The run-time alarm-point database that graphics look points up in and
// that the value holders pass their values to and the attributes find
// points through; null until the project sets it.
TAlarmPointDataBase* GetAlarmPointDataBase();
void SetAlarmPointDataBase(TAlarmPointDataBase* database);
