// The values a SuperTrend's pens receive at run time, and the switches of
// its scanning and of its pens' engines.

#include "tags/Quelan200Tag.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"
#include "trends/TrendMgr.h"

#include <cstdlib>

namespace {

// Slot PenCount itself is valid: the slots run from 0 to PenCount, one more than the constant
// says.
bool IsPenSlot(int slot) { return slot >= 0 && slot <= TSuperTrend::PenCount; }

// The pen's tag, when it is a control-engine tag with a name.
const TQuelan200Tag* NamedEngineTag(const TSuperTrendPen& pen)
{
    // The cast yields null for a pen without a tag as well as for a tag of another kind.
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(pen.GetTag());
    return tag != nullptr && tag->HasName() ? tag : nullptr;
}

} // namespace

// Takes one value through up to three places: the pen's samples, the history under its lock, and
// the log in the Historical and Combined modes.
void TSuperTrend::OnFloatValue(float value, int slot, int kind, const FILETIME* time)
{
    // The slot is checked before GetPen uses it. A logarithmic scale has no place for zero or
    // negative values, so they are dropped.
    if (LoggingActive == 0 || !IsPenSlot(slot) || (Logarithmic != 0 && value <= 0))
        return;
    SYSTEMTIME sampleTime;
    // A given time is used without zone conversion, so it must already be local to agree with this
    // fallback.
    if (time == nullptr || !FileTimeToSystemTime(time, &sampleTime))
        GetLocalTime(&sampleTime);

    TSuperTrendPen& pen = GetPen(slot);
    bool forced = false;
    // A pen with a forced interval stores nothing until CountForceLogTick returns true. A forced
    // value skips AddSample but still goes to the history.
    if (kind == slot && pen.GetForceLogInterval() > 0) {
        if (!pen.CountForceLogTick())
            return;
        forced = true;
        if (DisplayMode == Historical)
            return;
        pen.NewestSampleValue(value);
    }
    if (!forced && DisplayMode != Historical)
        pen.AddSample(value, sampleTime);

    FILETIME stamp;
    SystemTimeToFileTime(&sampleTime, &stamp);
    {
        // Guards LogLastTime and History together; the block ends before LogValue, which runs
        // without this lock.
        const auto hold = LockHistory();
        LogLastTime = stamp;
        if (History != nullptr) {
            SuperTrendLogRecord record;
            InitLogRecord(record);
            record.Set(LogDateMarker(), slot, stamp, value);
            AppendHistoryRecord(record);
        }
    }
    if (DisplayMode == Historical || DisplayMode == Combined)
        LogValue(slot, sampleTime, value, forced);
}

void TSuperTrend::OnIntValue(int value, int slot, int kind, const FILETIME* time)
{
    if (LoggingActive == 0 || !IsPenSlot(slot))
        return;
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(GetPen(slot).GetTag());
    // A tag that stands for a single bit may deliver -1 for a set bit; it becomes 1, before the
    // logarithmic test in OnFloatValue.
    if (tag != nullptr && tag->bitIndex != TQuelan200Tag::NoBit)
        value = std::abs(value);
    OnFloatValue(static_cast<float>(value), slot, kind, time);
}

// Touches only the slots marked in OfflinePenMask and leaves the mask as it is; Disable is the
// counterpart.
void TSuperTrend::Enable()
{
    if (TestFlag1() != 0)
        return;
    TPicture::Enable();
    for (int slot = 0; slot <= PenCount; ++slot)
        if ((OfflinePenMask & (1 << slot)) != 0)
            GetPen(slot).SetActive(1);
}

void TSuperTrend::Disable()
{
    TPicture::Disable();
    for (int slot = 0; slot <= PenCount; ++slot)
        if ((OfflinePenMask & (1 << slot)) != 0)
            GetPen(slot).SetActive(0);
}

void TSuperTrend::UpdateScanning(int event, TTrendScanControl& scanControl, int)
{
    // A DisableScanning of 0 means scanning is never stopped here.
    if (HasScanGroup == 0 || DisableScanning == 0)
        return;
    if (ScanningStopsOn(DisableScanning, event))
        scanControl.Suspend(ScanGroup);
    else
        scanControl.Resume(ScanGroup);
}

// One engine may feed several pens, so the loop goes on after a match. Only the mask changes, not
// the active flags: slot 2 going offline sets bit 4.
void TSuperTrend::SetEngineOnline(int engineId, bool online)
{
    for (int slot = 0; slot <= PenCount; ++slot) {
        const TQuelan200Tag* tag = NamedEngineTag(GetPen(slot));
        if (tag == nullptr || tag->engineId != engineId)
            continue;
        if (online)
            OfflinePenMask &= ~(1 << slot);
        else
            OfflinePenMask |= 1 << slot;
    }
}

void TSuperTrend::DeactivateOfflinePen(int slot)
{
    if (IsPenSlot(slot) && (OfflinePenMask & (1 << slot)) != 0)
        GetPen(slot).SetActive(0);
    // The redraw is asked for even when no pen was changed.
    RedrawPending = true;
    RefreshViewNow();
}

FILETIME TSuperTrend::GetLogLastTime() const
{
    // A FILETIME has two halves; the lock keeps a reader from getting one old and one new.
    const auto hold = LockHistory();
    return LogLastTime;
}
