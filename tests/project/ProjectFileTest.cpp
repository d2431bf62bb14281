// The project file: what a written file holds byte for byte, every field of
// older files by the version that introduced it, the window records handed
// to the window loader, the project password, and damaged files, which fail
// with a message naming them and leave every project-wide object in place.

#include "project/ConProject.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "project/Drawings.h"
#include "project/WindowRecordLoader.h"
#include "resources/foundation/DialogIds.h"
#include "ui/PasswordScramble.h"

#include "ManagerTestBytes.h"
#include "ProjectFileBytes.h"
#include "ProjectGlobals.h"

#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Takes the window records the reader hands on and loads nothing, or
// refuses the open as a loader does when window files are missing.
class RecordingLoader : public TWindowRecordLoader {
  public:
    explicit RecordingLoader(bool accept = true) : Accept(accept) { SetWindowRecordLoader(this); }
    ~RecordingLoader() override { SetWindowRecordLoader(nullptr); }
    RecordingLoader(const RecordingLoader&) = delete;
    RecordingLoader& operator=(const RecordingLoader&) = delete;

    bool LoadWindows(TMMIProject&, std::vector<TWindowRecord>& records, owl::TWindow*) override
    {
        Records = records;
        // A window file's header makes its own version the one being read.
        CurrentFileVersion->Assign("A4.0a", 0);
        return Accept;
    }

    std::vector<TWindowRecord> Records;

  private:
    bool Accept;
};

Bytes FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Equal bytes; otherwise the offset of the first difference and the bytes
// around it on both sides.
void ExpectSameBytes(const Bytes& actual, const Bytes& expected)
{
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end())
        return;
    const auto at = static_cast<std::size_t>(a - actual.begin());
    const auto from = at < 16 ? 0 : at - 16;
    const auto window = [from](const Bytes& bytes) {
        const auto end = std::min(bytes.size(), from + 48);
        return Hex(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(from, bytes.size())),
                         bytes.begin() + static_cast<std::ptrdiff_t>(end)));
    };
    ADD_FAILURE() << "sizes " << actual.size() << " and " << expected.size()
                  << ", first difference at " << at << " (window from " << from << ")\n  actual "
                  << window(actual) << "\nexpected " << window(expected);
}

class ProjectFile : public testing::Test {
  protected:
    ProjectFile() : Folder("ProjectFile"), Path(Folder.In("Plant.UUI")) {}

    TempFolder Folder;
    std::string Path;
    MessageBoxRecorder Boxes;
};

// A new project's file: the header, the options, an empty wide password,
// the lists and settings each as its own record, the custom colours, no
// window, the login-user file names and the later options.
// A named sound in the project's list, as the Sounds dialog adds one.
void AddProjectSound(TSoundList& sounds, const wchar_t* name)
{
    auto* item = new TSoundItem;
    item->SetName(name);
    item->SetId(static_cast<std::uint32_t>(sounds.AllocateId()));
    item->GetFile().SetPath("C:\\Snd\\bell.wav");
    item->ClassifyFile();
    ASSERT_TRUE(sounds.Add(item));
}

TEST_F(ProjectFile, ANewProjectsFileByteForByte)
{
    TConProject project;
    project.ProjectFile->SetPath(Path.c_str());
    project.Modified = 1;
    ASSERT_EQ(project.WriteProjectFile(), -1);
    EXPECT_EQ(project.Modified, 0);

    const Bytes header = Written([](owl::opstream& os) { WriteFileHeader(os, fkProject); });
    const Bytes expected = Concat({
        header,
        Word16(0), Word16(0),        // auto-increment option, version number
        WideRecord(L""),             // no password
        Word32(1),                   // this computer logs
        PointerBytes(project.LoggingMachine.get()),
        PointerBytes(project.RuntimeLog.get()),
        PointerBytes(project.ControllerList.get()),
        PointerBytes(project.HistoricLogs.get()),
        PointerBytes(project.RefreshTimes.get()),
        PointerBytes(project.Sounds.get()),
        PointerBytes(project.WindowManagers.get()),
        PointerBytes(project.ApplicationManagers.get()),
        PointerBytes(project.RecipeManagers.get()),
        PointerBytes(project.RunTimeSetup.get()),
        PointerBytes(project.EventLog.get()),
        PointerBytes(project.TrendMgr.get()),
        PointerBytes(project.AlarmingSetup.get()),
        PointerBytes(project.AlarmPoints.get()),
        PointerBytes(project.AlarmWindows.get()),
        PointerBytes(project.SuperTrendMgr.get()),
        [] {
            Bytes colours;
            for (int i = 0; i < 16; ++i)
                colours = Concat({colours, {0xFF, 0xFF, 0xFF, 0x00}});
            return colours;
        }(),
        Word32(0),                   // no window
        PointerBytes(project.LoginUserFile.get()),
        PointerBytes(project.LoginUserBackupFile.get()),
        PointerBytes(project.Snapshots.get()),
        Word32(0),                   // search grouped objects
        WideRecord(L""), WideRecord(L""), WideRecord(L""), WideRecord(L""),
        Raw4(-1),                    // reserved value
        Word32(0),                   // reserved flag
        PointerBytes(project.LoginGroups.get()),
        MathRectRecord(0, -1, 0, -1),
        Word32(0), Word32(0),        // scroll bars, older dynamic-attribute dialogs
    });
    ExpectSameBytes(FileBytes(Path), expected);
}

