/*
 * Builds, copies, reports and streams the settings of one sound. SetDefaults gives a new item its
 * name, file and two disabled triggers; the triggers sit in the interface object under their keys,
 * so the base-object calls copy and stream them. Read accepts several file versions, while Write
 * produces only the newest layout, and the two must keep the same field order. The file kind is
 * not stored: ClassifyFile derives it from the path after loading.
 */
#include "alarms/SoundItem.h"

#include "alarms/AlarmSound.h"
#include "alarms/SoundList.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/StoredEqual.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/streams/VersionedText.h"
#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikStringW.h"
#include "owl/OwnedPointer.h"
#include "tags/TimerTag.h"

#include <cwchar>
#include <string>

namespace {

const owl::TStreamRegistration<TSoundItem> SoundItemRegistration;

// Files older than this hold a bare file name, read into the project
// directory.
constexpr const char* SoundFileObjectVersion = "A4.0f";
// From this version the name is wide text and the relative-path fields are
// stored.
constexpr const char* SoundWideNameVersion = "A8.5o";
// From this version the entered path is embedded; before, an object of its
// own.
constexpr const char* SoundEnteredPathVersion = "A8.6a";

// Asks about the file being read; a file of exactly the given version is not older and takes the
// newer branch.
bool SoundFileIsOlder(const char* version) { return CompareFileVersion(version) == fvOlder; }

// The key becomes the trigger's kind, by which GetTrigger finds it and Describe picks its heading.
std::unique_ptr<TTrigger> DisabledTrigger(int key)
{
    auto trigger = std::make_unique<TTrigger>(key);
    trigger->Disable();
    return trigger;
}

void AppendSoundLine(THugeBufferW& report, const wchar_t* label, const std::wstring& value)
{
    report.Append((std::wstring(label) + value + L"\r\n").c_str());
}

} // namespace

TSoundItem::TSoundItem() : Timer(std::make_unique<TTimerTag>()) { SetDefaults(); }

// Name and File stay null until Read fills them, so GetName and GetFile must not be used before
// that. The timer is made here because Read does not supply one.
TSoundItem::TSoundItem(owl::streamable_init init)
    : TDynamicObject(init), Timer(std::make_unique<TTimerTag>())
{}

TSoundItem::~TSoundItem() = default;

void TSoundItem::SetDefaults()
{
    Name = std::make_unique<TVantikStringW>();
    UseProjectDirectory = 1;
    File = std::make_unique<daskel::TFile>();
    PlayCount = 1;
    Reserved = 0;
    StopMode = StopAfterCount;
    FileKind = TAlarmSound::WaveFile;
    MakePathRelative = 0;
    EnteredPath = TVantikString("");
    // Dropping the old interface first means a repeated call leaves just the two fresh triggers,
    // with nothing left over from earlier use.
    DeleteInterface();
    TDynObjInterface& container = GetOrCreateInterface();
    // release() gives up ownership, so from here the container answers for the trigger.
    container.SetOtherObject(DisabledTrigger(StartTriggerKey).release());
    container.SetOtherObject(DisabledTrigger(StopTriggerKey).release());
}

void TSoundItem::OnIntValue(int value, int, int, const FILETIME* stamp)
{
    OnFloatValue(static_cast<float>(value), -1, 0, stamp);
}

TSoundItem* TSoundItem::Clone() const
{
    // The default constructor supplies the file object that CopyFrom writes into, and a timer tag
    // of the copy's own.
    auto* copy = new TSoundItem;
    copy->CopyFrom(this);
    return copy;
}

const wchar_t* TSoundItem::GetNameText() const
{
    return Name && Name->GetText() != nullptr ? Name->GetText() : L"";
}

void TSoundItem::SetName(const wchar_t* name) { Name = std::make_unique<TVantikStringW>(name); }

TTrigger* TSoundItem::GetTrigger(int key) const
{
    // The cast also gives null when the key holds an object that is not a trigger.
    return Interface ? dynamic_cast<TTrigger*>(Interface->GetOtherObject(key)) : nullptr;
}

bool TSoundItem::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

void TSoundItem::CopyFrom(const TSoundItem* source)
{
    if (source == nullptr || source == this)
        return;
    CopyBaseFrom(source);
    // Makes a fresh string, so the items share no name; a source without a name gives an empty
    // one.
    SetName(source->GetNameText());
    SoundId = source->SoundId;
    File->CopyFrom(source->File.get());
    UseProjectDirectory = source->UseProjectDirectory;
    PlayCount = source->PlayCount;
    Reserved = source->Reserved;
    StopMode = source->StopMode;
    FileKind = source->FileKind;
    MakePathRelative = source->MakePathRelative;
    if (source->EnteredPath.Length() > 0)
        EnteredPath.CopyFrom(&source->EnteredPath);
}

// GetFile lets callers change the path without touching FileKind, so call this after such a
// change.
void TSoundItem::ClassifyFile() { FileKind = SoundFileKind(File->GetPath()); }

