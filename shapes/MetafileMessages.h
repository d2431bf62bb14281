#pragma once
// The messages of the metafile picture.

#include <windows.h>

// The system's text for the error, with the string captionId (the step that
// failed) as caption and an exclamation icon.
void ShowMetafileSystemError(HWND owner, DWORD error, int captionId);
// "Not a Windows metafile, or invalid metafile format", captioned with the
// application's name.
void ShowNotAWindowsMetafile(HWND owner);
