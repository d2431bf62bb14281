#pragma once
// Resource ids of the control-engine status box of a recipe transfer
// (TOpenControllerDialog). Plain macros: the resource script includes this
// header as well as the code.

#define IDD_OPEN_CONTROLLER "OpenControllerDialog"
#define IDT_OPEN_CONTROLLER_STATUS 100
