// The project file (.UUI): the project's options, its project-wide lists
// and settings and the list of its windows, each field from the file
// version that introduced it. Reading installs every object it reads at
// once and frees the one it replaces only then, so a file that fails
// halfway leaves the project whole; a damaged file, or one holding a class
// this program does not know, fails with a message naming it.

#include "project/ConProject.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/EventMessageLog.h"
#include "alarms/SoundList.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/SaveTransaction.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/MathRect.h"
#include "logs/FileAccess.h"
#include "owl/Except.h"
#include "owl/OwnedPointer.h"
#include "owl/Window.h"
#include "project/ApplicationManager.h"
#include "project/Drawings.h"
#include "project/ObjectStreamFile.h"
#include "project/ResourceText.h"
#include "project/RunTimeSetup.h"
#include "project/WindowFiles.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "resources/project/ProjectStringIds.h"
#include "security/LoginUserGroupManager.h"
#include "tags/ControllerList.h"
#include "tags/RefreshTime.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"
#include "trends/SuperTrendMgr.h"
#include "trends/Trend.h"
#include "trends/TrendMgr.h"
#include "ui/MMIInputDialog.h"
#include "ui/PasswordScramble.h"
#include "ui/ProjectProgressDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>

namespace {

// The versions that introduced the project file's fields.
constexpr const char* OptionsVersion = "A8.0c";
constexpr const char* PasswordVersion = "A4.0r";
constexpr const char* WidePasswordVersion = "A8.5o";
constexpr const char* LoggingMachineVersion = "A4.0p";
constexpr const char* RuntimeLogVersion = "A7.0b";
constexpr const char* ApplicationManagersVersion = "1.0.5";
constexpr const char* RecipeManagersVersion = "2.4.3";
constexpr const char* TrendsVersion = "A4.0g";
constexpr const char* AlarmsVersion = "A4.0h";
constexpr const char* SuperTrendsVersion = "A4.0o";
constexpr const char* CustomColorsVersion = "A4.0m";
constexpr const char* LoginUserFilesVersion = "A8.3a";
constexpr const char* DialogCentringVersion = "A8.6i";
constexpr const char* OlderEditorsVersion = "A8.6k";
// Gates that files of the A9 line of versions name differently.
struct TLineGate {
    const char* A8;
    const char* A9;
};
constexpr TLineGate SnapshotsVersion{"A8.3n", "A9.3n"};
constexpr TLineGate SearchGroupedVersion{"A8.4b", "A9.4b"};
constexpr TLineGate ReservedTextsVersion{"A8.5o", "A9.5o"};
constexpr TLineGate LoginGroupsVersion{"A8.6a", "A9.6a"};

constexpr int CustomColorBytes = 16 * 4;
// The least a window record takes: an empty name, then the id.
constexpr int LeastWindowRecordBytes = 5;

// Whether the file being read holds a field introduced at the version.
bool FileHas(const char* version) { return CompareFileVersion(version) != fvOlder; }
bool FileHas(const TLineGate& gate) { return FileHoldsLineField(gate.A8, gate.A9); }

// Whether the next object pointer is the null pointer; it is then read.
bool ReadNullPointer(owl::ipstream& is)
{
    if (!is.Good() || is.Buffer()->sgetc() != owl::ptNull)
        return false;
    is.ReadByte();
    return true;
}

// A new record of the class; a record of another class, or a
// back-reference, fails the stream.
template <class T>
std::unique_ptr<T> ReadRecordOf(owl::ipstream& is)
{
    std::unique_ptr<T> object = owl::ReadOwnedPointer<T>(is);
    if (object == nullptr)
        is.SetState(owl::pstream::failbit);
    return object;
}

// An object pointer of the class; a null pointer is a new default object.
template <class T>
std::unique_ptr<T> ReadObjectOrDefault(owl::ipstream& is)
{
    return ReadNullPointer(is) ? std::make_unique<T>() : ReadRecordOf<T>(is);
}

template <class T>
void Install(std::unique_ptr<T>& member, std::unique_ptr<T> object)
{
    member = std::move(object);
}

template <class T>
void Install(TPublishedObject<T>& member, std::unique_ptr<T> object)
{
    member.Install(std::move(object));
}

// Reads the object the member holds from the file.
template <class T, class Member>
void ReadMember(owl::ipstream& is, Member& member)
{
    if (std::unique_ptr<T> read = ReadObjectOrDefault<T>(is))
        Install(member, std::move(read));
}

// The same from the version on; a file older than it gets a new default
// object instead.
template <class T, class Member, class Gate>
void ReadMemberFrom(owl::ipstream& is, Member& member, const Gate& version)
{
    if (FileHas(version))
        ReadMember<T>(is, member);
    else
        Install(member, std::make_unique<T>());
}

// The text of a string read as an object pointer; an absent one is empty.
std::string ReadTextPointer(owl::ipstream& is)
{
    const std::unique_ptr<TVantikString> text = owl::ReadOwnedPointer<TVantikString>(is);
    return text != nullptr && text->GetText() != nullptr ? text->GetText() : "";
}

} // namespace

