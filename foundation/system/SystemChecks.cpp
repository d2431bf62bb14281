/*
 * Answers version questions by asking the system whether it is at least a given version, not by
 * reading the version itself. The two injected tests, when set, are asked before the system;
 * IsWindowsXPOrGreater and IsWindows7OrLater ignore them.
 */
#include "foundation/system/SystemChecks.h"

#include <windows.h>

namespace {

// Major version, minor version and service-pack major all at least the
// given ones, asked of the system in one comparison.
bool IsVersionAtLeast(DWORD major, DWORD minor)
{
    OSVERSIONINFOEXW wanted = {};
    wanted.dwOSVersionInfoSize = sizeof wanted;
    wanted.dwMajorVersion = major;
    wanted.dwMinorVersion = minor;
    wanted.wServicePackMajor = 0;
    DWORDLONG condition = 0;
    condition = VerSetConditionMask(condition, VER_MAJORVERSION, VER_GREATER_EQUAL);
    condition = VerSetConditionMask(condition, VER_MINORVERSION, VER_GREATER_EQUAL);
    condition = VerSetConditionMask(condition, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    // The fields are compared in order of weight: for 6.1 on a 10.0 system, 10 exceeds 6 and the
    // minor version no longer counts.
    return VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR,
                              condition)
        != FALSE;
}

TWindowsVersionTest Windows5Test = nullptr;
TWindowsVersionTest Windows8Test = nullptr;

} // namespace

bool IsWindowsXPOrGreater() { return IsVersionAtLeast(5, 1); }

// An injected Windows 5.x stands for the oldest of them, Windows 2000.
bool IsWindowsXPOrLater()
{
    return Windows5Test != nullptr ? !Windows5Test() : IsWindowsXPOrGreater();
}

bool IsBeforeWindowsXP() { return !IsWindowsXPOrLater(); }

bool IsWindows5OrOlder()
{
    // The test comes before the stored answer, so setting or clearing it takes effect even after
    // the system was asked.
    if (Windows5Test != nullptr)
        return Windows5Test();
    static const bool answer = !IsVersionAtLeast(6, 0);
    return answer;
}

bool IsWindowsVistaOrLater() { return !IsWindows5OrOlder(); }

bool IsWindows7OrLater() { return IsVersionAtLeast(6, 1); }

bool IsWindows8OrLater()
{
    // Independent of Windows5Test: injecting Windows 5.x does not change this answer.
    return Windows8Test != nullptr ? Windows8Test() : IsVersionAtLeast(6, 2);
}

void SetWindows5Test(TWindowsVersionTest test) { Windows5Test = test; }

void SetWindows8Test(TWindowsVersionTest test) { Windows8Test = test; }

int GetWindowsVersionClass() { return IsWindowsVistaOrLater() ? 6 : 5; }

int GetWindowsBuild() { return 10000; }
