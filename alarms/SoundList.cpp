#include "alarms/SoundList.h"

#include "alarms/StoredCount.h"
#include "owl/OwnedPointer.h"

namespace {

const owl::TStreamRegistration<TSoundList> SoundListRegistration;

TSoundList* CurrentSoundList = nullptr;

} // namespace

TSoundList* TSoundList::Clone() const { return new TSoundList; }

bool TSoundList::IsEqual(const Object& other) const
{
    return dynamic_cast<const TSoundList*>(&other) != nullptr;
}

void TSoundList::Streamer::Write(owl::opstream& os) const { os.WriteWord32(0); }

// Null entries stand for empty slots. A stored sound cannot be taken: its
// class is not one the stream can build, or the record is no sound.
void TSoundList::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    const int count = ReadStoredCount(is, 1);
    if (count > SlotCount) {
        is.SetState(owl::pstream::failbit);
        return;
    }
    for (int i = 0; i < count && is.Good(); ++i)
        if (owl::ReadOwnedPointer<owl::TStreamableBase>(is) != nullptr)
            is.SetState(owl::pstream::failbit);
}

TSoundList* GetSoundList() { return CurrentSoundList; }

void SetSoundList(TSoundList* list) { CurrentSoundList = list; }
