#pragma once
// The project's register of SuperTrends. A SuperTrend registers when it joins
// a window: it gets the manager's next SuperTrend id when it has none, and
// the manager keeps a copy of it, which the project file holds. A SuperTrend
// leaves the register by its id.
//
// In the runtime role the manager also runs the pen-polling thread, which
// refreshes the live SuperTrends once per wake of the scanning timer, keeps
// one OPC group per refresh group for SuperTrend scanning and collects pen
// values per SuperTrend for forwarding. The polling pass walks the register
// under the process-wide scanning lock, and every change of the register
// takes that lock too, so that a pass never meets a half-changed list.

#include "dynattr/DynamicObject.h"
#include "trends/RegisteredCopies.h"
#include "trends/SuperTrend.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace owl {
class TWindow;
}

class OpcGroup;
class TDrawWindowSet;
class TTrendScanControl;
class TVantikString;
class TVantikStringW;
struct TReplaceTagRequest;

// The lock a polling pass holds while it walks the registers, and that every
// change of a register takes; one for the process, made on first use (at
// the latest by the first StartScanning, before any polling thread).
std::recursive_mutex& SuperTrendScanningLock();

// Whether the OPC client is ready: clear while the OPC layer is torn down.
// The OPC layer installs its flag's reader; without one the client counts
// as ready, as it is from start-up.
using TOpcReadyReader = bool (*)();
void SetSuperTrendOpcReadyReader(TOpcReadyReader reader);
bool IsSuperTrendOpcReady();

// What a polling pass does with each live SuperTrend on view: its
// RefreshView with the refresh thread, which keeps that thread running.
// Another refresh can stand in for it; null brings RefreshView back.
using TSuperTrendPassRefresh = void (*)(TSuperTrend& trend);
void SetSuperTrendPassRefresh(TSuperTrendPassRefresh refresh);

class TSuperTrendMgr : public TDynamicObject {
  public:
    // No base part: the registered copies (RegisteredCopies.h).
    class Streamer : public owl::TStreamerFor<TSuperTrendMgr> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Refresh groups 0 .. 13 have a slot each.
    static constexpr int GroupCount = 14;
    // The scanning timer on the main frame's client window, and its period.
    static constexpr UINT_PTR ScanTimerId = 109;
    static constexpr UINT ScanTimerMs = 1000;

    // No SuperTrends; the next id is 0; no thread.
    TSuperTrendMgr();
    explicit TSuperTrendMgr(owl::streamable_init) : TSuperTrendMgr() {}
    // Resumes and stops the polling thread and waits for it, kills the
    // timers, deletes the copies (not the hosted SuperTrends registered
    // themselves) and clears the tick times.
    ~TSuperTrendMgr() override;

    const char* NameOf() const override { return "TSuperTrendMgr"; }
    // The same register (TRegisteredCopies::IsSameAs); the manager's
    // dynamic-object part is never stored and is not compared.
    bool IsEqual(const Object& other) const override;

    // Gives the SuperTrend the next id when its id is -1, then appends a
    // copy of it (the SuperTrend itself when it is hosted in a plain window,
    // which stays its host's), whose pen tags rebuild their scanner
    // addresses, and answers what it appended.
    TSuperTrend* Register(TSuperTrend& trend);
    // A graphic that is a SuperTrend takes the window's id and registers;
    // other graphics are left alone. The save removes the window's copies
    // first, so each SuperTrend keeps one copy.
    void RegisterGraphic(TGraphic* graphic, int windowId);
    // Takes the first entry with the SuperTrend's id out of the register and
    // deletes it unless it is hosted; nothing for the id -1 or an id no
    // entry has.
    void Unregister(const TSuperTrend& trend);
    // A new id for the SuperTrend. An id another entry holds changes
    // nothing and answers the lowest free id (the next id when every one
    // below it is taken); otherwise the SuperTrend registers anew with the
    // id, the next id moves past it, and the id is the answer.
    int ChangeId(TSuperTrend& trend, int newId);
    // The id ChangeId would give a SuperTrend registered under ownId that
    // asks for newId, without changing anything: newId when it is ownId or
    // no entry holds it, else the suggestion.
    int FreeIdFor(int ownId, int newId) const;
    // Deletes every copy of a SuperTrend on that window.
    void RemoveWindow(int windowId);
    // The first copy with the id, or null.
    TSuperTrend* FindById(int id) const { return Trends.FindById(id); }
    int GetCount() const { return Trends.GetCount(); }
    // The copy at the index in registration order, or null.
    TSuperTrend* At(int index) const { return Trends.At(index); }
    int GetNextId() const { return Trends.PeekNextId(); }
    // Calls the function with each entry and the user data, in list order.
    void ForEach(void (*function)(TSuperTrend* trend, void* user), void* user) const;

