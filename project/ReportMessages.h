#pragma once
// The pauses of the dynamic-attribute report and of the project export.
// Both walk the project's windows and graphics, which no command may change
// meanwhile: each runs as a long run of the kit (owl::TLongRun) over its
// progress box, and its pauses serve what the run serves.

#include <windows.h>

#include <functional>

// The report's pause: one round of what the thread's long run serves;
// nothing without one.
void DrainPendingMessages();
// The same when 50 ms of work have passed since the thread last drained
// its queue, else nothing: the pause after each graphic and attribute,
// which keeps the progress box answering without a round of the queue for
// each of them.
void DrainPendingMessagesWhenDue();

// The millisecond tick count that paces the drains; tests give their own,
// an empty function gives back the system's.
void SetReportTickSource(std::function<ULONGLONG()> source);
