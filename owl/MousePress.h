#pragma once
// Every modal loop the program runs starts with EndMousePress: dialogs,
// property sheets, the system's common dialogs and message boxes. A press
// that still holds the mouse ends first: the window that held it gets
// WM_CAPTURECHANGED and ends its press, and any drag or scrolling loop of
// the press stops, so that no window waits, after the modal window, for a
// release that the modal window took. Without a held mouse it does nothing.

namespace owl {

void EndMousePress();

} // namespace owl
