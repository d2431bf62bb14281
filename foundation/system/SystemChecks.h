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
// Windows 6.2 or later: the first with layered child windows.
bool IsWindows8OrLater();
// What IsWindows8OrLater answers instead of the system; null asks the
// system again.
using TWindowsVersionTest = bool (*)();
void SetWindows8Test(TWindowsVersionTest test);
// 6 for Windows 6.0 and later, else 5.
int GetWindowsVersionClass();
// Always 10000.
int GetWindowsBuild();
