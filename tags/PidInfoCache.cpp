/*
 * Keeps PID records in one map that the whole process shares, copying them in by engine id and PID
 * number and handing out pointers into the stored copies.
 */
#include "tags/PidInfoCache.h"

#include <cstring>

void TPidInfoCache::Insert(int engineId, std::uint8_t pidNumber, const std::uint8_t* record,
                           bool fromTypeC)
{
    if (record == nullptr)
        return;
    TEntry entry{engineId, pidNumber, {}};
    // Since the entry starts zeroed, a 293-byte record leaves its last 72 bytes zero.
    std::memcpy(entry.Record.data(), record, fromTypeC ? TypeCRecordSize : RecordSize);
    Entries.insert_or_assign({engineId, pidNumber}, entry);
}

const std::uint8_t* TPidInfoCache::Find(int engineId, std::uint8_t pidNumber) const
{
    const auto found = Entries.find({engineId, pidNumber});
    return found != Entries.end() ? found->second.Record.data() : nullptr;
}

void TPidInfoCache::Clear() { Entries.clear(); }

TPidInfoCache& GetPidInfoCache()
{
    static TPidInfoCache cache;
    return cache;
}
