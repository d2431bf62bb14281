/*
 * Keeps the register of SuperTrends and drives their periodic refresh. A timer tick records the
 * time and signals an event; a polling thread wakes on it and refreshes the entries on view. The
 * recursive scanning lock covers changes to the register and each whole polling pass, while a
 * separate lock covers the latest pen values that arrive by key and are forwarded to their owners.
 * Entries are clones owned by the register, except hosted trends, which it lists but never
 * deletes. Stop is the flag that makes the thread leave, and its handles live until EndThread has
 * waited for it.
 */
#include "trends/SuperTrendMgr.h"

#include "dynattr/DrawWindowSet.h"
#include "foundation/system/MainFrame.h"
#include "graphics/model/RuntimeWindow.h"
#include "owl/Window.h"
#include "shapes/PictureWalk.h"
#include "tags/Controller.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"
#include "trends/TrendMgr.h"

#include <string>
#include <utility>

namespace {

const owl::TStreamRegistration<TSuperTrendMgr> SuperTrendMgrRegistration;

// Not owned: the setter only stores the pointer. It may be null, so users test it first.
TSuperTrendMgr* CurrentSuperTrendMgr = nullptr;

// A null reader counts as ready. It is atomic because the polling thread reads it too.
std::atomic<TOpcReadyReader> OpcReadyReader{nullptr};
void RefreshWithThread(TSuperTrend& trend) { trend.RefreshView(true); }

// Never null, since the setter puts the default back for a null argument; the polling pass calls
// it untested.
std::atomic<TSuperTrendPassRefresh> PassRefresh{&RefreshWithThread};

// The tick times, shared with the refresh of every SuperTrend.
SYSTEMTIME PreviousTick{};
SYSTEMTIME CurrentTick{};

// A SuperTrend hosted in a plain window is registered itself and stays its
// host's.
bool IsHostedTrend(const TSuperTrend& trend)
{
    return trend.GetDisplayMode() == TSuperTrend::Hosted;
}

} // namespace

// The lock is recursive because ChangeId holds it while calling Unregister and Register, which
// take it again.
std::recursive_mutex& SuperTrendScanningLock()
{
    static std::recursive_mutex lock;
    return lock;
}

void SetSuperTrendOpcReadyReader(TOpcReadyReader reader) { OpcReadyReader = reader; }

bool IsSuperTrendOpcReady()
{
    // Read once into a local, so that a change of reader between the test and the call cannot lead
    // to a null call.
    const TOpcReadyReader reader = OpcReadyReader;
    return reader == nullptr || reader();
}

void SetSuperTrendPassRefresh(TSuperTrendPassRefresh refresh)
{
    PassRefresh = refresh != nullptr ? refresh : &RefreshWithThread;
}

TSuperTrendMgr::TTimerRecord::~TTimerRecord()
{
    if (TimerId != 0)
        KillTimer(nullptr, TimerId);
}

TSuperTrendMgr::TSuperTrendMgr() : ValueTimer(std::make_unique<TTimerRecord>())
{
    // Made here at the latest, so that it exists before any polling thread.
    SuperTrendScanningLock();
}

TSuperTrendMgr::~TSuperTrendMgr()
{
    // The thread walks the entries, so it must have ended before they are dropped.
    EndThread();
    ValueTimer.reset();
    DropIf([](const TSuperTrend&) { return true; });
    // The scan-group records kill their own timers.
    for (const UINT_PTR timer : GroupTimers)
        if (timer != 0)
            KillTimer(nullptr, timer);
    // The tick times are shared by the whole program, not members. Cleared here, they make the
    // first tick of a later manager start afresh.
    PreviousTick = SYSTEMTIME{};
    CurrentTick = SYSTEMTIME{};
}

