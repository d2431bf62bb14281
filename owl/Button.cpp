/*
 * Sets up push buttons bound to a resource or created from a place and text, which add tab-stop
 * and button-type styles.
 */
#include "owl/Button.h"

namespace owl {

TButton::TButton(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module)
{}

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                 bool isDefault, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module)
{
    Attr().Style |= WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

} // namespace owl
