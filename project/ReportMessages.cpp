/*
 * Paces the drains by the tick of the calling thread's last one; the tick source, unlike that
 * tick, is shared between threads.
 */
#include "project/ReportMessages.h"

#include "owl/LongRun.h"

namespace {

// When this thread last drained its queue.
thread_local ULONGLONG ReportLastDrain = 0;

constexpr ULONGLONG ReportDrainInterval = 50;

std::function<ULONGLONG()>& ReportTickSource()
{
    static std::function<ULONGLONG()> source;
    return source;
}

ULONGLONG ReportTicks() { return ReportTickSource() ? ReportTickSource()() : GetTickCount64(); }

} // namespace

void DrainPendingMessages()
{
    // Noted before the messages are served, so the time spent serving them counts towards the next
    // interval.
    ReportLastDrain = ReportTicks();
    owl::TLongRun::LetMessagesThrough();
}

void DrainPendingMessagesWhenDue()
{
    if (ReportTicks() - ReportLastDrain >= ReportDrainInterval)
        DrainPendingMessages();
}

void SetReportTickSource(std::function<ULONGLONG()> source)
{
    ReportTickSource() = std::move(source);
}
