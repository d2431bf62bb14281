#include "CommonDialogRecorder.h"
#include "HtmlHelpRecorder.h"
#include "MessageBoxRecorder.h"

#include "app/Startup.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    ConnectProgramServices();
    InstallUnexpectedMessageBoxHook();
    InstallUnexpectedCommonDialogHooks();
    InstallUnexpectedHtmlHelpHook();
    return RUN_ALL_TESTS();
}
