#pragma once
// The project's register of trends. Saving a window registers every trend on
// it: the trend gets the manager's next trend id and the manager keeps a copy
// of it, so the project file holds one copy of every trend of the project.
// The copies are separate from the trends on the windows and share only
// their ids with them.

#include "dynattr/DynamicObject.h"
#include "trends/RegisteredCopies.h"
#include "trends/Trend.h"

class TTrendMgr : public TDynamicObject {
  public:
    // No base part: the registered copies (RegisteredCopies.h).
    class Streamer : public owl::TStreamerFor<TTrendMgr> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // No trends; the next trend id is 0.
    TTrendMgr() = default;
    explicit TTrendMgr(owl::streamable_init) {}

    const char* NameOf() const override { return "TTrendMgr"; }

    // Gives the trend the next trend id and keeps a copy of it.
    void Register(TTrend& trend);
    // A graphic that is a trend takes the window's id and registers; other
    // graphics are left alone.
    void RegisterGraphic(TGraphic* graphic, int windowId);
    // Deletes every copy of a trend on that window.
    void RemoveWindow(int windowId);
    // The first copy with the trend id, or null.
    TTrend* FindById(int trendId) const { return Trends.FindById(trendId); }
    int GetCount() const { return Trends.GetCount(); }
    TTrend* At(int index) const { return Trends.At(index); }
    int GetNextTrendId() const { return Trends.PeekNextId(); }

  private:
    TRegisteredCopies<TTrend, &TTrend::GetTrendId> Trends;
};

// The open project's trend manager; null while there is no project. The
// project sets it; the manager stays the setter's.
TTrendMgr* GetTrendMgr();
void SetTrendMgr(TTrendMgr* manager);
