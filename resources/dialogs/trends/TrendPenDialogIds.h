#pragma once
// Resource ids of the trend pen dialog (TTrendPenDialog), beside the tag
// part's (DynAttrTagDialogIds.h). Plain macros: the resource script
// includes this header as well as the code.

#define IDD_TREND_PEN "TrendPenDialog"
#define IDE_TPEN_MAXIMUM 108
#define IDE_TPEN_MINIMUM 109
#define IDB_TPEN_COLOR 110
#define IDE_TPEN_WIDTH 111
