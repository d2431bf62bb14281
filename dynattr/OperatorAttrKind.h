#pragma once
// An operator-driven attribute kind held by a member (string ids 5100 +
// kind, kinds 0..11). The kind helpers (OperatorAttrKindNameId,
// FirstOperatorAttrKind, LastOperatorAttrKind, OperatorAttrKindCount,
// ForEachOperatorAttrKind) come with the enumerations.

#include "dynattr/EnumerationMember.h"

class TOperatorAttrKind : public TEnumerationMember<OperatorAttrKinds> {
  public:
    // None.
    constexpr TOperatorAttrKind() = default;
};
