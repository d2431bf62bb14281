/*
 * Edits the default alarm sound and brings the project's alarm points into line with it. Set-up
 * fills the controls from the setup copy and notes whether the field holds text. The click
 * handlers then write the path options into that copy at once, while text typed into the field is
 * read back only at OK. At that point the field is turned into the path to store, its length is
 * checked, the alarm points are adjusted, and the sound is stored last, so a refusal at either
 * step leaves the stored sound file and play mode as they were.
 */
#include "dialogs/alarms/AlarmSetupSoundPage.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmSound.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/ShellPath.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/alarms/AlarmPointSetupPageIds.h"
#include "resources/dialogs/alarms/AlarmSetupSoundPageIds.h"
#include "resources/foundation/StringIds.h"
#include "ui/FileDialogs.h"
#include "ui/ProjectRelativePath.h"

#include <windows.h>

namespace {

constexpr const char* AlarmSoundCaption = "Alarm Sound";
// The field is tested for text at set-up with this many characters.
constexpr int SoundShownChars = 254;
// Room for the project folder joined to a relative path.
constexpr int SoundCombinedChars = 511;

// Gives an empty string when no project is open.
std::string SoundProjectFolder()
{
    const TProjectContext* project = OpenProject();
    return project != nullptr ? project->GetFolder() : "";
}

// A point that plays the default sound: "Play Sound" with no file of its
// own.
bool PlaysDefaultSound(const TAlarmPoint& point)
{
    return point.Settings.PlaySoundWhenAlarmed != 0 && point.SoundFile.Length() == 0;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmSetupSoundPage, TAlarmSetupPage)
    EV_COMMAND(IDB_ALARM_SOUND_BROWSE, Browse),
    EV_BN_CLICKED(IDX_ALARM_SOUND_PROJECT_DIRECTORY, ShowSoundFile),
    EV_BN_CLICKED(IDX_ALARM_SOUND_RELATIVE, MakePathRelativeClicked),
END_RESPONSE_TABLE;
// clang-format on

TAlarmSetupSoundPage::TAlarmSetupSoundPage(owl::TPropertySheet* sheet, TAlarmingSetup* setup)
    : TAlarmSetupPage(sheet, setup, IDD_ALARM_SETUP_SOUND, "Sound"),
      SoundField(this, IDE_ALARM_SOUND_FILE),
      ProjectDirectoryBox(this, IDX_ALARM_SOUND_PROJECT_DIRECTORY),
      RelativeBox(this, IDX_ALARM_SOUND_RELATIVE), OnceRadio(this, IDR_ALARM_SOUND_ONCE),
      ContinuouslyRadio(this, IDR_ALARM_SOUND_CONTINUOUSLY),
      UntilAcknowledgedRadio(this, IDR_ALARM_SOUND_UNTIL_ACKNOWLEDGED),
      BrowseButton(this, IDB_ALARM_SOUND_BROWSE)
{}

void TAlarmSetupSoundPage::SetupWindow()
{
    TAlarmSetupPage::SetupWindow();
    const TAlarmSound& sound = Setup->AlarmSound;
    // The box has to be set before ShowSoundFile runs, because that method reads the box and
    // writes its state back to the setup; in the other order the stored flag would be overwritten.
    ProjectDirectoryBox.SetCheck(sound.GetUseProjectDirectory() != 0 ? BST_CHECKED : BST_UNCHECKED);
    switch (sound.GetPlayMode()) {
        case TAlarmSound::PlayOnce:
            OnceRadio.Check();
            break;
        case TAlarmSound::PlayContinuously:
            ContinuouslyRadio.Check();
            break;
        case TAlarmSound::PlayUntilAcknowledged:
            UntilAcknowledgedRadio.Check();
            break;
        // An unknown mode checks no button, and CanClose then finds none checked and keeps the
        // stored mode.
        default:
            break;
    }
    ShowSoundFile();
    // Tested after ShowSoundFile, which is what fills the field. AdjustAlarmPoints later uses the
    // flag to tell a newly given default sound from one that was there before.
    if (!FieldText(SoundShownChars).empty())
        EmptyField = false;
}

// The buffer has one place more than maxChars because GetWindowTextA counts the terminator in the
// size it is given. With 259 the buffer has 260 places and at most 259 characters come back;
// longer text is cut. The string is then shortened to the length copied, which is 0 for an empty
// field.
std::string TAlarmSetupSoundPage::FieldText(int maxChars) const
{
    std::string text(std::size_t(maxChars) + 1, '\0');
    text.resize(std::size_t(GetWindowTextA(SoundField.GetHandle(), text.data(), maxChars + 1)));
    return text;
}

void TAlarmSetupSoundPage::ShowText(const std::string& text)
{
    SetWindowTextA(SoundField.GetHandle(), text.c_str());
}

// Serves both set-up and a click on the project directory box, which is why it stores the flag as
// well as showing the text.
void TAlarmSetupSoundPage::ShowSoundFile()
{
    TAlarmSound& sound = Setup->AlarmSound;
    const bool inProjectFolder = ProjectDirectoryBox.IsChecked();
    sound.SetUseProjectDirectory(inProjectFolder ? 1 : 0);
    // Just the display is shortened here: with the box checked, C:\Plant\horn.wav shows as
    // horn.wav while the setup keeps the full path.
    ShowText(inProjectFolder ? daskel::TFile(sound.GetFileName()).GetFileName()
                             : sound.GetFileName());
    // The relative path takes precedence over the project directory box, so it replaces the text
    // shown just above.
    if (Setup->Options.MakeSoundPathRelative != 0) {
        RelativeBox.Check();
        ShowText(TextOrEmpty(Setup->EnteredSoundPath));
    }
}

void TAlarmSetupSoundPage::Browse()
{
    TAlarmSound& sound = Setup->AlarmSound;
    TStringResource filter(IDS_FILTER_SOUNDS);
    // The Windows file dialogs want the parts of a filter separated by null characters; the string
    // resource holds '@' in their places.
    filter.ReplaceChar('@', '\0');
    const TStringResource title(IDS_APS_SOUND_TITLE);
    // The default extension follows the kind of the sound file stored now, before a new one is
    // chosen.
    const TStringResource extension(sound.GetFileKind() == TAlarmSound::MidiFile
                                        ? IDS_ALARM_SOUND_MIDI_EXTENSION
                                        : IDS_APS_SOUND_EXTENSION);
    TVantikString folder(SoundProjectFolder().c_str());
    TVantikString file(int(TAlarmSound::FileNameSize));
    // A result of 0 leaves the sound file, the relative path and the controls untouched.
    if (ShowOpenFileDialog(file, filter, 0, title, extension, folder, MainFrameClientHandle(),
                           false)
        == 0)
        return;
    sound.SetFileName(file.GetText());
    // The relative path is dropped before ShowSoundFile is called, since that method would
    // otherwise check the box again and show the old entered path in place of the chosen file. The
    // field is enabled as well, because checking the relative box locks it.
    Setup->Options.MakeSoundPathRelative = 0;
    Setup->EnteredSoundPath.Clear();
    RelativeBox.Uncheck();
    owl::EnableControl(SoundField, true);
    ShowSoundFile();
}

// Clearing the box always ends the relative path: a path made by the box
// and not yet stored has no entered text to go back from, and the field
// then shows the sound file as it stands.
void TAlarmSetupSoundPage::MakePathRelativeClicked()
{
    const std::string folder = SoundProjectFolder();
    const char* entered = TextOrEmpty(Setup->EnteredSoundPath);
    if (RelativeBox.IsChecked()) {
        // A path entered earlier is shown again as it was; a new one is worked out from the sound
        // file only when there is none.
        if (entered[0] != '\0') {
            ShowText(entered);
        } else {
            std::string relative;
            if (!MakeProjectRelativePath(Handle, folder, Setup->AlarmSound.GetFileName(),
                                         relative)) {
                // When no relative path can be made, the box goes back to unchecked and the option
                // and the field stay as they were.
                RelativeBox.Uncheck();
                return;
            }
            ShowText(relative);
        }
        // Only the option is set here; the relative text itself reaches EnteredSoundPath in
        // CanClose.
        Setup->Options.MakeSoundPathRelative = 1;
        owl::EnableControl(SoundField, false);
        return;
    }
    // The option still holds its value from before the click, so it must be tested before it is
    // cleared below. With the folder C:\Plant, an entered sounds\horn.wav shows as
    // C:\Plant\sounds\horn.wav. EnteredSoundPath is left alone, so checking the box again brings
    // the same text back.
    if (Setup->Options.MakeSoundPathRelative != 0 && entered[0] != '\0'
        && IsRelativePath(entered) != 0) {
        char full[SoundCombinedChars + 1] = "";
        CombinePath(full, folder.c_str(), entered);
        ShowText(full);
    } else {
        ShowText(Setup->AlarmSound.GetFileName());
    }
    Setup->Options.MakeSoundPathRelative = 0;
    owl::EnableControl(SoundField, true);
}

// A relative path is joined to the project folder, also with "Use Project
// Directory" checked; else the project folder, a backslash and the field.
// An empty field leaves no sound file, as the alarm points were told. The
// join of a relative path fails when it would pass MAX_PATH.
bool TAlarmSetupSoundPage::ResultingSoundFile(const std::string& field,
                                              std::string& soundFile) const
{
    const std::string folder = SoundProjectFolder();
    if (field.empty()) {
        soundFile.clear();
    } else if (Setup->Options.MakeSoundPathRelative != 0) {
        // The 1 stands for the backslash between the two parts, and the length must stay below
        // MAX_PATH (260) to leave room for the terminator. A folder of 200 characters takes a
        // field of 58 (259 in all), while a field of 59 makes 260 and is refused.
        if (IsRelativePath(field.c_str()) != 0 && folder.size() + 1 + field.size() >= MAX_PATH)
            return false;
        char full[SoundCombinedChars + 1] = "";
        CombinePath(full, folder.c_str(), field.c_str());
        soundFile = full;
    } else if (Setup->AlarmSound.GetUseProjectDirectory() != 0) {
        // With the folder C:\Plant, the field horn.wav gives C:\Plant\horn.wav.
        soundFile = folder + '\\' + field;
    } else {
        soundFile = field;
    }
    // Applies to each form of path above; a path of exactly FileNameSize characters is already too
    // long.
    return soundFile.size() < TAlarmSound::FileNameSize;
}

bool TAlarmSetupSoundPage::AdjustAlarmPoints(const std::string& field)
{
    TAlarmPointDataBase* database = GetAlarmPointDataBase();
    // Without a database there are no points to bring into line, so OK goes on.
    if (database == nullptr)
        return true;
    if (field.empty()) {
        // The first pass changes nothing. It finds out whether some point relies on the default
        // sound, so that the question is left out when clearing the field affects no one.
        bool asked = false;
        database->First();
        for (const TAlarmPoint* point = database->Next(); point != nullptr;
             point = database->Next()) {
            if (point->Settings.PlaySoundWhenAlarmed != 0 && point->SoundFile.IsBlank()) {
                asked = true;
                break;
            }
        }
        if (!asked)
            return true;
        // Any answer but Yes stops OK before a flag has been changed.
        if (ShowMessageBoxTextId(Handle, IDS_ALARM_SOUND_CLEAR_QUESTION, AlarmSoundCaption,
                                 MB_YESNO | MB_ICONQUESTION)
            != IDYES)
            return false;
        // The search above left the database's position part of the way through, so the walk has
        // to start again from First.
        database->First();
        for (TAlarmPoint* point = database->Next(); point != nullptr; point = database->Next()) {
            if (PlaysDefaultSound(*point))
                point->Settings.PlaySoundWhenAlarmed = 0;
        }
        return true;
    }
    // Points are switched on just when the default sound is new. If the field had text at set-up,
    // replacing one file by another leaves their flags as they are.
    if (!EmptyField)
        return true;
    ShowMessageBoxTextId(Handle, IDS_ALARM_SOUND_SET_NOTICE, AlarmSoundCaption,
                         MB_OK | MB_ICONINFORMATION);
    database->First();
    for (TAlarmPoint* point = database->Next(); point != nullptr; point = database->Next()) {
        // A point with a sound file of its own keeps its flag, whether on or off.
        if (point->SoundFile.Length() == 0)
            point->Settings.PlaySoundWhenAlarmed = 1;
    }
    return true;
}

bool TAlarmSetupSoundPage::CanClose()
{
    const std::string field = FieldText(SoundFieldChars);
    std::string soundFile;
    if (!ResultingSoundFile(field, soundFile)) {
        ShowMessageBox(Handle, "The sound file path is too long.", AlarmSoundCaption,
                       MB_OK | MB_ICONSTOP);
        ::SetFocus(SoundField.GetHandle());
        return false;
    }
    // Comes before the setup is written, so that a No to the question leaves the stored sound as
    // it was.
    if (!AdjustAlarmPoints(field))
        return false;
    TAlarmSound& sound = Setup->AlarmSound;
    // The text as typed is kept beside the full path, so that the page can show the relative form
    // the next time.
    if (Setup->Options.MakeSoundPathRelative != 0)
        Setup->EnteredSoundPath.Assign(field.c_str(), 0);
    sound.SetFileName(soundFile.c_str());
    // ClassifyFile is given no name, so the new file name has to be in place before it is called.
    sound.ClassifyFile();
    if (OnceRadio.IsChecked())
        sound.SetPlayMode(TAlarmSound::PlayOnce);
    else if (ContinuouslyRadio.IsChecked())
        sound.SetPlayMode(TAlarmSound::PlayContinuously);
    else if (UntilAcknowledgedRadio.IsChecked())
        sound.SetPlayMode(TAlarmSound::PlayUntilAcknowledged);
    return true;
}
