/*
 * Drives an up-down control through its 16-bit range and position messages.
 */
#include "owl/UpDown.h"

#include "owl/CommonControls.h"

#include <commctrl.h>

namespace owl {

TUpDown::TUpDown(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module)
{
    InitCommonControlClasses(ICC_UPDOWN_CLASS);
}

void TUpDown::SetRange(int lower, int upper)
{
    // The upper limit travels in the low word and the lower one in the high word.
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<short>(upper), static_cast<short>(lower)));
}

void TUpDown::SetPos(int position)
{
    SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<short>(position), 0));
}

// The cast restores the sign: 0xFFFB reads as -5.
int TUpDown::GetPos() const { return static_cast<short>(LOWORD(SendMessage(UDM_GETPOS))); }

} // namespace owl
