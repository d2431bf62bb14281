#pragma once
// The project's table of historic logs: 1000 slots, each holding one log or
// none, and the counter that hands out log ids. Ids come only from the
// counter, which only grows, so the id of a deleted log is never given again
// (unless a dialog takes back the id it did not use). Lookups answer NotFound
// when nothing matches.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "owl/OwnedSlots.h"
#include "resources/TypeIds.h"
#include "trends/HistoricLog.h"

#include <cstdint>

class THugeBufferW;
struct TReplaceTagRequest;

class THistoricLogList : public Object, public owl::TStreamableBase {
  public:
    // The number of logs, the id counter as its four raw bytes, then the
    // logs as object pointers in slot order. Reading packs them into the
    // first slots.
    class Streamer : public owl::TStreamerFor<THistoricLogList> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int SlotCount = 1000;
    static constexpr int NotFound = -32767;

    using TLogFunction = void (*)(THistoricLog* log, void* user);

    // No logs; the counter at 0.
    THistoricLogList() = default;
    explicit THistoricLogList(owl::streamable_init) {}
    // Kills every log's timer, then deletes the logs.
    ~THistoricLogList() override;

    // The counter and a clone of every log, each in its slot.
    virtual THistoricLogList* Clone() const;

    int IsA() const override { return TypeId::THistoricLogList; }
    const char* NameOf() const override { return "THistoricLogList"; }
    // The same counter, and each slot free in both lists or holding equal
    // logs in both: slot order is the order the file keeps.
    bool IsEqual(const Object& other) const override;

    // Null for an empty slot.
    THistoricLog* At(int index) const { return Logs.At(index); }
    int GetCount() const { return Logs.Occupied(); }

    // The first slot whose log has the name (case counts), or NotFound.
    int IndexOfName(const wchar_t* name) const;
    THistoricLog* FindByName(const wchar_t* name) const;
    bool ContainsName(const wchar_t* name) const { return IndexOfName(name) != NotFound; }
    // The first slot whose log has the log id, or NotFound.
    int IndexOfId(int id) const;
    THistoricLog* FindById(int id) const;
    // Whether a log with the given log's id is in the list.
    bool ContainsId(const THistoricLog* log) const;

    bool HasFreeSlot() const { return GetCount() < SlotCount; }
    // Takes the log into the first free slot; false, the log not taken,
    // when the list is full.
    bool Add(THistoricLog* log);
    // Deletes the log with the id; false when there is none.
    bool RemoveById(int id);
    // A clone of the log takes the place of the log with the id, which is
    // deleted; false when there is none.
    bool ReplaceById(int id, const THistoricLog* log);
    // Deletes the log of the slot, if any.
    void DeleteAt(int index);

    // The counter, which then grows by one (wrapping at the int range).
    int NextId();
    // Takes back the id last handed out.
    void DecrementIdCounter();

    // Every log in slot order.
    void ForEach(TLogFunction function, void* user) const;

    // "\tHistorical Logs (Total: n)" and its rule, then every log's report.
    void Describe(THugeBufferW& report) const;
    void ReplaceTags(const TReplaceTagRequest& request);

    // The runtime's steps over all logs.
    void KickUntriggeredLogs();
    void RestartLog(THistoricLog& log) { log.Restart(); }
    // The scan groups of every log that is logging are enabled again.
    void ResumeLogging();
    // The first log with the timer id, or null.
    THistoricLog* FindByTimerId(UINT_PTR timerId) const;

  private:
    owl::TOwnedSlots<THistoricLog, SlotCount> Logs;
    std::int32_t IdCounter = 0;
};

// The open project's historic-log list; null while there is no project. The
// project sets it; the list stays the setter's.
THistoricLogList* GetHistoricLogList();
void SetHistoricLogList(THistoricLogList* list);
