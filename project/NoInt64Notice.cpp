/*
 * Keeps one process-wide notice pointer; a later SetNoInt64Notice replaces it, null included.
 */
#include "project/NoInt64Notice.h"

namespace {

TNoInt64Notice InstalledInt64Notice = nullptr;

} // namespace

void SetNoInt64Notice(TNoInt64Notice notice) { InstalledInt64Notice = notice; }

TNoInt64Notice GetNoInt64Notice() { return InstalledInt64Notice; }
