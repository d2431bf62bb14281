#pragma once
// Resource ids of "Set Transparency" (TSetTransparencyDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_SET_TRANSPARENCY "SetTransparencyDialog"
#define IDC_TRANSPARENCY_SLIDER 101
#define IDE_TRANSPARENCY_PERCENT 102
