/*
 * Edits one sound entry: its name, its file, its start trigger and the way it stops. The entry is
 * changed while the user works, not just at OK: the path boxes, Browse and the trigger dialogs
 * write to it at once, and CanClose adds the rest while checking it. A refused OK therefore leaves
 * the values read so far in the entry, and Cancel restores none by itself. The file field is a
 * view of the entry's path, redrawn by ShowFile and MakeRelative in full, file-name or relative
 * form, and each change of its text also updates the relative box.
 */
#include "dialogs/alarms/SoundConfigDialog.h"

#include "alarms/AlarmSound.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dialogs/settings/TriggerDialog.h"
#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "foundation/system/ShellPath.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/alarms/SoundDialogsIds.h"
#include "resources/foundation/StringIds.h"
#include "tags/Tag.h"
#include "ui/EditReaders.h"
#include "ui/FileDialogs.h"
#include "ui/InputChecks.h"
#include "ui/ProjectRelativePath.h"

#include <cstdio>
#include <string>

namespace {

// The name and file limits serve both the edit controls and the read buffers, which add one for
// the terminator; change them here only, so that the two stay in step.
constexpr const char* SoundConfigTitle = "Sound Configuration";
constexpr int SoundNameChars = 40;
// MAX_PATH is 260 and includes the terminator, which leaves 259 characters.
constexpr int SoundFileChars = 259;
// The repeat count's edit holds 10 characters; the reader counts the NUL.
constexpr int SoundRepeatChars = 10;
// The count's upper bound: the stored 4294967295 is -1, "none given".
constexpr unsigned long SoundRepeatMaximum = 2147483647UL;
// Room for a path joined to the project folder.
constexpr int SoundJoinedChars = 2 * MAX_PATH;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TSoundConfigDialog, TMMIDialog)
    EV_COMMAND(IDB_SOUND_BROWSE, Browse),
    EV_COMMAND(IDB_SOUND_START_TRIGGER, EditStartTrigger),
    EV_COMMAND(IDB_SOUND_STOP_TRIGGER, EditStopTrigger),
    EV_BN_CLICKED(IDX_SOUND_PROJECT_DIRECTORY, ShowFile),
    EV_BN_CLICKED(IDX_SOUND_RELATIVE, MakeRelative),
    EV_EN_CHANGE(IDE_SOUND_FILE, OnFileChanged),
END_RESPONSE_TABLE;
// clang-format on

TSoundConfigDialog::TSoundConfigDialog(owl::TWindow* parent, TSoundList* list, TSoundItem* item,
                                       int modify, daskel::TFile* projectFile)
    : TMMIDialog(parent, IDD_SOUND_CONFIG), List(*list), Item(*item), ProjectFile(*projectFile),
      InitialName(modify == ModifyMode ? item->GetNameText() : L""),
      ProjectDirectoryBox(this, IDX_SOUND_PROJECT_DIRECTORY), RelativeBox(this, IDX_SOUND_RELATIVE),
      PlayCountRadio(this, IDR_SOUND_PLAY_COUNT), StopTriggerRadio(this, IDR_SOUND_STOP_TRIGGER),
      RepeatCountEdit(this, IDE_SOUND_REPEAT_COUNT)
{}

// The project-directory box must be set before ShowFile, which reads it and writes its state back
// to the entry; the other order would overwrite the stored flag.
void TSoundConfigDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SendDlgItemMessageW(Handle, IDE_SOUND_NAME, EM_LIMITTEXT, SoundNameChars, 0);
    SendDlgItemMessageW(Handle, IDE_SOUND_FILE, EM_LIMITTEXT, SoundFileChars, 0);
    RepeatCountEdit.LimitText(SoundRepeatChars);
    SetDlgItemTextW(Handle, IDE_SOUND_NAME, Item.GetNameText());
    ProjectDirectoryBox.SetCheck(Item.GetUseProjectDirectory() != 0 ? BST_CHECKED : BST_UNCHECKED);
    ShowTrigger(TSoundItem::StartTriggerKey);
    ShowTrigger(TSoundItem::StopTriggerKey);
    if (Item.GetStopMode() == TSoundItem::StopAfterCount)
        PlayCountRadio.Check();
    else
        StopTriggerRadio.Check();
    char count[16] = "";
    // The unsigned count 4294967295 becomes -1 as an int and leaves the field empty; a count of 3
    // shows as "3".
    if (static_cast<int>(Item.GetPlayCount()) != -1)
        std::snprintf(count, sizeof count, "%u", unsigned(Item.GetPlayCount()));
    RepeatCountEdit.SetText(count);
    ShowFile();
    // Called directly so that the relative box is right for the first text, whether or not setting
    // the text sent a change notice.
    OnFileChanged();
}