// Each entry taken out is deleted when its unique_ptr goes, unless it is hosted and released to
// its host. Pointers to a dropped clone are invalid afterwards. Called from another thread, this
// waits until a running polling pass is over.
template <class Test>
void TSuperTrendMgr::DropIf(Test test)
{
    const std::lock_guard hold(SuperTrendScanningLock());
    Trends.TakeOutIf(test, [](std::unique_ptr<TSuperTrend> entry) {
        if (IsHostedTrend(*entry))
            entry.release();
    });
}

bool TSuperTrendMgr::IsEqual(const Object& other) const
{
    const auto* manager = dynamic_cast<const TSuperTrendMgr*>(&other);
    if (manager == nullptr)
        return false;
    const std::lock_guard hold(SuperTrendScanningLock());
    return Trends.IsSameAs(manager->Trends);
}

// An id of -1 means none was given yet; the new one is set on the caller's trend before cloning,
// so that both carry it. A hosted trend is listed itself, while for any other the caller's later
// changes do not reach the registered clone.
TSuperTrend* TSuperTrendMgr::Register(TSuperTrend& trend)
{
    const std::lock_guard hold(SuperTrendScanningLock());
    if (trend.GetSuperTrendId() == -1)
        trend.SetSuperTrendId(Trends.TakeNextId());
    std::unique_ptr<TSuperTrend> entry(
        IsHostedTrend(trend) ? &trend : static_cast<TSuperTrend*>(trend.Clone()));
    entry->RelinkPenTags();
    return Trends.Add(std::move(entry));
}

void TSuperTrendMgr::RegisterGraphic(TGraphic* graphic, int windowId)
{
    if (auto* trend = OfType<TSuperTrend>(graphic, TypeId::TSuperTrend)) {
        // Set before registering, so that the clone carries the window id as well.
        trend->SetWindowId(windowId);
        Register(*trend);
    }
}

void TSuperTrendMgr::Unregister(const TSuperTrend& trend)
{
    const int id = trend.GetSuperTrendId();
    if (id == -1)
        return;
    const std::lock_guard hold(SuperTrendScanningLock());
    // The caller's trend is usually the original of a clone, so the entry is found by id and not
    // by address. With no such entry the pointer is null, matches nothing and drops nothing.
    const TSuperTrend* entry = FindById(id);
    DropIf([entry](const TSuperTrend& listed) { return &listed == entry; });
}

int TSuperTrendMgr::FreeIdFor(int ownId, int newId) const
{
    if (newId == ownId || FindById(newId) == nullptr)
        return newId;
    // The lowest unused id is offered instead. With ids 0, 1 and 3 taken and 4 next, a trend of id
    // 3 asking for 1 is offered 2; were 2 taken too, the walk would end at 4.
    int free = 0;
    while (free < Trends.PeekNextId() && FindById(free) != nullptr)
        ++free;
    return free;
}

// Answers newId when the change was made; any other answer is a free id to propose, with nothing
// changed. The trend must not be a clone owned by the register, as Unregister would delete it
// midway.
int TSuperTrendMgr::ChangeId(TSuperTrend& trend, int newId)
{
    const std::lock_guard hold(SuperTrendScanningLock());
    if (const int free = FreeIdFor(trend.GetSuperTrendId(), newId); free != newId)
        return free;
    // Unregister finds the entry by the trend's present id, so it has to run before the new id is
    // set.
    Unregister(trend);
    trend.SetSuperTrendId(newId);
    Register(trend);
    // Register draws on the id counter only for -1, so the counter is told here of an id chosen by
    // hand.
    Trends.ReserveId(newId);
    return newId;
}

void TSuperTrendMgr::RemoveWindow(int windowId)
{
    DropIf([windowId](const TSuperTrend& entry) { return entry.GetWindowId() == windowId; });
}

void TSuperTrendMgr::ForEach(void (*function)(TSuperTrend* trend, void* user), void* user) const
{
    for (int i = 0; i < Trends.GetCount(); ++i)
        function(Trends.At(i), user);
}

void TSuperTrendMgr::AttachWindow(owl::TWindow& window, int windowId)
{
    for (int i = 0; i < Trends.GetCount(); ++i) {
        TSuperTrend& entry = *Trends.At(i);
        if (entry.GetWindowId() != windowId)
            continue;
        // The window comes first, as the toolbar is built on it.
        entry.SetWindow(&window);
        entry.CreateToolbar();
    }
}