    // The entries of the window with the id take it as their owner window
    // and build their toolbars.
    void AttachWindow(owl::TWindow& window, int windowId);
    // Whether some entry of the window takes the click at the point (owner
    // window coordinates) for its historical view's cursor.
    bool AnyHandlesMouse(int windowId, POINT point) const;
    // Whether some entry of the window accepts a click at the point, which
    // lies in its rectangle, edges included.
    bool AnyHitAt(int windowId, POINT point) const;
    // Passes the window event (0 closed or hidden, 6 minimised, any other
    // shown) to the scanning of each entry of the window.
    void NotifyWindowState(int windowId, int event, TTrendScanControl& scanControl, int flag);
    // Passes a control engine's online state to every entry.
    void SetEngineState(int engineId, bool online);
    // The Replace Tags command on every entry's active pens; the text
    // substitution builds the toolbars anew.
    void ApplyTagReplace(const TReplaceTagRequest& request);
    // Replace the first occurrence of the request's old control-engine name
    // by its new one in the text.
    static void RenameEngineInText(const TReplaceTagRequest& request, TVantikString& text);
    static void RenameEngineInTextW(const TReplaceTagRequest& request, TVantikStringW& text);

    // Runtime: prepares each entry whose draw window is open against it,
    // sets the scanning timer on the main frame's client window and starts
    // the polling thread while the register is not empty.
    virtual void StartScanning(const TDrawWindowSet& windows);
    // The scanning timer's work: the tick times move on and the polling
    // thread is woken for one pass; nothing while OPC is not ready or the
    // manager stops.
    void Tick();
    // Ends every entry's refresh thread, then asks the polling thread to
    // end.
    void StopAll();
    // 1 suspends the polling thread, anything else resumes it.
    void SuspendPolling(int suspend);
    bool HasPollingThread() const { return Thread != nullptr; }
    // Set by the polling thread when it ends; null without a thread.
    HANDLE GetDoneEvent() const { return DoneEvent; }
    // The process-wide times of the previous and the latest tick.
    static SYSTEMTIME PreviousTickTime();
    static SYSTEMTIME CurrentTickTime();

    // Pen values. A key is 16 x SuperTrend id + pen for pens 1 .. 16: pen p
    // lies in slot p - 1 of the SuperTrend's record. OnFloatValue stores the
    // value in the record; a key below 1 or without a record is dropped.
    void OnIntValue(int value, int key, int index, const FILETIME* time) override;
    void OnFloatValue(float value, int key, int index, const FILETIME* time) override;
    // The runtime gives each SuperTrend whose values reach the manager a
    // record: all values 0, none pending.
    void TrackPenValues(TSuperTrend& owner);
    // Sets or clears pen 1 .. 16's pending mark in the SuperTrend's record.
    void SetPending(const TSuperTrend& trend, int pen, bool on);
    // The pending values of the open project's SuperTrend with the id go to
    // the SuperTrend as its pens' values, stamped now.
    static void ForwardPenValues(int id);
    // The stored value of pen 1 .. 16 and whether it is pending; false
    // without a record or for another pen.
    bool PenValue(int id, int pen, float& value, bool& pending) const;

    // The OPC group of refresh group n (0 .. 13), not owned; null outside.
    OpcGroup* GetOpcGroup(int n) const;
    void SetOpcGroup(int n, OpcGroup* group);
    // Empties the group slots without deleting the groups.
    void ClearScanGroups() { OpcGroups.fill(nullptr); }

  private:
    // A timer and what it keeps; the timer is killed with the record.
    struct TTimerRecord {
        std::map<int, int> Entries;
        UINT_PTR TimerId = 0;
        ~TTimerRecord();
    };
    struct TPenValueRecord {
        int Key = 0;
        TSuperTrend* Owner = nullptr;
        std::uint32_t Pending = 0;
        std::array<float, TSuperTrend::PenCount> Values{};
    };

    // Takes the entries for which the test holds out of the register,
    // deleting all but the hosted ones.
    template <class Test>
    void DropIf(Test test);
    static DWORD WINAPI PollingThread(void* manager);
    // One polling loop; answers when the thread is to end.
    void Poll();
    // False when the pass ended on stop or a clear OPC ready flag.
    bool PollPass();
    void StartThread();
    // Resumes the thread, asks it to end and waits for it and its events.
    void EndThread();

    TRegisteredCopies<TSuperTrend, &TSuperTrend::GetSuperTrendId> Trends;
    std::array<UINT_PTR, GroupCount> GroupTimers{};
    HANDLE Thread = nullptr;
    HANDLE WakeEvent = nullptr;
    HANDLE DoneEvent = nullptr;
    std::unique_ptr<TTimerRecord> ValueTimer;
    std::atomic<std::uint8_t> Stop{0};
    std::array<TTimerRecord, GroupCount> ScanGroupRecords;
    // Written on the thread that delivers values.
    mutable std::mutex PenValuesLock;
    std::map<int, TPenValueRecord> PenValues;
    std::array<OpcGroup*, GroupCount> OpcGroups{};
};

// The source's settings into the SuperTrend (CopyFrom). A new id moves the
// SuperTrend in the open project's register (ChangeId); should another
// SuperTrend hold that id by now, the SuperTrend keeps its own.
void CopySuperTrendSettings(TSuperTrend& trend, const TSuperTrend& source);

// The open project's SuperTrend manager; null while there is no project. The
// project sets it; the manager stays the setter's.
TSuperTrendMgr* GetSuperTrendMgr();
void SetSuperTrendMgr(TSuperTrendMgr* manager);
