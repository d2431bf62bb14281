/*
 * Passes an axis range only when the minimum is strictly below the maximum, so equal values, such
 * as 5 and 5, are refused too.
 */
#include "dialogs/trends/AxisRangeOrder.h"

#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"

bool CheckAxisRangeOrder(double minimum, double maximum, HWND minimumEdit, HWND owner,
                         const char* title)
{
    if (minimum < maximum)
        return true;
    CXBalloonMsg::Show(title, "Minimum value must be less than maximum value", minimumEdit, owner,
                       owl::TModule::Program(), TTI_ERROR);
    ::SetFocus(minimumEdit);
    return false;
}
