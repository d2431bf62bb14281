#pragma once
// The project's table of historic logs: 1000 slots, each holding one log or
// none, and the counter that hands out log ids. Ids come only from the
// counter, which only grows, so the id of a deleted log is never given again.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "owl/OwnedSlots.h"
#include "resources/TypeIds.h"
#include "trends/HistoricLog.h"

#include <cstdint>

class THistoricLogList : public Object, public owl::TStreamableBase {
  public:
    // The number of logs, the id counter as its four raw bytes, then the
    // logs as object pointers in slot order.
    class Streamer : public owl::TStreamerFor<THistoricLogList> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int SlotCount = 1000;

    // No logs; the counter at 0.
    THistoricLogList() = default;
    explicit THistoricLogList(owl::streamable_init) {}

    // The counter and a clone of every log, each in its slot.
    virtual THistoricLogList* Clone() const;

    int IsA() const override { return TypeId::THistoricLogList; }
    const char* NameOf() const override { return "THistoricLogList"; }
    // The same counter, and every log of this list equal to the log in the
    // same slot of the other.
    bool IsEqual(const Object& other) const override;

    // Null for an empty slot.
    THistoricLog* At(int index) const { return Logs.At(index); }
    int GetCount() const { return Logs.Occupied(); }
    // The counter, which then grows by one (wrapping at the int range).
    int NextId();

  private:
    owl::TOwnedSlots<THistoricLog, SlotCount> Logs;
    std::int32_t IdCounter = 0;
};

// The open project's historic-log list; null while there is no project. The
// project sets it; the list stays the setter's.
THistoricLogList* GetHistoricLogList();
void SetHistoricLogList(THistoricLogList* list);
