/*
 * Groups graphics without owning them, except those listed in Brought. ReadMember fills that list
 * from the stream, DeleteMember takes a graphic out of it before deleting, and ForgetAll empties
 * it without deleting anything.
 */
#include "shapes/Subpicture.h"

#include <algorithm>
#include <memory>

namespace {

const owl::TStreamRegistration<TSubpicture> SubpictureRegistration;

} // namespace

TSubpicture::TSubpicture(int sharedTools) : TPicture(sharedTools) {}

TSubpicture::TSubpicture(owl::streamable_init) : TPicture(owl::streamableInit) {}

// The group's destructor would delete the members through its own
// DeleteMember; emptied here, it finds none.
TSubpicture::~TSubpicture() { DeleteAll(); }

TGraphic* TSubpicture::Clone() const
{
    auto* copy = new TSubpicture(1);
    copy->Assign(this);
    return copy;
}

void TSubpicture::DeleteMember(TGraphic* graphic)
{
    // The erase count is the ownership test: 0 means the graphic is only referred to and must
    // survive.
    if (std::erase(Brought, graphic) != 0)
        delete graphic;
}

void TSubpicture::ForgetAll()
{
    Brought.clear();
    TPicture::ForgetAll();
}

void TSubpicture::Assign(const TPicture* other)
{
    if (other == nullptr || other == this)
        return;
    TGraphic::Assign(other);
    DeleteAll();
    other->ForEach(
        [](TGraphic* member, void* self) { static_cast<TSubpicture*>(self)->Append(member); },
        this);
    RecalcBounds();
}

void TSubpicture::ReadMember(owl::ipstream& is, bool onlyUnplayed)
{
    // Peeks at the next byte without consuming it, so it must run before the extraction; ptObject
    // marks a new record.
    const bool brings = is.Good() && is.Buffer()->sgetc() == owl::ptObject;
    TGraphic* member = nullptr;
    is >> member;
    if (member == nullptr)
        return;
    // Holds only a brought graphic, so leaving early deletes that one and never a graphic merely
    // referred to.
    std::unique_ptr<TGraphic> owned(brings ? member : nullptr);
    if (!brings && is.IsOpenRecord(member)) {
        is.SetState(owl::pstream::failbit);
        return;
    }
    if (onlyUnplayed && !member->IsUnplayed())
        return;
    if (brings)
        Brought.push_back(owned.release());
    Append(member);
}
