#pragma once
// The PID loop records of the loaded strategies, kept process-wide by engine
// id and PID number for the PID faceplates. The strategy readers insert a
// record for every PID loop they load; the project clears the cache when it
// ends.

#include <array>
#include <cstdint>
#include <map>
#include <utility>

class TPidInfoCache {
  public:
    // A stored record is this long; a record from the four-selector strategy
    // database fills its first TypeCRecordSize bytes, one from the
    // five-selector database all of them. The rest stays zero.
    static constexpr int RecordSize = 365;
    static constexpr int TypeCRecordSize = 293;

    struct TEntry {
        std::int32_t EngineId;
        std::uint8_t PidNumber;
        std::array<std::uint8_t, RecordSize> Record;
    };

    // Keeps a copy of the record under the engine id and PID number. A
    // record stored before under the same key (from an earlier load of the
    // strategy) is replaced, so a reload brings the new record.
    void Insert(int engineId, std::uint8_t pidNumber, const std::uint8_t* record, bool fromTypeC);
    // The stored record of the key (RecordSize bytes); null when none.
    const std::uint8_t* Find(int engineId, std::uint8_t pidNumber) const;
    // Forgets every record.
    void Clear();
    std::size_t Count() const { return Entries.size(); }

  private:
    std::map<std::pair<int, std::uint8_t>, TEntry> Entries;
};

// The process-wide cache, made on first use.
TPidInfoCache& GetPidInfoCache();
