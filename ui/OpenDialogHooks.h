#pragma once
// Hook procedures for the old-style (non-Explorer) open dialog, and the
// list-box extent they keep fitted.

#include <windows.h>

// Keeps the choice in the dialog's folder: scrolls the file list to its end
// once shown, and refuses a typed name that leads elsewhere ("\x", "/x",
// "..\x", "C:x") with a message.
UINT_PTR CALLBACK SameFolderOpenHook(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Turns the open dialog into a folder picker: only the folder list stays,
// and the hidden file-name field holds a name that matches no file, so OK
// closes the dialog with the current folder. The caller may register an
// object (an Object*) in the description's lCustData: once the dialog has
// opened, the hook deletes it when the dialog closes, however it closes.
UINT_PTR CALLBACK FolderPickHook(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Makes the list box's horizontal extent wide enough for its widest item
// and never narrower than its client area (plus scroll-bar room).
void FitListBoxExtent(HWND dialog, int listId);
