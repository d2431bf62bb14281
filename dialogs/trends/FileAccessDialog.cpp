/*
 * Edits one log file's settings, keeping the controls and the TFileAccess object in step while the
 * dialog is open. SetupWindow fills the controls from Settings; the click and change handlers then
 * write choices straight into Settings and grey what no longer applies. What is typed for the
 * directory and the numbers is read only in CanClose, which also turns a relative directory into a
 * full path. As the handlers store before OK, the object passed in changes even when the dialog is
 * cancelled.
 */
#include "dialogs/trends/FileAccessDialog.h"

#include "dialogs/settings/TriggerDialog.h"
#include "dialogs/tags/TagDialog.h"
#include "dialogs/trends/LineFormatDialog.h"
#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/ShellPath.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/Value.h"
#include "logs/FileAccess.h"
#include "logs/FileAccessDOValue.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"
#include "resources/foundation/StringIds.h"
#include "tags/Quelan200Tag.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"
#include "ui/FolderDialog.h"
#include "ui/ProjectRelativePath.h"

#include <windows.h>

#include <climits>
#include <cstring>

namespace {

constexpr const char* FileAccessTitle = "File Access Configuration";
// These sizes count the terminating zero: 261 leaves 260 characters for a directory, 4 leaves
// three digits, enough for the 999 lines allowed.
constexpr int DirectoryChars = 261;
constexpr int FileNameChars = 257;
constexpr int LinesChars = 4;
constexpr int RetainChars = 6;
// The order is the day number, 0 for Sunday: the list index is stored as the rollover day, so the
// names must not be reordered.
constexpr const char* const WeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
// The value types the tag picker knows; the file name's tag is a String.
constexpr int PickerTypeCount = 18;

// GetDlgItem gives null for a control the dialog's template lacks, and EnableWindow then changes
// nothing.
void EnableItem(HWND dialog, int id, bool enable)
{
    EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE);
}

// The text of an edit, cut to maxChars - 1 characters because GetWindowTextA counts the terminator
// in its limit. The string is first made large enough to write into, then shrunk to the length
// really copied, 0 for an empty edit.
std::string TextOf(const owl::TEdit& edit, int maxChars)
{
    std::string text(std::size_t(maxChars), '\0');
    text.resize(std::size_t(GetWindowTextA(edit.GetHandle(), text.data(), maxChars)));
    return text;
}

// Empty text counts as blank too, since nothing other than a space is found in it. Tabs do not
// count as spaces here.
bool IsBlankText(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// A name a log file can take, as the exports check theirs: no character
// that file names refuse, and no device's name, which would send the log
// to that device.
bool IsUsableLogName(const std::string& name)
{
    return IsValidFileNameChars(name.c_str()) != 0 && !IsDeviceFileName(name.c_str());
}

// A stored -1 means that no number is set and shows as an empty field.
void SetNumberText(owl::TEdit& edit, int value)
{
    edit.SetText(value == -1 ? "" : std::to_string(unsigned(value)).c_str());
}

// The project's folder, where a log of the project directory goes.
const char* ProjectFolder()
{
    const TProjectContext* project = OpenProject();
    return project != nullptr ? project->GetFolder() : "";
}

// The project folder joined with a path relative to it.
std::string InProjectFolder(const char* relative)
{
    char path[MAX_PATH + 1] = "";
    CombinePath(path, ProjectFolder(), relative);
    return path;
}

// The name a control-engine tag shows; empty for any other tag.
std::string EngineTagText(const TTag* tag)
{
    // A null tag gives a null cast as well, so callers may pass the tag of a trigger that has none
    // and get an empty text.
    const auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag);
    char name[TTag::NameBufferSize] = "";
    if (engineTag != nullptr)
        engineTag->GetName(name, nullptr);
    return name;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TFileAccessDialog, TMMIDialog)
    EV_BN_CLICKED(IDB_FILE_BROWSE, CmBrowse),
    EV_BN_CLICKED(IDX_FILE_KEEP_OPEN, CmKeepFileOpen),
    EV_BN_CLICKED(IDB_FILE_LINE_FORMAT, CmLineFormat),
    EV_BN_CLICKED(IDX_FILE_DIRECTORY_NAME, CmDirectoryChoice),
    EV_BN_CLICKED(IDX_FILE_PROJECT_DIRECTORY, CmDirectoryChoice),
    EV_BN_CLICKED(IDX_FILE_SOURCE_AUTOMATIC, CmFileNameSource),
    EV_BN_CLICKED(IDX_FILE_SOURCE_FIXED, CmFileNameSource),
    EV_BN_CLICKED(IDX_FILE_SOURCE_STRATEGY, CmFileNameSource),
    EV_BN_CLICKED(IDB_FILE_STRING_TAG, CmStringTag),
    EV_BN_CLICKED(IDB_FILE_TRIGGER, CmTrigger),
    EV_BN_CLICKED(IDB_FILE_CLEAR_TRIGGER, CmClearTrigger),
    EV_BN_CLICKED(IDX_FILE_RELATIVE, CmMakeRelative),
    EV_EN_CHANGE(IDE_FILE_DIRECTORY, EnDirectoryChange),
    EV_CBN_SELCHANGE(IDC_FILE_ROLLOVER, CbnRolloverChange),
