/*
 * Fills name buffers for tags and registers the plain tag with the object streams.
 */
#include "tags/Tag.h"

#include <algorithm>
#include <cstring>

namespace {

const owl::TStreamRegistration<TTag> TagRegistration;

} // namespace

void CopyTagName(char* out, const char* text)
{
    if (out == nullptr)
        return;
    // At most 255 bytes are copied, so the terminator still fits.
    const std::size_t length = std::min(std::strlen(text), std::size_t{TTag::NameBufferSize - 1});
    std::memcpy(out, text, length);
    out[length] = '\0';
}

int TTag::GetName(char* out, TVantikString*) const
{
    CopyTagName(out, "");
    return True;
}