// Every option survives writing and reading, and the file written again
// from what was read is the same file.
// A point in the project's database, shown in two alarm windows.
void AddProjectPoint(TAlarmPointDataBase& points, const wchar_t* name)
{
    auto* point = new TAlarmPoint(points.NextId());
    point->SetWideName(name);
    point->SetPersistenceTime(1000, TAlarmPointState::HiHiState);
    point->AddAlarmWindowId(3);
    point->AddAlarmWindowId(4);
    points.Add(point);
}

TEST_F(ProjectFile, WhatIsWrittenReadsBackAndWritesTheSameFile)
{
    {
        TConProject project;
        project.ProjectFile->SetPath(Path.c_str());
        project.AutoIncrementVersion = 1;
        project.VersionNumber = 7;
        project.UseLocalMachine = 0;
        project.LoggingMachine->Assign("LOGGER", 0);
        project.CustomColors[3] = RGB(1, 2, 3);
        project.LoginUserFile->Assign("C:\\Users.dat", 0);
        project.LoginUserBackupFile->Assign("D:\\Users.bak", 0);
        project.SearchGroupedObjects = 1;
        project.ReservedTexts[2].Assign(L"kept", 0);
        project.ReservedValue = 42;
        project.ReservedFlag = 5;
        project.DialogCentring.SetCorners(10, 20, 30, 40);
        project.ShowScrollBars = 1;
        project.OlderDAEditors = 1;
        AddProjectSound(*project.Sounds, L"Bell");
        AddProjectSound(*project.Sounds, L"Horn");
        project.Sounds->DeleteAt(0);
        AddProjectPoint(*project.AlarmPoints, L"Boiler high");
        ASSERT_EQ(project.WriteProjectFile(), -1);
    }
    const Bytes first = FileBytes(Path);

    TConProject project;
    ASSERT_EQ(project.Open(Path.c_str(), nullptr), -1);
    EXPECT_STREQ(project.ProjectFile->GetPath(), Path.c_str());
    EXPECT_EQ(project.AutoIncrementVersion, 1);
    EXPECT_EQ(project.VersionNumber, 7);
    EXPECT_EQ(project.UseLocalMachine, 0u);
    EXPECT_STREQ(project.LoggingMachine->GetText(), "LOGGER");
    EXPECT_EQ(project.CustomColors[3], RGB(1, 2, 3));
    EXPECT_EQ(project.CustomColors[4], COLORREF(0xFFFFFF));
    EXPECT_STREQ(project.GetLoginUserFile(), "C:\\Users.dat");
    EXPECT_STREQ(project.GetLoginUserBackupFile(), "D:\\Users.bak");
    EXPECT_EQ(project.SearchGroupedObjects, 1u);
    EXPECT_STREQ(project.ReservedTexts[2].GetText(), L"kept");
    EXPECT_EQ(project.ReservedValue, 42);
    EXPECT_EQ(project.ReservedFlag, 5u);
    EXPECT_EQ(project.DialogCentring.Top(), 20);
    EXPECT_EQ(project.DialogCentring.Bottom(), 40);
    EXPECT_EQ(project.ShowScrollBars, 1u);
    EXPECT_EQ(project.OlderDAEditors, 1u);
    ASSERT_NE(project.Sounds->At(0), nullptr);
    EXPECT_STREQ(project.Sounds->At(0)->GetNameText(), L"Horn");
    EXPECT_EQ(project.Sounds->At(0)->GetId(), 1u);
    EXPECT_EQ(project.Sounds->GetCount(), 1);
    const TAlarmPoint* point = project.AlarmPoints->FindById(1);
    ASSERT_NE(point, nullptr);
    EXPECT_STREQ(point->GetWideName(), L"Boiler high");
    EXPECT_EQ(point->GetAlarmWindowIds(), (std::vector<int>{3, 4}));
    EXPECT_EQ(point->Runtime.PersistenceTicks[TAlarmPointState::HiHiState], 20u);
    EXPECT_EQ(project.Modified, 0);
    EXPECT_TRUE(Boxes.Calls().empty());

    ASSERT_EQ(project.WriteProjectFile(), -1);
    ExpectSameBytes(FileBytes(Path), first);
}

