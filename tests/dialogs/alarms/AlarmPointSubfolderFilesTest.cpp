// The alarm-point list's single-point files (".ape"): the file's framing and
// version, the name an imported point takes when its name is in use, the
// engine check, and the list's export and import through the "Exported
// AlarmPoints" folder with their summaries and refusals.

#include "dialogs/alarms/AlarmPointEngineCheck.h"
#include "dialogs/alarms/AlarmPointFile.h"
#include "dialogs/alarms/AlarmPointListDialog.h"
#include "dialogs/alarms/AlarmPointNameClash.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/system/FileOperations.h"
#include "foundation/text/VantikString.h"
#include "owl/ObjStream.h"
#include "project/ConProject.h"
#include "project/ObjectStreamFile.h"
#include "resources/dialogs/alarms/AlarmPointListDialogIds.h"
#include "resources/foundation/PopupMenuIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "ui/FileDialogs.h"

#include "support/AlarmPointTesting.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/FailingFileOperations.h"
#include "support/FileNameDialogAnswer.h"
#include "support/ListViewText.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/PathRefusal.h"
#include "support/ProjectEngines.h"
#include "support/SharedStateLock.h"
#include "support/ShownMenus.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <commdlg.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

// A database holding points of the names, ids counting from the first.
std::unique_ptr<TAlarmPointDataBase> ApFileNamed(const std::vector<std::wstring>& names,
                                                 int firstId = 1)
{
    auto database = std::make_unique<TAlarmPointDataBase>();
    int id = firstId;
    for (const std::wstring& name : names) {
        auto* point = new TAlarmPoint(id++);
        point->SetWideName(name.c_str());
        AddWithItsId(*database, point);
    }
    return database;
}

// A project "Plant.UUI" in a folder of the case's own; the dialog is made
// modeless on a copy of the installed database, as Configure makes it.
class AlarmPointSubfolderFiles : public testing::Test {
  protected:
    AlarmPointSubfolderFiles()
    {
        CurrentFileVersion->Assign("A8.10a", 0);
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
    }

    TAlarmPointDataBase& Installed() { return *Project.AlarmPoints; }

    TAlarmPoint* Install(int id, const wchar_t* name)
    {
        auto* point = new TAlarmPoint(id);
        point->SetWideName(name);
        return AddWithItsId(Installed(), point);
    }

    TAlarmPointListDialog& Open()
    {
        Dialog.reset();
        Edited.reset(Installed().Clone());
        Dialog = std::make_unique<TAlarmPointListDialog>(nullptr, Edited.get(), nullptr);
        EXPECT_TRUE(Dialog->Create());
        return *Dialog;
    }