std::string TSoundConfigDialog::ProjectFolder() const { return ProjectFile.GetDir(); }

std::string TSoundConfigDialog::FileFieldText() const
{
    char text[SoundFileChars + 1] = "";
    GetDlgItemTextA(Handle, IDE_SOUND_FILE, text, SoundFileChars + 1);
    return text;
}

void TSoundConfigDialog::ShowFileText(const char* text)
{
    SetDlgItemTextA(Handle, IDE_SOUND_FILE, text);
}

// Redraws the field from the entry, so text typed but not yet accepted is replaced. For
// C:\Proj\bell.wav, a ticked project-directory box shows bell.wav and an unticked one the full
// path. A stored relative flag then takes precedence, as MakeRelative replaces the text again.
void TSoundConfigDialog::ShowFile()
{
    const bool inProjectFolder = ProjectDirectoryBox.IsChecked();
    Item.SetUseProjectDirectory(inProjectFolder ? 1 : 0);
    ShowFileText(inProjectFolder ? Item.GetFile().GetFileName() : Item.GetFile().GetPath());
    if (Item.GetMakePathRelative() != 0) {
        RelativeBox.Check();
        MakeRelative();
    }
}

// The entry takes the relative path over at OK.
void TSoundConfigDialog::MakeRelative()
{
    const HWND field = GetDlgItem(IDE_SOUND_FILE);
    const TVantikString& entered = Item.GetEnteredPath();
    const char* enteredText = TextOrEmpty(entered);
    // Unticking turns the display back to a full path. With the folder C:\Proj and the accepted
    // relative text sounds\bell.wav, the field shows the two joined; without such a text it shows
    // the entry's stored path.
    if (!RelativeBox.IsChecked()) {
        if (Item.GetMakePathRelative() != 0 && IsRelativePath(enteredText) != 0) {
            char full[SoundJoinedChars] = "";
            CombinePath(full, ProjectFolder().c_str(), enteredText);
            ShowFileText(full);
        } else {
            ShowFileText(Item.GetFile().GetPath());
        }
        // The flag is cleared only after the test above has read it; clearing it sooner would make
        // the joining branch unreachable.
        Item.SetMakePathRelative(0);
        ::EnableWindow(field, TRUE);
        return;
    }
    // A path accepted earlier is shown as it was entered; only without one is a relative path
    // worked out from the stored file.
    if (enteredText[0] != '\0') {
        ShowFileText(enteredText);
    } else {
        std::string relative;
        // When no relative path can be made, the box is unticked again and the field stays as it
        // was, still open for typing.
        if (!MakeProjectRelativePath(Handle, ProjectFolder(), Item.GetFile().GetPath(), relative)) {
            RelativeBox.Uncheck();
            return;
        }
        ShowFileText(relative.c_str());
    }
    // The field is locked while the path is relative, and the flag tells ShowFile and CanClose how
    // to read its text.
    Item.SetMakePathRelative(1);
    ::EnableWindow(field, FALSE);
}

// Runs for changes made by the program as well as by typing, since setting an edit's text also
// sends EN_CHANGE. An empty field has nothing to make relative, so the box is unticked and
// disabled; the entry's own flag is not touched here.
void TSoundConfigDialog::OnFileChanged()
{
    const bool hasText = GetWindowTextLengthA(GetDlgItem(IDE_SOUND_FILE)) > 0;
    if (!hasText)
        RelativeBox.Uncheck();
    ::EnableWindow(RelativeBox.GetHandle(), hasText ? TRUE : FALSE);
}