TEST_F(ProjectFile, OlderFilesGetTheDefaultsOfTheFieldsTheyLack)
{
    constexpr unsigned Dotted = 0;
    constexpr unsigned A80b = FieldsOfA80b;
    constexpr unsigned A85n = A80b | Options | LoginFiles | Snapshots | SearchGrouped;
    constexpr unsigned A85o = (A85n & ~NarrowPassword) | WidePassword | Reserved;
    const struct {
        const char* Version;
        unsigned Fields;
    } cases[] = {
        {"1.0.4", Dotted},
        {"2.4.2", Dotted | AppManagers},
        {"2.4.3", Dotted | AppManagers | Recipes},
        {"A8.0b", A80b},
        {"A8.0c", A80b | Options},
        {"A8.5n", A85n},
        {"A8.5o", A85o},
        {"A8.6a", A85o | LoginGroups},
        {"A8.6i", A85o | LoginGroups | Centring},
        {"A8.6k", A85o | LoginGroups | Centring | OlderEditors},
        {"A8.10a", A85o | LoginGroups | Centring | OlderEditors},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        TConProject project;
        RecordingLoader loader;
        CurrentFileVersion->Assign(c.Version, 0);
        ReadingStream in(Concat({Prefix, Body(c.Fields)}));
        ASSERT_EQ(project.ReadFields(in.Stream(), nullptr), TMMIProject::TReadResult::Read);
        EXPECT_EQ(in.Stream().Buffer()->sgetc(), EOF) << "every byte of the file is read";

        const auto has = [&c](unsigned field) { return (c.Fields & field) != 0; };
        EXPECT_EQ(project.AutoIncrementVersion, has(Options) ? 3 : 0);
        EXPECT_EQ(project.VersionNumber, has(Options) ? 9 : 0);
        EXPECT_EQ(project.UseLocalMachine, has(Machine) ? 0u : 1u);
        EXPECT_EQ(project.CustomColors[0], has(Colours) ? COLORREF(0x010203) : 0xFFFFFF);
        ASSERT_EQ(loader.Records.size(), 1u);
        EXPECT_EQ(loader.Records[0].Name, L"Boiler");
        EXPECT_EQ(loader.Records[0].Id, 12);
        EXPECT_STREQ(project.GetLoginUserFile(), has(LoginFiles) ? "C:\\U.dat" : "");
        EXPECT_EQ(project.SearchGroupedObjects, has(SearchGrouped) ? 1u : 0u);
        EXPECT_STREQ(project.ReservedTexts[3].GetText(), has(Reserved) ? L"d" : L"");
        EXPECT_EQ(project.ReservedValue, has(Reserved) ? 77 : -1);
        EXPECT_EQ(project.ReservedFlag, has(LoginGroups) ? 6u : 0u);
        EXPECT_EQ(project.DialogCentring.Top(), has(Centring) ? 2 : -1);
        EXPECT_EQ(project.DialogCentring.Bottom(), has(Centring) ? 4 : -1);
        EXPECT_EQ(project.ShowScrollBars, has(Centring) ? 1u : 0u);
        EXPECT_EQ(project.OlderDAEditors, has(OlderEditors) ? 1u : 0u);
        EXPECT_EQ(project.Password.Length(), 0) << "an empty password asks nothing";
        // Lists the file lacks, and null pointers, are new ones.
        EXPECT_NE(project.ApplicationManagers.get(), nullptr);
        EXPECT_EQ(GetAppMangList(), project.ApplicationManagers.get());
        EXPECT_EQ(GetRecipeManagerList(), project.RecipeManagers.get());
        EXPECT_EQ(GetSnapshotDOMgr(), project.Snapshots.get());
        EXPECT_STREQ(CurrentFileVersion->GetText(), c.Version)
            << "fields after the windows are read at the project file's version";
    }
    EXPECT_TRUE(Boxes.Calls().empty());
}

