// Program entry. Static initialisation has registered the stream classes
// before this runs. The graphics values come first: they are made from the
// display alone, before anything else starts. Then the per-user registry
// key, COM and the picture helper library, the strategy-database library's
// release, the report buffer and the single running instance, and the
// application object runs the main frame behind the splash picture.

#include "app/DrawApp.h"
#include "app/Startup.h"
#include "foundation/system/ProgramMode.h"
#include "foundation/system/SystemChecks.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/StringResource.h"
#include "graphics/port/ScreenCapture.h"
#include "graphics/port/StartupDisplay.h"
#include "resources/app/StartupStringIds.h"

#include <windows.h>

#include <memory>

namespace {

constexpr DWORD SplashMilliseconds = 1000;

} // namespace

// The 8-bit command line has every character the ANSI code page cannot hold
// fitted to a look-alike already: the application takes the wide one.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int showCommand)
{
    ConnectProgramServices();
    ConnectProgramDialogs();
    InitGraphicsGlobals();
    if (!CreateRegistryHive())
        return -1;
    InitializeComAndPictures();
    SetConfiguratorMode(true);
    SetRuntimeMode(false);
    if (!CheckStrategyDllVersion()) {
        UninitializeComAndPictures();
        return 0;
    }
    CreateReportBuffer();

    // A second start hands over to the first and ends; the process's end
    // takes the rest down.
    const HANDLE instanceMutex = CreateMutexA(nullptr, TRUE, InstanceMutexName);
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        BringRunningInstanceForward();
        return 0;
    }

    showCommand = StartupShowCommand(showCommand);
    ShowSplashBitmap(instance, "consplash", SplashMilliseconds);
    auto application = std::make_unique<TDrawApp>(
        TStringResource(IDS_APPLICATION_NAME).GetText(), instance, previous,
        owl::TApplication::ProcessArguments().c_str(), showCommand);
    const int result = application->Run();

    DeleteReportBuffer();
    application.reset();
    ReleaseMutex(instanceMutex);
    // Nothing is left to end in order: the process ends at once.
    if (IsWindowsXPOrLater())
        TerminateProcess(GetCurrentProcess(), 0);
    UninitializeComAndPictures();
    return result;
}
