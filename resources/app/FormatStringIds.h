#pragma once
// String-table ids of the Style menu's prompts.

#define IDS_PEN_WIDTH_CAPTION 3300
#define IDS_PEN_WIDTH_PROMPT 3301
#define IDS_SCALE_CAPTION 3302
#define IDS_SCALE_PROMPT 3303
