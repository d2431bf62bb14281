#include "dynattr/DynAttrGraphic.h"

TDynAttrGraphic::TDynAttrGraphic(int kind) { SetKind(kind); }

TDynAttrGraphic::TDynAttrGraphic(const TDynAttrGraphic& other)
    : TDynamicAttr(), Evaluated(other.Evaluated), LastValue(other.LastValue),
      LastInt64Value(other.LastInt64Value)
{
    Assign(&other);
}
