#pragma once
// Resource ids of the foundation's dialog templates. Plain macros: the
// resource scripts include this header as well as the code.

// The one-line input dialog; of its two edits at the same place only one is
// shown, the masked one for passwords.
#define IDD_MMI_INPUT 62514
#define IDE_MMI_INPUT_TEXT 4090
#define IDT_MMI_INPUT_PROMPT 4091
#define IDE_MMI_INPUT_PASSWORD 4092
