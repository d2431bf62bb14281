#pragma once
// Resource ids of the network browsers (TNetworkDialog,
// TNetworkBrowseDialog). Plain macros: the resource script includes this
// header as well as the code.

#define IDD_NETWORK "NetworkDialog"
#define IDC_NETWORK_TREE 101
#define IDT_NETWORK_NONE_FOUND 102

#define IDD_NETWORK_BROWSE "NetworkBrowseDialog"
#define IDL_NETWORK_BROWSE_LIST 100
#define IDT_NETWORK_BROWSE_COMPUTER 101

// The 16 x 14 pictures of both browsers.
#define IDB_NETWORK_GROUP "group"
#define IDB_NETWORK_COMPUTER "computer"
#define IDB_NETWORK_DIRECTORY "Directory"