    // Selects the rows of the names, every other row cleared.
    void Select(const std::vector<std::wstring>& names)
    {
        const HWND list = Dialog->GetDlgItem(IDC_ALARM_POINT_LIST);
        const int count = ListView_GetItemCount(list);
        for (int row = 0; row < count; ++row) {
            const bool chosen =
                std::find(names.begin(), names.end(), ListViewCellText(list, row, 0))
                != names.end();
            ListView_SetItemState(list, row, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
    }

    // The export folder, a backslash ending it.
    std::string Exported() const { return Folder.In("Exported AlarmPoints\\"); }

    // Runs the import with its open dialog answered by the path; what the
    // dialog was shown.
    FileNameDialogAnswer::TOffer Import(const std::string& path)
    {
        FileNameDialogAnswer dialog;
        dialog.Answer = path;
        Press(*Dialog, CM_IMPORT_SUBFOLDER);
        EXPECT_EQ(dialog.Calls().size(), 1u);
        return dialog.Seen();
    }

    // The rows' names, top down.
    std::vector<std::wstring> ApFileRows() const
    {
        const HWND list = Dialog->GetDlgItem(IDC_ALARM_POINT_LIST);
        std::vector<std::wstring> rows;
        const int count = ListView_GetItemCount(list);
        for (int row = 0; row < count; ++row)
            rows.push_back(ListViewCellText(list, row, 0));
        return rows;
    }

    // Every list dialog writes its rectangle to "AlistPos" as it closes:
    // taken first and given back last, so that a case reads back what its
    // own dialog wrote.
    SharedStateLock RectLock{"AlistPos"};
    TempFolder Folder{"alarm-point-subfolder"};
    TConProject Project;
    std::unique_ptr<TAlarmPointDataBase> Edited;
    std::unique_ptr<TAlarmPointListDialog> Dialog;
};

} // namespace

// The installed database is asked only for the first rename; after it the
// edited one alone decides how often " - copy" is appended. Names compare
// with their case.
TEST(AlarmPointNameClash, CopySuffixFollowsBothDatabases)
{
    const struct {
        const char* What;
        std::vector<std::wstring> Installed;
        std::vector<std::wstring> Edited;
        const wchar_t* Imported;
        const wchar_t* Expected;
    } cases[] = {
        {"a free name stays", {L"Pump"}, {L"Pump"}, L"Valve", L"Valve"},
        {"case counts", {L"Pump"}, {L"Pump"}, L"PUMP", L"PUMP"},
        {"a name of both", {L"Pump"}, {L"Pump"}, L"Pump", L"Pump - copy"},
        {"a name the installed one alone holds", {L"Pump"}, {}, L"Pump", L"Pump - copy"},
        {"a name only among the points added since the list opened",
         {},
         {L"Pump"},
         L"Pump",
         L"Pump - copy"},
        {"the copy's name taken too",
         {L"Pump"},
         {L"Pump", L"Pump - copy"},
         L"Pump",
         L"Pump - copy - copy"},
        {"a copy's name only the installed one holds is not asked",
         {L"Pump", L"Pump - copy"},
         {L"Pump"},
         L"Pump",
         L"Pump - copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const auto installed = ApFileNamed(c.Installed);
        const auto edited = ApFileNamed(c.Edited, 100);
        TAlarmPoint point(-1);
        point.SetWideName(c.Imported);
        RenameImportedAlarmPoint(point, installed.get(), *edited);
        EXPECT_STREQ(point.GetWideName(), c.Expected);
    }
    const auto edited = ApFileNamed({L"Pump"});
    TAlarmPoint point(-1);
    point.SetWideName(L"Pump");
    RenameImportedAlarmPoint(point, nullptr, *edited);
    EXPECT_STREQ(point.GetWideName(), L"Pump - copy");
}

// Importing one file twice: the second point is the first one's copy, the
// third the copy's copy.
TEST_F(AlarmPointSubfolderFiles, TheListRenamesAPointImportedAgain)
{
    Install(1, L"Tank");
    TAlarmPointListDialog& dialog = Open();
    for (const wchar_t* expected : {L"Tank - copy", L"Tank - copy - copy"}) {
        auto* point = new TAlarmPoint(-1);
        point->SetWideName(L"Tank");
        dialog.RenameImported(*point);
        EXPECT_STREQ(point->GetWideName(), expected);
        Edited->AddAlarmPoint(point);
    }
}

// With rows and none selected the export stops at a balloon at the Export
// button; a selection, or an empty list, lets it go on.
TEST_F(AlarmPointSubfolderFiles, ExportWantsASelectedRow)
{
    Install(1, L"Tank");
    Install(2, L"Pump");
    TAlarmPointListDialog& dialog = Open();
    BalloonRecorder balloons;
    EXPECT_FALSE(dialog.RequireExportSelection());
    balloons.ExpectOnlyError(dialog.GetDlgItem(IDB_ALARM_POINT_EXPORT), "Export",
                             "You must select an entry to export.");
    balloons.Clear();
    Select({L"Pump"});
    EXPECT_TRUE(dialog.RequireExportSelection());
    EXPECT_TRUE(balloons.Calls().empty());

    for (const int id : {1, 2}) {
        const std::unique_ptr<TAlarmPoint> removed(Installed().FindById(id));
        Installed().RemoveAlarmPoint(removed.get());
    }
    EXPECT_TRUE(Open().RequireExportSelection());
    EXPECT_TRUE(balloons.Calls().empty());
}

//
// The single-point file
//

namespace {

// A tag of the engine, configured as far as the check asks.
TQuelan200Tag* ApFileEngineTag(int engineId)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = engineId;
    tag->objectId = 1;
    tag->itemType = itInteger;
    tag->SetName("LEVEL");
    return tag;
}

// A Current Value point on an integer tag of engine 4, with settings away
// from the defaults, in two alarm windows.
std::unique_ptr<TAlarmPoint> ApFilePoint(const wchar_t* name)
{
    std::unique_ptr<TAlarmPoint> point(NewAlarmPoint(7, ApFileEngineTag(4)));
    point->SetWideName(name);
    point->Settings.IntLimits = {90, 80, 10, 5};
    point->Settings.FloatLimits = {90.0F, 80.0F, 10.0F, 5.0F};
    point->Settings.LevelPriorities = {900, 800, 0, 200, 100};
    point->Settings.ShowWarningState = 1;
    point->Settings.SoundPathRelative = 1;
    point->SetPersistenceTime(2000, 1);
    point->AddAlarmWindowId(3);
    point->AddAlarmWindowId(5);
    return point;
}

// The bytes the stream writes for the point, its version marker first.
std::string ApFileStreamed(const TAlarmPoint& point)
{
    std::string bytes;
    EXPECT_TRUE(StreamObjectFile([&point](owl::opstream& os) { os << &point; }, bytes));
    return bytes;
}

// What a stream of the program writes first for a new object of the class:
// the version marker, the pointer tag and the record's opening.
std::string ApFileOpening(const std::string& className)
{
    const Bytes opening = Concat({Prefix, {owl::ptObject}, RecordOpening(className)});
    return std::string(opening.begin(), opening.end());
}

} // namespace

// One pointer to the point behind the stream's version marker, the record
// closed at the end of the file; no "MMI File" header. The bytes are the
// same whatever version the last file read had.
TEST(AlarmPointFile, HoldsOnePointBehindTheStreamMarker)
{
    TempFolder folder("alarm-point-file");
    const std::unique_ptr<TAlarmPoint> point = ApFilePoint(L"Tank");
    const std::string path = folder.In("Tank.ape");
    {
        const TFileVersionScope project("A8.10a");
        ASSERT_TRUE(WriteAlarmPointFile(*point, path.c_str()));
    }
    const std::string bytes = ReadWholeFile(path);
    const std::string opening = ApFileOpening("TAlarmPoint");
    ASSERT_GT(bytes.size(), opening.size());
    EXPECT_EQ(bytes.substr(0, opening.size()), opening);
    EXPECT_EQ(std::uint8_t(bytes.back()), std::uint8_t(owl::RecordEnd));
    EXPECT_FALSE(Holds(bytes, "MMI File"));
    {
        const TFileVersionScope project("A8.10a");
        EXPECT_EQ(bytes, ApFileStreamed(*point));
    }
    {
        const TFileVersionScope older("A4.0p");
        ASSERT_TRUE(WriteAlarmPointFile(*point, path.c_str()));
    }
    EXPECT_EQ(ReadWholeFile(path), bytes) << "written under the program's own version";
}

// A file read after an old project was opened is read under the program's
// own version, and the point comes back the same; the project's version
// stays that project's.
TEST(AlarmPointFile, ReadsUnderTheProgramsOwnVersion)
{
    TempFolder folder("alarm-point-file");
    const std::unique_ptr<TAlarmPoint> point = ApFilePoint(L"Tank");
    const std::string path = folder.In("Tank.ape");
    ASSERT_TRUE(WriteAlarmPointFile(*point, path.c_str()));
    const TFileVersionScope older("A4.0p");
    std::unique_ptr<TAlarmPoint> read;
    ASSERT_EQ(ReadAlarmPointFile(path.c_str(), read), TAlarmPointFileRead::Read);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*point));
    EXPECT_STREQ(read->GetWideName(), L"Tank");
    EXPECT_EQ(read->GetAlarmWindowIds(), (std::vector<int>{3, 5}));
    EXPECT_EQ(read->GetPersistenceTime(1), 2000u);
    EXPECT_STREQ(CurrentFileVersion->GetText(), "A4.0p");
}

