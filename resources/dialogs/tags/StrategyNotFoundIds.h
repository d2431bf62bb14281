#pragma once
// Resource ids of the missing-strategy notice. Plain macros: the resource
// script includes this header as well as the code. Its buttons are OK and
// "Ignore All Missing Strategy Files", which is IDCANCEL.

#define IDD_STRATEGY_NOT_FOUND "StrategyNotFoundError"
#define IDT_STRATEGY_NOT_FOUND_MESSAGE 100
