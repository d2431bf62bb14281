#include "dialogs/trends/FileAccessDialog.h"

#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/StringResource.h"
#include "logs/FileAccess.h"
#include "logs/FileAccessDOValue.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"
#include "resources/foundation/StringIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"

#include <windows.h>

#include <climits>
#include <cstring>

namespace {

constexpr const char* FileAccessTitle = "File Access Configuration";
constexpr int DirectoryChars = 261;
constexpr int FileNameChars = 257;
constexpr int LinesChars = 4;
constexpr int RetainChars = 6;
constexpr const char* const WeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
// The controls no step of this dialog offers.
constexpr int UnofferedControls[] = {IDB_FILE_BROWSE,        IDX_FILE_RELATIVE,
                                     IDB_FILE_STRING_TAG,    IDB_FILE_TRIGGER,
                                     IDB_FILE_CLEAR_TRIGGER, IDB_FILE_LINE_FORMAT};

void EnableItem(HWND dialog, int id, bool enable)
{
    EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE);
}

std::string TextOf(const owl::TEdit& edit, int maxChars)
{
    std::string text(std::size_t(maxChars), '\0');
    text.resize(std::size_t(GetWindowTextA(edit.GetHandle(), text.data(), maxChars)));
    return text;
}

bool IsBlankText(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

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

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TFileAccessDialog, TMMIDialog)
    EV_BN_CLICKED(IDX_FILE_DIRECTORY_NAME, CmDirectoryChoice),
    EV_BN_CLICKED(IDX_FILE_PROJECT_DIRECTORY, CmDirectoryChoice),
    EV_BN_CLICKED(IDX_FILE_SOURCE_AUTOMATIC, CmFileNameSource),
    EV_BN_CLICKED(IDX_FILE_SOURCE_FIXED, CmFileNameSource),
    EV_BN_CLICKED(IDX_FILE_SOURCE_STRATEGY, CmFileNameSource),
    EV_CBN_SELCHANGE(IDC_FILE_ROLLOVER, CbnRolloverChange),
END_RESPONSE_TABLE;
// clang-format on

TFileAccessDialog::TFileAccessDialog(owl::TWindow* parent, const char* templateName,
                                     const char* caption, TFileAccess* settings,
                                     bool enableFileNameSource, bool, bool checkRemoteLogging)
    : TMMIDialog(parent, templateName), Caption(caption != nullptr ? caption : ""),
      Settings(*settings), EnableFileNameSource(enableFileNameSource),
      CheckRemoteLogging(checkRemoteLogging), DirectoryName(this, IDX_FILE_DIRECTORY_NAME),
      Directory(this, IDE_FILE_DIRECTORY, DirectoryChars),
      ProjectDirectory(this, IDX_FILE_PROJECT_DIRECTORY),
      Automatic(this, IDX_FILE_SOURCE_AUTOMATIC), Fixed(this, IDX_FILE_SOURCE_FIXED),
      FromStrategy(this, IDX_FILE_SOURCE_STRATEGY),
      FixedName(this, IDE_FILE_FIXED_NAME, FileNameChars),
      DefaultName(this, IDE_FILE_DEFAULT_NAME, FileNameChars),
      LinesBuffered(this, IDE_FILE_LINES_BUFFERED, LinesChars),
      FilesToRetain(this, IDE_FILE_RETAIN, RetainChars), Rollover(this, IDC_FILE_ROLLOVER),
      Weekday(this, IDC_FILE_WEEKDAY), KeepOpen(this, IDX_FILE_KEEP_OPEN),
      Hundredths(this, IDX_FILE_HUNDREDTHS)
{}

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

void TFileAccessDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SetCaption(Caption.c_str());
    for (const char* day : WeekdayNames)
        Weekday.AddString(day);
    FillControls();
    for (int kind = TFileInterval::Hours; kind <= TFileInterval::None; ++kind) {
        const int entry =
            Rollover.AddString(TStringResource(IDS_FILE_INTERVAL_BASE + kind).GetText());
        if (entry >= 0)
            Rollover.SetItemData(entry, kind);
        if (kind == Settings.interval.Get())
            Rollover.SetSelIndex(entry);
    }
    EnableItem(Handle, IDX_FILE_KEEP_OPEN, KeepOpenAllowed);
    for (const int id : UnofferedControls)
        EnableItem(Handle, id, false);
    CbnRolloverChange();
}

