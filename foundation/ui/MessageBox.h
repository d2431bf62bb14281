#pragma once
// The one way the program shows messages, and the placement of popups by the
// project's dialog-centring option.
//
// Every message box is shown system-modal and in the foreground, owned by
// the given window, else the window with the focus, else the main frame. It
// is placed by a one-shot hook when it activates. A mouse press still held
// ends before any box, answered by the test hook or shown
// (owl::EndMousePress).

#include <windows.h>

#include <functional>
#include <string>

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT flags);
int ShowMessageBoxCaptionId(HWND owner, const char* text, int captionId, UINT flags);
int ShowMessageBoxTextId(HWND owner, int textId, const char* caption, UINT flags);
int ShowMessageBoxIds(HWND owner, int textId, int captionId, UINT flags);
int ShowMessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags);
int ShowMessageBoxWCaptionId(HWND owner, const wchar_t* text, int captionId, UINT flags);
int ShowMessageBoxWTextId(HWND owner, int textId, const wchar_t* caption, UINT flags);
int ShowMessageBoxWIds(HWND owner, int textId, int captionId, UINT flags);
void ShowNotImplemented(HWND owner);

// The plain 8-bit box in the default language: no placement, no owner
// substitution, the style as given.
int MessageBoxDefaultLanguage(HWND owner, const char* text, const char* caption, UINT style);

void CentreWindowByOption(HWND window, HWND reference);
// A property sheet without the caption's "?" button, placed by the option
// relative to the reference window.
void PlaceSheetWithoutContextHelp(HWND sheet, HWND reference);
void CentreOverWindow(HWND window, HWND reference);
void CentreOnAllMonitors(HWND window);
void CentreOnRect(HWND window, const RECT& rect);
LRESULT CALLBACK MessageBoxPositionHook(int code, WPARAM wParam, LPARAM lParam);
// Waits up to 250 ms for a top-level window with exactly this title (one
// about to be opened by the calling code) and places it. Meant to run on a
// worker thread started just before the window opens.
void CentreWindowByTitle(HWND owner, const char* title);
void CentreWindowByTitleW(HWND owner, const wchar_t* title);

// A message box as it would be shown: texts (8-bit ones converted in the
// ANSI code page) and the final flags.
struct TMessageBoxCall {
    HWND Owner;
    std::wstring Text;
    std::wstring Caption;
    UINT Flags;
};

// Tests answer message boxes in place of the user: while a hook is set, every
// box is handed to it instead of being shown, and its answer is returned.
// An empty hook shows real boxes again.
using TMessageBoxTestHook = std::function<int(const TMessageBoxCall&)>;
void SetMessageBoxTestHook(TMessageBoxTestHook hook);