void ShowUnreadableFile(int textId, const char* path)
{
    ShowMessageBox(MainFrameHandle(), FormatStringResource(textId, path).c_str(), ApplicationName(),
                   MB_OK | MB_ICONEXCLAMATION);
}

// The reading of one project file into the project.
class TMMIProject::TFileReader {
  public:
    TFileReader(TMMIProject& project, owl::ipstream& is, owl::TWindow* owner)
        : Project(project), Is(is), Owner(owner)
    {}

    // Everything after the header, in file order. False when the file
    // failed or its open was refused (password, missing window files).
    bool ReadFields()
    {
        ReadOptions();
        if (!ReadPassword() || !Is.Good())
            return false;
        ReadMachineAndLog();
        Status("Reading Internal List Objects");
        ReadLists();
        if (FileHas(CustomColorsVersion))
            Is.ReadBytesCopy(Project.CustomColors, CustomColorBytes);
        Status("Verifying all configured window files are present...");
        if (!Is.Good() || !ReadWindows())
            return false;
        ReadLaterFields();
        return Is.Good();
    }

    // A password that was asked for and refused is not a damaged file.
    bool Refused() const { return PasswordRefused || WindowsRefused; }

  private:
    void Status(const char* text) const
    {
        if (TRTProjectProgressDialog* dialog = Project.ProgressDialog.get()) {
            if (dialog->GetHandle() != nullptr)
                ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
            dialog->SetStatusText(text);
        }
    }

    void ReadOptions()
    {
        if (!FileHas(OptionsVersion))
            return;
        Project.AutoIncrementVersion = static_cast<std::int16_t>(Is.ReadWord16());
        Project.VersionNumber = static_cast<std::int16_t>(Is.ReadWord16());
    }

    // False when the project has a password and it was not given.
    bool ReadPassword()
    {
        if (!FileHas(PasswordVersion))
            return true;
        if (FileHas(WidePasswordVersion)) {
            TVantikStringW stored(16);
            Is >> stored;
            if (Is.Good() && !stored.IsBlank())
                Project.Password.Assign(stored.GetText(), 0);
        } else {
            TVantikString stored("");
            Is >> stored;
            if (!Is.Good())
                return true;
            UnscrambleNarrowPassword(stored);
            Project.StorePassword(daskel::detail::AnsiToWide(stored.GetText()).c_str());
        }
        if (!Is.Good() || Project.Password.Length() == 0)
            return true;
        PasswordRefused = !Project.CheckPassword();
        return !PasswordRefused;
    }

    void ReadMachineAndLog()
    {
        if (FileHas(LoggingMachineVersion)) {
            Project.UseLocalMachine = Is.ReadWord32();
            std::unique_ptr<TVantikString> machine = owl::ReadOwnedPointer<TVantikString>(Is);
            if (Is.Good())
                Project.LoggingMachine =
                    machine != nullptr ? std::move(machine) : std::make_unique<TVantikString>("");
        }
        // A null runtime log keeps the settings of a new project.
        if (FileHas(RuntimeLogVersion) && !ReadNullPointer(Is)) {
            if (std::unique_ptr<TFileAccess> log = ReadRecordOf<TFileAccess>(Is))
                Project.RuntimeLog = std::move(log);
        }
    }

