#pragma once
// Resource ids of the dialog that asks where copied security permissions
// are pasted or merged (TPasteSecurityDialog). The three radio buttons' ids
// are also the choice the dialog returns. Plain macros: the resource script
// includes this header as well as the code.

#define IDD_PASTE_SECURITY "PasteSecurityDialog"
#define IDG_PASTE_SECURITY_TARGET 112
#define IDR_PASTE_SECURITY_THIS_WINDOW 113
#define IDR_PASTE_SECURITY_CHOSEN 114
#define IDR_PASTE_SECURITY_ALL_WINDOWS 115
