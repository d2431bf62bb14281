/*
 * The version questions are first compared with the version RtlGetVersion reports, then with
 * answers injected through SetWindows8Test and SetWindows5Test. An injected function stays in
 * force until nullptr is set, so both injecting tests end by removing it and checking that the
 * first answer is back.
 */
#include "foundation/system/SystemChecks.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// The version the system really runs, as the kernel tells it.
OSVERSIONINFOW RealVersion()
{
    OSVERSIONINFOW version = {};
    // The structure's size has to be filled in before the call, as the system identifies the
    // structure by it.
    version.dwOSVersionInfoSize = sizeof version;
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    const FARPROC address = GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetVersion");
    const auto get = reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void (*)()>(address));
    get(&version);
    return version;
}

bool AtLeast(const OSVERSIONINFOW& version, DWORD major, DWORD minor)
{
    // The minor number counts only when the major ones are equal: 10.0 is at least 6.2 although 0
    // is less than 2.
    return version.dwMajorVersion > major
        || (version.dwMajorVersion == major && version.dwMinorVersion >= minor);
}

} // namespace

TEST(SystemChecks, AnswerForTheRunningSystem)
{
    const OSVERSIONINFOW version = RealVersion();
    EXPECT_EQ(IsWindowsXPOrGreater(), AtLeast(version, 5, 1));
    EXPECT_EQ(IsWindowsXPOrLater(), IsWindowsXPOrGreater());
    EXPECT_EQ(IsBeforeWindowsXP(), !IsWindowsXPOrGreater());
    EXPECT_EQ(IsWindowsVistaOrLater(), AtLeast(version, 6, 0));
    EXPECT_EQ(IsWindows7OrLater(), AtLeast(version, 6, 1));
    EXPECT_EQ(IsWindows8OrLater(), AtLeast(version, 6, 2));
    EXPECT_EQ(GetWindowsVersionClass(), AtLeast(version, 6, 0) ? 6 : 5);
    EXPECT_EQ(GetWindowsBuild(), 10000);
}

TEST(SystemChecks, AWindows8TestTakesThePlaceOfTheSystemsAnswer)
{
    // Taken before anything is injected, as the value to compare with after the reset.
    const bool real = IsWindows8OrLater();
    SetWindows8Test([] { return false; });
    EXPECT_FALSE(IsWindows8OrLater());
    SetWindows8Test([] { return true; });
    EXPECT_TRUE(IsWindows8OrLater());
    SetWindows8Test(nullptr);
    EXPECT_EQ(IsWindows8OrLater(), real);
}

// The Windows 5.x answer stands for the Vista one too: they are contraries.
// An injected Windows 5.x is Windows 2000, before XP; an injected later one
// is XP or later.
TEST(SystemChecks, AWindows5TestTakesThePlaceOfTheSystemsAnswer)
{
    const bool real = IsWindows5OrOlder();
    EXPECT_EQ(real, !AtLeast(RealVersion(), 6, 0));
    for (const bool windows5 : {true, false}) {
        SCOPED_TRACE(windows5);
        // The plus turns each lambda into a plain function pointer, so both arms have the same
        // type.
        SetWindows5Test(windows5 ? +[] { return true; } : +[] { return false; });
        EXPECT_EQ(IsWindows5OrOlder(), windows5);
        EXPECT_EQ(IsWindowsVistaOrLater(), !windows5);
        EXPECT_EQ(GetWindowsVersionClass(), windows5 ? 5 : 6);
        EXPECT_EQ(IsBeforeWindowsXP(), windows5);
        EXPECT_EQ(IsWindowsXPOrLater(), !windows5);
    }
    // The checks in the loop are EXPECT, not ASSERT, so a failed one still gets here and no
    // injected answer leaks into later tests.
    SetWindows5Test(nullptr);
    EXPECT_EQ(IsWindows5OrOlder(), real);
    EXPECT_EQ(IsWindowsXPOrLater(), IsWindowsXPOrGreater());
}
