#pragma once
// Resource ids of the clock synchronisation fields that the Control Engine
// page and the clock synchronisation dialog share. Plain macros: the
// resource scripts include this header as well as the code.

#define IDE_SYNCH_DAYS 107
#define IDE_SYNCH_HOUR 108
#define IDE_SYNCH_MINUTE 109
#define IDC_SYNCH_AM_PM 110