// A chosen file stands as it was chosen: a relative path made before is
// dropped.
void TSoundConfigDialog::Browse()
{
    TStringResource filter(IDS_FILTER_SOUNDS);
    // The file dialog expects a filter whose parts are separated by NUL characters, so the
    // resource text uses '@' in their place and is converted here.
    filter.ReplaceChar('@', '\0');
    TVantikString initialFolder(ProjectFolder().c_str());
    TVantikString file(MAX_PATH + 1);
    const TVantikString extension(Item.GetFileKind() == TAlarmSound::MidiFile ? "MID" : "WAV");
    if (ShowOpenFileDialog(file, filter, 1, TVantikString("Select a Sound File"), extension,
                           initialFolder, Handle, true)
        != 0) {
        // The relative state must be cleared before ShowFile runs. With the flag or the entered
        // path still set, ShowFile would go through MakeRelative and display the earlier path
        // instead of the chosen file.
        Item.SetMakePathRelative(0);
        RelativeBox.Uncheck();
        Item.GetEnteredPath().Clear();
        ::EnableWindow(GetDlgItem(IDE_SOUND_FILE), TRUE);
        Item.GetFile().SetPath(file.GetText());
        ShowFile();
    }
    FocusControl(IDOK);
}

void TSoundConfigDialog::EditStartTrigger() { EditTrigger(TSoundItem::StartTriggerKey); }

void TSoundConfigDialog::EditStopTrigger() { EditTrigger(TSoundItem::StopTriggerKey); }

// A sound's trigger is enabled by every OK of its dialog, configured or
// not; CanClose sets the stop trigger's flag by the stop chosen.
void TSoundConfigDialog::EditTrigger(int key)
{
    // An entry without this trigger opens no dialog; only the focus moves.
    if (TTrigger* trigger = Item.GetTrigger(key)) {
        const char* caption = key == TSoundItem::StartTriggerKey
            ? "Sound Start Trigger Configuration"
            : "Sound Stop Trigger Configuration";
        // The trigger is enabled and its description redrawn only when the edit is accepted.
        if (EditTriggerCopy(this, caption, *trigger, false)) {
            trigger->Enable();
            ShowTrigger(key);
        }
    }
    FocusControl(IDOK);
}

void TSoundConfigDialog::ShowTrigger(int key)
{
    // Without a trigger the text stays empty, which clears the field.
    TVantikString text(0);
    if (const TTrigger* trigger = Item.GetTrigger(key))
        trigger->Describe(text);
    SetDlgItemTextA(Handle,
                    key == TSoundItem::StartTriggerKey ? IDE_SOUND_START_TRIGGER
                                                       : IDE_SOUND_STOP_TRIGGER,
                    TextOrEmpty(text));
}

// A trigger counts as configured only when it exists, has a tag and that tag is configured.
// CanClose relies on the null test here before it uses the stop trigger.
bool TSoundConfigDialog::TriggerIsConfigured(int key) const
{
    const TTrigger* trigger = Item.GetTrigger(key);
    return trigger != nullptr && trigger->GetTag() != nullptr && trigger->GetTag()->IsConfigured();
}

// The balloon points at the control at fault, which also gets the focus, so the user can correct
// it at once.
void TSoundConfigDialog::ShowRefusal(int controlId, const char* text)
{
    CXBalloonMsg::Show(SoundConfigTitle, text, GetDlgItem(controlId), Handle,
                       owl::TModule::Program(), TTI_ERROR);
    FocusControl(controlId);
}

