#pragma once
// Resource ids of the clock synchronisation dialog (TSynchDialog). Plain
// macros: the resource script includes this header as well as the code.

#include "resources/dialogs/settings/SynchTimeFieldsIds.h"

#define IDD_SYNCH_CONTROLLER_TIME "SynchControllerTimeDlg"
#define IDX_SYNCH_AT_START 106
#define IDG_SYNCH_ENGINES 1401
