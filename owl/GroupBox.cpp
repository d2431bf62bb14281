/*
 * Makes a button control with the group box style and forwards the clicks of its group to the
 * parent window.
 */
#include "owl/GroupBox.h"

namespace owl {

TGroupBox::TGroupBox(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module)
{}

TGroupBox::TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                     TModule* module)
    : TControl(parent, id, text, x, y, w, h, module)
{
    Attr().Style |= BS_GROUPBOX;
}

// The button's id is ignored: the parent learns that the group changed, not which button did it.
void TGroupBox::SelectionChanged(int)
{
    if (const HWND parent = GetParentH(); parent != nullptr)
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetId(), BN_CLICKED), LPARAM(Handle));
}

} // namespace owl
