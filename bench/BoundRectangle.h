#pragma once
// The tag-bound graphic the tag benches fill their windows with: the n-th
// rectangle of a window, 20 by 10 at (n, n), whose Visibility attribute
// holds the tag, and the tag the report benches bind.

#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "shapes/Rectangle.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

// The n-th integer tag "LEVEL" of engine 1.
inline TQuelan200Tag* LevelTag(int n)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = 1;
    tag->itemType = itInteger;
    tag->objectId = n;
    tag->SetName("LEVEL");
    return tag;
}

inline TRectangle* BoundRectangle(int n, TTag* tag)
{
    auto* visibility = new TDynAttrVisibleBlink;
    visibility->SetTag(tag);
    auto* rectangle = new TRectangle(n, n, n + 20, n + 10, 1);
    rectangle->GetOrCreateInterface().SetEngineAttr(visibility);
    return rectangle;
}
