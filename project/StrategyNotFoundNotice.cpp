#include "project/StrategyNotFoundNotice.h"

namespace {

TStrategyNotFoundNotice StrategyNotice = nullptr;

} // namespace

void SetStrategyNotFoundNotice(TStrategyNotFoundNotice notice) { StrategyNotice = notice; }

TStrategyNotFoundNotice GetStrategyNotFoundNotice() { return StrategyNotice; }
