#pragma once
// Resource ids of "RGB Color" (TRGBDialog) and "Set Transparency"
// (TSetTransparencyDialog). Plain macros: the resource script includes this
// header as well as the code.

#define IDD_RGB "RGBDialog"
#define IDE_RGB_RED 100
#define IDE_RGB_GREEN 101
#define IDE_RGB_BLUE 102
#define IDG_RGB_PRIMARIES 110
// The primaries' radio buttons, 111 to 118 in this order.
#define IDR_RGB_WHITE 111
#define IDR_RGB_RED 112
#define IDR_RGB_GREEN 113
#define IDR_RGB_BLUE 114
#define IDR_RGB_BLACK 115
#define IDR_RGB_CYAN 116
#define IDR_RGB_MAGENTA 117
#define IDR_RGB_YELLOW 118

#define IDD_SET_TRANSPARENCY "SetTransparencyDialog"
#define IDC_TRANSPARENCY_SLIDER 101
#define IDE_TRANSPARENCY_PERCENT 102
