// The File menu of the running configurator: New Project through the file
// dialog, Save (from the menu and with Ctrl+S) and what it writes and
// keeps, and Project Path.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmSound.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "app/StartupKey.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/WideFilePath.h"
#include "logs/FileAccess.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowFiles.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/settings/ShowProjectPathDialogIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"
#include "trends/SnapshotDO.h"
#include "trends/SnapshotDOMgr.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::TextOf;
using testing_support::Widen;

class ProgramRunFile : public ProgramRunFixture {};

// New Project asks for the file among the program's own windows, makes the
// project with its first window and the full menu; closing the frame
// remembers the project in the start-up key and writes nothing unasked.
TEST_F(ProgramRunFile, MakesANewProjectThroughTheFileDialog)
{
    ProgramUser user;
    ASSERT_NE(user.Frame(), nullptr);
    EXPECT_TRUE(user.DrawWindows().empty());

    const std::string path = Folder.In("Plant.UUI");
    const HWND window = user.MakeNewProject(path);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(user.CaptionShows(path)) << TextOf(user.Frame());

    EXPECT_TRUE(user.CloseAsksToSave()) << "the new window is not saved yet";
    EXPECT_EQ(TStartupKey().ReadText("Project Name"), path);
    EXPECT_TRUE(Folder.Entries().empty()) << "nothing is written before the project is saved";
}

// A new project, a rectangle drawn in its window with the mouse, then Save:
// the project file, the window file and the INI file are on disk, nothing
// is left unsaved, and the project opens again, in this process and in the
// program, with its window and the rectangle.
TEST_F(ProgramRunFile, SavesARectangleDrawnWithTheMouseAndOpensItAgain)
{
    const std::string path = Folder.In("Plant.UUI");
    SaveNewProjectDrawnWith(Folder, path, [](ProgramUser& user, HWND window) {
        user.DrawWithTool(window, CM_TOOL_RECTANGLE, {20, 20}, {80, 60});
    });

    const std::string iniFile = Folder.In("Plant.INI");
    const std::wstring iniPath(iniFile.begin(), iniFile.end());
    const auto ini = [&](const wchar_t* section, const wchar_t* key) {
        wchar_t text[128] = L"";
        GetPrivateProfileStringW(section, key, L"<none>", text, 128, iniPath.c_str());
        return std::wstring(text);
    };
    EXPECT_EQ(ini(L"About This File:", L"Title"), L"Vantik Daskel Project Initialization File");
    EXPECT_EQ(ini(L"About This File:", L"Project Name"), L"Plant.UUI");
    // A window's sections are named with its id in base 36.
    EXPECT_EQ(ini(L"W00-CON", L"Name"), L"(Untitled)");
    EXPECT_EQ(ini(L"W00-RT", L"Name"), L"(Untitled)");

    {
        TConProject project;
        ASSERT_EQ(project.Open(path.c_str(), nullptr), -1);
        ASSERT_EQ(project.Drawings->Count(), 1);
        TMMIDrawWindow* window = project.Drawings->First();
        EXPECT_EQ(window->GetWindowId(), 0);
        window->LoadContents(true);
        ASSERT_NE(window->GetContents(), nullptr);
        ASSERT_EQ(window->GetContents()->GetCount(), 1);
        const TGraphic* rectangle = window->GetContents()->At(0);
        EXPECT_NE(dynamic_cast<const TRectangle*>(rectangle), nullptr);
        int rect[4] = {};
        rectangle->GetRect(rect);
        EXPECT_EQ(rect[2] - rect[0], 60);
        EXPECT_EQ(rect[3] - rect[1], 40);
    }

    ExpectReopensInTheProgram(path);
}

