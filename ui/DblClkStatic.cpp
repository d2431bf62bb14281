/*
 * Routes the left double-click message of a static control to a plain function that takes no
 * arguments.
 */
#include "ui/DblClkStatic.h"

DEFINE_RESPONSE_TABLE1(TDblClkStatic, owl::TStatic)
    EV_WM_LBUTTONDBLCLK,
END_RESPONSE_TABLE;

TDblClkStatic::TDblClkStatic(owl::TWindow* parent, int resourceId, TFunction function)
    : TStatic(parent, resourceId), Function(function)
{}

void TDblClkStatic::EvLButtonDblClk(UINT, POINT)
{
    if (Function != nullptr)
        Function();
}