void TFileAccessDialog::FillControls()
{
    const TProjectContext* project = OpenProject();
    if (CheckRemoteLogging && project != nullptr && *project->SuperTrendLoggingComputer() != '\0') {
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
        // The file-name tag cannot be chosen here: only settings that name
        // the file from a string already keep that choice.
        EnableItem(Handle, IDX_FILE_SOURCE_STRATEGY, Settings.fileNameSource == lfFromString);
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
    Hundredths.SetCheck(Settings.useHundredths != 0 ? BST_CHECKED : BST_UNCHECKED);
    Directory.SetText(Settings.logPath ? Settings.logPath->GetPath() : "");
    ProjectDirectory.SetCheck(Settings.useProjectDirectory != 0 ? BST_CHECKED : BST_UNCHECKED);
    DirectoryName.SetCheck(Settings.useProjectDirectory != 0 ? BST_UNCHECKED : BST_CHECKED);
}

void TFileAccessDialog::UpdateDirectoryControls()
{
    EnableItem(Handle, IDE_FILE_DIRECTORY, Settings.useProjectDirectory == 0);
}

void TFileAccessDialog::UpdateFileNameControls()
{
    const int source = Settings.fileNameSource;
    const bool automatic = source == lfAutomatic;
    for (const int id : {IDT_FILE_FIXED_NAME, IDE_FILE_FIXED_NAME})
        EnableItem(Handle, id, source == lfFixed);
    for (const int id :
         {IDT_FILE_STRING_NAME, IDE_FILE_STRING_NAME, IDT_FILE_DEFAULT_NAME, IDE_FILE_DEFAULT_NAME})
        EnableItem(Handle, id, source == lfFromString);
    for (const int id : {IDC_FILE_ROLLOVER, IDT_FILE_ROLLOVER, IDE_FILE_RETAIN, IDT_FILE_RETAIN})
        EnableItem(Handle, id, automatic);
    if (source == lfFixed)
        SetFocus(FixedName.GetHandle());
}

void TFileAccessDialog::EnableRolloverControls()
{
    const int kind = Settings.interval.Get();
    if (Settings.fileNameSource == lfAutomatic)
        for (const int id : {IDE_FILE_RETAIN, IDT_FILE_RETAIN})
            EnableItem(Handle, id, kind != TFileInterval::None);
    for (const int id : {IDT_FILE_WEEKDAY, IDC_FILE_WEEKDAY})
        EnableItem(Handle, id, kind == TFileInterval::Weeks);
}

void TFileAccessDialog::CmDirectoryChoice()
{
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

void TFileAccessDialog::CbnRolloverChange()
{
    const int entry = Rollover.GetSelIndex();
    if (entry >= 0)
        Settings.interval.Set(int(Rollover.GetItemData(entry)));
    EnableRolloverControls();
}

bool TFileAccessDialog::Refuse(owl::TWindow& control, const char* text, bool select)
{
    CXBalloonMsg::Show(FileAccessTitle, text, control.GetHandle(), Handle, owl::TModule::Program(),
                       TTI_ERROR, true, 0, nullptr, CXBalloonMsg::TrackParent);
    SetFocus(control.GetHandle());
    if (select)
        ::SendMessageA(control.GetHandle(), EM_SETSEL, 0, -1);
    return false;
}

bool TFileAccessDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    if (!Settings.logPath)
        Settings.logPath = std::make_unique<daskel::TFile>();
    if (Settings.useProjectDirectory != 0) {
        Settings.logPath->SetPath(ProjectFolder());
    } else {
        const std::string directory = TextOf(Directory, DirectoryChars + 1);
        if (directory.size() > DirectoryChars - 1)
            return Refuse(Directory, "Path Name is longer than the 260 character maximum allowable",
                          true);
        Settings.logPath->SetPath(directory.c_str());
    }
    bool numbersValid = ValidateRequiredIntField(Handle, LinesBuffered, Settings.linesBuffered,
                                                 LinesChars, "File Buffer Size Required", 0, 999)
        != 0;
    if (Settings.fileNameSource != lfAutomatic) {
        Settings.maxFilesToKeep = 1;
        Settings.interval.Set(TFileInterval::None);
    } else {
        numbersValid =
            ValidateRequiredIntField(Handle, FilesToRetain, Settings.maxFilesToKeep, RetainChars,
                                     "Number of Files To Keep", 1, INT_MAX - 1)
                != 0
            && numbersValid;
    }
    if (Settings.fileNameSource == lfFixed) {
        const std::string name = TextOf(FixedName, FileNameChars);
        Settings.fixedFileName = std::make_unique<TVantikString>(name.c_str());
        if (IsBlankText(name))
            return Refuse(FixedName, "File Name must be specified", false);
        if (!IsValidFileNameChars(name.c_str()))
            return Refuse(FixedName, "File Name is not valid", true);
    }
    if (Settings.fileNameSource == lfFromString) {
        const std::string name = TextOf(DefaultName, FileNameChars);
        Settings.badStringFileName = std::make_unique<TVantikString>(name.c_str());
        if (IsBlankText(name))
            return Refuse(DefaultName, "Default File Name must be specified", false);
        if (!IsValidFileNameChars(name.c_str()))
            return Refuse(DefaultName,
                          "File Name is not a valid DOS name. (No extension permitted.)", true);
    }
    Settings.SetRolloverWeekDay(Weekday.GetSelIndex());
    Settings.useHundredths = Hundredths.IsChecked() ? 1 : 0;
    Settings.keepFileOpen = KeepOpen.IsChecked() ? 1 : 0;
    // The trigger cannot be picked here, so the refusal shows at the list.
    if (Settings.interval.Get() == TFileInterval::Trigger
        && (Settings.GetValueHolder() == nullptr
            || Settings.GetValueHolder()->GetTrigger() == nullptr))
        return Refuse(Rollover, "Please select a trigger or change the Rollover type", false);
    return numbersValid;
}
