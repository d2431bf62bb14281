/*
 * Names, compares and streams a tag whose own state is one window id, so Write and Read have to
 * agree on that single field.
 */
#include "tags/DrawWindowTag.h"

namespace {

const owl::TStreamRegistration<TDrawWindowTag> DrawWindowTagRegistration;

} // namespace

int TDrawWindowTag::GetName(char* out, TVantikString*) const
{
    CopyTagName(out, NameOf());
    return True;
}

bool TDrawWindowTag::IsEqual(const Object& other) const
{
    // The cast gives null for an object of another class, which compares unequal.
    const auto* tag = dynamic_cast<const TDrawWindowTag*>(&other);
    return tag != nullptr && tag->windowId == windowId;
}

// No base part: the window id alone.
void TDrawWindowTag::Streamer::Write(owl::opstream& os) const
{
    os << Target()->windowId;
}

void TDrawWindowTag::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    is >> Target()->windowId;
}
