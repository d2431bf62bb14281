#pragma once
// The project's alarm-point database: it finds points by id and takes tag
// values for them from any thread, handing each to its point on the
// database's own value thread. The project stores the database with its
// points and its id counter.

#include "alarms/AlarmPoint.h"
#include "dynattr/AlarmPointState.h"
#include "dynattr/DOValue.h"
#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class TController;
class TTag;
struct TReplaceTagRequest;

class TAlarmPointDataBase : public Object,
                            public owl::TStreamableBase,
                            public TTagValueSink,
                            public TAlarmPointDirectory {
  public:
    // The int32 id counter, the int32 count of points, then a pointer to
    // each point in list order.
    class Streamer : public owl::TStreamerFor<TAlarmPointDataBase> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Room of the last-text buffer, terminator included.
    static constexpr std::size_t LastTextSize = 259;

    // No points; no id handed out yet.
    TAlarmPointDataBase();
    explicit TAlarmPointDataBase(owl::streamable_init);
    // Ends the value thread, dropping the values still queued, and deletes
    // the points; the program's database is then none.
    ~TAlarmPointDataBase() override;
    TAlarmPointDataBase(const TAlarmPointDataBase&) = delete;
    TAlarmPointDataBase& operator=(const TAlarmPointDataBase&) = delete;

    int IsA() const override { return TypeId::TAlarmPointDataBase; }
    const char* NameOf() const override { return "TAlarmPointDataBase"; }
    // Always true: this comparison does not tell databases apart.
    bool IsEqual(const Object& other) const override;
    // The id counter, the last text and a clone of every point; no values
    // queued and no value thread.
    virtual TAlarmPointDataBase* Clone() const;

    // The id counter + 1, which becomes the counter: removing a point never
    // frees its id for another.
    int NextId();

    // Takes the point over.
    void Add(TAlarmPoint* point);
    // The first point with this id, or null.
    TAlarmPoint* FindById(int id) const;
    const TAlarmPointState* FindAlarmPointState(int id) const override { return FindById(id); }
    // Calls fn(point, user) for every point in list order. Points must not
    // be added from within fn.
    void ForEach(void (*fn)(TAlarmPoint* point, void* user), void* user) const;

    // Applies a Replace Tags request to every point in list order
    // (TAlarmPoint::RenameTags); the number of tags changed.
    int RenameTagsInAll(const TReplaceTagRequest& request);

    // A control engine's communication status changed (the text names the
    // new status, empty when good); no point of this program reacts to it.
    void OnControlEngineStatus(TController* engine, const char* statusText) const;

    // Queues the value for the point with this id; a value for an unknown id
    // is dropped. The first value starts the value thread.
    void QueueTagValue(TTag* owner, int slot, float floatValue, int intValue, int isInteger,
                       int pointId) override;
    // The run-time evaluation of a point's value (integer and float value,
    // point id, whether the integer value is the one to use, and whether it
    // came through a window message), under EvaluationLock. The configurator
    // evaluates no alarm conditions: nothing happens.
    void EvaluatePoint(int intValue, float floatValue, int pointId, int isInteger,
                       int fromMessage) const;
    static std::mutex& EvaluationLock();

    // Keeps the text, cut to the buffer's 258 characters.
    void StoreLastText(const char* text) override;
    const char* GetLastText() const { return LastText; }

  private:
    struct TQueuedValue {
        TTag* Owner;
        int Slot;
        float FloatValue;
        int IntValue;
        int IsInteger;
        int PointId;
    };
    class TValueThread;

    void StartValueThread();
    // Hands every queued value to its point; false once the database ends.
    bool DeliverQueuedValues();

    std::vector<std::unique_ptr<TAlarmPoint>> Points;
    std::int32_t IdCounter = 0;
    mutable std::mutex QueueLock;
    std::deque<TQueuedValue> Queue;
    HANDLE QueueEvent;
    bool Ending = false;
    std::once_flag ValueThreadStarted;
    std::unique_ptr<TValueThread> ValueThread;
    char LastText[LastTextSize] = {};
};

// The run-time alarm-point database that graphics look points up in and
// that the value holders pass their values to and the attributes find
// points through; null until the project sets it.
TAlarmPointDataBase* GetAlarmPointDataBase();
void SetAlarmPointDataBase(TAlarmPointDataBase* database);
