#pragma once
// Shared by the run-mode tests: a window of the test's own that the played
// graphics report to, and attributes bound the way the tests need them.

#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "graphics/model/Graphic.h"
#include "graphics/model/RuntimeWindow.h"
#include "tags/Quelan200Tag.h"

namespace runtime_test {

class TestWindow : public TRuntimeWindow {
  public:
    const TGraphSpace* GetGraphSpace() const override { return nullptr; }
    void InvalidateAll() override { ++Invalidations; }

    int Invalidations = 0;
};

// A control-engine tag of an item type (1 integer, 2 float, 44 64-bit) on an
// engine.
inline TQuelan200Tag* ItemTag(int itemType, int engineId = -1)
{
    auto* tag = new TQuelan200Tag;
    tag->itemType = itemType;
    tag->engineId = engineId;
    return tag;
}

// Puts the attribute among the graphic's engine-driven ones and hands it
// back.
template <class Attr>
Attr* AddEngineAttr(TGraphic& graphic, Attr* attr)
{
    graphic.GetOrCreateInterface().SetEngineAttr(attr);
    return attr;
}

template <class Attr>
Attr* AddOperatorAttr(TGraphic& graphic, Attr* attr)
{
    graphic.GetOrCreateInterface().AddOperatorAttr(attr);
    return attr;
}

} // namespace runtime_test
