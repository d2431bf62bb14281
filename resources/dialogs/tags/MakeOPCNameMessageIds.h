#pragma once
// Resource ids of the progress box of the I/O scanner tag regeneration
// (TMakeOPCNameMessageDialog). Plain macros: the resource script includes
// this header as well as the code. Its Cancel button is IDCANCEL.

#define IDD_MAKE_OPC_NAME_MESSAGE "MakeOPCNameMessageDialog"
#define IDT_MAKE_OPC_NAME_STATUS 102
