#pragma once
// String ids of the open-file dialog that chooses a control engine's
// strategy file.

#define IDS_STRATEGY_FILE_TITLE 305
#define IDS_STRATEGY_FILE_EXTENSION 306
#define IDS_STRATEGY_FILE_FILTER 307
