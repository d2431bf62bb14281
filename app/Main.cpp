// Program entry. Static initialisation has registered the stream classes
// before this runs. COM and the picture helper library, which starts GDI+
// (it may not start inside a static initialiser), come up first, then the
// display is set up, then the splash picture shows. The main frame that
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
    InitializeComAndPictures();
    SetUpDisplay();
    ShowSplashBitmap(instance, "consplash", SplashMilliseconds);
    CreateReportBuffer();
    DeleteReportBuffer();
    UninitializeComAndPictures();
    return 0;
}
