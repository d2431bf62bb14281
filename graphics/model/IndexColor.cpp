/*
 * Registers the palette colour for streaming and copies or streams it by its index alone, as 16
 * bits, the same width the colour keeps.
 */
#include "graphics/model/IndexColor.h"

namespace {

const owl::TStreamRegistration<TIndexColor> IndexColorRegistration;

} // namespace

void TIndexColor::Assign(const TIndexColor* other)
{
    if (other != nullptr)
        SetPaletteIndex(other->GetPaletteIndex());
}

void TIndexColor::Streamer::Write(owl::opstream& os) const
{
    os.WriteWord16(static_cast<owl::uint16>(Target()->GetPaletteIndex()));
}

void TIndexColor::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    Target()->SetPaletteIndex(is.ReadWord16());
}
