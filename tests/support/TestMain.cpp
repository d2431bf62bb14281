#include "MessageBoxRecorder.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    InstallUnexpectedMessageBoxHook();
    return RUN_ALL_TESTS();
}