namespace {

// The names in a folder, "." and ".." left out.
std::set<std::string> ApFileEntries(const std::string& folder)
{
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        if (std::string(found.cFileName) != "." && std::string(found.cFileName) != "..")
            names.insert(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// Every file the layer would write fails as it takes its target's place.
class ApFileRefusingReplace : public TFileOperations {
  public:
    bool Replace(const char*, const char*) override
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
};

} // namespace

// The selected points' files in the export folder, named without the
// characters a file name may not hold; no report beside them. The summary
// says where they went.
TEST_F(AlarmPointSubfolderFiles, ExportWritesEachSelectedPoint)
{
    Install(1, L"Tank: a/b");
    Install(2, L"Pump");
    Install(3, L"Valve");
    TAlarmPointListDialog& dialog = Open();
    Select({L"Tank: a/b", L"Valve"});
    MessageBoxRecorder boxes;
    Press(dialog, CM_EXPORT_SUBFOLDER);
    EXPECT_EQ(Folder.Entries(), (std::set<std::string>{"Exported AlarmPoints"}));
    EXPECT_EQ(ApFileEntries(Exported()), (std::set<std::string>{"Tank ab.ape", "Valve.ape"}));
    std::unique_ptr<TAlarmPoint> read;
    ASSERT_EQ(ReadAlarmPointFile((Exported() + "Tank ab.ape").c_str(), read),
              TAlarmPointFileRead::Read);
    EXPECT_STREQ(read->GetWideName(), L"Tank: a/b");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              "Alarm Points have been exported to the 'Exported AlarmPoints' subfolder of the "
              "current project.");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Export Alarm Points");
    EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_OK));
}

