/*
 * Captures a graphic's designed geometry when the run-time state is made, and copies such state
 * between objects. The constructor only reads from the graphic, so later changes to it do not
 * reach these copies.
 */
#include "graphics/model/RuntimeData.h"

#include "graphics/model/Graphic.h"
#include "shapes/Subpicture.h"

#include <cstdint>

namespace {

// The sum is taken in 64 bits so that two large coordinates cannot overflow. Halves go towards
// zero: 3 and 4 give 3, -3 and -4 give -3.
int Half(int a, int b) { return static_cast<int>((std::int64_t{a} + b) / 2); }

} // namespace

TRuntimeDataMembers::TRuntimeDataMembers(const TGraphic& graphic)
    : ReferenceRect(graphic.FirstCorner().X, graphic.FirstCorner().Y, graphic.SecondCorner().X,
                    graphic.SecondCorner().Y),
      Centre(Half(graphic.FirstCorner().X, graphic.SecondCorner().X),
             Half(graphic.FirstCorner().Y, graphic.SecondCorner().Y)),
      Subpicture(std::make_unique<TSubpicture>(1))
{
    const TMMIPoint& frame1 = graphic.FirstFrameCorner();
    const TMMIPoint& frame2 = graphic.SecondFrameCorner();
    UnturnedFrame =
        graphic.HasOwnFrame() ? TMathRect(frame1.X, frame1.Y, frame2.X, frame2.Y) : ReferenceRect;
    graphic.GetBounds(Extent);
    graphic.GetBounds(Accumulator);
}

// Defined here because deleting the sub-picture needs the complete TSubpicture, which the header
// only declares.
TRuntimeDataMembers::~TRuntimeDataMembers() = default;

void TRuntimeDataMembers::Assign(const TRuntimeDataMembers& other)
{
    if (&other == this)
        return;
    if (other.Window != nullptr)
        Window = other.Window;
    ReferenceRect.Assign(&other.ReferenceRect);
    UnturnedFrame.Assign(&other.UnturnedFrame);
    Extent.Assign(&other.Extent);
    Accumulator.Assign(&other.Accumulator);
    Centre.Assign(&other.Centre);
    Subpicture->Assign(other.Subpicture.get());
}
