/*
 * Tracks used ids in a bit map whose bytes are searched from the lowest up. Reserve and Release
 * check the range before touching an id's bit, and Release also refuses an id that is already
 * free.
 */
#include "foundation/text/IdMgr.h"

#include <algorithm>

namespace {

int Result(bool ok) { return ok ? -1 : 0; }

unsigned char Mask(int id) { return static_cast<unsigned char>(1u << (id % 8)); }

} // namespace

// Rounds up to whole bytes: 10 ids take 2 bytes, leaving 6 spare bits.
TIdMgr::TIdMgr(int size) : Size(std::max(size, 0)), Bits(Size / 8 + (Size % 8 != 0), 0) {}

int TIdMgr::Reserve(int id)
{
    if (!InRange(id))
        return Result(false);
    Bits[id / 8] |= Mask(id);
    return Result(true);
}

int TIdMgr::Release(int id)
{
    if (!InRange(id) || (Bits[id / 8] & Mask(id)) == 0)
        return Result(false);
    Bits[id / 8] &= static_cast<unsigned char>(~Mask(id));
    return Result(true);
}

int TIdMgr::Allocate(int& id)
{
    const auto byte =
        std::find_if(Bits.begin(), Bits.end(), [](unsigned char b) { return b != 0xFF; });
    if (byte == Bits.end())
        return Result(false);
    int bit = 0;
    while (*byte & (1u << bit))
        ++bit;
    // If byte 0 is full and byte 1 is 0x07, bit 3 is free and the id is 11.
    id = static_cast<int>(byte - Bits.begin()) * 8 + bit;
    *byte |= Mask(id);
    return Result(id < Size);
}

TIdMgr* TIdMgr::Clone() const
{
    auto* copy = new TIdMgr(0);
    copy->CopyFrom(this);
    return copy;
}

void TIdMgr::CopyFrom(const TIdMgr* other)
{
    if (other == nullptr)
        return;
    Size = other->Size;
    Bits = other->Bits;
}
