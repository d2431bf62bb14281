#pragma once
// The sound of active alarms: a sound file, whether it lies in the project
// directory, and how long it plays per alarm. The alarming setup embeds the
// project's default one.

#include "dynattr/DynamicObject.h"

#include <cstddef>
#include <cstdint>

class TAlarmSound : public TDynamicObject {
  public:
    // The file name (an 8-bit string), use project directory and the play
    // mode; no dynamic-object part. Reading classifies the stored name.
    class Streamer : public owl::TStreamerFor<TAlarmSound> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Room of the file name, terminator included.
    static constexpr std::size_t FileNameSize = 260;

    enum TFileKind : int { WaveFile = 0, MidiFile = 1, OtherFile = 2 };
    enum TPlayMode : int { PlayOnce = 0, PlayContinuously = 1, PlayUntilAcknowledged = 2 };

    // No file, not in the project directory, played once per alarm.
    TAlarmSound() = default;
    explicit TAlarmSound(owl::streamable_init) : TDynamicObject(owl::streamableInit) {}

    TAlarmSound* Clone() const override;
    int IsA() const override { return TypeId::TAlarmSound; }
    const char* NameOf() const override { return "TAlarmSound"; }
    // Same file name (case-sensitive), project-directory flag, file kind and
    // play mode.
    bool IsEqual(const Object& other) const override;
    // Null changes nothing.
    void CopyFrom(const TAlarmSound* source);

    // The file kind of the file name (SoundFileKind).
    void ClassifyFile();

    const char* GetFileName() const { return FileName; }
    // Keeps at most FileNameSize - 1 characters; null is empty.
    void SetFileName(const char* name);
    int GetUseProjectDirectory() const { return UseProjectDirectory; }
    void SetUseProjectDirectory(int use) { UseProjectDirectory = use; }
    int GetFileKind() const { return FileKind; }
    int GetPlayMode() const { return PlayMode; }
    void SetPlayMode(int mode) { PlayMode = mode; }

  private:
    std::int32_t UseProjectDirectory = 0;
    char FileName[FileNameSize] = {};
    std::int32_t FileKind = WaveFile;
    std::int32_t PlayMode = PlayOnce;
};

// The file kind (TAlarmSound::TFileKind) of a sound file path, from the text
// after its last '.': ".WAV"/".wav" a wave file, ".MID"/".mid" a MIDI file,
// anything else (no dot included) other. The alarm sound and the sound
// list's items share the rule.
int SoundFileKind(const char* path);
