#pragma once
// Resource ids of the small editing dialogs: grid, rotate, size and text
// search options. Plain macros: the resource script includes this header as
// well as the code. The templates are named; resource names match without
// regard to case.

// The grid of a draw window (TGridDialog).
#define IDD_GRID "GridDialog"
#define IDE_GRID_X 100
#define IDG_GRID_OPTIONS 102
#define IDT_GRID_X 103
#define IDT_GRID_Y 104
#define IDX_GRID_SHOW 105
#define IDX_GRID_SNAP 108
#define IDE_GRID_Y 150
#define IDG_GRID_SPACING 1901

// The rotation of the selection (TRotateDialog).
#define IDD_ROTATE "RotateDialog"
#define IDE_ROTATE_DEGREES 101
#define IDG_ROTATE_OPTIONS 102
#define IDR_ROTATE_EACH 103
#define IDR_ROTATE_AROUND_CENTER 104

// The sizing of the selection (TSizeDialog): in each group the five buttons
// in the order of the modes they choose, from "No Change" to "Enter value".
#define IDD_SIZE "SizeDialog"
#define IDR_SIZE_WIDTH_NO_CHANGE 100
#define IDR_SIZE_WIDTH_SHRINK 101
#define IDR_SIZE_WIDTH_GROW 102
#define IDR_SIZE_WIDTH_WINDOW 103
#define IDR_SIZE_WIDTH_ENTER 104
#define IDR_SIZE_HEIGHT_NO_CHANGE 105
#define IDR_SIZE_HEIGHT_SHRINK 106
#define IDR_SIZE_HEIGHT_GROW 107
#define IDR_SIZE_HEIGHT_WINDOW 108
#define IDR_SIZE_HEIGHT_ENTER 109
#define IDE_SIZE_WIDTH 110
#define IDE_SIZE_HEIGHT 112
#define IDG_SIZE_HORIZONTAL 200
#define IDG_SIZE_VERTICAL 201
#define IDT_SIZE_WIDTH 202
#define IDT_SIZE_HEIGHT 203

// Where a text search and replace applies (TTextSearchOptionsDialog).
#define IDD_TEXT_SEARCH_OPTIONS "TextSearchOptionsDialog"
#define IDG_TEXT_SEARCH_IN 101
#define IDX_TEXT_SEARCH_ATTRIBUTES 102
#define IDX_TEXT_SEARCH_OBJECT_TEXTS 103
#define IDX_TEXT_SEARCH_EVERYTHING 104
