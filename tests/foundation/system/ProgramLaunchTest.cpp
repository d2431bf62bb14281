// Starting a helper program through the launch system: a start that fails
// hands back no process and the system's reason.

#include "foundation/system/ProgramLaunch.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

TEST(ProgramLaunchSystem, FailedStartGivesNoProcessAndTheReason)
{
    DWORD error = 0;
    const HANDLE process =
        TLaunchSystem().StartProgram(testing_support::TempPath() + "no such helper.exe", error);

    EXPECT_EQ(process, nullptr);
    EXPECT_EQ(error, DWORD(ERROR_FILE_NOT_FOUND));
}
