#pragma once
// Resource ids of the graphic dynamic attributes dialog
// (GraphicDynamicAttributesDlg) and the texts it shows. Plain macros: the
// resource script includes this header as well as the code.

#define IDD_GRAPHIC_DYNATTR "GraphicDynamicAttributesDlg"

// The object line: position and size, hint and security.
#define IDE_GDA_X 101
#define IDE_GDA_Y 102
#define IDE_GDA_WIDTH 103
#define IDE_GDA_HEIGHT 104
#define IDB_GDA_HINT 105
#define IDG_GDA_OBJECT 200
#define IDT_GDA_TYPE_LABEL 201
#define IDB_GDA_SECURITY 230

// The two attribute lists and what places the pages beside them: the
// engine-driven list's label (its top edge) and a hidden frame (its height).
#define IDL_GDA_ENGINE 206
#define IDL_GDA_OPERATOR 207
#define IDG_GDA_PAGE_FRAME 1009
#define IDT_GDA_ENGINE_LABEL 1010
#define IDT_GDA_STATUS 1011
#define IDB_GDA_MODIFY 1012

// Beep, focus frame and the hot key.
#define IDX_GDA_BEEP 212
#define IDX_GDA_FOCUS_FRAME 213
#define IDX_GDA_SHIFT 214
#define IDX_GDA_CTRL 215
#define IDC_GDA_HOT_KEY 220

// The command that closes the dialog as OK does and has the older
// attribute dialog opened in its place; no control issues it.
#define CM_GDA_USE_OLDER_DIALOGS 1200

#define IDS_GDA_READ_CLEAR_QUESTION 603
#define IDS_GDA_BLOCKED 660
#define IDS_GDA_ENGINE_STATUS 661
#define IDS_GDA_OPERATOR_STATUS 662
#define IDS_GDA_EXPAND_FIRST 663
#define IDS_GDA_EXPAND_CAPTION 664
#define IDS_GDA_PENDING_QUESTION 665
#define IDS_GDA_PENDING_CAPTION 666
#define IDS_GDA_TEXT_IN_NOT_REMOVED 667
#define IDS_GDA_READ_CLEAR_TITLE 668
#define IDS_GDA_NO_PLACEHOLDER 669
#define IDS_GDA_AVAILABLE 670
#define IDS_GDA_COLUMN 671
