/*
 * Ties a colour value to a system index: setting, assigning and reading all go through
 * SetSystemIndex, which looks the value up again.
 */
#include "graphics/model/SystemColor.h"

#include "graphics/model/SystemColors.h"

namespace {

const owl::TStreamRegistration<TSystemColor> SystemColorRegistration;

} // namespace

void TSystemColor::SetSystemIndex(int index)
{
    Index = index;
    Refresh();
}

void TSystemColor::Refresh() { Value = SystemColorValue(Index); }

void TSystemColor::Assign(const TSystemColor* other)
{
    // Copies the index, not the value, so both can differ if the table has changed.
    if (other != nullptr)
        SetSystemIndex(other->Index);
}

void TSystemColor::Streamer::Write(owl::opstream& os) const { os << Target()->Index; }

void TSystemColor::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    int index = 0;
    is >> index;
    Target()->SetSystemIndex(index);
}