    void ReadLists()
    {
        ReadMember<TControllerList>(Is, Project.ControllerList);
        if (Is.Good())
            Project.CheckStrategyFilesOnLoad();
        ReadMember<THistoricLogList>(Is, Project.HistoricLogs);
        ReadMember<TRefreshTimeList>(Is, Project.RefreshTimes);
        ReadMember<TSoundList>(Is, Project.Sounds);
        ReadMember<TWindowManagerList>(Is, Project.WindowManagers);
        ReadMemberFrom<TAppMangList>(Is, Project.ApplicationManagers, ApplicationManagersVersion);
        ReadMemberFrom<TRecipeManagerList>(Is, Project.RecipeManagers, RecipeManagersVersion);
        ReadMember<TRunTimeSetup>(Is, Project.RunTimeSetup);
        SetTrendBackwardCompatibility(Project.RunTimeSetup->TrendBackwardCompatibility);
        ReadMember<TEventMessageLog>(Is, Project.EventLog);
        ReadMemberFrom<TTrendMgr>(Is, Project.TrendMgr, TrendsVersion);
        ReadMemberFrom<TAlarmingSetup>(Is, Project.AlarmingSetup, AlarmsVersion);
        ReadMemberFrom<TAlarmPointDataBase>(Is, Project.AlarmPoints, AlarmsVersion);
        ReadMemberFrom<TAlarmDataBase>(Is, Project.AlarmWindows, AlarmsVersion);
        ReadMemberFrom<TSuperTrendMgr>(Is, Project.SuperTrendMgr, SuperTrendsVersion);
    }

    // The window records, handed to the window loader. Reading a window
    // file makes its version the version being read; the fields after the
    // records are the project file's, read at its own version.
    bool ReadWindows()
    {
        const owl::uint32 count = Is.ReadWord32();
        if (!Is.Holds(count, LeastWindowRecordBytes))
            return false;
        const bool wideNames = FileHas(WidePasswordVersion);
        std::vector<TWindowRecord> records(count);
        for (TWindowRecord& record : records) {
            if (wideNames) {
                TVantikStringW name(16);
                Is >> name;
                record.Name = name.GetText() != nullptr ? name.GetText() : L"";
            } else {
                record.Name = daskel::detail::AnsiToWide(Is.ReadStdString().c_str());
            }
            Is.ReadBytes(&record.Id, 4);
            if (!Is.Good())
                return false;
        }
        const TFileVersionScope projectVersion;
        const bool loaded = GetWindowRecordLoader()->LoadWindows(Project, records, Owner);
        WindowsRefused = !loaded;
        return loaded;
    }

    void ReadLaterFields()
    {
        if (FileHas(LoginUserFilesVersion)) {
            const std::string file = ReadTextPointer(Is);
            const std::string backup = ReadTextPointer(Is);
            Project.LoginUserFile->Assign(file.c_str(), 0);
            Project.LoginUserBackupFile->Assign(backup.c_str(), 0);
        }
        ReadMemberFrom<TSnapshotDOMgr>(Is, Project.Snapshots, SnapshotsVersion);
        Project.SearchGroupedObjects = FileHas(SearchGroupedVersion) ? Is.ReadWord32() : 0;
        if (FileHas(ReservedTextsVersion)) {
            for (TVantikStringW& text : Project.ReservedTexts)
                Is >> text;
            Is.ReadBytes(&Project.ReservedValue, 4);
        }
        Project.ReservedFlag = 0;
        if (FileHas(LoginGroupsVersion)) {
            Project.ReservedFlag = Is.ReadWord32();
            ReadMember<TLoginUserGroupManager>(Is, Project.LoginGroups);
        }
        Project.DialogCentring.SetTop(-1);
        Project.DialogCentring.SetBottom(-1);
        Project.ShowScrollBars = 0;
        if (FileHas(DialogCentringVersion)) {
            Is >> Project.DialogCentring;
            Project.ShowScrollBars = Is.ReadWord32();
        }
        Project.OlderDAEditors = FileHas(OlderEditorsVersion) ? Is.ReadWord32() : 0;
    }

    TMMIProject& Project;
    owl::ipstream& Is;
    owl::TWindow* Owner;
    bool PasswordRefused = false;
    bool WindowsRefused = false;
};