END_RESPONSE_TABLE;
// clang-format on

TFileAccessDialog::TFileAccessDialog(owl::TWindow* parent, const char* templateName,
                                     const char* caption, TFileAccess* settings,
                                     bool enableFileNameSource, bool enableLineFormat,
                                     bool checkRemoteLogging)
    : TMMIDialog(parent, templateName), Caption(caption != nullptr ? caption : ""),
      Settings(*settings), EnableFileNameSource(enableFileNameSource),
      EnableLineFormat(enableLineFormat), CheckRemoteLogging(checkRemoteLogging),
      DirectoryName(this, IDX_FILE_DIRECTORY_NAME),
      Directory(this, IDE_FILE_DIRECTORY, DirectoryChars),
      ProjectDirectory(this, IDX_FILE_PROJECT_DIRECTORY), Relative(this, IDX_FILE_RELATIVE),
      Automatic(this, IDX_FILE_SOURCE_AUTOMATIC), Fixed(this, IDX_FILE_SOURCE_FIXED),
      FromStrategy(this, IDX_FILE_SOURCE_STRATEGY),
      FixedName(this, IDE_FILE_FIXED_NAME, FileNameChars),
      DefaultName(this, IDE_FILE_DEFAULT_NAME, FileNameChars),
      LinesBuffered(this, IDE_FILE_LINES_BUFFERED, LinesChars),
      FilesToRetain(this, IDE_FILE_RETAIN, RetainChars), Rollover(this, IDC_FILE_ROLLOVER),
      Weekday(this, IDC_FILE_WEEKDAY), KeepOpen(this, IDX_FILE_KEEP_OPEN),
      Hundredths(this, IDX_FILE_HUNDREDTHS)
{}

// The control is ignored: the whole dialog shares one context. The words are searched anywhere in
// the caption, with case, and the first table entry found wins; "Historical Log File
// Configuration" contains "Hist" and gives 77832.
int TFileAccessDialog::GetHelpContextId(int) const
{
    static constexpr struct {
        const char* Word;
        int Context;
    } contexts[] = {{"Super", 92045}, {"Alarm", 91030}, {"Hist", 77832}, {"Event", 92035}};
    for (const auto& entry : contexts)
        if (Caption.find(entry.Word) != std::string::npos)
            return entry.Context;
    return 92040;
}

// The order matters. The weekday names must be in their list before FillControls selects one, and
// the rollover list must be filled and selected before CbnRolloverChange reads the selection back
// to decide which controls are enabled.
void TFileAccessDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SetCaption(Caption.c_str());
    for (const char* day : WeekdayNames)
        Weekday.AddString(day);
    FillControls();
    FillRolloverList();
    EnableItem(Handle, IDX_FILE_KEEP_OPEN, KeepOpenAllowed);
    CbnRolloverChange();
    ShowTrigger();
}

void TFileAccessDialog::FillRolloverList()
{
    // The texts lie at consecutive string ids in the order of the interval kinds, so the loop
    // needs both to stay aligned. Each entry carries its kind as item data, which
    // CbnRolloverChange reads instead of relying on the entry's position.
    for (int kind = TFileInterval::Hours; kind <= TFileInterval::None; ++kind) {
        const int entry =
            Rollover.AddString(TStringResource(IDS_FILE_INTERVAL_BASE + kind).GetText());
        if (entry >= 0)
            Rollover.SetItemData(entry, kind);
        if (kind == Settings.interval.Get())
            Rollover.SetSelIndex(entry);
    }
}

void TFileAccessDialog::ShowTrigger()
{
    const TTrigger* trigger = Settings.GetFileTrigger();
    SetDlgItemTextA(Handle, IDE_FILE_TRIGGER,
                    trigger != nullptr ? EngineTagText(trigger->GetTag()).c_str() : "");
}

