/*
 * Keeps one atomic flag, so threads may read it during a write.
 */
#include "foundation/system/ProjectClosing.h"

#include <atomic>

namespace {

std::atomic<bool> ProjectClosing = false;

} // namespace

bool IsProjectClosing() { return ProjectClosing; }

void SetProjectClosing(bool closing) { ProjectClosing = closing; }