// Eleven points that all fail: the summary names the first ten in row
// order, then the reasons. Each old file stays as it was, and nothing is
// left beside it.
TEST_F(AlarmPointSubfolderFiles, ElevenFailuresListTenNames)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < 11; ++i) {
        names.push_back(L"Point " + std::to_wstring(10 + i));
        Install(i + 1, names.back().c_str());
    }
    Folder.AddFolder("Exported AlarmPoints");
    WriteWholeFile(Folder.In("Exported AlarmPoints\\Point 10.ape"), "old");
    TAlarmPointListDialog& dialog = Open();
    Select(names);
    ApFileRefusingReplace refusing;
    const InstalledFileOperations installed(refusing);
    MessageBoxRecorder boxes;
    Press(dialog, CM_EXPORT_SUBFOLDER);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    std::wstring expected = L"The following Alarm Points could not be exported:\n";
    for (int i = 0; i < 10; ++i)
        expected += names[std::size_t(i)] + L"\n";
    expected += L"Possible Reasons:\nUnable to write to folder.\nPre-existing exported file could "
                L"not be deleted.";
    EXPECT_EQ(boxes.Calls()[0].Text, expected);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Export Alarm Points");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(ApFileEntries(Exported()), (std::set<std::string>{"Point 10.ape"}));
    EXPECT_EQ(ReadWholeFile(Exported() + "Point 10.ape"), "old");
}

