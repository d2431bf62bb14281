#include "CommonDialogRecorder.h"
#include "HtmlHelpRecorder.h"
#include "MessageBoxRecorder.h"

#include "app/Startup.h"
#include "graphics/port/StartupDisplay.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    ConnectProgramServices();
    InitializeComAndPictures();
    SetUpDisplay();
    InstallUnexpectedMessageBoxHook();
    InstallUnexpectedCommonDialogHooks();
    InstallUnexpectedHtmlHelpHook();
    const int result = RUN_ALL_TESTS();
    UninitializeComAndPictures();
    return result;
}