bool TSuperTrendMgr::AnyHandlesMouse(int windowId, POINT point) const
{
    for (int i = 0; i < Trends.GetCount(); ++i) {
        TSuperTrend& entry = *Trends.At(i);
        // The pick makes its copy of the point relative to the graph.
        POINT picked = point;
        if (entry.GetWindowId() == windowId && entry.PickCursor(picked) != 0)
            return true;
    }
    return false;
}

bool TSuperTrendMgr::AnyHitAt(int windowId, POINT point) const
{
    for (int i = 0; i < Trends.GetCount(); ++i) {
        const TSuperTrend& entry = *Trends.At(i);
        // All four edges count as inside: with Left 10 and Right 20, x = 20 still hits.
        const bool inside = point.x >= entry.Left() && point.x <= entry.Right()
            && point.y >= entry.Top() && point.y <= entry.Bottom();
        if (entry.GetWindowId() == windowId && inside && entry.AcceptsClick(point) != 0)
            return true;
    }
    return false;
}

void TSuperTrendMgr::NotifyWindowState(int windowId, int event, TTrendScanControl& scanControl,
                                       int flag)
{
    for (int i = 0; i < Trends.GetCount(); ++i)
        if (Trends.At(i)->GetWindowId() == windowId)
            Trends.At(i)->UpdateScanning(event, scanControl, flag);
}

void TSuperTrendMgr::SetEngineState(int engineId, bool online)
{
    for (int i = 0; i < Trends.GetCount(); ++i)
        Trends.At(i)->SetEngineOnline(engineId, online);
}

// The text substitution changes no pen tag here; each entry's toolbar is
// built again, on the window found by its id when it has none. An entry
// that has a window gets its toolbar back too: it would lose it otherwise.
void TSuperTrendMgr::ApplyTagReplace(const TReplaceTagRequest& request)
{
    // The kind holds for the replacements of this walk and is set back after the last entry.
    ReplaceTagReportSetKind(TReplaceTagReport::SuperTrend);
    for (int i = 0; i < Trends.GetCount(); ++i) {
        TSuperTrend& entry = *Trends.At(i);
        // An exact-text search ends with the toolbar; the pens below are reached only by the other
        // kinds of search.
        if (request.SearchFor == TReplaceTagRequest::SearchExactText) {
            entry.DestroyToolbar();
            if (entry.GetWindow() == nullptr)
                entry.SetWindow(
                    dynamic_cast<owl::TWindow*>(FindDrawWindowById(entry.GetWindowId())));
            if (entry.GetWindow() != nullptr)
                entry.CreateToolbar();
            continue;
        }
        for (int slot = 1; slot <= TSuperTrend::PenCount; ++slot) {
            TSuperTrendPen& pen = entry.GetPen(slot);
            auto* tag = dynamic_cast<TQuelan200Tag*>(pen.GetTag());
            if (pen.GetActive() != 0 && tag != nullptr && tag->IsConfigured())
                ReplaceTagByRequest(request, *tag);
        }
    }
    ReplaceTagReportSetKind(TReplaceTagReport::CurrentKind);
}

void TSuperTrendMgr::RenameEngineInText(const TReplaceTagRequest& request, TVantikString& text)
{
    if (request.FindEngine == nullptr || request.ReplaceEngine == nullptr)
        return;
    std::string changed = text.GetText();
    // An empty name would be found at position 0 of every text, hence the test below.
    const std::string from = request.FindEngine->GetName();
    if (from.empty())
        return;
    // Only the first occurrence is replaced, as a plain substring: from "PLC1" to "PLC2", the text
    // "PLC1.A PLC1.B" becomes "PLC2.A PLC1.B".
    if (const std::size_t at = changed.find(from); at != std::string::npos) {
        changed.replace(at, from.size(), request.ReplaceEngine->GetName());
        text.Assign(changed.c_str(), int(changed.size()));
    }
}

