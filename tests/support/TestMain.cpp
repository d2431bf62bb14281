#include "CaseWatchdog.h"
#include "CommonDialogRecorder.h"
#include "HtmlHelpRecorder.h"
#include "MessageBoxRecorder.h"

#include "app/Startup.h"
#include "graphics/port/StartupDisplay.h"

#include <gtest/gtest.h>

#include <ole2.h>

namespace {

// No case may take longer; a suite's whole run is bounded by CTest.
constexpr std::chrono::seconds CaseLimit{60};

// The status of a run whose every case was skipped, which CTest reports as a
// skipped test (tests/CMakeLists.txt gives it as SKIP_RETURN_CODE).
constexpr int AllSkipped = 77;

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    CaseWatchdog watchdog(CaseLimit);
    ConnectProgramServices();
    InitializeComAndPictures();
    // As the program does: draw windows register as OLE drop targets.
    OleInitialize(nullptr);
    InitGraphicsGlobals();
    InstallUnexpectedMessageBoxHook();
    InstallUnexpectedCommonDialogHooks();
    InstallUnexpectedHtmlHelpHook();
    const int result = RUN_ALL_TESTS();
    OleUninitialize();
    UninitializeComAndPictures();
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (result == 0 && run.successful_test_count() == 0 && run.skipped_test_count() > 0)
        return AllSkipped;
    return result;
}