// A file of "A8.5n" holds its password as scrambled 8-bit text: the user is
// asked for it, and the project keeps it in the wide form, which the next
// save writes.
TEST_F(ProjectFile, ANarrowPasswordIsAskedForAndKeptWide)
{
    // The 8-bit scramble of the clear text, as such a file stores it.
    TVantikString stored("");
    ASSERT_EQ(ScramblePassword("Valve7", stored), 1);
    constexpr unsigned Fields = Options | Machine | RuntimeLog | AppManagers | Recipes | Trends
        | Alarms | SuperTrends | Colours | LoginFiles | Snapshots | SearchGrouped;
    const struct {
        const char* What;
        const char* Typed;
        bool Cancel;
        TMMIProject::TReadResult Result;
        size_t Boxes;
    } cases[] = {
        {"right password", "Valve7", false, TMMIProject::TReadResult::Read, 0},
        {"wrong password", "Valve8", false, TMMIProject::TReadResult::Refused, 1},
        {"cancelled", "", true, TMMIProject::TReadResult::Refused, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MessageBoxRecorder boxes;
        TConProject project;
        RecordingLoader loader;
        CurrentFileVersion->Assign("A8.5n", 0);
        const Bytes body = Body(Fields);
        ReadingStream in(Concat({Prefix, Bytes(body.begin(), body.begin() + 4),
                                 NarrowRecord(stored.GetText(), 16),
                                 Bytes(body.begin() + 4, body.end())}));
        WhenShown prompt("Daskel Configurator", [&c](HWND dialog) {
            EXPECT_EQ(TextOf(GetDlgItem(dialog, IDT_MMI_INPUT_PROMPT)),
                      "Password to open this project:");
            Type(GetDlgItem(dialog, IDE_MMI_INPUT_PASSWORD), c.Typed);
            Press(dialog, c.Cancel ? IDCANCEL : IDOK);
        });
        EXPECT_EQ(project.ReadFields(in.Stream(), nullptr), c.Result);
        EXPECT_TRUE(prompt.Done());
        ASSERT_EQ(boxes.Calls().size(), c.Boxes);
        if (c.Boxes == 1) {
            EXPECT_EQ(boxes.Calls()[0].Text, L"Incorrect password entered!");
            EXPECT_EQ(boxes.Calls()[0].Caption, L"Project Open Fail");
        }
        if (c.Result == TMMIProject::TReadResult::Read) {
            EXPECT_TRUE(project.PasswordMatches(L"Valve7"));
            project.ProjectFile->SetPath(Path.c_str());
            ASSERT_EQ(project.WriteProjectFile(), -1);
            const Bytes file = FileBytes(Path);
            const Bytes wide = WideRecord(project.Password.GetText());
            EXPECT_TRUE(std::search(file.begin(), file.end(), wide.begin(), wide.end())
                        != file.end())
                << "written in the wide form";
        }
    }
}

// Only the windows whose window file exists are listed, so the count is
// the number of records that follow.
TEST_F(ProjectFile, ListsOnlyWindowsWhoseFileExists)
{
    TConProject project;
    project.ProjectFile->SetPath(Path.c_str());
    for (const int id : {3, 8, 12})
        project.Drawings->Add(new TMMIDrawWindow(nullptr, WindowPropertiesFor((L"Window " + std::to_wstring(id)).c_str(), id).get()));
    Folder.AddFile("Plant.W0003");
    Folder.AddFile("Plant.W0012");
    ASSERT_EQ(project.WriteProjectFile(), -1);

    TConProject read;
    RecordingLoader loader;
    ASSERT_EQ(read.Open(Path.c_str(), nullptr), -1);
    ASSERT_EQ(loader.Records.size(), 2u);
    EXPECT_EQ(loader.Records[0].Name, L"Window 3");
    EXPECT_EQ(loader.Records[0].Id, 3);
    EXPECT_EQ(loader.Records[1].Name, L"Window 12");
    EXPECT_EQ(loader.Records[1].Id, 12);
}

// A loader that refuses the windows (their files are missing) ends the open
// without a message of the reader's own.
TEST_F(ProjectFile, MissingWindowFilesFailTheOpenQuietly)
{
    {
        TConProject project;
        project.ProjectFile->SetPath(Path.c_str());
        ASSERT_EQ(project.WriteProjectFile(), -1);
    }
    TConProject project;
    RecordingLoader loader(false);
    EXPECT_EQ(project.Open(Path.c_str(), nullptr), 0);
    EXPECT_TRUE(Boxes.Calls().empty());
}

// A file that cannot be opened, or whose header is refused, leaves the
// project untitled; one that opens but holds nothing is a damaged file and
// is named as one.
TEST_F(ProjectFile, AFileThatIsNoProjectFileLeavesTheProjectUntitled)
{
    const std::string empty = Folder.In("Empty.UUI");
    WriteBytes(empty, {});
    const struct {
        std::string Path;
        std::wstring Message;
    } cases[] = {
        {Folder.In("None.UUI"), L""},
        {empty, L"The project file cannot be read:\n" + std::wstring(empty.begin(), empty.end())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        MessageBoxRecorder boxes;
        TConProject project;
        EXPECT_EQ(project.Open(c.Path.c_str(), nullptr), 0);
        EXPECT_STREQ(project.ProjectFile->GetPath(), "(Untitled)");
        if (c.Message.empty()) {
            EXPECT_TRUE(boxes.Calls().empty());
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text.rfind(c.Message, 0), 0u) << "the file is named";
    }
}

// Damaged files: every cut of a real file's fields, a fixed set of
// mutations of them, a class nobody registered in place of a list and a
// window count beyond the data. Each read fails (or, for a harmless
// mutation, succeeds) without a crash and leaves the project whole; through
// Open a damaged file is named in a message and leaves no window.
TEST_F(ProjectFile, DamagedFilesFailCleanly)
{
    Bytes whole;
    Bytes engines;
    {
        TConProject project;
        project.ProjectFile->SetPath(Path.c_str());
        project.LoggingMachine->Assign("LOGGER", 0);
        AddProjectSound(*project.Sounds, L"Bell");
        ASSERT_EQ(project.WriteProjectFile(), -1);
        whole = FileBytes(Path);
        engines = PointerBytes(project.ControllerList.get());
    }
    const auto headerEnd = static_cast<std::ptrdiff_t>(Prefix.size() + FileHeaderSize);
    const Bytes fields(whole.begin() + headerEnd, whole.end());

    TConProject project;
    const auto read = [&project](const Bytes& body) {
        CurrentFileVersion->Assign("A8.10a", 0);
        // A mutated password is asked for; the prompt is cancelled.
        WhenShown cancel("Daskel Configurator", [](HWND dialog) { Press(dialog, IDCANCEL); });
        ReadingStream in(Concat({Prefix, body}));
        const TMMIProject::TReadResult result = project.ReadFields(in.Stream(), nullptr);
        ExpectGlobalsValid(project);
        return result;
    };
    for (std::size_t length = 0; length < fields.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        ASSERT_EQ(read(Bytes(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(length))),
                  TMMIProject::TReadResult::Damaged);
    }

    std::mt19937 random(20261213);
    for (int mutation = 0; mutation < 500; ++mutation) {
        Bytes bytes = fields;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int change = 0; change < changes; ++change)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        SCOPED_TRACE("mutation " + std::to_string(mutation));
        read(bytes);
    }

    // An unknown class where the historic-log list belongs.
    const auto at = std::search(fields.begin(), fields.end(), engines.begin(), engines.end());
    ASSERT_NE(at, fields.end());
    EXPECT_EQ(read(Concat({Bytes(fields.begin(), at + static_cast<std::ptrdiff_t>(engines.size())),
                           NewRecord("TNoSuchList", {})})),
              TMMIProject::TReadResult::Damaged);

    // A window count of 2^31 with one record behind it.
    constexpr unsigned Current = Options | WidePassword | Machine | RuntimeLog | AppManagers
        | Recipes | Trends | Alarms | SuperTrends | Colours;
    EXPECT_EQ(read(Concat({FieldsBeforeWindows(Current), Word32(0x80000000U),
                           WideRecord(L"Boiler"), Raw4(12)})),
              TMMIProject::TReadResult::Damaged);

    // Through Open: the file is named and the project is left untitled.
    const std::wstring widePath(Path.begin(), Path.end());
    const Bytes cut(whole.begin(), whole.begin() + headerEnd + static_cast<std::ptrdiff_t>(fields.size() / 2));
    WriteBytes(Path, cut);
    MessageBoxRecorder boxes;
    project.Drawings->Add(new TMMIDrawWindow(nullptr, WindowPropertiesFor(L"Read before", 4).get()));
    EXPECT_EQ(project.Open(Path.c_str(), nullptr), 0);
    ExpectGlobalsValid(project);
    EXPECT_EQ(project.Drawings->Count(), 0) << "what the read built goes with it";
    EXPECT_STREQ(project.ProjectFile->GetPath(), "(Untitled)");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].Text.find(widePath), std::wstring::npos);
}

} // namespace
