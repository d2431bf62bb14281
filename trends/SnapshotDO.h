#pragma once
// A snapshot: a project-wide item that has the runtime save pictures into a
// directory at a repeating interval while it is triggered. Its container
// keeps the start and stop triggers among its other objects
// (StartTriggerKey, StopTriggerKey). The interval word holds the unit in its
// low byte and the number of units between snapshots in its high byte.

#include "dynattr/DynamicObject.h"
#include "foundation/text/VantikString.h"

#include <cstdint>
#include <memory>

class THugeBufferW;
class TVantikStringW;

class TSnapshotDO : public TDynamicObject {
  public:
    // The dynamic-object part, the name (wide from "A8.5o"), the interval
    // word, the directory, and from "A8.5o" the relative flag and the
    // embedded relative directory. The id is not stored.
    class Streamer : public owl::TStreamerFor<TSnapshotDO> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int StartTriggerKey = 1;
    static constexpr int StopTriggerKey = 2;
    enum TIntervalUnit : int { Seconds = 0, Minutes = 1, Hours = 2 };

    // Id 0, empty texts, interval word 0, not relative.
    TSnapshotDO();
    // No name and no directory; the stream fills them.
    explicit TSnapshotDO(owl::streamable_init);
    ~TSnapshotDO() override;

    TSnapshotDO* Clone() const override;
    // The dynamic-object part (clones of the source's triggers), name, id,
    // interval, directory, relative flag and relative directory. Null
    // changes nothing.
    void CopyFrom(const TSnapshotDO* source);

    int IsA() const override { return TypeId::TSnapshotDO; }
    const char* NameOf() const override { return "TSnapahotDO"; }
    // Every stored field equal: the two write the same record. The id is
    // the session's handle on the snapshot, not a setting, and takes no part.
    bool IsEqual(const Object& other) const override;

    // Name, directory, frequency, interval unit, then the triggers.
    void Describe(THugeBufferW& report) const;

    // Handed out by the manager, also to each snapshot it reads; not part
    // of the stream record.
    int GetSnapshotId() const { return SnapshotId; }
    void SetSnapshotId(int id) { SnapshotId = id; }
    const wchar_t* GetNameText() const;
    void SetName(const wchar_t* name);
    TVantikStringW& GetName() { return *Name; }
    std::uint16_t GetIntervalWord() const { return IntervalWord; }
    int GetIntervalUnit() const { return IntervalWord & 0xFF; }
    int GetFrequency() const { return IntervalWord >> 8; }
    void SetIntervalUnit(int unit);
    void SetFrequency(int frequency);
    const TVantikString& GetDirectory() const { return *Directory; }
    void SetDirectory(const char* path);
    int GetRelative() const { return Relative; }
    void SetRelative(int relative) { Relative = relative; }
    const TVantikString& GetRelativeDirectory() const { return RelativeDirectory; }
    void SetRelativeDirectory(const char* path);

  private:
    std::int32_t SnapshotId = 0;
    std::int32_t Relative = 0;
    TVantikString RelativeDirectory{16};
    std::unique_ptr<TVantikStringW> Name;
    std::uint16_t IntervalWord = 0;
    std::unique_ptr<TVantikString> Directory;
};