// A folder that cannot be made is named in a box, and its point in the
// summary.
TEST_F(AlarmPointSubfolderFiles, AFolderThatCannotBeMadeFailsItsPoint)
{
    Install(1, L"Tank");
    TAlarmPointListDialog& dialog = Open();
    Select({L"Tank"});
    FailingFileOperations failing({1, ERROR_ACCESS_DENIED, CreateFolderStep});
    const InstalledFileOperations installed(failing);
    MessageBoxRecorder boxes;
    Press(dialog, CM_EXPORT_SUBFOLDER);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), Folder.In("Exported AlarmPoints\\"));
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Unable to Create Folder");
    EXPECT_EQ(Narrow(boxes.Calls()[1].Text)
                  .rfind("The following Alarm Points could not be exported:\nTank\nPossible", 0),
              0u);
    EXPECT_TRUE(Folder.Entries().empty());
}

// The value tag, the enabled notifications and the limit tags must name
// engines of the project when they name one at all; the enable condition is
// not asked.
TEST(AlarmPointEngineCheck, AsksEachTagThePointActsOn)
{
    const ProjectEngines engines({{4, "MILL"}});
    const struct {
        const char* What;
        std::function<void(TAlarmPoint&)> Change;
        bool Expected;
    } cases[] = {
        {"the engine's tags", [](TAlarmPoint&) {}, true},
        {"a value tag of a missing engine",
         [](TAlarmPoint& point) { point.SetTag(ApFileEngineTag(9)); }, false},
        {"no value tag", [](TAlarmPoint& point) { point.SetTag(nullptr); }, true},
        {"an unset value tag (a control-engine status point)",
         [](TAlarmPoint& point) { point.SetTag(new TQuelan200Tag); }, true},
        {"a disabled notification",
         [](TAlarmPoint& point) { point.AlarmNotification.SetTag(ApFileEngineTag(9)); }, true},
        {"an enabled notification",
         [](TAlarmPoint& point) {
             point.ClearNotification.SetTag(ApFileEngineTag(9));
             point.ClearNotification.Enable();
         },
         false},
        {"a configured limit tag",
         [](TAlarmPoint& point) { point.GetLimitTag(TAlarmPoint::LoLimit).engineId = 9; }, false},
        {"an unconfigured limit tag",
         [](TAlarmPoint& point) {
             TQuelan200Tag& tag = point.GetLimitTag(TAlarmPoint::LoLimit);
             tag.engineId = 9;
             tag.SetName("");
         },
         true},
        {"the enable condition",
         [](TAlarmPoint& point) {
             const std::unique_ptr<TQuelan200Tag> condition(ApFileEngineTag(9));
             point.ConditionTag.Assign(condition.get());
             point.Settings.AlwaysEnabled = 0;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::unique_ptr<TAlarmPoint> point(NewAlarmPoint(1, ApFileEngineTag(4)));
        point->GetLimitTag(TAlarmPoint::LoLimit).Assign(ApFileEngineTag(4));
        c.Change(*point);
        EXPECT_EQ(AlarmPointEnginesExist(*point), c.Expected);
    }
}

// The open dialog as the import shows it; a point file imported twice: the
// second point is the first one's copy, the third the copy's copy. Each
// comes without the windows of the project it left, gets the next id and a
// row, and counts as imported.
TEST_F(AlarmPointSubfolderFiles, ImportRenamesAPointWhoseNameIsTaken)
{
    Install(1, L"Tank");
    auto exported = std::make_unique<TAlarmPoint>(40);
    exported->SetWideName(L"Tank");
    exported->AddAlarmWindowId(12);
    const std::string path = Folder.In("Tank.ape");
    ASSERT_TRUE(WriteAlarmPointFile(*exported, path.c_str()));
    TAlarmPointListDialog& dialog = Open();
    const FileNameDialogAnswer::TOffer seen = Import(path);
    EXPECT_EQ(seen.Title, "Import Alarm Point");
    EXPECT_EQ(seen.Extension, "*.APE");
    EXPECT_EQ(seen.Filter,
              (std::vector<std::string>{"Daskel Exported Alarm Point (*.ape)", "*.ape"}));
    EXPECT_EQ(seen.FilterIndex, 0u);
    EXPECT_EQ(seen.Folder, Exported());
    EXPECT_EQ(seen.Flags & (OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT), 0u);
    EXPECT_EQ(seen.BufferSize, 32768u) << "room for any path";
    Import(path);
    EXPECT_EQ(ApFileRows(),
              (std::vector<std::wstring>{L"Tank", L"Tank - copy", L"Tank - copy - copy"}));
    for (const auto& [id, name] : {std::pair{2, L"Tank - copy"}, {3, L"Tank - copy - copy"}}) {
        const TAlarmPoint* point = Edited->FindById(id);
        ASSERT_NE(point, nullptr);
        EXPECT_STREQ(point->GetWideName(), name);
        EXPECT_TRUE(point->GetAlarmWindowIds().empty());
    }
    MessageBoxRecorder boxes({IDYES});
    Press(dialog, IDCANCEL);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Alarm Points imported");
}

// A point naming an engine the project lacks is taken only on Yes.
// A point file named outside the ANSI code page is refused with the
// message naming it; the file its name would be fitted to ("O" for
// "\u03a9") is not read.
TEST_F(AlarmPointSubfolderFiles, AFileNamedOutsideTheCodePageIsRefused)
{
    Install(1, L"Tank");
    auto exported = std::make_unique<TAlarmPoint>(40);
    exported->SetWideName(L"Pump");
    ASSERT_TRUE(WriteAlarmPointFile(*exported, Folder.In("Pump O.ape").c_str()));
    Open();
    ExpectChoiceRefused(Widen(Folder.In("Pump \u03a9.ape")),
                        [this] { Press(*Dialog, CM_IMPORT_SUBFOLDER); });
    EXPECT_EQ(ApFileRows(), (std::vector<std::wstring>{L"Tank"}));
    EXPECT_EQ(Edited->FindById(2), nullptr);
}

TEST_F(AlarmPointSubfolderFiles, ImportAsksAboutMissingEngines)
{
    const std::unique_ptr<TAlarmPoint> exported = ApFilePoint(L"Tank");
    const std::string path = Folder.In("Tank.ape");
    ASSERT_TRUE(WriteAlarmPointFile(*exported, path.c_str()));
    Open();
    {
        MessageBoxRecorder boxes({IDNO});
        Import(path);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"Some or all of the tags in Alarm Point 'Tank' refer to invalid Control Engine "
                  L"Ids.\nDo you want to import this Alarm Point anyway?");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Alarm Point import error");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
                  UINT(MB_YESNO | MB_ICONEXCLAMATION));
        EXPECT_EQ(Edited->GetCount(), 0);
        EXPECT_TRUE(ApFileRows().empty());
    }
    {
        MessageBoxRecorder boxes({IDYES});
        Import(path);
        EXPECT_EQ(ApFileRows(), (std::vector<std::wstring>{L"Tank"}));
    }
    const ProjectEngines engines({{4, "MILL"}});
    MessageBoxRecorder boxes;
    Import(path);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(ApFileRows(), (std::vector<std::wstring>{L"Tank", L"Tank - copy"}));
}

