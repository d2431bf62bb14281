// The runtime's refresh cycle: a thread of each live SuperTrend repaints
// its chart as the clock moves, often enough that the traces move by about
// a pixel and a half, at least every 1.5 seconds, and at once when a redraw
// is asked for. It ends when asked to, when the project closes, or when its
// window can no longer be seen; the next live refresh starts another.

#include "trends/SuperTrend.h"

#include "foundation/system/ProgramMode.h"
#include "foundation/system/ProjectClosing.h"
#include "foundation/system/TickSpan.h"
#include "owl/Window.h"
#include "platform/VantikTrnd/VantikTrnd.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t StRefreshStepMs = 100;
constexpr std::uint32_t StShortestRefreshMs = 1500;

// The style bits that say a window is shown minimised or hidden.
bool StShownMinimised(HWND window)
{
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    return (style & WS_VISIBLE) != 0 && (style & WS_MINIMIZE) != 0;
}

bool StHidden(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) == 0; }

} // namespace

// The margin round a pen's markers cancels out of the period, which comes
// to 1.5 times the milliseconds one pixel stands for; with no pixel per
// millisecond (a span of 0) the shortest period holds.
std::uint32_t TSuperTrend::RefreshPeriodMilliseconds() const
{
    int largest = 2;
    bool markers = false;
    for (int slot = 1; slot <= PenCountInUse && slot <= PenCount; ++slot) {
        const TSuperTrendPen& pen = Pens[std::size_t(slot)];
        if (pen.GetMarkerShown()) {
            markers = true;
            largest = std::max(largest, pen.GetMarkerSize());
        }
    }
    const double margin = markers ? 2.0 * largest + 4 : 6;
    const double perPixel = margin * double(PixelsPerMillisecond) * 1000.0;
    if (perPixel <= 0)
        return StShortestRefreshMs;
    const double period = std::trunc(margin / perPixel * 1500.0);
    if (!(period < 4294967295.0))
        return 0xFFFFFFFFu;
    return std::max(StShortestRefreshMs, std::uint32_t(period));
}

// A hosted SuperTrend is seen while its host is shown and not minimised,
// another while its owner is; without such a window it counts as seen.
bool TSuperTrend::ChartWindowShown() const
{
    if (DisplayMode == Hosted) {
        const HWND host = owl::HandleOf(HostWindow);
        return host == nullptr || (!IsIconic(host) && IsWindowVisible(host));
    }
    const HWND owner = owl::HandleOf(Window);
    return owner == nullptr || (!StShownMinimised(owner) && !StHidden(owner));
}

DWORD WINAPI SuperTrendRefreshThread(void* parameter)
{
    auto* trend = static_cast<TSuperTrend*>(parameter);
    if (trend == nullptr)
        return 0;
    try {
        const std::uint32_t period = trend->RefreshPeriodMilliseconds();
        const auto ending = [trend] { return IsProjectClosing() || trend->StopRefresh; };
        while (!ending()) {
            if (trend->ViewMode == 1) {
                for (std::uint32_t waited = 0; waited < 1000 && !ending();
                     waited += StRefreshStepMs)
                    Sleep(StRefreshStepMs);
                continue;
            }
            trend->PaintLive();
            const std::uint32_t painted = GetTickCount();
            while (TickSpan(painted, GetTickCount()) < period) {
                Sleep(StRefreshStepMs);
                if (ending() || !trend->ChartWindowShown())
                    return 0;
                if (trend->RedrawPending)
                    break;
            }
        }
    } catch (...) {
        // Nothing may unwind through the thread's Win32 frame; the next live
        // refresh starts the thread again.
    }
    return 0;
}

void TSuperTrend::StartRefreshThread()
{
    if (RefreshThread != nullptr) {
        if (RefreshThreadRunning())
            return;
        CloseHandle(RefreshThread);
        RefreshThread = nullptr;
    }
    // A stop asked of the thread before ends only that thread.
    StopRefresh = false;
    RefreshThread = CreateThread(nullptr, 0, SuperTrendRefreshThread, this, 0, nullptr);
}

bool TSuperTrend::RefreshThreadRunning() const
{
    DWORD code = 0;
    return RefreshThread != nullptr && GetExitCodeThread(RefreshThread, &code)
        && code == STILL_ACTIVE;
}

void TSuperTrend::StopRefreshThread()
{
    StopRefresh = true;
    if (RefreshThread == nullptr)
        return;
    WaitForSingleObject(RefreshThread, INFINITE);
    CloseHandle(RefreshThread);
    RefreshThread = nullptr;
}

void TSuperTrend::PaintLive()
{
    if (StopRefresh)
        return;
    DrawFrame([this](HDC dc) {
        if (IsRectEmpty(&GraphArea))
            RelayoutLabels = true;
        if (RelayoutLabels) {
            MeasureLabels(dc);
            if (IsRuntimeMode())
                for (int slot = 1; slot <= PenCountInUse && slot <= PenCount; ++slot)
                    if (Pens[std::size_t(slot)].GetActive())
                        Pens[std::size_t(slot)].RescaleSamples();
        }
        if (IsRuntimeMode()) {
            SYSTEMTIME now;
            GetLocalTime(&now);
            SystemTimeToFileTime(&now, &ViewStartTime);
            VtrSubtractMilliseconds(&ViewStartTime, CurrentSpan.SpanMilliseconds);
        }
        DrawGrid(dc, ViewStartTime);
        // The selected pen goes last, over the others.
        const bool enabled = TestFlags(EnabledFlag) != 0;
        for (int slot = 1; slot <= PenCountInUse && slot <= PenCount; ++slot) {
            const TSuperTrendPen& pen = Pens[std::size_t(slot)];
            if (&pen == SelectedPen)
                continue;
            if (!enabled || (pen.GetActive() && pen.GetDrawState() == 0)) {
                DrawPenSamples(pen, dc);
                Sleep(1);
            }
        }
        if (SelectedPen != nullptr)
            DrawPenSamples(*SelectedPen, dc);
        DrawTimeLabels(dc, ViewStartTime);
        DrawValueAxis(dc);
    });
    RedrawPending = false;
}
