/*
 * Wraps InitCommonControlsEx, filling in the structure size it requires.
 */
#include "owl/CommonControls.h"

#include <commctrl.h>

namespace owl {

void InitCommonControlClasses(DWORD classes)
{
    INITCOMMONCONTROLSEX init = {sizeof init, classes};
    InitCommonControlsEx(&init);
}

} // namespace owl
