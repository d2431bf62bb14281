#pragma once
// String ids of the scanner item addresses.

// The memory-mapped PID item of field kind k is the text at this base + k,
// for kinds 77..97.
#define IDS_MMIO_PID_ITEM_BASE 20000
// The engine's PID item of field kind k is the text at this base + k, for
// kinds 27..31, 77..82, 90, 93 and 94.
#define IDS_ENGINE_PID_ITEM_BASE 21000