// The list still holds an edited entry under its stored name, so the entry
// itself is left out of the name test: a change of letter case alone keeps
// its own name. A relative path is joined to the project folder once: with
// the project-directory box ticked too, the joined path is the file.
bool TSoundConfigDialog::CanClose()
{
    wchar_t name[SoundNameChars + 1] = {};
    GetDlgItemTextW(Handle, IDE_SOUND_NAME, name, SoundNameChars + 1);
    // Stored before it is checked, so a refused name also stays in the entry.
    Item.SetName(name);
    if (name[0] == L'\0') {
        ShowRefusal(IDE_SOUND_NAME, "Sound Name Required");
        return false;
    }
    // An unchanged name skips the search. For a new entry InitialName is empty, so every name that
    // gets this far is looked up. The comparison is exact: changing "Bell" to "bell" does reach
    // the list, where the id marks the entry to leave out.
    if (InitialName != name && List.NameTakenByAnother(name, static_cast<int>(Item.GetId()))) {
        const std::wstring text =
            std::wstring(L"A Sound Event has already been assigned the title:\n") + name;
        // The wide message box is used because the text contains the user's name for the sound,
        // which may hold characters outside the ANSI code page.
        ShowMessageBoxW(Handle, text.c_str(), L"Sound Configuration", MB_OK | MB_ICONSTOP);
        FocusControl(IDE_SOUND_NAME);
        SendDlgItemMessageW(Handle, IDE_SOUND_NAME, EM_SETSEL, 0, -1);
        return false;
    }
    const std::string typed = FileFieldText();
    std::string path = typed;
    // The relative flag is tested first, so a file is joined to the project folder by one branch
    // only. With the folder C:\Proj and the text bell.wav, either branch gives C:\Proj\bell.wav;
    // with neither option the typed text is the path.
    if (Item.GetMakePathRelative() != 0) {
        Item.GetEnteredPath().Assign(typed.c_str(), 0);
        char full[SoundJoinedChars] = "";
        CombinePath(full, ProjectFolder().c_str(), typed.c_str());
        path = full;
    } else if (ProjectDirectoryBox.IsChecked()) {
        path = ProjectFolder() + '\\' + typed;
    }
    Item.GetFile().SetPath(path.c_str());
    // The typed text is tested, not the path: after joining, an empty field would already have
    // become the project folder and look filled in.
    if (IsBlankText(typed.c_str()) != 0) {
        ShowRefusal(IDE_SOUND_FILE, "Sound File Name Required");
        return false;
    }
    // Follows SetPath so that the classification works on the file just accepted, not on the
    // previous one.
    Item.ClassifyFile();
    if (!TriggerIsConfigured(TSoundItem::StartTriggerKey)) {
        ShowRefusal(IDB_SOUND_START_TRIGGER, "A Start Trigger is Required");
        return false;
    }
    TTrigger* stop = Item.GetTrigger(TSoundItem::StopTriggerKey);
    // Only the stop method chosen is checked: a play count needs no stop trigger, and a stop
    // trigger leaves the stored count untouched.
    if (PlayCountRadio.IsChecked()) {
        Item.SetStopMode(TSoundItem::StopAfterCount);
        // An entry may have no stop trigger here. An existing one keeps its settings and is only
        // disabled, so choosing it again later brings them back.
        if (stop != nullptr)
            stop->Disable();
        unsigned long count = 0;
        // A result of 0 means the field was refused, and the dialog stays open. An empty field is
        // refused too, while 0 is in range. Ten digits can hold 4294967295, but the upper bound
        // rejects it, so the "none given" value cannot be typed in.
        if (ReadField(Handle, RepeatCountEdit, count,
                      TFieldRead<unsigned long>(SoundRepeatChars + 1, "Sound Repeat Count")
                          .Required()
                          .Range(0, SoundRepeatMaximum))
            == 0)
            return false;
        Item.SetPlayCount(static_cast<std::uint32_t>(count));
        return true;
    }
    Item.SetStopMode(TSoundItem::StopOnTrigger);
    if (!TriggerIsConfigured(TSoundItem::StopTriggerKey)) {
        ShowRefusal(IDB_SOUND_STOP_TRIGGER, "A Stop Trigger is Required");
        return false;
    }
    // No null test is needed: TriggerIsConfigured has just returned true for this same trigger.
    // Enabling it reverses the Disable of an earlier OK that had the play count chosen.
    stop->Enable();
    return true;
}
