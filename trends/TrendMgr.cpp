/*
 * Keeps one list of trend copies and carries window, tag and timer events to them. Register gives
 * a trend its id and stores a copy without a layout, and the streamer writes and reads that same
 * list. StartScanning then drops the copies whose window is not a run-time window, lays out and
 * prepares the rest, and starts the timer. ApplyWindowState suspends or resumes their scan groups
 * as a window is hidden, minimized or shown again.
 */
#include "trends/TrendMgr.h"

#include "dynattr/DrawWindowSet.h"
#include "foundation/system/MainFrame.h"
#include "graphics/model/RuntimeWindow.h"
#include "shapes/PictureWalk.h"
#include "trends/UnlaidChartReads.h"

#include <vector>

namespace {

const owl::TStreamRegistration<TTrendMgr> TrendMgrRegistration;

// Null until SetTrendMgr is called. Replacing the pointer deletes nothing, so the owner of a
// manager has to clear it here before deleting that manager.
TTrendMgr* CurrentTrendMgr = nullptr;

} // namespace

// Compares the trend lists alone; a difference in GroupTable does not make two managers unequal.
bool TTrendMgr::IsEqual(const Object& other) const
{
    const auto* manager = dynamic_cast<const TTrendMgr*>(&other);
    return manager != nullptr && Trends.IsSameAs(manager->Trends);
}

void TTrendMgr::Register(TTrend& trend)
{
    // The id is set on the caller's trend before the copy is taken, so that both can carry it.
    trend.SetTrendId(Trends.TakeNextId());
    // A copy is written with the project and laid out only when it runs:
    // laying out each copy of a save measured every label of every trend
    // again.
    Trends.Add(trend.UnlaidCopy());
}

void TTrendMgr::RegisterGraphic(TGraphic* graphic, int windowId)
{
    if (auto* trend = OfType<TTrend>(graphic, TypeId::TTrend)) {
        trend->SetWindowId(windowId);
        Register(*trend);
    }
}

void TTrendMgr::RemoveWindow(int windowId) { Trends.DeleteOfWindow(windowId); }

void TTrendMgr::Remove(TTrend* trend)
{
    if (trend == nullptr || trend->GetTrendId() == -1 || FindById(trend->GetTrendId()) == nullptr)
        return;
    // Matches by address, not by id: the caller must pass the held object itself, as another trend
    // with the same id removes nothing.
    Trends.DeleteIf([trend](const TTrend& copy) { return &copy == trend; });
}

void TTrendMgr::ForEach(void (*function)(TTrend* trend, void* user), void* user) const
{
    for (int i = 0; i < Trends.GetCount(); ++i)
        function(Trends.At(i), user);
}

void TTrendMgr::ResetAll()
{
    for (int i = 0; i < Trends.GetCount(); ++i)
        Trends.At(i)->ResetTraces();
}

void TTrendMgr::ReplaceTags(const TReplaceTagRequest& request)
{
    for (int i = 0; i < Trends.GetCount(); ++i)
        Trends.At(i)->ReplaceTags(request);
}

void TTrendMgr::RefreshWindow(int windowId) const
{
    for (int i = 0; i < Trends.GetCount(); ++i) {
        if (Trends.At(i)->GetWindowId() != windowId)
            continue;
        if (const TDrawWindowRef* window = FindDrawWindowById(windowId))
            InvalidateRect(window->GetWindowHandle(), nullptr, TRUE);
    }
}

// Searches by the second part of an entry and returns the first; the first match wins. A result of
// 0 can also mean that no entry has the key.
int TTrendMgr::LookupGroupValue(int key) const
{
    for (const auto& [value, entryKey] : GroupTable)
        if (entryKey == key)
            return value;
    return 0;
}

bool ScanningStopsOn(int disableMode, int showCommand)
{
    switch (showCommand) {
        case SW_HIDE:
            return disableMode == TTrend::DisableClosed
                || disableMode == TTrend::DisableClosedOrMinimized;
        case SW_MINIMIZE:
            return disableMode == TTrend::DisableMinimized
                || disableMode == TTrend::DisableClosedOrMinimized;
        default:
            return false;
    }
}

void TTrendMgr::ApplyWindowState(int windowId, int showCommand,
                                 TTrendScanControl& scanControl) const
{
    for (int i = 0; i < Trends.GetCount(); ++i) {
        const TTrend& trend = *Trends.At(i);
        if (trend.GetWindowId() != windowId || trend.IsScanRegistered() == 0
            || trend.GetDisableMode() == TTrend::DisableNever)
            continue;
        // Commands other than hide and minimize resume scanning. So does a mismatch: under
        // DisableMinimized, SW_HIDE gives false and the group is resumed.
        if (ScanningStopsOn(trend.GetDisableMode(), showCommand))
            scanControl.Suspend(trend.GetScanGroupHandle());
        else
            scanControl.Resume(trend.GetScanGroupHandle());
    }
}

void TTrendMgr::Refresh(int argument)
{
    for (int i = 0; i < Trends.GetCount(); ++i)
        if (Trends.At(i)->HaveValuesChanged() != 0)
            Trends.At(i)->Refresh(argument);
}

// A draw window that is not a run-time window cannot play a trend: its
// copies go with those of windows not open.
void TTrendMgr::StartScanning(const TDrawWindowSet& windows)
{
    // Ids are collected first because deleting inside the loop would shift the indexes it walks.
    // An id may be listed twice; its second removal finds nothing left.
    std::vector<int> closedWindows;
    for (int i = 0; i < Trends.GetCount(); ++i) {
        TTrend& trend = *Trends.At(i);
        auto* window = dynamic_cast<TRuntimeWindow*>(windows.FindById(trend.GetWindowId()));
        if (window == nullptr) {
            closedWindows.push_back(trend.GetWindowId());
            continue;
        }
        if (!trend.IsLaidOut())
            trend.Relayout();
        trend.PrepareRuntime(window);
        window->ChangedCount = 0;
    }
    for (const int windowId : closedWindows)
        RemoveWindow(windowId);
    // Without a main frame a timer would go to the thread under an id of
    // the system's choosing, which nothing handles.
    if (Trends.GetCount() > 0 && MainFrameHandle() != nullptr)
        SetTimer(MainFrameHandle(), RefreshTimerId, RefreshTimerMs, nullptr);
}

void TTrendMgr::Streamer::Write(owl::opstream& os) const { Target()->Trends.Write(os); }

void TTrendMgr::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    // Must stay alive until the function returns, so that it spans the whole read of the list.
    const TUnlaidChartReads unlaid;
    Target()->Trends.Read(is);
}

TTrendMgr* GetTrendMgr() { return CurrentTrendMgr; }

void SetTrendMgr(TTrendMgr* manager) { CurrentTrendMgr = manager; }
