#pragma once
// The sound of active alarms: a sound file, whether it lies in the project
// directory, and how long it plays per alarm. The alarming setup embeds the
// project's default one. Alarm evaluation and alarm windows start and stop
// it on behalf of one alarm point; this program plays no sound, so starting
// and stopping do nothing here and the run-time program gives them effect.

#include "dynattr/DynamicObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class TAlarmPoint;

// The run-time program's playback object of an alarm sound; this program
// never creates one.
class TAlarmSoundPlayer {
  public:
    virtual ~TAlarmSoundPlayer() = default;
};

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

    // No file, not in the project directory, played once per alarm; no
    // player.
    TAlarmSound() { Reset(); }
    // No player and the run-time members 0; the stream fills the rest.
    explicit TAlarmSound(owl::streamable_init) : TDynamicObject(owl::streamableInit) {}
    // Stops all sounding when the run-time program's main window is open.
    ~TAlarmSound() override;

    TAlarmSound* Clone() const override;
    int IsA() const override { return TypeId::TAlarmSound; }
    const char* NameOf() const override { return "TAlarmSound"; }
    // Every stored field equal: the two write the same record.
    bool IsEqual(const Object& other) const override;
    // Takes the settings and the acknowledged flag; the player stays this
    // sound's own. Null changes nothing.
    void CopyFrom(const TAlarmSound* source);
    // The settings of a new sound and the acknowledged flag clear; the
    // player stays.
    void Reset();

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

    // Run time. Start and stop sounding on behalf of a point, or stop all
    // sounding: nothing in this program.
    void StartForPoint(TAlarmPoint* point);
    void StopForPoint(TAlarmPoint* point);
    void StopAll();
    // Set for play mode 2 when an alarm is acknowledged (1) or silenced (the
    // silence state), cleared when a new alarm starts the sound; copied,
    // never stored or compared.
    int GetAcknowledged() const { return Acknowledged; }
    void SetAcknowledged(int acknowledged) { Acknowledged = acknowledged; }
    // The run-time program's player, owned; null in this program.
    TAlarmSoundPlayer* GetPlayer() const { return Player.get(); }
    void SetPlayer(std::unique_ptr<TAlarmSoundPlayer> player) { Player = std::move(player); }
    // Deletes the player, if any.
    void ReleasePlayer() { Player.reset(); }

  private:
    std::int32_t UseProjectDirectory = 0;
    std::int32_t Acknowledged = 0;
    char FileName[FileNameSize] = {};
    std::int32_t FileKind = WaveFile;
    std::int32_t PlayMode = PlayOnce;
    std::unique_ptr<TAlarmSoundPlayer> Player;
};

// The file kind (TAlarmSound::TFileKind) of a sound file path, from the text
// after its last '.': ".WAV"/".wav" a wave file, ".MID"/".mid" a MIDI file,
// anything else (no dot included) other. The alarm sound and the sound
// list's items share the rule.
int SoundFileKind(const char* path);