void TSoundItem::ReleasePlaying() const
{
    TSoundList* list = GetSoundList();
    // Only wave and MIDI kinds have a playing record to clear; for other kinds, or with no sound
    // list, nothing happens.
    if (list != nullptr && (FileKind == TAlarmSound::WaveFile || FileKind == TAlarmSound::MidiFile))
        list->ClearPlaying(FileKind);
}

void TSoundItem::Describe(THugeBufferW& report) const
{
    AppendSoundLine(report, L"Name                          : ", GetNameText());
    AppendSoundLine(report, L"Sound File                    : ",
                    daskel::detail::AnsiToWide(File->GetPath()));
    AppendSoundLine(report, L"Use Project Directory         : ",
                    UseProjectDirectory != 0 ? L"Yes" : L"No");
    // Without an interface object the report ends here, before the play count line too.
    if (!Interface)
        return;
    report.Append(L"\r\nTriggers\r\n--------\r\n");
    // The callback captures nothing, so the report travels through the user pointer. Only triggers
    // under the two known keys get a heading, but each object describes itself.
    Interface->ForEachOtherObject(
        [](TDynamicAttr* object, void* user) {
            auto& text = *static_cast<THugeBufferW*>(user);
            if (dynamic_cast<TTrigger*>(object) != nullptr) {
                if (object->GetKind() == StartTriggerKey)
                    text.Append(L"\r\nStart Trigger\r\n");
                else if (object->GetKind() == StopTriggerKey)
                    text.Append(L"\r\nStop Trigger\r\n");
            }
            object->DescribeTag(text);
        },
        &report);
    // The count matters only in this mode; a PlayCount of 3 prints "3 Times".
    if (StopMode == StopAfterCount)
        AppendSoundLine(report, L"Play Sound                    : ",
                        std::to_wstring(PlayCount) + L" Times");
}

void TSoundItem::Streamer::Write(owl::opstream& os) const
{
    const TSoundItem& item = *Target();
    WriteBaseDynamicObject(&item, os);
    os << static_cast<const TVantikStringW*>(item.Name.get());
    os.WriteWord32(item.SoundId);
    os << static_cast<const daskel::TFile*>(item.File.get());
    // The order in the braces is the order in the record. The casts give the words one common
    // type, which the braced list needs.
    for (const std::uint32_t word :
         {static_cast<std::uint32_t>(item.UseProjectDirectory), item.PlayCount,
          static_cast<std::uint32_t>(item.Reserved), static_cast<std::uint32_t>(item.StopMode),
          static_cast<std::uint32_t>(item.MakePathRelative)})
        os.WriteWord32(word);
    os << item.EnteredPath;
}

// Absent name and file objects read as empty ones.
void TSoundItem::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TSoundItem& item = *Target();
    ReadBaseDynamicObject(&item, is);
    item.Name = ReadVersionedText(is, SoundWideNameVersion);
    if (!item.Name)
        item.Name = std::make_unique<TVantikStringW>();
    item.SoundId = is.ReadWord32();
    // The old layout has no directory word after the name. It is set to 1 instead of read, as
    // reading one would swallow the play count and shift every later field.
    if (SoundFileIsOlder(SoundFileObjectVersion)) {
        const std::unique_ptr<TVantikString> name = owl::ReadOwnedPointer<TVantikString>(is);
        item.File = std::make_unique<daskel::TFile>();
        if (name && name->GetText() != nullptr)
            item.File->SetFileNameInDir(name->GetText());
        item.UseProjectDirectory = 1;
    } else {
        item.File = owl::ReadOwnedPointer<daskel::TFile>(is);
        if (!item.File)
            item.File = std::make_unique<daskel::TFile>();
        item.UseProjectDirectory = static_cast<std::int32_t>(is.ReadWord32());
    }
    // Has to follow the file branch above, since the kind comes from the path just loaded.
    item.ClassifyFile();
    item.PlayCount = is.ReadWord32();
    item.Reserved = static_cast<std::int32_t>(is.ReadWord32());
    item.StopMode = static_cast<std::int32_t>(is.ReadWord32());
    // Older records end here; the relative flag and entered path keep the values they had before
    // the read.
    if (SoundFileIsOlder(SoundWideNameVersion))
        return;
    item.MakePathRelative = static_cast<std::int32_t>(is.ReadWord32());
    // An "A8.5o" file shows the middle case: it has a wide name, a file object and the relative
    // flag, but is older than "A8.6a", so its path is read below as an object.
    if (!SoundFileIsOlder(SoundEnteredPathVersion)) {
        is >> item.EnteredPath;
        return;
    }
    // The object is taken off the stream even if its text turns out empty, so whatever follows the
    // record is read from the right place.
    const std::unique_ptr<TVantikString> path = owl::ReadOwnedPointer<TVantikString>(is);
    if (path && path->Length() > 0)
        item.EnteredPath.CopyFrom(path.get());
}
