#pragma once
// Resource ids of the network browser (TNetworkDialog). Plain macros: the
// resource script includes this header as well as the code.

#define IDD_NETWORK "NetworkDialog"
#define IDC_NETWORK_TREE 101
#define IDT_NETWORK_NONE_FOUND 102
