#pragma once
// Strings of the strategy-file choice that adding an engine and changing an
// engine's strategy share. Plain macros: the resource script includes this
// header as well as the code.

#define IDS_STRATEGY_CHOICE_TITLE 305
#define IDS_STRATEGY_CHOICE_EXTENSION 306
// The filter, '@' standing for each NUL.
#define IDS_STRATEGY_CHOICE_FILTER 307