void TSuperTrendMgr::RenameEngineInTextW(const TReplaceTagRequest& request, TVantikStringW& text)
{
    if (request.FindEngine == nullptr || request.ReplaceEngine == nullptr)
        return;
    const TVantikStringW from(request.FindEngine->GetName());
    const TVantikStringW to(request.ReplaceEngine->GetName());
    if (from.Length() > 0)
        text.Replace(from.GetText(), to.GetText());
}

void TSuperTrendMgr::StartScanning(const TDrawWindowSet& windows)
{
    // Cleared even when no thread is started below, since Tick does nothing while it is set.
    Stop = 0;
    for (int i = 0; i < Trends.GetCount(); ++i) {
        TSuperTrend& entry = *Trends.At(i);
        // Entries whose window is not in the set, or is no runtime window, are left unprepared.
        auto* window = dynamic_cast<TRuntimeWindow*>(windows.FindById(entry.GetWindowId()));
        if (window == nullptr)
            continue;
        entry.PrepareRuntime(window);
        window->ChangedCount = 0;
    }
    // Without a main frame a timer would go to the thread under an id of
    // the system's choosing, which nothing handles.
    if (const HWND client = MainFrameClientHandle())
        SetTimer(client, ScanTimerId, ScanTimerMs, nullptr);
    // Started last, so that the first pass meets prepared entries.
    if (Trends.GetCount() > 0)
        StartThread();
}

void TSuperTrendMgr::Tick()
{
    if (!IsSuperTrendOpcReady() || Stop != 0)
        return;
    // On the first tick there is no earlier time; the present one stands in, so that PreviousTick
    // never becomes a zero date here.
    if (CurrentTick.wYear == 0)
        GetLocalTime(&CurrentTick);
    PreviousTick = CurrentTick;
    GetLocalTime(&CurrentTick);
    // The event resets itself and does not count, so several ticks during one long pass lead to a
    // single further pass.
    if (WakeEvent != nullptr)
        SetEvent(WakeEvent);
}

SYSTEMTIME TSuperTrendMgr::PreviousTickTime() { return PreviousTick; }

SYSTEMTIME TSuperTrendMgr::CurrentTickTime() { return CurrentTick; }

// Taking the lock waits for a running pass. The polling thread then leaves by itself when it next
// tests Stop, but its handles stay until EndThread.
void TSuperTrendMgr::StopAll()
{
    const std::lock_guard hold(SuperTrendScanningLock());
    for (int i = 0; i < Trends.GetCount(); ++i)
        Trends.At(i)->StopRefreshThread();
    // Under the lock, so that no pass starts a refresh thread again.
    Stop = 1;
}

// Windows counts suspensions, so two calls with 1 need two resuming calls before the thread runs
// again.
void TSuperTrendMgr::SuspendPolling(int suspend)
{
    if (Thread == nullptr)
        return;
    if (suspend == 1)
        SuspendThread(Thread);
    else
        ResumeThread(Thread);
}

// A second start ends the thread of the first, which would otherwise run on
// unseen.
void TSuperTrendMgr::StartThread()
{
    EndThread();
    // EndThread has just set Stop, and a thread started with it set would return at once.
    Stop = 0;
    // Both events reset themselves and start unsignalled. They are made before the thread, which
    // waits on the first one immediately.
    WakeEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    DoneEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    Thread = CreateThread(nullptr, 0, &TSuperTrendMgr::PollingThread, this, 0, nullptr);
}

