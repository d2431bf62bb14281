/*
 * Answers whether a graphic has enabled attributes, and carries colour commands down through
 * groups. The colour commands share one recursive walk, MembersFirst, which takes the step to
 * perform as a callable; the substitute versions add a test for labels and for a colour being
 * present. The attribute queries go through the graphic's Interface, which may be absent, and a
 * group without one can answer from its members instead.
 */
#include "graphics/model/GraphicAttributes.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "graphics/model/Graphic.h"
#include "graphics/model/RuntimeData.h"
#include "shapes/Picture.h"

namespace {

bool IsGroup(const TGraphic* graphic) { return graphic->GetTypeId() == TypeId::TPicture; }
bool IsLabel(const TGraphic* graphic) { return graphic->GetTypeId() == TypeId::TMMILabel; }

// The result travels through the callback's untyped user pointer. The flag is only ever raised, so
// one enabled attribute settles the answer whatever the later ones say.
bool AnyOperatorAttrEnabled(const TDynObjInterface& attrs)
{
    bool enabled = false;
    attrs.ForEachOperatorAttr(
        [](TDynamicAttr* attr, void* user) {
            if (attr != nullptr && attr->IsEnabled() != 0)
                *static_cast<bool*>(user) = true;
        },
        &enabled);
    return enabled;
}

// Runs action on every member of a group, depth first, and then on the
// graphic itself.
template <class Action>
void MembersFirst(TGraphic* graphic, const Action& action)
{
    if (graphic == nullptr)
        return;
    // The action's address also passes through the untyped user pointer. The const_cast only
    // satisfies that parameter: the callback casts back to const before calling.
    if (IsGroup(graphic))
        static_cast<TPicture*>(graphic)->ForEach(
            [](TGraphic* member, void* user) {
                MembersFirst(member, *static_cast<const Action*>(user));
            },
            const_cast<Action*>(&action));
    action(graphic);
}

} // namespace

// Counts only the graphic's own attributes; a group's members are not searched here, unlike in
// HasOperatorAttributes.
int TGraphic::HasEngineAttributes() const
{
    if (!Interface)
        return 0;
    bool enabled = false;
    Interface->ForEachEngineAttr(
        [](TDynamicAttr* attr, void* user) {
            if (attr->IsEnabled() != 0)
                *static_cast<bool*>(user) = true;
        },
        &enabled);
    return enabled ? 1 : 0;
}

// An Interface of its own decides the answer, even for a group. Members are asked only when the
// group has none, and the first one that answers 1 ends the search.
int TGraphic::HasOperatorAttributes() const
{
    if (Interface)
        return AnyOperatorAttrEnabled(*Interface) ? 1 : 0;
    if (!IsGroup(this))
        return 0;
    const auto* group = static_cast<const TPicture*>(this);
    for (int i = 0; i < group->GetCount(); ++i) {
        const TGraphic* member = group->At(i);
        if (member != nullptr && member->HasOperatorAttributes() != 0)
            return 1;
    }
    return 0;
}

void TGraphic::DeleteAttributes() { DeleteInterface(); }

// Also 0 for a graphic without attributes or before its RuntimeData exists.
int TGraphic::IsVisibleAtRuntime() const
{
    return Interface && RuntimeData && RuntimeData->Visibility != vsInvisible ? 1 : 0;
}

void ApplyFillColorDeep(TGraphic* graphic, const TLogColor* color)
{
    MembersFirst(graphic, [color](TGraphic* g) { g->SetFillColor(color); });
}

void ApplyTextColorDeep(TGraphic* graphic, const TLogColor* color)
{
    MembersFirst(graphic, [color](TGraphic* g) { g->SetTextColor(color); });
}

void ApplyLineColorDeep(TGraphic* graphic, const TLogColor* color)
{
    MembersFirst(graphic, [color](TGraphic* g) { g->SetLineColor(color); });
}

void ApplySubstituteFillColor(TGraphic* graphic)
{
    MembersFirst(graphic, [](TGraphic* g) {
        if (!IsLabel(g) && g->GetSubstituteFillColor() != nullptr)
            g->SetFillColor(g->GetSubstituteFillColor());
    });
}

void ApplySubstituteTextColor(TGraphic* graphic)
{
    MembersFirst(graphic, [](TGraphic* g) {
        if (IsLabel(g) && g->GetSubstituteTextColor() != nullptr)
            g->SetTextColor(g->GetSubstituteTextColor());
    });
}

void ApplySubstituteLineColor(TGraphic* graphic)
{
    MembersFirst(graphic, [](TGraphic* g) {
        if (!IsLabel(g) && g->GetSubstituteLineColor() != nullptr)
            g->SetLineColor(g->GetSubstituteLineColor());
    });
}
