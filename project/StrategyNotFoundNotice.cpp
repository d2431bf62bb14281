#include "project/StrategyNotFoundNotice.h"

namespace {

TStrategyNotFoundNotice Notice = nullptr;

} // namespace

void SetStrategyNotFoundNotice(TStrategyNotFoundNotice notice) { Notice = notice; }

TStrategyNotFoundNotice GetStrategyNotFoundNotice() { return Notice; }