// Shows the settings in the controls, first at set-up and again whenever the directory choice
// changes. It also writes to the settings where a choice is not allowed, so that they never keep a
// value the dialog has locked out.
void TFileAccessDialog::FillControls()
{
    const TProjectContext* project = OpenProject();
    // With remote logging the choice of the project folder is greyed and also cleared in the
    // settings, before the directory controls and radio buttons below are set from that value.
    if (CheckRemoteLogging && project != nullptr && project->SuperTrendLoggedRemotely()) {
        EnableItem(Handle, IDX_FILE_PROJECT_DIRECTORY, false);
        Settings.useProjectDirectory = 0;
    }
    SetNumberText(LinesBuffered, Settings.linesBuffered);
    SetNumberText(FilesToRetain, Settings.maxFilesToKeep);
    KeepOpen.SetCheck(Settings.keepFileOpen == 1 ? BST_CHECKED : BST_UNCHECKED);
    UpdateDirectoryControls();
    if (EnableFileNameSource) {
        Automatic.SetCheck(Settings.fileNameSource == lfAutomatic ? BST_CHECKED : BST_UNCHECKED);
        Fixed.SetCheck(Settings.fileNameSource == lfFixed ? BST_CHECKED : BST_UNCHECKED);
        FromStrategy.SetCheck(Settings.fileNameSource == lfFromString ? BST_CHECKED
                                                                      : BST_UNCHECKED);
        // Both names must be in their edits before UpdateFileNameControls runs, because it begins
        // by storing the edits' texts in the settings; run earlier, it would replace the stored
        // names with empty ones.
        FixedName.SetText(Settings.fixedFileName ? Settings.fixedFileName->GetText() : "");
        DefaultName.SetText(Settings.badStringFileName ? Settings.badStringFileName->GetText()
                                                       : "");
        UpdateFileNameControls();
    } else {
        for (const int id : {IDT_FILE_STRING_NAME, IDT_FILE_FIXED_NAME, IDE_FILE_FIXED_NAME,
                             IDE_FILE_STRING_NAME, IDT_FILE_DEFAULT_NAME, IDE_FILE_DEFAULT_NAME,
                             IDB_FILE_STRING_TAG, IDX_FILE_SOURCE_FIXED, IDX_FILE_SOURCE_STRATEGY})
            EnableItem(Handle, id, false);
        // The lock holds in the settings too: a fixed or string name they
        // brought could be neither shown nor given here, and OK would
        // refuse it for good.
        Settings.fileNameSource = lfAutomatic;
        Automatic.Check();
    }
    if (WeekdayPreset >= 0)
        Weekday.SetSelIndex(WeekdayPreset >= 7 ? 0 : WeekdayPreset);
    EnableItem(Handle, IDB_FILE_LINE_FORMAT, EnableLineFormat);
    Hundredths.SetCheck(Settings.useHundredths != 0 ? BST_CHECKED : BST_UNCHECKED);
    Directory.SetText(Settings.logPath ? Settings.logPath->GetPath() : "");
    Relative.SetCheck(Settings.pathRelative != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Setting the check mark from code sends no click, so the handler is called directly to show
    // the path in the form the box asks for.
    CmMakeRelative();
    ProjectDirectory.SetCheck(Settings.useProjectDirectory != 0 ? BST_CHECKED : BST_UNCHECKED);
    DirectoryName.SetCheck(Settings.useProjectDirectory != 0 ? BST_UNCHECKED : BST_CHECKED);
    if (Settings.useProjectDirectory != 0) {
        EnableItem(Handle, IDX_FILE_RELATIVE, false);
    } else if (Settings.pathRelative != 0) {
        EnableItem(Handle, IDX_FILE_RELATIVE, true);
        // This unchecks the box if the edit is empty, so CmMakeRelative runs once more afterwards
        // to show the directory in the form that matches the box's final state.
        EnDirectoryChange();
        CmMakeRelative();
    }
}

void TFileAccessDialog::UpdateDirectoryControls()
{
    for (const int id : {IDE_FILE_DIRECTORY, IDB_FILE_BROWSE})
        EnableItem(Handle, id, Settings.useProjectDirectory == 0);
}

// Brings the file-name controls into line with the source in the settings. The typed names are
// stored first, so switching from one source to another and back does not lose them.
void TFileAccessDialog::UpdateFileNameControls()
{
    Settings.fixedFileName =
        std::make_unique<TVantikString>(TextOf(FixedName, FileNameChars).c_str());
    Settings.badStringFileName =
        std::make_unique<TVantikString>(TextOf(DefaultName, FileNameChars).c_str());
    const int source = Settings.fileNameSource;
    const bool automatic = source == lfAutomatic;
    for (const int id : {IDT_FILE_FIXED_NAME, IDE_FILE_FIXED_NAME})
        EnableItem(Handle, id, source == lfFixed);
    for (const int id : {IDT_FILE_STRING_NAME, IDE_FILE_STRING_NAME, IDB_FILE_STRING_TAG,
                         IDT_FILE_DEFAULT_NAME, IDE_FILE_DEFAULT_NAME})
        EnableItem(Handle, id, source == lfFromString);
    // Rollover and retention belong to automatic names alone; with the two other sources CanClose
    // keeps one file and no interval.
    for (const int id : {IDC_FILE_ROLLOVER, IDT_FILE_ROLLOVER, IDE_FILE_RETAIN, IDT_FILE_RETAIN})
        EnableItem(Handle, id, automatic);
    if (source == lfFixed) {
        FixedName.SetText(Settings.fixedFileName->GetText());
        SetFocus(FixedName.GetHandle());
    } else if (source == lfFromString) {
        SetDlgItemTextA(Handle, IDE_FILE_STRING_NAME,
                        EngineTagText(Settings.fileNameTag.get()).c_str());
        DefaultName.SetText(Settings.badStringFileName->GetText());
        SetFocus(GetDlgItem(IDB_FILE_STRING_TAG));
    }
}

// Narrows what UpdateFileNameControls enabled, so it has to run after it: with automatic names the
// retention field is switched on there, and greyed again here when the interval is None. The
// weekday needs a weekly interval, and the trigger buttons need the Trigger interval.
void TFileAccessDialog::EnableRolloverControls()
{
    const int kind = Settings.interval.Get();
    if (Settings.fileNameSource == lfAutomatic)
        for (const int id : {IDE_FILE_RETAIN, IDT_FILE_RETAIN})
            EnableItem(Handle, id, kind != TFileInterval::None);
    for (const int id : {IDT_FILE_WEEKDAY, IDC_FILE_WEEKDAY})
        EnableItem(Handle, id, kind == TFileInterval::Weeks);
    for (const int id : {IDB_FILE_TRIGGER, IDB_FILE_CLEAR_TRIGGER})
        EnableItem(Handle, id, kind == TFileInterval::Trigger);
}

// Takes a browsed folder as a full path; cancelling the folder dialog leaves everything as it was.
void TFileAccessDialog::CmBrowse()
{
    TVantikString folder("");
    if (BrowseForFolder(folder, TVantikString("Select Directory")) == 0)
        return;
    Relative.Uncheck();
    Settings.pathRelative = 0;
    // CmMakeRelative reuses a stored relative path when there is one. Clearing it here makes the
    // next tick of the box work from the new folder instead of showing the old one's relative
    // path.
    Settings.relativePath = TVantikString("");
    EnableItem(Handle, IDE_FILE_DIRECTORY, true);
    std::string chosen = folder.GetText() != nullptr ? folder.GetText() : "";
    // A bare drive such as "D:" means the current directory of that drive, so it becomes "D:\",
    // its root.
    if (chosen.size() == 2 && chosen[1] == ':')
        chosen += '\\';
    Directory.SetText(chosen.c_str());
    if (!Settings.logPath)
        Settings.logPath = std::make_unique<daskel::TFile>();
    // The path is stored at once, not just shown, because CmMakeRelative reads the log path and
    // not the edit.
    Settings.logPath->SetPath(chosen.c_str());
    FocusControl(IDOK);
}

void TFileAccessDialog::CmKeepFileOpen() { Settings.keepFileOpen = KeepOpen.IsChecked() ? 1 : 0; }

void TFileAccessDialog::CmLineFormat()
{
    TLineFormatDialog(this, &Settings).Execute();
    FocusControl(IDOK);
}

void TFileAccessDialog::CmDirectoryChoice()
{
    // The choice goes into the settings first, as FillControls sets the two directory buttons from
    // there.
    Settings.useProjectDirectory = ProjectDirectory.IsChecked() ? 1 : 0;
    UpdateDirectoryControls();
    FillControls();
}

void TFileAccessDialog::CmFileNameSource()
{
    Settings.fileNameSource = Automatic.IsChecked() ? lfAutomatic
        : Fixed.IsChecked()                         ? lfFixed
                                                    : lfFromString;
    UpdateFileNameControls();
    EnableRolloverControls();
}

// Picks the tag whose string gives the file name. The picker works on a copy and gets a type set
// with only the String bit, so Cancel leaves the held tag alone. The settings must already have a
// file-name tag, since it is assigned to in place.
void TFileAccessDialog::CmStringTag()
{
    TIndexBitSet types(PickerTypeCount);
    types.Set(vtString);
    auto copy = std::make_unique<TQuelan200Tag>();
    copy->Assign(Settings.fileNameTag.get());
    if (TTagDialog(this, copy.get(), &types, 1, 0, 0, 1, 0).Execute() != IDOK)
        return;
    Settings.fileNameTag->Assign(copy.get());
    UpdateFileNameControls();
}

// Edits the rollover trigger on a local working object, which starts from the held trigger or,
// without one, as a new trigger.
void TFileAccessDialog::CmTrigger()
{
    TTrigger working(TFileAccess::TriggerKey);
    TTrigger* held = Settings.GetFileTrigger();
    if (held != nullptr)
        working.Assign(held);
    if (!EditTriggerCopy(this, "File Trigger", working))
        return;
    // A held trigger is updated in place. Otherwise the settings take ownership of a clone,
    // because the working object ends with this method.
    if (held != nullptr)
        held->Assign(&working);
    else
        Settings.SetFileTrigger(std::unique_ptr<TTrigger>(working.Clone()));
    FocusControl(IDOK);
    ShowTrigger();
}

void TFileAccessDialog::CmClearTrigger()
{
    Settings.DeleteFileTrigger();
    SetDlgItemTextA(Handle, IDE_FILE_TRIGGER, "");
    // The interval is set before the list is rebuilt, so FillRolloverList selects the None entry.
    // Keeping the Trigger interval with no trigger would make CanClose refuse.
    Settings.interval.Set(TFileInterval::None);
    Rollover.ClearList();
    FillRolloverList();
}

// Switches the directory between its relative and full forms, following the box. The relative text
// is only shown here; CanClose reads it from the edit into the settings.
void TFileAccessDialog::CmMakeRelative()
{
    if (Relative.IsChecked()) {
        std::string relative =
            Settings.relativePath.GetText() != nullptr ? Settings.relativePath.GetText() : "";
        // A stored relative path is used as it is, and one is worked out from the log path only
        // when none is stored. If that fails, the box is unchecked again and the edit keeps its
        // text.
        if (relative.empty()
            && !MakeProjectRelativePath(Handle, ProjectFolder(),
                                        Settings.logPath ? Settings.logPath->GetPath() : "",
                                        relative)) {
            Relative.Uncheck();
            return;
        }
        Directory.SetText(relative.c_str());
        Settings.pathRelative = 1;
        EnableItem(Handle, IDE_FILE_DIRECTORY, false);
        return;
    }
    const char* relative = Settings.relativePath.GetText();
    // A stored relative path is shown joined to the project folder: with the folder "C:\Plant",
    // "Logs" appears as "C:\Plant\Logs". The flag is then cleared, so CanClose takes the edit's
    // text as a full path.
    if (Settings.pathRelative != 0 && relative != nullptr && IsRelativePath(relative) != 0) {
        Directory.SetText(InProjectFolder(relative).c_str());
        Settings.pathRelative = 0;
    } else {
        Directory.SetText(Settings.logPath ? Settings.logPath->GetPath() : "");
    }
    // The directory edit stays disabled while the project's folder is
    // chosen.
    EnableItem(Handle, IDE_FILE_DIRECTORY, Settings.useProjectDirectory == 0);
}

// An empty directory has nothing to make relative, so the box is then greyed and unchecked.
void TFileAccessDialog::EnDirectoryChange()
{
    const bool typed = GetWindowTextLengthA(Directory.GetHandle()) > 0;
    EnableItem(Handle, IDX_FILE_RELATIVE, typed);
    if (!typed)
        Relative.Uncheck();
}

void TFileAccessDialog::CbnRolloverChange()
{
    // Both trigger buttons start out greyed; EnableRolloverControls enables them again if the
    // chosen kind is Trigger. With no entry selected the interval stays as it was.
    for (const int id : {IDB_FILE_TRIGGER, IDB_FILE_CLEAR_TRIGGER})
        EnableItem(Handle, id, false);
    const int entry = Rollover.GetSelIndex();
    if (entry >= 0)
        Settings.interval.Set(int(Rollover.GetItemData(entry)));
    EnableRolloverControls();
}

// The result is false in every case, so CanClose can show the refusal and return it in one
// statement.
bool TFileAccessDialog::Refuse(HWND control, const char* text, bool select)
{
    CXBalloonMsg::Show(FileAccessTitle, text, control, Handle, owl::TModule::Program(), TTI_ERROR,
                       true, 0, nullptr, CXBalloonMsg::TrackParent);
    SetFocus(control);
    if (select)
        ::SendMessageA(control, EM_SETSEL, 0, -1);
    return false;
}

// Checks and stores together: fields that passed before a refusal are already in the settings, and
// the next attempt writes them again. The directory comes first, then the numbers, the name for
// the chosen source, and the rollover.
bool TFileAccessDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    if (!Settings.logPath)
        Settings.logPath = std::make_unique<daskel::TFile>();
    if (Settings.useProjectDirectory != 0) {
        Settings.relativePath = TVantikString(ProjectFolder());
        Settings.logPath->SetPath(ProjectFolder());
    } else {
        // One character more than the limit is read, so a text that is too long can be noticed:
        // 262 leaves room for 261 characters, and 261 is above the 260 allowed. Reading with the
        // plain limit would cut it silently.
        std::string directory = TextOf(Directory, DirectoryChars + 1);
        if (Settings.pathRelative != 0) {
            // The relative form is kept as typed, and the log path gets the joined full path, so
            // the length check below applies to the full one.
            Settings.relativePath = TVantikString(directory.c_str());
            directory = InProjectFolder(directory.c_str());
        }
        if (directory.size() > DirectoryChars - 1)
            return Refuse(Directory.GetHandle(),
                          "Path Name is longer than the 260 character maximum allowable", true);
        Settings.logPath->SetPath(directory.c_str());
    }
    // A bad number does not return at once; the result is held until the end so that the number of
    // files is checked as well.
    bool numbersValid =
        ReadField(Handle, LinesBuffered, Settings.linesBuffered,
                  TFieldRead<int>(LinesChars, "File Buffer Size Required").Required().Range(0, 999))
        != 0;
    if (Settings.fileNameSource != lfAutomatic) {
        // Setting the interval to None here also means that the trigger check further down cannot
        // refuse a fixed or string name.
        Settings.maxFilesToKeep = 1;
        Settings.interval.Set(TFileInterval::None);
    } else {
        // The read stands before "&& numbersValid" on purpose: the other way round, a bad buffer
        // size would skip it and the second number would be neither checked nor stored.
        numbersValid = ReadField(Handle, FilesToRetain, Settings.maxFilesToKeep,
                                 TFieldRead<int>(RetainChars, "Number of Files To Keep")
                                     .Required()
                                     .Range(1, INT_MAX - 1))
                != 0
            && numbersValid;
    }
    if (Settings.fileNameSource == lfFixed) {
        const std::string name = TextOf(FixedName, FileNameChars);
        Settings.fixedFileName = std::make_unique<TVantikString>(name.c_str());
        if (IsBlankText(name))
            return Refuse(FixedName.GetHandle(), "File Name must be specified", false);
        if (!IsUsableLogName(name))
            return Refuse(FixedName.GetHandle(), "File Name is not valid", true);
    }
    if (Settings.fileNameSource == lfFromString) {
        if (!Settings.fileNameTag->IsConfigured())
            return Refuse(GetDlgItem(IDB_FILE_STRING_TAG),
                          "A Tag must be specified that identifies the string which contains "
                          "the file name",
                          false);
        const std::string name = TextOf(DefaultName, FileNameChars);
        Settings.badStringFileName = std::make_unique<TVantikString>(name.c_str());
        if (IsBlankText(name))
            return Refuse(DefaultName.GetHandle(), "Default File Name must be specified", false);
        if (!IsUsableLogName(name))
            return Refuse(DefaultName.GetHandle(),
                          "File Name is not a valid DOS name. (No extension permitted.)", true);
    }
    // The list index serves as the day number, which holds because the names were added from
    // Sunday on.
    Settings.SetRolloverWeekDay(Weekday.GetSelIndex());
    Settings.useHundredths = Hundredths.IsChecked() ? 1 : 0;
    if (Settings.interval.Get() == TFileInterval::Trigger && Settings.GetFileTrigger() == nullptr)
        return Refuse(GetDlgItem(IDB_FILE_TRIGGER),
                      "Please select a trigger or change the Rollover type", false);
    // A number that failed refuses the close only here, after the other fields have been stored
    // and checked.
    return numbersValid;
}
