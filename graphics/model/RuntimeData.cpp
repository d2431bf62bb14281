#include "graphics/model/RuntimeData.h"

#include "graphics/model/Graphic.h"

#include <cstdint>

namespace {

int Half(int a, int b) { return static_cast<int>((std::int64_t{a} + b) / 2); }

} // namespace

TRuntimeDataMembers::TRuntimeDataMembers(const TGraphic& graphic)
    : ReferenceRect(graphic.FirstCorner().X, graphic.FirstCorner().Y, graphic.SecondCorner().X,
                    graphic.SecondCorner().Y),
      Centre(Half(graphic.FirstCorner().X, graphic.SecondCorner().X),
             Half(graphic.FirstCorner().Y, graphic.SecondCorner().Y))
{
    graphic.GetBounds(Extent);
    graphic.GetBounds(Accumulator);
}
