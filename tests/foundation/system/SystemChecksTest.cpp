#include "foundation/system/SystemChecks.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// The version the system really runs, as the kernel tells it.
OSVERSIONINFOW RealVersion()
{
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    const FARPROC address = GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetVersion");
    const auto get = reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void (*)()>(address));
    get(&version);
    return version;
}

bool AtLeast(const OSVERSIONINFOW& version, DWORD major, DWORD minor)
{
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
    EXPECT_EQ(GetWindowsVersionClass(), AtLeast(version, 6, 0) ? 6 : 5);
    EXPECT_EQ(GetWindowsBuild(), 10000);
}
