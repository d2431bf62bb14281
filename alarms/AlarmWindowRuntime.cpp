/*
 * Holds one process-wide flag, false until set, behind two plain functions.
 */
#include "alarms/AlarmWindowRuntime.h"

namespace {

bool RuntimeReadyFlag = false;

} // namespace

bool IsRuntimeReady() { return RuntimeReadyFlag; }

void SetRuntimeReady(bool ready) { RuntimeReadyFlag = ready; }