TMMIProject::TReadResult TMMIProject::ReadFields(owl::ipstream& is, owl::TWindow* owner)
{
    TFileReader reader(*this, is, owner);
    bool read = false;
    try {
        read = reader.ReadFields();
    } catch (const owl::TXBase&) {
        read = false;
    } catch (const std::bad_alloc&) {
        read = false;
    }
    if (read)
        return TReadResult::Read;
    return reader.Refused() ? TReadResult::Refused : TReadResult::Damaged;
}

int TMMIProject::Open(const char* path, owl::TWindow* owner)
{
    if (ProgressDialog == nullptr) {
        ProgressDialog = std::make_unique<TRTProjectProgressDialog>(MainFrameWindow());
        // Hidden until the read has its first line to show: a file that
        // cannot be read never shows it.
        ProgressDialog->CreateHidden();
    }
    ProjectFile->SetPath(path);
    Loading = true;
    TReadResult result = TReadResult::Refused;
    {
        // A file that opens but holds nothing is a damaged one: the stream
        // has already failed on its first byte.
        owl::ifpstream is(path, std::ios_base::in | std::ios_base::binary);
        char header[FileHeaderSize];
        if (is.FileBuffer()->is_open() && !is.Good())
            result = TReadResult::Damaged;
        else if (is.Good() && ReadFileHeader(path, is, fkProject, this, header, false, true) != 0)
            result = ReadFields(is, owner);
        else
            ProjectFile->SetPath(TStringResource(IDS_UNTITLED_PROJECT).GetText());
    }
    Loading = false;
    if (ProgressDialog != nullptr) {
        ProgressDialog->CloseWindow(IDCANCEL);
        ProgressDialog.reset();
    }
    if (result == TReadResult::Read)
        ShowLeftOutWindows(owner);
    if (result == TReadResult::Damaged) {
        // What the damaged file's windows built goes with it.
        OpenWindows->RemoveAll();
        Drawings->DeleteAll();
        UnreadWindows.clear();
        LeftOutWindows.clear();
        ShowUnreadableFile(IDS_PROJECT_FILE_UNREADABLE, path);
        ProjectFile->SetPath(TStringResource(IDS_UNTITLED_PROJECT).GetText());
    }
    return result == TReadResult::Read ? -1 : 0;
}

void TMMIProject::StorePassword(const wchar_t* clearText)
{
    if (clearText == nullptr || *clearText == L'\0')
        Password.Clear();
    else
        ScramblePasswordW(clearText, Password);
}

bool TMMIProject::PasswordMatches(const wchar_t* entered) const
{
    TVantikStringW scrambled(16);
    ScramblePasswordW(entered, scrambled);
    return scrambled.Length() == Password.Length()
        && std::wcscmp(scrambled.GetText() != nullptr ? scrambled.GetText() : L"",
                       Password.GetText() != nullptr ? Password.GetText() : L"")
        == 0;
}

void TMMIProject::UnscramblePassword(TVantikStringW& text)
{
    const std::wstring scrambled = text.GetText() != nullptr ? text.GetText() : L"";
    UnscramblePasswordW(scrambled.c_str(), text);
}

void TMMIProject::UnscrambleNarrowPassword(TVantikString& text)
{
    const std::string scrambled = text.GetText() != nullptr ? text.GetText() : "";
    ::UnscramblePassword(scrambled.c_str(), text);
}

bool TMMIProject::CheckPassword()
{
    wchar_t entry[256] = {};
    bool matches = false;
    {
        TMMIInputDialog dialog(MainFrameWindow(), "Daskel Configurator",
                               "Password to open this project:", nullptr, 255, entry, true);
        if (dialog.Execute() != IDOK)
            return false;
        matches = PasswordMatches(entry);
    }
    // The clear text does not outlive the check.
    SecureZeroMemory(entry, sizeof entry);
    if (!matches)
        ShowMessageBox(MainFrameHandle(), "Incorrect password entered!", "Project Open Fail",
                       MB_OK | MB_ICONEXCLAMATION);
    return matches;
}

int TConProject::WriteProjectFile()
{
    const std::unique_ptr<daskel::TFile> path(ProjectFile->Clone());
    if (!WriteObjectStreamFile(ProjectFile->GetPath(), [this, &path](owl::opstream& os) {
            WriteFields(os, *path, nullptr);
        }))
        return 0;
    ClearModified();
    return -1;
}

