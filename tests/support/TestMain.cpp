#include "CommonDialogRecorder.h"
#include "MessageBoxRecorder.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    InstallUnexpectedMessageBoxHook();
    InstallUnexpectedCommonDialogHooks();
    return RUN_ALL_TESTS();
}
