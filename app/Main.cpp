// Program entry. Static initialisation has registered the stream classes
// before this runs. The main frame that will run here is not part of the
// program yet, so after setting up the shared report buffer it ends.

#include "app/Startup.h"
#include "foundation/text/ReportBuffer.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    ConnectProgramServices();
    CreateReportBuffer();
    DeleteReportBuffer();
    return 0;
}
