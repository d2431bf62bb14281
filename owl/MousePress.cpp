/*
 * Releases the mouse capture of the calling thread.
 */
#include "owl/MousePress.h"

#include <windows.h>

namespace owl {

void EndMousePress()
{
    // Null also when another thread's window holds the mouse.
    if (GetCapture() != nullptr)
        ReleaseCapture();
}

} // namespace owl
