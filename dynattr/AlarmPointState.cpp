/*
 * Keeps the connected directory in one process-wide pointer, which is never deleted here, and
 * forwards id lookups to it.
 */
#include "dynattr/AlarmPointState.h"

namespace {

const TAlarmPointDirectory* Directory = nullptr;

} // namespace

void SetAlarmPointDirectory(const TAlarmPointDirectory* directory) { Directory = directory; }

const TAlarmPointState* FindAlarmPointById(int id)
{
    return Directory != nullptr ? Directory->FindAlarmPointState(id) : nullptr;
}
