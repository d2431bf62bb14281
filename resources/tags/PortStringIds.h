#pragma once
// The texts of the PC port's choice tables: port kinds and modes, I/O and
// memory addresses, COM port names, timeouts and baud rates.

#define IDS_PORT_KIND_ARCNET 3
#define IDS_PORT_KIND_ADAPTER 4
// Eight ARCNET and custom I/O addresses, 260h .. 3E0h.
#define IDS_PORT_ADDRESS_BASE 5
// Six COM port addresses, 3F8h .. 240h, in COM port order.
#define IDS_PORT_COM_ADDRESS_BASE 13
// COM1 .. COM6.
#define IDS_PORT_COM_NAME_BASE 19
// Nine memory addresses, C0000h .. E0000h.
#define IDS_PORT_MEMORY_BASE 25
// Six timeouts, 0.2 .. 30.0 seconds; the last four are the re-enable times.
#define IDS_PORT_TIMEOUT_BASE 34
// Baud rates 300 .. 38400 at 40 .. 47; 76800 and 115200 at 49 and 50.
#define IDS_PORT_BAUD_BASE 40
#define IDS_PORT_BAUD_76800 49
#define IDS_PORT_BAUD_115200 50
#define IDS_PORT_KIND_ISA_DIRECT 51
#define IDS_PORT_KIND_WIN_COM 52
#define IDS_PORT_MODE_ASCII 53
#define IDS_PORT_MODE_BINARY 54
#define IDS_PORT_KIND_MDS 15055