// A project whose name is as long as its folder allows, here one at the
// drive's root so that the name passes 236 characters, is saved, closed and
// opened again from the recent projects, which took it at the save. Its
// temporary files and its save's commit list, named after it, could once
// not be made: no save could write it.
TEST_F(ProgramRunFile, SavesClosesAndReopensAProjectOfTheLongestName)
{
    const TempFolder folder("PL", "C:\\");
    // Its window files, ".W0000" in place of ".UUI", take 259 characters.
    const std::string name = std::string(MAX_PATH - 3 - folder.In("").size() - 4, 'p');
    const std::string path = folder.In(name + ".UUI");
    ASSERT_GE(name.size() + 4, 236u);
    ProgramUser user;
    ASSERT_NE(user.MakeNewProject(path), nullptr);
    user.Choose(CM_SAVE_PROJECT);
    const std::set<std::string> saved = {name + ".INI", name + ".UUI", name + ".W0000"};
    ComesTrue([&] { return folder.Entries() == saved; }, 10000);
    ASSERT_EQ(folder.Entries(), saved);
    ComesTrue([&] { return TStartupKey().ReadText("MRU0") == path; }, 10000);
    ASSERT_EQ(TStartupKey().ReadText("MRU0"), path) << "the saved project heads the list";
    user.Choose(CM_CLOSE_PROJECT);
    ASSERT_TRUE(ComesTrue([&] { return user.DrawWindows().empty(); }, 10000))
        << "closed without a question";
    user.Choose(CM_OPEN_RECENT_FIRST);
    EXPECT_NE(user.WaitForDrawWindow("(Untitled)"), nullptr);
    // A path too long for the caption leaves the start of the file name.
    EXPECT_TRUE(user.CaptionShows("- " + name.substr(0, 40))) << TextOf(user.Frame());
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
    EXPECT_EQ(folder.Entries(), saved);
}

// A window file cut short (2,000 bytes of a longer file) is named and its
// window left out when the project opens; the other windows open, and Save
// leaves the cut file as it was, its window listed in the project.
TEST_F(ProgramRunFile, LeavesOutAWindowWhoseFileIsCutAndSaveKeepsTheFile)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    {
        auto properties = testing_support::WindowPropertiesFor(L"Boiler", 0);
        properties->Style |= WS_VISIBLE;
        TMMIDrawWindow boiler(nullptr, properties.get());
        TPicture contents(0);
        for (int i = 0; i < 100; ++i)
            contents.Add(new TRectangle(i, i, i + 50, i + 30, 1));
        boiler.SetContents(&contents);
        ASSERT_EQ(project.WriteWindowFile(&boiler), -1);
    }
    const std::string boilerFile = WindowFilePath(*project.ProjectFile, 0);
    const std::string whole = ReadWholeFile(boilerFile);
    ASSERT_GT(whole.size(), 2000u);
    const std::string cut = whole.substr(0, 2000);
    testing_support::WriteWholeFile(boilerFile, cut);

    {
        ProgramUser user(path);
        const std::wstring text = user.AnswerBox("Daskel", IDOK);
        EXPECT_NE(text.find(L"The following windows could not be read."), std::wstring::npos)
            << testing::PrintToString(text);
        EXPECT_NE(text.find(L"Boiler  (" + Widen(boilerFile) + L")"), std::wstring::npos);
        ASSERT_NE(user.WaitForDrawWindow("Alarms"), nullptr);
        EXPECT_NE(user.DrawWindowTitled("Pumps"), nullptr);
        EXPECT_EQ(user.DrawWindowTitled("Boiler"), nullptr);
        ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
        EXPECT_NE(GetFileAttributesA(Folder.In("Plant.INI").c_str()), INVALID_FILE_ATTRIBUTES)
            << "the project was saved";
        EXPECT_FALSE(user.CloseAsksToSave());
    }
    EXPECT_EQ(ReadWholeFile(boilerFile), cut);
    MessageBoxRecorder boxes;
    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    ASSERT_EQ(reopened.UnreadWindows.size(), 1u);
    EXPECT_EQ(reopened.UnreadWindows[0].Record.Id, 0);
    EXPECT_EQ(reopened.UnreadWindows[0].Position, 0);
}

namespace {

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> FilesIn(const TempFolder& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : folder.Entries())
        files[name] = ReadWholeFile(folder.In(name));
    return files;
}

