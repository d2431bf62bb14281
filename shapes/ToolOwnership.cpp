#include "shapes/ToolOwnership.h"

#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"

void ReplaceOwnedPen(TMMIPen*& held, const TMMIPen* pen)
{
    // The copy is made before the old tool goes: the tool asked for may be
    // the one held.
    TMMIPen* next = (pen == nullptr || pen == gDefaultPen) ? gDefaultPen : pen->Clone();
    if (held != nullptr && held != gDefaultPen)
        delete held;
    held = next;
}

void ReplaceOwnedBrush(TMMIBrush*& held, const TMMIBrush* brush)
{
    TMMIBrush* next = (brush == nullptr || brush == gDefaultBrush) ? gDefaultBrush : brush->Clone();
    if (held != nullptr && held != gDefaultBrush)
        delete held;
    held = next;
}

void GivePrivateDefaultPen(TMMIPen*& held)
{
    const TMMIPen fresh(nullptr);
    ReplaceOwnedPen(held, &fresh);
}

void GivePrivateDefaultBrush(TMMIBrush*& held)
{
    const TMMIBrush fresh(nullptr);
    ReplaceOwnedBrush(held, &fresh);
}