// A file that holds no point is refused with a message naming it, and
// nothing is added: a missing or empty file, one cut in the marker, without
// the marker, cut anywhere after it, holding an object of another class or
// of a class the program does not know.
TEST_F(AlarmPointSubfolderFiles, ImportRefusesAFileWithoutAPoint)
{
    const std::unique_ptr<TAlarmPoint> point(new TAlarmPoint(3));
    point->SetWideName(L"Tank");
    const std::string whole = ApFileStreamed(*point);
    TQuelan200Tag tag;
    std::string otherClass;
    ASSERT_TRUE(StreamObjectFile([&tag](owl::opstream& os) { os << &tag; }, otherClass));
    std::string unknownClass = whole;
    unknownClass.replace(whole.find("TAlarmPoint"), 11, "TAlarmPoinX");
    const std::string notOpened = "The file %s could not be opened for reading.";
    const std::string noPoint = "Could not construct Alarm Point from file %s.";
    struct Case {
        std::string What;
        std::optional<std::string> Bytes;
        std::string Message;
    };
    std::vector<Case> cases = {
        {"missing", std::nullopt, notOpened},   {"empty", "", notOpened},
        {"':' only", ":", notOpened},           {"no marker", whole.substr(5), noPoint},
        {"another class", otherClass, noPoint}, {"an unknown class", unknownClass, noPoint},
    };
    cases.push_back({"cut in the record", whole.substr(0, whole.size() / 2), noPoint});
    Open();
    const std::string path = Folder.In("Hostile.ape");
    // Every cut of the record reads as no point at all.
    for (std::size_t size = 5; size < whole.size(); ++size) {
        WriteWholeFile(path, whole.substr(0, size));
        std::unique_ptr<TAlarmPoint> read;
        EXPECT_EQ(ReadAlarmPointFile(path.c_str(), read), TAlarmPointFileRead::NoPoint) << size;
        EXPECT_EQ(read, nullptr);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        DeleteFileA(path.c_str());
        if (c.Bytes)
            WriteWholeFile(path, *c.Bytes);
        MessageBoxRecorder boxes;
        Import(path);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        std::string expected = c.Message;
        expected.replace(expected.find("%s"), 2, path);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), expected);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Alarm Point import error");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONERROR));
        EXPECT_EQ(Edited->GetCount(), 0);
        EXPECT_TRUE(ApFileRows().empty());
    }
    WriteWholeFile(path, whole);
    MessageBoxRecorder boxes;
    Import(path);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(ApFileRows(), (std::vector<std::wstring>{L"Tank"}));
}