// A project of Boiler, an alarm point on an integer tag whose HiHi and Hi
// levels are both at 90 (enabled, compared with their constants), a sound
// and an alarming setup changed from its defaults, written as the program
// writes a project; the project, to compare with.
std::unique_ptr<TConProject> WriteAlarmProject(const std::string& path)
{
    auto project = ProjectOfBoilerWith(path, new TRectangle(10, 10, 60, 40, 1));

    TAlarmPoint* point = NewTankHighPoint({90, 90, 10, 5});
    point->Settings.LevelPriorities = {900, 800, 0, 200, 100};
    project->AlarmPoints->AddAlarmPoint(point);

    auto* sound = new TSoundItem;
    sound->SetName(L"Horn");
    sound->SetId(static_cast<std::uint32_t>(project->Sounds->AllocateId()));
    sound->GetFile().SetPath("C:\\Sounds\\horn.wav");
    sound->ClassifyFile();
    sound->SetPlayCount(3);
    EXPECT_TRUE(project->Sounds->Add(sound));

    TAlarmingSetup& setup = *project->AlarmingSetup;
    setup.Options.MessageBoxForAlarms = 1;
    setup.Options.PrintingEnabled = 1;
    setup.Options.ShowWarningState = 1;
    setup.AlarmSound.SetFileName("C:\\Sounds\\siren.wav");
    setup.AlarmSound.ClassifyFile();
    setup.AlarmSound.SetPlayMode(TAlarmSound::PlayContinuously);
    EXPECT_NE(project->WriteProjectFile(), 0);
    return project;
}

// The save question about alarm levels at one value, once the program
// shows it; null when it did not.
HWND EqualLimitsQuestion(ProgramUser& user)
{
    const HWND box = user.WaitForDialog("Save");
    if (box != nullptr) {
        EXPECT_EQ(BoxText(box),
                  L"There are alarm points with the same value for different alarm "
                  L"levels.\nThis may cause unpredictable behavior in Runtime.\n\n"
                  L"Do you want to continue saving?");
    }
    return box;
}

} // namespace

