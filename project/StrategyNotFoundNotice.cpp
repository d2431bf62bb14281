/*
 * Keeps one process-wide function pointer, null until a notice is installed, which the setter
 * replaces outright.
 */
#include "project/StrategyNotFoundNotice.h"

namespace {

TStrategyNotFoundNotice InstalledStrategyNotice = nullptr;

} // namespace

void SetStrategyNotFoundNotice(TStrategyNotFoundNotice notice) { InstalledStrategyNotice = notice; }

TStrategyNotFoundNotice GetStrategyNotFoundNotice() { return InstalledStrategyNotice; }
