#pragma once
// The program keeps its paths and its windows' names as 8-bit text in the
// ANSI code page, as its project files store them. A path or name that comes
// as wide text (a file dialog's choice, the command line, a typed window
// name) is taken only when the code page holds every character of it: the
// system's own conversion gives a character it has no place for as a
// look-alike ("Ω" becomes "O"), which names another folder, file or window,
// or none.

#include <windows.h>

#include <string>

// The text in the ANSI code page; false when a character of it has no place
// there.
bool ExactAnsiText(const wchar_t* text, std::string& ansi);

// ExactAnsiText; a path the code page cannot hold is refused with a message
// naming it, owned by the owner, and the answer is false.
bool TakeAnsiPath(HWND owner, const wchar_t* path, std::string& ansi);