// Must not be called while holding the scanning lock: the thread may need it to finish its pass,
// and the wait has no time limit.
void TSuperTrendMgr::EndThread()
{
    // A suspended thread could not notice Stop. ResumeThread answers the count before the call, so
    // a thread suspended twice gives 2, then 1, and the loop ends with it running.
    if (Thread != nullptr)
        while (ResumeThread(Thread) > 1) {
        }
    Stop = 1;
    if (Thread == nullptr)
        return;
    // The thread's end, not the done event: whoever watches the thread may
    // have taken that auto-reset event already.
    WaitForSingleObject(Thread, INFINITE);
    // The members become null with the closing, so Tick signals nothing and a second EndThread
    // returns early.
    CloseHandle(std::exchange(DoneEvent, nullptr));
    CloseHandle(std::exchange(WakeEvent, nullptr));
    CloseHandle(std::exchange(Thread, nullptr));
}

DWORD WINAPI TSuperTrendMgr::PollingThread(void* manager)
{
    auto* self = static_cast<TSuperTrendMgr*>(manager);
    self->Poll();
    // The handle is still valid here, because EndThread closes it only after this thread has
    // ended.
    SetEvent(self->DoneEvent);
    return 0;
}

void TSuperTrendMgr::Poll()
{
    constexpr DWORD WakeTestMs = 10;
    while (Stop == 0) {
        // The event is tested without waiting, with a 10 ms sleep between tests, so that Stop is
        // noticed soon even when no tick comes.
        while (WaitForSingleObject(WakeEvent, 0) != WAIT_OBJECT_0) {
            if (Stop != 0)
                return;
            Sleep(WakeTestMs);
        }
        // Either case ends the thread for good; scanning goes on only after another StartThread.
        if (!IsSuperTrendOpcReady() || !PollPass())
            return;
    }
}

// The lock is held for the whole pass, so entries can be neither added nor dropped under it. False
// means that the thread is to end.
bool TSuperTrendMgr::PollPass()
{
    const std::lock_guard hold(SuperTrendScanningLock());
    for (int i = 0; i < Trends.GetCount(); ++i) {
        if (Stop != 0)
            return false;
        TSuperTrend& entry = *Trends.At(i);
        const owl::TWindow* window = entry.GetWindow();
        // On view means a visible window of its own or any host window, whose visibility is not
        // tested.
        const bool onView = (window != nullptr && IsWindowVisible(window->GetHandle()))
            || entry.GetHostWindow() != nullptr;
        if (entry.GetViewMode() == 0 && onView) {
            PassRefresh.load()(entry);
            Sleep(1);
        }
        if (!IsSuperTrendOpcReady())
            return false;
    }
    return true;
}

void TSuperTrendMgr::OnIntValue(int value, int key, int index, const FILETIME* time)
{
    // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
    OnFloatValue(static_cast<float>(value), key, index, time);
}

void TSuperTrendMgr::OnFloatValue(float value, int key, int, const FILETIME*)
{
    // With the kind bits cleared, the key is id * 16 + pen, pens counted from 1. Key 37 gives id
    // 36 / 16 = 2 and slot 36 % 16 = 4, which is pen 5.
    key &= ~TSuperTrend::PenKindBase;
    if (key < 1)
        return;
    const int id = (key - 1) / TSuperTrend::PenCount;
    const std::size_t slot = std::size_t((key - 1) % TSuperTrend::PenCount);
    const std::lock_guard hold(PenValuesLock);
    // Values for an id that is not tracked are dropped.
    if (const auto found = PenValues.find(id); found != PenValues.end())
        found->second.Values[slot] = value;
}

void TSuperTrendMgr::TrackPenValues(TSuperTrend& owner)
{
    const std::lock_guard hold(PenValuesLock);
    TPenValueRecord record;
    record.Key = owner.GetSuperTrendId();
    record.Owner = &owner;
    // An earlier record of the same id is replaced whole, its values and pending bits included.
    // The owner is held by plain pointer and must live as long as values may be forwarded to it.
    PenValues[record.Key] = record;
}

void TSuperTrendMgr::SetPending(const TSuperTrend& trend, int pen, bool on)
{
    if (pen < 1 || pen > TSuperTrend::PenCount)
        return;
    const std::lock_guard hold(PenValuesLock);
    const auto found = PenValues.find(trend.GetSuperTrendId());
    if (found == PenValues.end())
        return;
    // Pen 1 is bit 0 and pen 16 is bit 15, 0x8000.
    const std::uint32_t bit = 1u << (pen - 1);
    if (on)
        found->second.Pending |= bit;
    else
        found->second.Pending &= ~bit;
}

