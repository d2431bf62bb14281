// Program entry. Static initialisation has registered the stream classes
// before this runs. The display is set up first (GDI+ may not start inside a
// static initialiser), then the splash picture shows. The main frame that
// will run here is not part of the program yet, so after setting up the
// shared report buffer it ends.

#include "app/Startup.h"
#include "foundation/text/ReportBuffer.h"
#include "graphics/port/ScreenCapture.h"
#include "graphics/port/StartupDisplay.h"

#include <windows.h>

namespace {

constexpr DWORD SplashMilliseconds = 1000;

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    ConnectProgramServices();
    SetUpDisplay();
    ShowSplashBitmap(instance, "consplash", SplashMilliseconds);
    CreateReportBuffer();
    DeleteReportBuffer();
    ShutDownDisplay();
    return 0;
}
