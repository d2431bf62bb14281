#pragma once
// The project's register of trends. Saving a window registers every trend on
// it: the trend gets the manager's next trend id and the manager keeps a copy
// of it, so the project file holds one copy of every trend of the project.
// The copies are separate from the trends on the windows and share only
// their ids with them.

#include "dynattr/DynamicObject.h"
#include "trends/RegisteredCopies.h"
#include "trends/Trend.h"

#include <array>
#include <utility>

class TDrawWindowSet;
struct TReplaceTagRequest;

// What suspends and resumes the scanning of a trend's scan group when its
// window closes, minimises or shows again; the run-time screens provide it.
class TTrendScanControl {
  public:
    virtual void Suspend(int scanGroupHandle) = 0;
    virtual void Resume(int scanGroupHandle) = 0;

  protected:
    ~TTrendScanControl() = default;
};

// Whether a trend or SuperTrend whose disable mode is 1 (window closed), 2
// (minimised) or 3 (either) stops scanning on the show command (0 hidden or
// closed, 6 minimised, any other shown).
bool ScanningStopsOn(int disableMode, int showCommand);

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
    // The same register (TRegisteredCopies::IsSameAs); the manager's
    // dynamic-object part is never stored and is not compared.
    bool IsEqual(const Object& other) const override;

    // The main-window timer that paces the trends' refresh, and its period.
    static constexpr UINT_PTR RefreshTimerId = 110;
    static constexpr UINT RefreshTimerMs = 1000;

    // Gives the trend the next trend id and keeps a copy of it, not laid
    // out.
    void Register(TTrend& trend);
    // A graphic that is a trend takes the window's id and registers; other
    // graphics are left alone.
    void RegisterGraphic(TGraphic* graphic, int windowId);
    // Deletes every copy of a trend on that window.
    void RemoveWindow(int windowId);
    // Deletes the listed copy; nothing for a trend of id -1 or of an id no
    // copy has, or one that is not listed itself.
    void Remove(TTrend* trend);
    // Calls the function with each copy and the user data, in list order.
    void ForEach(void (*function)(TTrend* trend, void* user), void* user) const;
    // Every copy's traces emptied.
    void ResetAll();
    // The Replace Tags command on every copy.
    void ReplaceTags(const TReplaceTagRequest& request);
    // Invalidates the open draw window with that id whole, when a copy lies
    // on it.
    void RefreshWindow(int windowId) const;
    // The value of the first group-table entry with the key; 0 for none.
    int LookupGroupValue(int key) const;
    // Suspends or resumes the scanning of each copy on the window, by its
    // disable mode and the show command (0 hidden or closed, 6 minimised,
    // any other shown); copies that never stop scanning, or whose scanning
    // is not registered, are left alone.
    void ApplyWindowState(int windowId, int showCommand, TTrendScanControl& scanControl) const;
    // Asks each copy that received values since its last advance to
    // advance.
    void Refresh(int argument) override;
    // Run mode: each copy whose draw window is open is laid out and prepares
    // against it (the window's count of changed graphics starts again from
    // 0); the copies of windows that are not open are deleted. While copies remain, the main
    // frame's timer RefreshTimerId paces their refresh.
    virtual void StartScanning(const TDrawWindowSet& windows);
    // The first copy with the trend id, or null.
    TTrend* FindById(int trendId) const { return Trends.FindById(trendId); }
    int GetCount() const { return Trends.GetCount(); }
    TTrend* At(int index) const { return Trends.At(index); }
    int GetNextTrendId() const { return Trends.PeekNextId(); }

  private:
    TRegisteredCopies<TTrend, &TTrend::GetTrendId> Trends;
    // 14 pairs of value and key, zero until filled; not streamed.
    std::array<std::pair<int, int>, 14> GroupTable{};
};

// The open project's trend manager; null while there is no project. The
// project sets it; the manager stays the setter's.
TTrendMgr* GetTrendMgr();
void SetTrendMgr(TTrendMgr* manager);