// The drop-down menus offer the folder's export and import.
TEST_F(AlarmPointSubfolderFiles, TheDropDownMenusOfferTheFolderCommands)
{
    Install(1, L"Tank");
    TAlarmPointListDialog& dialog = Open();
    for (const auto& [button, command] : {std::pair{IDB_ALARM_POINT_IMPORT, CM_IMPORT_SUBFOLDER},
                                          std::pair{IDB_ALARM_POINT_EXPORT, CM_EXPORT_SUBFOLDER}}) {
        SCOPED_TRACE(command);
        std::vector<UINT> states;
        const TShownMenus menus([&states, command = command](HMENU menu) {
            states.push_back(GetMenuState(menu, UINT(command), MF_BYCOMMAND));
        });
        // A menu closes unseen when another test's window takes the
        // activation on the shared display: a few more clicks see it.
        for (int click = 0; click < 6 && states.empty(); ++click)
            SendMessageA(dialog.GetDlgItem(button), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0] & (MF_GRAYED | MF_DISABLED), 0u);
    }
}

// Each of the nine characters a file name may not hold leaves the point's
// file name; every other character stays.
TEST_F(AlarmPointSubfolderFiles, FileNamesLeaveOutTheNineCharacters)
{
    const struct {
        const wchar_t* Name;
        const char* File;
    } cases[] = {
        {L"a\"b", "ab.ape"},
        {L"a*b", "ab.ape"},
        {L"a/b", "ab.ape"},
        {L"a:b", "ab.ape"},
        {L"a<b", "ab.ape"},
        {L"a>b", "ab.ape"},
        {L"a?b", "ab.ape"},
        {L"a\\b", "ab.ape"},
        {L"a|b", "ab.ape"},
        {L"\"*/:<>?\\|", ".ape"},
        {L"Tank 1.5 (hot)-x_y", "Tank 1.5 (hot)-x_y.ape"},
        {L"a'b,c;d=e+f", "a'b,c;d=e+f.ape"},
    };
    for (const auto& c : cases) {
        TAlarmPoint point(1);
        point.SetWideName(c.Name);
        daskel::TFile file;
        point.GetExportFileName(file);
        EXPECT_EQ(std::string(file.GetPath()), Exported() + c.File) << Narrow(c.Name);
    }
}
