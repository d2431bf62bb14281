#pragma once
// Resource ids of the line format dialog (TLineFormatDialog). Plain macros:
// the resource script includes this header as well as the code.

#define IDD_LINE_FORMAT "LineFormatDialog"
#define IDX_LINE_TAB 101
#define IDX_LINE_SPACE 102
#define IDX_LINE_CR 103
#define IDX_LINE_NULL 104
#define IDX_LINE_OTHER 105
#define IDE_LINE_OTHER 106
#define IDC_LINE_QUOTES 107
#define IDE_LINE_CR_EVERY 108
#define IDX_LINE_USE_CR 109
#define IDX_LINE_SPACE_AFTER 110
#define IDG_LINE_DELIMITER 120
