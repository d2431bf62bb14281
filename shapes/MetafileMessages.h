#pragma once
// The messages of the metafile picture.

#include <windows.h>

// The system's text for the error, with the string captionId (the step that
// failed) as caption and an exclamation icon; the step's name for a failure
// without an error code. A step that wrote a file (path given) names it:
// "Cannot write <path>.", the system's text under it.
void ShowMetafileSystemError(HWND owner, DWORD error, int captionId, const char* path = nullptr);
// "Not a Windows metafile, or invalid metafile format", captioned with the
// application's name.
void ShowNotAWindowsMetafile(HWND owner);