// A project whose alarm point uses 90 for both HiHi and Hi opens from the
// command line; Ctrl+S asks before it writes anything. No leaves every file
// as it was; Yes saves, and the project reads back with its alarm points,
// sounds and alarming setup as they were made.
TEST_F(ProgramRunFile, AsksBeforeSavingAnAlarmPointThatUsesOneValueForTwoLevels)
{
    const std::string path = Folder.In("Plant.UUI");
    const std::unique_ptr<TConProject> made = WriteAlarmProject(path);
    const auto before = FilesIn(Folder);
    ASSERT_EQ(before.size(), 2u) << "the project file and the window file";
    {
        ProgramUser user(path);
        ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);

        user_input::TypeKey('S', true);
        HWND question = EqualLimitsQuestion(user);
        ASSERT_NE(question, nullptr) << "Ctrl+S did not ask";
        ASSERT_TRUE(user.Answer(question, IDNO)) << "the box did not take the click";
        EXPECT_EQ(FilesIn(Folder), before) << "No wrote a file";

        user_input::TypeKey('S', true);
        question = EqualLimitsQuestion(user);
        ASSERT_NE(question, nullptr) << "the second Ctrl+S did not ask";
        ASSERT_TRUE(user.Answer(question, IDYES)) << "the box did not take the click";
        const std::string ini = Folder.In("Plant.INI");
        EXPECT_TRUE(ComesTrue(
            [&] { return GetFileAttributesA(ini.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000))
            << "Yes saved nothing";
        EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
    }

    TConProject read;
    ASSERT_EQ(read.Open(path.c_str(), nullptr), -1);
    EXPECT_TRUE(read.AlarmPoints->IsEqual(*made->AlarmPoints));
    EXPECT_TRUE(made->AlarmPoints->IsEqual(*read.AlarmPoints));
    EXPECT_EQ(read.AlarmPoints->GetCount(), 1);
    EXPECT_FALSE(read.AlarmPoints->LimitsAreDistinct());
    EXPECT_TRUE(read.Sounds->IsEqual(*made->Sounds));
    EXPECT_EQ(read.Sounds->GetCount(), 1);
    EXPECT_TRUE(read.AlarmingSetup->IsEqual(*made->AlarmingSetup));
    EXPECT_EQ(read.AlarmingSetup->Options.PrintingEnabled, 1);
}

namespace {

// A tag of the item, of no engine.
TQuelan200Tag* LogSideItemTag(const char* item, int itemType)
{
    auto* tag = new TQuelan200Tag;
    tag->itemType = itemType;
    tag->SetName(item);
    return tag;
}

// A trigger of the key on the item, enabled, firing above 5.
TTrigger* LogSideTrigger(int key, const char* item)
{
    auto* trigger = new TTrigger(key);
    trigger->SetTag(LogSideItemTag(item, itInteger));
    trigger->SetValueText("5");
    trigger->SetValue(5.0f);
    trigger->Enable();
    return trigger;
}

// A project of Boiler with its rectangle, two historic logs (a scalar and a
// table point each, the start trigger enabled, the second stopping after
// 100 samples, log-file settings changed) and two snapshots with their
// triggers, written as the program writes a project; the project, to
// compare with.
std::unique_ptr<TConProject> WriteLogSideProject(const std::string& path)
{
    auto project = ProjectOfBoilerWith(path, ProjectRectangle(0).release());

    for (const wchar_t* name : {L"Tank levels", L"Pump flows"}) {
        auto* log = new THistoricLog;
        log->SetName(name);
        log->SetLogId(project->HistoricLogs->NextId());
        log->SetRefreshGroup(log->GetLogId() + 2);
        log->SetSamplesPerRefresh(3);
        auto scalar = std::make_unique<THistoricLogPoint>(0);
        scalar->SetName(L"Level");
        scalar->SetTag(LogSideItemTag("TANK_LEVEL", itFloat));
        scalar->SetResolution(2);
        log->AddPoint(std::move(scalar));
        auto table = std::make_unique<THistoricLogPoint>(0);
        table->SetName(L"Flows");
        TQuelan200Tag* flows = LogSideItemTag("FLOWS", itIntegerTable);
        flows->rangeStart = 0;
        flows->rangeCount = 20;
        table->SetTag(flows);
        log->AddPoint(std::move(table));
        log->GetOrCreateInterface().SetOtherObject(
            LogSideTrigger(THistoricLog::StartTriggerKey, "START_LOG"));
        TFileAccess& file = log->GetLogFile();
        file.SetDelimiter(';');
        file.linesBuffered = 5;
        file.quoteType = lqDouble;
        if (log->GetLogId() == 1) {
            log->SetStopMode(THistoricLog::StopAfterSamples);
            log->SetStopSampleCount(100);
        }
        EXPECT_TRUE(project->HistoricLogs->Add(log));
    }

    for (const wchar_t* name : {L"Daily", L"Hourly"}) {
        auto* snapshot = new TSnapshotDO;
        snapshot->SetName(name);
        snapshot->SetSnapshotId(project->Snapshots->NextId());
        snapshot->SetIntervalUnit(snapshot->GetSnapshotId() == 0 ? TSnapshotDO::Hours
                                                                 : TSnapshotDO::Minutes);
        snapshot->SetFrequency(5);
        snapshot->SetDirectory(snapshot->GetSnapshotId() == 0 ? "C:\\Shots\\Daily"
                                                              : "C:\\Shots\\Hourly");
        TDynObjInterface& triggers = snapshot->GetOrCreateInterface();
        triggers.SetOtherObject(LogSideTrigger(TSnapshotDO::StartTriggerKey, "SHOOT"));
        triggers.SetOtherObject(LogSideTrigger(TSnapshotDO::StopTriggerKey, "STOP_SHOOTING"));
        EXPECT_TRUE(project->Snapshots->Add(snapshot));
    }
    EXPECT_NE(project->WriteProjectFile(), 0);
    return project;
}

// The record of an object as the project file holds it.
template <class T>
std::string LogSideRecord(const T& object)
{
    const testing_support::Bytes bytes =
        testing_support::Written([&](owl::opstream& os) { os << &object; });
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

// The program opens a project of two historic logs and two snapshots from
// its command line; a rectangle drawn, Save: the project reads back with the
// drawn rectangle, and its logs and snapshots equal those made, their
// records byte for byte (the file holds no snapshot ids: all read as 0).
TEST_F(ProgramRunFile, KeepsHistoricLogsAndSnapshotsThroughASave)
{
    const std::string path = Folder.In("Plant.UUI");
    const std::unique_ptr<TConProject> made = WriteLogSideProject(path);
    {
        const POINT from = {40, 40};
        const POINT to = {120, 100};
        ProgramUser user(path);
        const HWND window = user.OpenedWindowInFront("Boiler");
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Exposed(window, from));
        ASSERT_TRUE(Exposed(window, to));
        // A click in the window makes it the one the tool draws in.
        ASSERT_EQ(user.WindowTakingClickAt(OnScreen(window, to)), window);
        ASSERT_TRUE(user.Carry(CM_TOOL_RECTANGLE));
        PostDrag(window, from, to);
        ASSERT_TRUE(ComesToShow(window, {from.x, 70}, RGB(0, 0, 0))) << "no rectangle drawn";
        // Save is posted behind the mouse messages, so the program finishes
        // the rectangle first: a sent command would overtake them, and the
        // outline shows already while the button is still down.
        user.Choose(CM_SAVE_PROJECT);
        EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
    }
    EXPECT_EQ(SavedGraphics(path, 0), (std::vector<std::string>{"rectangle", "rectangle"}));

    TConProject read;
    ASSERT_EQ(read.Open(path.c_str(), nullptr), -1);
    ASSERT_EQ(read.HistoricLogs->GetCount(), 2);
    EXPECT_TRUE(read.HistoricLogs->IsEqual(*made->HistoricLogs));
    EXPECT_TRUE(made->HistoricLogs->IsEqual(*read.HistoricLogs));
    EXPECT_EQ(LogSideRecord(*read.HistoricLogs), LogSideRecord(*made->HistoricLogs));
    ASSERT_EQ(read.Snapshots->GetCount(), 2);
    for (int slot = 0; slot < 2; ++slot)
        made->Snapshots->At(slot)->SetSnapshotId(0);
    EXPECT_TRUE(read.Snapshots->IsEqual(*made->Snapshots));
    EXPECT_TRUE(made->Snapshots->IsEqual(*read.Snapshots));
    EXPECT_EQ(LogSideRecord(*read.Snapshots), LogSideRecord(*made->Snapshots));
}

namespace {

// The processes the process has started that are still running.
std::vector<DWORD> PathChildProcesses(DWORD parent)
{
    std::vector<DWORD> children;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return children;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == parent)
            children.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return children;
}

} // namespace

// File > Project Path shows the project's folder; Esc closes the box and
// opens no folder browser.
TEST_F(ProgramRunFile, ClosesTheProjectPathOnEscWithoutOpeningTheFolder)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    const HWND box = user.OpenDialog(CM_PROJECT_PATH, "Project Path");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ControlText(box, IDT_PROJECT_FOLDER), Folder.Path());
    PostMessageA(GetDlgItem(box, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(Closes(box));
    EXPECT_TRUE(user.Program().WaitForIdle());
    EXPECT_TRUE(PathChildProcesses(user.Program().GetProcessId()).empty());
    user.BringToFront();
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}

// File > Save Project As...: a path of 300 characters typed into the file
// dialog and Return. The name is refused with its box over the dialog, which
// stays for another name; its Cancel saves nothing, and the program runs on
// with its project where it was.
TEST_F(ProgramRunFile, SaveAsRefusesATypedPathTooLongForTheDialog)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    const std::string longPath = Folder.LongPathTo("Copy.UUI", 300);
    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    const HWND dialog = user.OpenDialog(CM_SAVE_PROJECT_AS, "Save As");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypedPathIsRefused(user, dialog, longPath));
    ASSERT_TRUE(Handled(user.Frame())) << "the program is gone";
    EXPECT_TRUE(user.CaptionShows(path)) << TextOf(user.Frame());
    EXPECT_EQ(GetFileAttributesW(WideFilePath(longPath.c_str()).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}