bool TConProject::StreamProjectFile(const TSaveTransaction* save, std::string& bytes) const
{
    const std::unique_ptr<daskel::TFile> path(ProjectFile->Clone());
    return StreamObjectFile(
        [this, &path, save](owl::opstream& os) { WriteFields(os, *path, save); }, bytes);
}

void TConProject::WriteFields(owl::opstream& os, const daskel::TFile& path,
                              const TSaveTransaction* save) const
{
    WriteFileHeader(os, fkProject);
    os.WriteWord16(static_cast<owl::uint16>(AutoIncrementVersion));
    os.WriteWord16(static_cast<owl::uint16>(VersionNumber));
    os << Password;
    os.WriteWord32(UseLocalMachine);
    os << static_cast<const TVantikString*>(LoggingMachine.get());
    os << static_cast<const TFileAccess*>(RuntimeLog.get());
    os << static_cast<const TControllerList*>(ControllerList.get());
    os << static_cast<const THistoricLogList*>(HistoricLogs.get());
    os << static_cast<const TRefreshTimeList*>(RefreshTimes.get());
    os << static_cast<const TSoundList*>(Sounds.get());
    os << static_cast<const TWindowManagerList*>(WindowManagers.get());
    os << static_cast<const TAppMangList*>(ApplicationManagers.get());
    os << static_cast<const TRecipeManagerList*>(RecipeManagers.get());
    os << static_cast<const TRunTimeSetup*>(RunTimeSetup.get());
    os << static_cast<const TEventMessageLog*>(EventLog.get());
    os << static_cast<const TTrendMgr*>(TrendMgr.get());
    os << static_cast<const TAlarmingSetup*>(AlarmingSetup.get());
    os << static_cast<const TAlarmPointDataBase*>(AlarmPoints.get());
    os << static_cast<const TAlarmDataBase*>(AlarmWindows.get());
    os << static_cast<const TSuperTrendMgr*>(SuperTrendMgr.get());
    os.WriteBytes(CustomColors, CustomColorBytes);
    WriteWindowRecords(os, path, save);
    os << static_cast<const TVantikString*>(LoginUserFile.get());
    os << static_cast<const TVantikString*>(LoginUserBackupFile.get());
    os << static_cast<const TSnapshotDOMgr*>(Snapshots.get());
    os.WriteWord32(SearchGroupedObjects);
    for (const TVantikStringW& text : ReservedTexts)
        os << text;
    os.WriteBytes(&ReservedValue, 4);
    os.WriteWord32(ReservedFlag);
    os << static_cast<const TLoginUserGroupManager*>(LoginGroups.get());
    os << DialogCentring;
    os.WriteWord32(ShowScrollBars);
    os.WriteWord32(OlderDAEditors);
}

// Only the windows whose window file exists, or is written by the save
// the file is part of, are listed, so that the count always equals the
// records that follow. The records of windows the open could not read stand
// where they stood among the records.
void TConProject::WriteWindowRecords(owl::opstream& os, const daskel::TFile& path,
                                     const TSaveTransaction* save) const
{
    const auto fileExists = [&path, save](int id) {
        const std::string file = WindowFilePath(path, id);
        return (save != nullptr && save->Stages(file)) || FileExists(file.c_str()) != 0;
    };
    std::vector<TWindowRecord> records;
    for (int index = 0; index < Drawings->Count(); ++index) {
        const TMMIDrawWindow* window = Drawings->At(index);
        if (fileExists(window->GetWindowId()))
            records.push_back({window->GetTitleW(), window->GetWindowId()});
    }
    for (const TUnreadWindow& unread : UnreadWindows)
        if (fileExists(unread.Record.Id))
            records.insert(records.begin()
                               + std::min<std::ptrdiff_t>(unread.Position, std::ssize(records)),
                           unread.Record);
    os.WriteWord32(static_cast<owl::uint32>(records.size()));
    for (const TWindowRecord& record : records) {
        os << TVantikStringW(record.Name.c_str());
        const std::int32_t id = record.Id;
        os.WriteBytes(&id, 4);
    }
}
