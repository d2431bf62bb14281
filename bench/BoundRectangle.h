#pragma once
// The tag-bound graphic the tag benches fill their windows with: the n-th
// rectangle of a window, 20 by 10 at (n, n), whose Visibility attribute
// holds the tag.

#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "shapes/Rectangle.h"

inline TRectangle* BoundRectangle(int n, TTag* tag)
{
    auto* visibility = new TDynAttrVisibleBlink;
    visibility->SetTag(tag);
    auto* rectangle = new TRectangle(n, n, n + 20, n + 10, 1);
    rectangle->GetOrCreateInterface().SetEngineAttr(visibility);
    return rectangle;
}
