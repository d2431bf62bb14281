#pragma once
// The program's main frame as the lower layers know it: the owner of last
// resort of message boxes and dialogs, the window dialogs are centred over
// and the receiver of the older-project notice. The frame registers its
// handle when it is created and clears it when it goes; while there is none
// every user falls back to having no owner.

#include <windows.h>

// The main frame's window, null while there is none.
HWND MainFrameHandle();
void SetMainFrameHandle(HWND frame);
