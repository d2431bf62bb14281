/*
 * Stores each member's pointer and opacity in a deep walk and sets them back on Restore; the
 * graphics are not owned and must still exist then.
 */
#include "shapes/OpacitySnapshot.h"

#include "shapes/PictureWalk.h"

TOpacitySnapshot::TOpacitySnapshot(const TPicture* group)
{
    auto keep = [this](TGraphic* graphic) { Saved.emplace_back(graphic, graphic->GetOpacity()); };
    VisitMembersDeep(group, keep);
}

void TOpacitySnapshot::Restore() const
{
    for (const auto& [graphic, opacity] : Saved)
        graphic->SetOpacity(opacity);
}
