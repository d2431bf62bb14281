#pragma once
// One named sound of the project's sound list: a sound file, a start
// trigger, and either a play count or a stop trigger. The triggers live in
// the interface object among its other objects (StartTriggerKey and
// StopTriggerKey), so they are stored, copied and compared with the
// dynamic-object part. This program only configures sounds: the value
// callbacks have no effect.

#include "dynattr/DynamicObject.h"
#include "foundation/text/VantikString.h"

#include <cstdint>
#include <memory>

class THugeBufferW;
class TTimerTag;
class TTrigger;
class TVantikStringW;

namespace daskel {
class TFile;
}

class TSoundItem : public TDynamicObject {
  public:
    // The dynamic-object part, the name (wide from "A8.5o", 8-bit before),
    // the id, the file (a file object from "A4.0f", a bare file name
    // before), use project directory, play count, reserved word, stop mode,
    // make path relative and the entered path (both from "A8.5o"; the path
    // an object of its own before "A8.6a").
    class Streamer : public owl::TStreamerFor<TSoundItem> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int StartTriggerKey = 4000;
    static constexpr int StopTriggerKey = 4001;

    enum TStopMode : int { StopOnTrigger = 0, StopAfterCount = 1 };

    // An empty name and file, id 0 (the list's caller sets it), in the
    // project directory, played once, and both triggers disabled.
    TSoundItem();
    // The timer tag only; the stream fills the rest.
    explicit TSoundItem(owl::streamable_init);
    ~TSoundItem() override;

    void Refresh(int) override {}
    void OnTagValue(TTag*, TValue, int, int, const FILETIME*) override {}
    // Forwards the value as a float (index -1, flag 0).
    void OnIntValue(int value, int index, int flag, const FILETIME* stamp) override;
    void OnFloatValue(float, int, int, const FILETIME*) override {}
    void OnInt64Value(const TInt64Value*, int, int, const FILETIME*) override {}

    TSoundItem* Clone() const override;
    int IsA() const override { return TypeId::TSoundItem; }
    const char* NameOf() const override { return "TSoundItem"; }
    // Every stored field equal: the two write the same record.
    bool IsEqual(const Object& other) const override;
    // Everything but the timer tag; the entered path only when the source's
    // is not empty. Null changes nothing.
    void CopyFrom(const TSoundItem* source);

    // The defaults of a new item: an empty name and file, in the project
    // directory, played once, not made relative, and a new interface
    // object holding both triggers disabled. The id stays.
    void SetDefaults();
    // The file kind (TAlarmSound::TFileKind) from the file's path.
    void ClassifyFile();
    // Clears the sound list's playing record of this item's file kind.
    void ReleasePlaying() const;
    // Appends the item's report.
    void Describe(THugeBufferW& report) const;

    // The name's text; empty for a name without a buffer.
    const wchar_t* GetNameText() const;
    TVantikStringW& GetName() { return *Name; }
    void SetName(const wchar_t* name);
    std::uint32_t GetId() const { return SoundId; }
    void SetId(std::uint32_t id) { SoundId = id; }
    daskel::TFile& GetFile() const { return *File; }
    int GetUseProjectDirectory() const { return UseProjectDirectory; }
    void SetUseProjectDirectory(int use) { UseProjectDirectory = use; }
    std::uint32_t GetPlayCount() const { return PlayCount; }
    void SetPlayCount(std::uint32_t count) { PlayCount = count; }
    int GetReserved() const { return Reserved; }
    int GetStopMode() const { return StopMode; }
    void SetStopMode(int mode) { StopMode = mode; }
    int GetFileKind() const { return FileKind; }
    TTimerTag& GetTimerTag() const { return *Timer; }
    int GetMakePathRelative() const { return MakePathRelative; }
    void SetMakePathRelative(int relative) { MakePathRelative = relative; }
    const TVantikString& GetEnteredPath() const { return EnteredPath; }
    TVantikString& GetEnteredPath() { return EnteredPath; }
    // The trigger of the key, null when the interface holds none.
    TTrigger* GetTrigger(int key) const;

  private:
    std::unique_ptr<TVantikStringW> Name;
    std::uint32_t SoundId = 0;
    std::int32_t UseProjectDirectory = 1;
    std::unique_ptr<daskel::TFile> File;
    std::uint32_t PlayCount = 1;
    std::int32_t Reserved = 0;
    std::int32_t StopMode = StopAfterCount;
    std::int32_t FileKind = 0;
    std::unique_ptr<TTimerTag> Timer;
    std::int32_t MakePathRelative = 0;
    TVantikString EnteredPath{""};
};
