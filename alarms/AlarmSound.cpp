/*
 * Keeps an alarm sound's settings and copies, compares and streams them; the start and stop
 * methods have empty bodies. The file kind is derived from the name's extension, but SetFileName
 * leaves it alone, so ClassifyFile has to follow a change of name, as it does when a sound is read
 * from a stream.
 */
#include "alarms/AlarmSound.h"

#include "foundation/StoredEqual.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ProgramMode.h"

#include <cstring>
#include <memory>

namespace {

const owl::TStreamRegistration<TAlarmSound> AlarmSoundRegistration;

} // namespace

TAlarmSound::~TAlarmSound()
{
    const HWND frame = MainFrameHandle();
    // A non-null handle may still name a window already destroyed, hence the IsWindow test.
    if (IsRuntimeMode() && frame != nullptr && IsWindow(frame))
        StopAll();
}

void TAlarmSound::Reset()
{
    UseProjectDirectory = 0;
    Acknowledged = 0;
    // Only the first byte is cleared and older characters stay behind it, so the buffer is to be
    // read as a terminated string.
    FileName[0] = '\0';
    FileKind = WaveFile;
    PlayMode = PlayOnce;
}

void TAlarmSound::StartForPoint(TAlarmPoint*) {}

void TAlarmSound::StopForPoint(TAlarmPoint*) {}

void TAlarmSound::StopAll() {}

TAlarmSound* TAlarmSound::Clone() const
{
    auto* copy = new TAlarmSound;
    copy->CopyFrom(this);
    return copy;
}

bool TAlarmSound::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

void TAlarmSound::CopyFrom(const TAlarmSound* source)
{
    if (source == nullptr || source == this)
        return;
    std::memcpy(FileName, source->FileName, FileNameSize);
    UseProjectDirectory = source->UseProjectDirectory;
    FileKind = source->FileKind;
    PlayMode = source->PlayMode;
    Acknowledged = source->Acknowledged;
}

void TAlarmSound::SetFileName(const char* name)
{
    std::strncpy(FileName, name != nullptr ? name : "", FileNameSize - 1);
    // strncpy writes no terminator when the name has 259 characters or more.
    FileName[FileNameSize - 1] = '\0';
}

void TAlarmSound::ClassifyFile() { FileKind = SoundFileKind(FileName); }

// The last dot of the whole path counts: "horn.old.wav" is a wave file, while "a.b/horn" yields
// ".b/horn" and is other. Mixed case such as ".Wav" is other too.
int SoundFileKind(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    if (dot == nullptr)
        return TAlarmSound::OtherFile;
    if (std::strcmp(dot, ".WAV") == 0 || std::strcmp(dot, ".wav") == 0)
        return TAlarmSound::WaveFile;
    if (std::strcmp(dot, ".MID") == 0 || std::strcmp(dot, ".mid") == 0)
        return TAlarmSound::MidiFile;
    return TAlarmSound::OtherFile;
}

void TAlarmSound::Streamer::Write(owl::opstream& os) const
{
    const TAlarmSound& sound = *Target();
    // Read takes the fields back in this same order, so the two must change together.
    os.WriteString(sound.FileName);
    os.WriteWord32(static_cast<owl::uint32>(sound.UseProjectDirectory));
    os.WriteWord32(static_cast<owl::uint32>(sound.PlayMode));
}

// A stored name longer than the member holds is cut to its room.
void TAlarmSound::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TAlarmSound& sound = *Target();
    const std::unique_ptr<char[]> name(is.ReadString());
    sound.SetFileName(name.get());
    sound.UseProjectDirectory = static_cast<std::int32_t>(is.ReadWord32());
    sound.PlayMode = static_cast<std::int32_t>(is.ReadWord32());
    sound.ClassifyFile();
}
