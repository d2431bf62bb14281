#pragma once
// The one way the program shows messages, and the placement of popups by the
// project's dialog-centring option.
//
// Every message box is shown system-modal and in the foreground, through
// the kit's one box place (owl/ModalBox.h): owned by the window the kit's
// modal-owner rule names (the top-level window of the given one, the
// innermost modal window up in place of the main frame or of no window,
// else the window with the focus, else the main frame), a mouse press
// still held ended first, and handed to the test hook while one is set. It
// is placed by a one-shot hook when it activates.

#include "owl/ModalBox.h"

#include <windows.h>

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT flags);
int ShowMessageBoxCaptionId(HWND owner, const char* text, int captionId, UINT flags);
int ShowMessageBoxTextId(HWND owner, int textId, const char* caption, UINT flags);
int ShowMessageBoxIds(HWND owner, int textId, int captionId, UINT flags);
int ShowMessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags);
int ShowMessageBoxWCaptionId(HWND owner, const wchar_t* text, int captionId, UINT flags);
int ShowMessageBoxWTextId(HWND owner, int textId, const wchar_t* caption, UINT flags);
int ShowMessageBoxWIds(HWND owner, int textId, int captionId, UINT flags);
void ShowNotImplemented(HWND owner);

// The plain 8-bit box in the default language: no placement, the style as
// given; its owner too is the one the kit's rule names.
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

// A message box as it would be shown: its owner, texts (8-bit ones
// converted in the ANSI code page) and the final flags; and the test hook
// that answers boxes in place of the user (owl/ModalBox.h).
using TMessageBoxCall = owl::TMessageBoxCall;
using TMessageBoxTestHook = owl::TMessageBoxTestHook;
using owl::SetMessageBoxTestHook;
