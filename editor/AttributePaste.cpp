/*
 * Copies the enabled attributes of a clipboard container onto a graphic, in three passes:
 * engine-driven, first operator-driven, then further operator-driven ones. Each pass hands a
 * callback to the clipboard's container together with a pointer to one shared TPasteTarget, which
 * the callback casts back from void. The callbacks filter by accepted kind and enabled state, then
 * by the duplicate mode, and insert a clone, so the clipboard can be pasted again.
 */
#include "editor/AttributePaste.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/text/IndexBitSet.h"
#include "graphics/model/Graphic.h"

#include <memory>
#include <utility>

namespace {

// The operator-driven kinds a graphic can accept: 0 to 11.
constexpr int OperatorKindSetSize = 12;

// What the per-attribute steps share: the target's container (made when
// the graphic has none), the kinds the graphic accepts and the mode.
struct TPasteTarget {
    // Getting the container comes first and creates one if needed; the graphic then fills both
    // kind sets, which the callbacks only read.
    TPasteTarget(TGraphic& graphic, bool ignoreDuplicates)
        : Attributes(graphic.GetOrCreateInterface()), IgnoreDuplicates(ignoreDuplicates)
    {
        graphic.GetEngineAttributeKinds(EngineKinds);
        graphic.GetOperatorAttributeKinds(OperatorKinds);
    }

    TDynObjInterface& Attributes;
    TIndexBitSet EngineKinds{EngineAttrKindCount, 0};
    TIndexBitSet OperatorKinds{OperatorKindSetSize, 0};
    bool IgnoreDuplicates;
};

std::unique_ptr<TDynamicAttr> CloneOf(const TDynamicAttr& attr)
{
    return std::unique_ptr<TDynamicAttr>(attr.Clone());
}

// The container lets go of the attribute it replaces: it is deleted here.
void PasteEngineAttr(TDynamicAttr* attr, void* user)
{
    auto& target = *static_cast<TPasteTarget*>(user);
    const int kind = attr->GetKind();
    if (!target.EngineKinds.IsSet(kind) || attr->IsEnabled() == 0)
        return;
    if (target.IgnoreDuplicates && target.Attributes.GetEngineAttr(kind) != nullptr)
        return;
    // The old attribute is held until the function returns, so it is deleted only after the clone
    // has been put in its place.
    std::unique_ptr<TDynamicAttr> replaced(target.Attributes.DetachEngineAttr(kind));
    target.Attributes.SetEngineAttr(CloneOf(*attr).release());
}

void PasteFirstOperatorAttr(TDynamicAttr* attr, void* user)
{
    auto& target = *static_cast<TPasteTarget*>(user);
    const int kind = attr->GetKind();
    if (!target.OperatorKinds.IsSet(kind) || attr->IsEnabled() == 0)
        return;
    if (target.IgnoreDuplicates && target.Attributes.GetOperatorAttr(kind, 0) != nullptr)
        return;
    // Nothing is detached first here, unlike in the engine-driven case: SetOperatorAttr itself has
    // to deal with an instance already at position 0.
    target.Attributes.SetOperatorAttr(CloneOf(*attr).release());
}

void PasteExtraOperatorAttr(TDynamicAttr* attr, int position, void* user)
{
    auto& target = *static_cast<TPasteTarget*>(user);
    const int kind = attr->GetKind();
    if (!target.OperatorKinds.IsSet(kind) || attr->IsEnabled() == 0)
        return;
    // The clipboard's position is looked up in the target. If the graphic has instances of the
    // kind at positions 0 and 1 only, one coming from position 1 is skipped and one from position
    // 2 is added.
    if (target.IgnoreDuplicates && target.Attributes.GetOperatorAttr(kind, position) != nullptr)
        return;
    target.Attributes.SetExtraOperatorAttr(CloneOf(*attr).release(), 0);
}

} // namespace

void PasteAttributesIntoGraphic(TGraphic& graphic, const TDynObjInterface& clipboard,
                                bool ignoreDuplicates)
{
    TPasteTarget target(graphic, ignoreDuplicates);
    clipboard.ForEachEngineAttr(&PasteEngineAttr, &target);
    // First instances go in before the further ones, so the position test of the last pass already
    // sees them.
    clipboard.ForEachFirstOperatorAttr(&PasteFirstOperatorAttr, &target);
    clipboard.ForEachExtraOperatorAttr(&PasteExtraOperatorAttr, &target);
    // The container was changed in place.
    graphic.UpdateAttributeLinks();
}

void PasteAttributesDeleteExisting(TGraphic& graphic, const TDynObjInterface& clipboard,
                                   int beepOption, int focusFrameOption)
{
    // The clipboard must not be the graphic's own container, because it is read only after this
    // deletion.
    graphic.DeleteInterface();
    PasteAttributesIntoGraphic(graphic, clipboard, true);
    // Both bits are written either way, so no old setting of the graphic remains: beepOption 0 and
    // focusFrameOption 1 clear 0x2000 and set 0x1000.
    for (const auto& [bit, on] : {std::pair{BeepOptionFlag, beepOption != 0},
                                 std::pair{FocusFrameOptionFlag, focusFrameOption != 0}}) {
        if (on)
            graphic.SetFlags(bit);
        else
            graphic.ClearFlags(bit);
    }
}
