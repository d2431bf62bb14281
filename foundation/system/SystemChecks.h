#pragma once
// Which Windows version runs the program. (The system's own inline helpers
// of <versionhelpers.h> bear some of these names; that header is not used.)

// Windows 5.1 or later, as the system answers.
bool IsWindowsXPOrGreater();
// The same, or before it, unless a Windows 5.x test is set
// (SetWindows5Test): an injected Windows 5.x is taken for Windows 2000,
// before XP.
bool IsWindowsXPOrLater();
bool IsBeforeWindowsXP();
// Windows 5.x or older: its file writes take no OVERLAPPED, and its
// UTF-16 files go without a byte-order mark. The system's answer is asked
// once.
bool IsWindows5OrOlder();
// Windows 6.0 or later (the contrary of IsWindows5OrOlder), 6.1 or later.
bool IsWindowsVistaOrLater();
bool IsWindows7OrLater();
// Windows 6.2 or later: the first with layered child windows.
bool IsWindows8OrLater();
// What IsWindows5OrOlder (and so IsWindowsVistaOrLater and the XP tests)
// or IsWindows8OrLater answers instead of the system; null asks the system
// again.
using TWindowsVersionTest = bool (*)();
void SetWindows5Test(TWindowsVersionTest test);
void SetWindows8Test(TWindowsVersionTest test);
// 6 for Windows 6.0 and later, else 5.
int GetWindowsVersionClass();
// Always 10000.
int GetWindowsBuild();
