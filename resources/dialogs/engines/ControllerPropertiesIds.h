#pragma once
// Resource ids of the control-engine properties dialog
// (TControllerPropertiesDialog).

#define IDD_CONTROLLER_PROPERTIES "ControllerPropertiesDialog"
