#pragma once
// Which Windows version runs the program. (The system's own inline helpers
// of <versionhelpers.h> bear some of these names; that header is not used.)

// Windows 5.1 or later.
bool IsWindowsXPOrGreater();
bool IsWindowsXPOrLater();
bool IsBeforeWindowsXP();
// Windows 6.0 or later, 6.1 or later.
bool IsWindowsVistaOrLater();
bool IsWindows7OrLater();
// 6 for Windows 6.0 and later, else 5.
int GetWindowsVersionClass();
// Always 10000.
int GetWindowsBuild();