// On false, value and pending are left untouched.
bool TSuperTrendMgr::PenValue(int id, int pen, float& value, bool& pending) const
{
    if (pen < 1 || pen > TSuperTrend::PenCount)
        return false;
    const std::lock_guard hold(PenValuesLock);
    const auto found = PenValues.find(id);
    if (found == PenValues.end())
        return false;
    value = found->second.Values[std::size_t(pen - 1)];
    pending = (found->second.Pending & (1u << (pen - 1))) != 0;
    return true;
}

// The values are taken under the record lock and handed over after it, as
// the owner logs them.
void TSuperTrendMgr::ForwardPenValues(int id)
{
    SYSTEMTIME now;
    // One local time stamps every pen forwarded by this call.
    GetLocalTime(&now);
    FILETIME stamp;
    SystemTimeToFileTime(&now, &stamp);
    TSuperTrendMgr* manager = GetSuperTrendMgr();
    if (manager == nullptr)
        return;
    TPenValueRecord record;
    {
        const std::lock_guard hold(manager->PenValuesLock);
        const auto found = manager->PenValues.find(id);
        if (found == manager->PenValues.end())
            return;
        record = found->second;
    }
    // The pending bits are not cleared here, so a pen is forwarded at each call until SetPending
    // turns it off.
    for (int pen = 1; pen <= TSuperTrend::PenCount; ++pen)
        if ((record.Pending & (1u << (pen - 1))) != 0 && record.Owner != nullptr)
            record.Owner->OnFloatValue(record.Values[std::size_t(pen - 1)], pen, 0, &stamp);
}

OpcGroup* TSuperTrendMgr::GetOpcGroup(int n) const
{
    return n >= 0 && n < GroupCount ? OpcGroups[std::size_t(n)] : nullptr;
}

void TSuperTrendMgr::SetOpcGroup(int n, OpcGroup* group)
{
    // A number out of range is ignored. The group is kept as a plain pointer, and replacing it
    // releases nothing.
    if (n >= 0 && n < GroupCount)
        OpcGroups[std::size_t(n)] = group;
}

// Only the register is stored; timers, groups and pen values are not.
void TSuperTrendMgr::Streamer::Write(owl::opstream& os) const { Target()->Trends.Write(os); }

// A read register replaces the one there; the thread and its events stay
// none, as a read manager has not scanned.
void TSuperTrendMgr::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TSuperTrendMgr& manager = *Target();
    // Replacing the record destroys the old one, which kills its timer if it had one.
    manager.ValueTimer = std::make_unique<TTimerRecord>();
    const std::lock_guard hold(SuperTrendScanningLock());
    manager.Trends.Read(is);
    manager.GroupTimers.fill(0);
    manager.OpcGroups.fill(nullptr);
}

TSuperTrendMgr* GetSuperTrendMgr() { return CurrentSuperTrendMgr; }

void SetSuperTrendMgr(TSuperTrendMgr* manager) { CurrentSuperTrendMgr = manager; }

void CopySuperTrendSettings(TSuperTrend& trend, const TSuperTrend& source)
{
    const int ownId = trend.GetSuperTrendId();
    trend.CopyFrom(&source);
    // CopyFrom brings the source's id along. With the same id, or without a manager, the copy is
    // final and the register is not touched.
    const int newId = trend.GetSuperTrendId();
    TSuperTrendMgr* manager = GetSuperTrendMgr();
    if (newId == ownId || manager == nullptr)
        return;
    // The old id is put back so that ChangeId can find the present entry. If trend 3 copies from 5
    // and 5 is taken, it keeps id 3 with the copied settings; if 5 is free, it is registered anew
    // as 5.
    trend.SetSuperTrendId(ownId);
    manager->ChangeId(trend, newId);
}
