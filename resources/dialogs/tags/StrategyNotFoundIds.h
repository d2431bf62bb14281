#pragma once
// Resource ids of the missing-strategy notice. Plain macros: the resource
// script includes this header as well as the code.

#define IDD_STRATEGY_NOT_FOUND 62600
#define IDT_STRATEGY_NOT_FOUND_MESSAGE 4600
