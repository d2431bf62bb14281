// Program entry. Static initialisation has registered the stream classes and
// set up the foundation before this runs; the main frame that will run here
// is not part of the program yet, so it ends at once.

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return 0;
}
