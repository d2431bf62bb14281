/*
 * Turns a dragged rectangle into a selection by asking the window's group which members match it.
 * SelectInto takes everything inside or touched by a real band, or the topmost graphic under a
 * click. SelectNextInto adds a single graphic, searching back from a given one.
 */
#include "shapes/Chooser.h"

#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "shapes/Picture.h"

namespace {

const owl::TStreamRegistration<TChooser> ChooserRegistration;

constexpr int BandPenRop = 8;
constexpr int BandPenStyle = 3;   // dotted
constexpr int BandBrushStyle = 2; // invisible

// A band of at most this many units both ways is a click.
constexpr int ClickSize = 2;

bool IsInside(TGraphic* member, void* bounds)
{
    // The group hands the bounds through untyped, so both predicates must be given a TMathRect.
    return member->IsInsideRect(*static_cast<const TMathRect*>(bounds));
}

bool Touches(TGraphic* member, void* bounds)
{
    return member->IntersectsRect(static_cast<const TMathRect*>(bounds));
}

} // namespace

TChooser::TChooser(int x, int y) : TRectangle(x, y, x, y, 0)
{
    WritablePen()->SetRop(BandPenRop);
    WritablePen()->SetStyle(BandPenStyle);
    WritableBrush()->SetStyle(BandBrushStyle);
}

TChooser::TChooser(owl::streamable_init) : TRectangle(owl::streamableInit) {}

TGraphic* TChooser::Clone() const
{
    auto* copy = new TChooser(0, 0);
    copy->Assign(this);
    return copy;
}

void TChooser::SelectInto(TPicture* graphics, TPicture* selection, bool touch) const
{
    if (graphics == nullptr || selection == nullptr)
        return;
    TMathRect bounds;
    GetBounds(bounds);
    // One long side is enough: 3 by 0 is a band, while 2 by 2 is still a click.
    if (bounds.Width() > ClickSize || bounds.Height() > ClickSize) {
        graphics->CopyMatching(touch ? Touches : IsInside, selection, &bounds);
        return;
    }
    if (TGraphic* hit = graphics->TopmostAt(&FirstCorner()))
        selection->Add(hit);
}

void TChooser::SelectNextInto(TPicture* graphics, const TGraphic* after, TPicture* selection) const
{
    if (graphics == nullptr || selection == nullptr)
        return;
    TGraphic* found = nullptr;
    // The click tolerance does not apply here: a band with unequal corners, however small, goes by
    // enclosure.
    if (FirstCorner().IsEqual(SecondCorner())) {
        found = graphics->PreviousAt(&FirstCorner(), after);
    } else {
        TMathRect bounds;
        GetBounds(bounds);
        found = graphics->PreviousThat(after, IsInside, &bounds);
    }
    if (found != nullptr)
        selection->Add(found);
}
