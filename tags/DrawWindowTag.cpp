#include "tags/DrawWindowTag.h"

bool TDrawWindowTag::IsEqual(const Object& other) const
{
    const auto* tag = dynamic_cast<const TDrawWindowTag*>(&other);
    return tag != nullptr && tag->Kind == Kind;
}
