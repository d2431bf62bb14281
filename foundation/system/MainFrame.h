#pragma once
// The program's main frame as the lower layers know it: the owner of last
// resort of message boxes and dialogs, the window dialogs are centred over
// and the receiver of the older-project notice. The frame registers its
// handle when it is created and clears it when it goes; while there is none
// every user falls back to having no owner. The handle is the kit's record
// of the main frame (owl::SetMainFrame), which its modal windows' owner
// rule uses.
//
// The main frame's module holds the program's own resources (bitmaps that
// pictures load by name or id).

#include <windows.h>

#include <string>

namespace owl {
class TWindow;
}

// The main frame's window, null while there is none.
HWND MainFrameHandle();
// The frame's MDI client window, which holds the draw windows; the frame
// itself when it has none, null while there is no frame.
HWND MainFrameClientHandle();
// The main frame's kit object, null while there is none: the parent of
// dialogs that the lower layers open over it.
owl::TWindow* MainFrameWindow();
void SetMainFrameHandle(HWND frame);
// The module that made the main frame's window; the program's own module
// while there is none.
HINSTANCE MainFrameModule();
// LOGPIXELSY of the main frame's device context (the screen's while there
// is no frame): list fonts are sized in points on it.
int MainFramePixelsPerInch();
// The main frame's title, which captions the program's own messages; empty
// while there is no frame.
std::string MainFrameTitle();
