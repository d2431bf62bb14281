#pragma once
// The project's register of SuperTrends. A SuperTrend registers when it joins
// a window: it gets the manager's next SuperTrend id when it has none, and
// the manager keeps a copy of it, which the project file holds. A SuperTrend
// leaves the register by its id.

#include "dynattr/DynamicObject.h"
#include "trends/RegisteredCopies.h"
#include "trends/SuperTrend.h"

class TSuperTrendMgr : public TDynamicObject {
  public:
    // No base part: the registered copies (RegisteredCopies.h).
    class Streamer : public owl::TStreamerFor<TSuperTrendMgr> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // No SuperTrends; the next id is 0.
    TSuperTrendMgr() = default;
    explicit TSuperTrendMgr(owl::streamable_init) {}

    const char* NameOf() const override { return "TSuperTrendMgr"; }

    // Gives the SuperTrend the next id when its id is -1, then keeps a copy
    // of it and answers the copy. The configurator places no SuperTrends
    // hosted in plain windows, the one kind that registers itself.
    TSuperTrend* Register(TSuperTrend& trend);
    // A graphic that is a SuperTrend takes the window's id and registers in
    // place of its earlier copy (the one it made when it joined the
    // window), so that the manager keeps one copy of each SuperTrend; other
    // graphics are left alone.
    void RegisterGraphic(TGraphic* graphic, int windowId);
    // Deletes the copy with the SuperTrend's id; nothing for the id -1 or
    // an id no copy has.
    void Unregister(const TSuperTrend& trend);
    // Deletes every copy of a SuperTrend on that window.
    void RemoveWindow(int windowId);
    // The first copy with the id, or null.
    TSuperTrend* FindById(int id) const { return Trends.FindById(id); }
    int GetCount() const { return Trends.GetCount(); }
    // The copy at the index in registration order, or null.
    TSuperTrend* At(int index) const { return Trends.At(index); }
    int GetNextId() const { return Trends.PeekNextId(); }

  private:
    TRegisteredCopies<TSuperTrend, &TSuperTrend::GetSuperTrendId> Trends;
};

// The open project's SuperTrend manager; null while there is no project. The
// project sets it; the manager stays the setter's.
TSuperTrendMgr* GetSuperTrendMgr();
void SetSuperTrendMgr(TSuperTrendMgr* manager);
