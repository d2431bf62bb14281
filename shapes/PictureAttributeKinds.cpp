/*
 * Edits the caller's set in place through two fixed lists, leaving kinds in neither list
 * untouched. Clearing comes before setting, so a kind entered in both lists would end up offered.
 */
#include "shapes/PictureAttributeKinds.h"

#include "dynattr/AttrKinds.h"
#include "foundation/text/IndexBitSet.h"

namespace {

constexpr int OfferedKinds[] = {VisibilityBlinkKind, HorizontalPositionKind, VerticalPositionKind,
                                HorizontalSizeKind,  VerticalSizeKind,       RotateKind};
constexpr int RefusedKinds[] = {LineColorKind, FillColorKind,  TextColorKind,
                                TextInKind,    AlarmPointKind, ContStatKind};

} // namespace

void SetPictureEngineAttributeKinds(TIndexBitSet& kinds)
{
    for (const int kind : RefusedKinds)
        kinds.Clear(kind);
    for (const int kind : OfferedKinds)
        kinds.Set(kind);
}
