#include "dialogs/engines/ControllerPropertiesDialog.h"

#include "resources/dialogs/engines/ControllerPropertiesIds.h"

TControllerPropertiesDialog::TControllerPropertiesDialog(owl::TWindow* parent, TControllerList*,
                                                         TController*, int, int, int)
    : TMMIDialog(parent, IDD_CONTROLLER_PROPERTIES)
{}
