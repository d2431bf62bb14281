#include "shapes/Subpicture.h"

namespace {

const owl::TStreamRegistration<TSubpicture> Registration;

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
