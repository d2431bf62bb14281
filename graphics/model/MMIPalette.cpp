/*
 * Keeps a collection of owned colours and turns it into the LOGPALETTE block that GDI expects. The
 * methods that change the collection set Changed and then delegate to TNSCollection. GetLogPalette
 * rebuilds the block only when that flag is set, so an edit made directly on a colour obtained
 * from ColorAt shows up only after a later rebuild. Assign and the stream reader fill the
 * collection through AddColor and finish with a build of their own.
 */
#include "graphics/model/MMIPalette.h"

#include "graphics/color/MMIColor.h"
#include "owl/OwnedPointer.h"

#include <cstddef>
#include <cstring>

namespace {

const owl::TStreamRegistration<TMMIPalette> MMIPaletteRegistration;

constexpr WORD LogPaletteVersion = 0x300;

// The bytes reserved for a logical palette of count entries.
std::size_t LogPaletteSize(int count)
{
    // LOGPALETTE already contains one entry, so the result has room for one more than count: 3
    // colours give 8 + 3 * 4 = 20 bytes.
    return sizeof(LOGPALETTE) + static_cast<std::size_t>(count) * sizeof(PALETTEENTRY);
}

} // namespace

TMMIPalette::TMMIPalette(int limit, int step) : TNSCollection(limit, step) {}

TMMIPalette::TMMIPalette(owl::streamable_init) : TNSCollection(0, 0) {}

// The base destructor would free the colours without running theirs.
TMMIPalette::~TMMIPalette() { DeleteAll(); }

int TMMIPalette::Add(void* item)
{
    // Set before the base call and whatever its result, so an add refused with -1 costs no more
    // than a needless rebuild.
    Changed = true;
    return TNSCollection::Add(item);
}

// Items are stored as untyped pointers; without the cast the colour's destructor could not run.
void TMMIPalette::DeleteItem(void* item) { delete static_cast<TMMIColor*>(item); }

TMMIPalette* TMMIPalette::Clone() const
{
    auto* copy = new TMMIPalette(GetLimit(), 0);
    // The constructor takes a step that it multiplies, so the growth value is copied separately,
    // unscaled.
    copy->SetDelta(GetDelta());
    copy->Assign(this);
    return copy;
}

int TMMIPalette::AddColor(TMMIColor* color) { return Add(color); }

void TMMIPalette::SetEntryFlag(int index, bool on)
{
    if (TMMIColor* color = ColorAt(index)) {
        const std::uint8_t flags = color->Flags();
        // Only the PC_RESERVED bit changes: flags 4 become 5 when switched on and 4 again when
        // switched off.
        color->SetFlags(on ? std::uint8_t(flags | PC_RESERVED)
                           : std::uint8_t(flags & ~PC_RESERVED));
    }
    Changed = true;
}

const LOGPALETTE* TMMIPalette::GetLogPalette()
{
    if (Changed)
        BuildLogPalette();
    return reinterpret_cast<const LOGPALETTE*>(LogPalette.get());
}

// A palette without colours keeps no buffer, so it has no logical palette.
void TMMIPalette::BuildLogPalette()
{
    const int count = GetCount();
    const std::size_t size = LogPaletteSize(count);
    // The buffer is reused while the size stays the same, so a pointer handed out earlier then
    // sees the new colours. Going from 2 colours (16 bytes) to 3 (20 bytes) frees it, and the
    // earlier pointer dangles.
    if (LogPalette && size != BufferSize)
        LogPalette.reset();
    BufferSize = static_cast<std::uint16_t>(size);
    Changed = false;
    if (count == 0)
        return;
    if (!LogPalette)
        LogPalette = std::make_unique<unsigned char[]>(size);

    unsigned char* bytes = LogPalette.get();
    // Version and entry count are the two words ahead of the entries, so entry i starts at byte 4
    // + 4 * i.
    const WORD header[2] = {LogPaletteVersion, static_cast<WORD>(count)};
    std::memcpy(bytes, header, sizeof header);
    for (int i = 0; i < count; ++i) {
        // Used without a null check: each slot below count must hold a colour.
        const TMMIColor* color = ColorAt(i);
        const PALETTEENTRY entry = {static_cast<BYTE>(color->Red()),
                                    static_cast<BYTE>(color->Green()),
                                    static_cast<BYTE>(color->Blue()), color->Flags()};
        std::memcpy(bytes + offsetof(LOGPALETTE, palPalEntry) + std::size_t(i) * sizeof entry,
                    &entry, sizeof entry);
    }
}

void TMMIPalette::RemoveAt(int index)
{
    Changed = true;
    TNSCollection::RemoveAt(index);
}

bool TMMIPalette::InsertAt(int index, TMMIColor* color)
{
    Changed = true;
    return TNSCollection::InsertAt(index, color);
}

void TMMIPalette::ReplaceAt(int index, TMMIColor* color)
{
    Changed = true;
    TNSCollection::ReplaceAt(index, color);
}

void TMMIPalette::Remove(const TMMIColor* color)
{
    Changed = true;
    TNSCollection::Remove(color);
}

void TMMIPalette::RemoveAll()
{
    Changed = true;
    TNSCollection::RemoveAll();
}

TMMIColor* TMMIPalette::ColorAt(int index) const { return static_cast<TMMIColor*>(At(index)); }

void TMMIPalette::Assign(const TMMIPalette* other)
{
    // Assigning a palette to itself has to stop here, because DeleteAll would destroy the colours
    // about to be cloned.
    if (other == nullptr || other == this)
        return;
    DeleteAll();
    SetLimit(other->GetLimit());
    for (int i = 0; i < other->GetCount(); ++i) {
        auto* copy = static_cast<TMMIColor*>(other->ColorAt(i)->Clone());
        // A refused colour still belongs to this loop.
        if (AddColor(copy) < 0)
            delete copy;
    }
    BuildLogPalette();
}

void TMMIPalette::Streamer::Write(owl::opstream& os) const
{
    const TMMIPalette& palette = *Target();
    os << palette.GetCount() << palette.GetLimit() << palette.GetDelta();
    for (int i = 0; i < palette.GetCount(); ++i)
        os << static_cast<const TLogColor*>(palette.ColorAt(i));
}

// A colour of another kind adds nothing; one that finds no room left is
// dropped.
void TMMIPalette::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TMMIPalette& palette = *Target();
    int count = 0;
    int limit = 0;
    int delta = 0;
    is >> count >> limit >> delta;
    if (count < 0)
        is.SetState(is.State() | owl::pstream::failbit);
    // Tested before the limit is set, so a refused count leaves the palette as it was. A negative
    // count is passed as 0, since the unsigned cast would make it enormous.
    if (!is.Holds(static_cast<owl::uint64>(count < 0 ? 0 : count)))
        return;
    palette.SetLimit(limit);
    palette.SetDelta(delta);
    for (int i = 0; i < count && is.Good(); ++i) {
        std::unique_ptr<TMMIColor> color = owl::ReadOwnedPointer<TMMIColor>(is);
        // Ownership is given up only after the palette has accepted the colour; otherwise the
        // smart pointer deletes it.
        if (color && palette.AddColor(color.get()) >= 0)
            color.release();
    }
    // Colours read before a stream failure stay in the palette and are built too.
    palette.BuildLogPalette();
}
